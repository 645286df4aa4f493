#pragma once
// The living plant for a new user: now and then somebody holds a card to a terminal and the
// terminal decides from its own image whether to let the card in (cards of its lists, the
// blocked ones, now and then a card nobody knows); a door changes its state and the active
// time zones move on.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/loop/event_loop.h"
#include "sim/card_reader.h"

namespace korvant::sim {

class Installation;
struct Terminal;

// Shortest and longest pause between two demo events of each kind.
struct DemoPace {
    platform::Millis cardMin = 4000, cardMax = 10000;
    platform::Millis doorMin = 15000, doorMax = 40000;
};

// The active time zones a terminal takes at start and at each door event: zone 1 most of
// the time, the others now and then, never none.
inline constexpr int kDemoZones[] = {1, 1, 3, 5, 7, 2};
// One card in this many is a stranger's.
inline constexpr int kStrangerOneIn = 5;

class Demo {
public:
    // Who carries cards, asked at every card held.
    using CardHolders = std::function<std::vector<CardHolder>()>;

    // Without card holders, the people are those whose cards the terminals' images hold.
    Demo(platform::EventLoop& loop, Installation& installation, unsigned seed = 1, DemoPace pace = DemoPace{},
         CardHolders holders = {});
    ~Demo();
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    void start();
    void stop();

private:
    void armCard();
    void armDoor();
    void holdSomeCard(int terminal);
    CardHolder stranger(const Terminal& t, int track);
    std::vector<CardHolder> holders() const;
    platform::Millis pause(platform::Millis shortest, platform::Millis longest);
    std::size_t pick(std::size_t count);
    int someReachableTerminal();

    platform::EventLoop& loop_;
    Installation& installation_;
    std::mt19937 random_;
    DemoPace pace_;
    CardHolders holders_;
    platform::CallId cardCall_ = 0;
    platform::CallId doorCall_ = 0;
};

// The cards of every present terminal's image, each card once.
std::vector<CardHolder> cardsInImages(const Installation& installation);

} // namespace korvant::sim
