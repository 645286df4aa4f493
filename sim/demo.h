#pragma once
// The living plant for a new user: now and then a card is held to a terminal (authorised,
// rejected, or a binary card at a binary terminal) and a door changes its state.
#include <random>
#include <string>

#include "platform/loop/event_loop.h"

namespace korvant::sim {

class Installation;

struct DemoCard {
    std::string prefix;
    std::string card;
    char code;
};

// The card a demo presents at a terminal of the given operating mode ("1".."4"): decimal
// cards on track 2 ("7" accepted, "8" refused) or binary cards ("3" accepted, "5" refused).
DemoCard demoCard(char terminalKind, bool authorised, int pick);

// Shortest and longest pause between two demo events of each kind.
struct DemoPace {
    platform::Millis cardMin = 4000, cardMax = 10000;
    platform::Millis doorMin = 15000, doorMax = 40000;
};

class Demo {
public:
    Demo(platform::EventLoop& loop, Installation& installation, unsigned seed = 1, DemoPace pace = DemoPace{});
    ~Demo();
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    void start();
    void stop();

private:
    void armCard();
    void armDoor();
    platform::Millis pause(platform::Millis shortest, platform::Millis longest);
    int someReachableTerminal();

    platform::EventLoop& loop_;
    Installation& installation_;
    std::mt19937 random_;
    DemoPace pace_;
    platform::CallId cardCall_ = 0;
    platform::CallId doorCall_ = 0;
};

} // namespace korvant::sim
