/*
 * Runs a random demo on the event loop with two timers that set themselves again after each event.
 * One holds a card to a reachable terminal, and the other changes a terminal's door state and
 * active zones. Cards come from the holders callback or, without one, from the images, kept only
 * if they suit the terminal's kind and track. Now and then a random stranger's card is used
 * instead. Every choice is drawn from one seeded generator. Nothing happens until start; stop,
 * which the destructor also calls, cancels both timers.
 */
#include "sim/demo.h"

#include <algorithm>

#include "sim/installation.h"

namespace korvant::sim {

std::vector<CardHolder> cardsInImages(const Installation& installation)
{
    std::vector<CardHolder> all;
    for (int n = 1; n <= 8; ++n) {
        const Terminal& t = installation.terminal(n);
        if (!t.present()) continue;
        // A card held in several images is kept once, in the place where it first turned up.
        for (CardHolder& c : cardsInImage(t.image, t.kind))
            if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(std::move(c));
    }
    return all;
}

Demo::Demo(platform::EventLoop& loop, Installation& installation, unsigned seed, DemoPace pace, CardHolders holders)
    : loop_(loop), installation_(installation), random_(seed), pace_(pace), holders_(std::move(holders))
{
}

Demo::~Demo() { stop(); }

void Demo::start()
{
    // Stopping first means a second start does not leave two timers of each kind running.
    stop();
    for (int n = 1; n <= 8; ++n)
        if (installation_.terminal(n).present()) installation_.terminal(n).zoneBits = kDemoZones[0];
    armCard();
    armDoor();
}

void Demo::stop()
{
    loop_.cancel(cardCall_);
    loop_.cancel(doorCall_);
    cardCall_ = doorCall_ = 0;
}

platform::Millis Demo::pause(platform::Millis shortest, platform::Millis longest)
{
    return std::uniform_int_distribution<platform::Millis>(shortest, longest)(random_);
}

// count must be at least 1; someReachableTerminal checks for an empty list before it calls.
std::size_t Demo::pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

int Demo::someReachableTerminal()
{
    std::vector<int> candidates;
    for (int n = 1; n <= 8; ++n)
        if (installation_.terminal(n).reachable()) candidates.push_back(n);
    // 0 means no terminal can be reached; the timers then skip their event.
    if (candidates.empty()) return 0;
    return candidates[pick(candidates.size())];
}

std::vector<CardHolder> Demo::holders() const { return holders_ ? holders_() : cardsInImages(installation_); }

// A card no list holds, as far as chance goes: a track of the length the terminal's records
// are made for, or a binary card of the plant with any number.
CardHolder Demo::stranger(const Terminal& t, int track)
{
    if (t.kind == '4')
        return {true, track, fourDigits(groupCode(t.image)), fourDigits(static_cast<int>(pick(4096)))};
    // The byte read here is taken as the record length, with two digits per byte: 8 gives a
    // 16-digit card, and 0 also gives 16 digits.
    const int length = t.image[track == 2 ? 3 : 4];
    std::string card(length > 0 ? static_cast<std::size_t>(2 * length) : 16, '0');
    for (char& c : card) c = static_cast<char>('0' + pick(10));
    return {false, track, "", card};
}

void Demo::holdSomeCard(int n)
{
    const Terminal& t = installation_.terminal(n);
    const std::vector<int> tracks = tracksRead(t.image, t.kind);
    // A terminal that reads no track is still offered a track-2 card.
    const int track = tracks.empty() ? 2 : tracks[pick(tracks.size())];
    std::vector<CardHolder> fitting;
    for (CardHolder& c : holders())
        if (c.binary == (t.kind == '4') && c.track == track) fitting.push_back(std::move(c));
    const bool strange = pick(kStrangerOneIn) == 0;
    // With no fitting card, a stranger's card is used whatever the draw says.
    const CardHolder card = strange || fitting.empty() ? stranger(t, track) : fitting[pick(fitting.size())];
    installation_.holdCard(n, card.track, card.prefix, card.card);
}

void Demo::armCard()
{
    // The callback captures this, so the timer must not outlive the Demo; the destructor's stop
    // cancels it.
    cardCall_ = loop_.callLater(pause(pace_.cardMin, pace_.cardMax), [this] {
        if (const int n = someReachableTerminal()) holdSomeCard(n);
        armCard();
    });
}

void Demo::armDoor()
{
    doorCall_ = loop_.callLater(pause(pace_.doorMin, pace_.doorMax), [this] {
        if (const int n = someReachableTerminal()) {
            static const char kStates[] = {kDoorClosed, kDoorOpen, kDoorControlled};
            Terminal& t = installation_.terminal(n);
            t.door = kStates[pick(3)];
            t.zoneBits = kDemoZones[pick(std::size(kDemoZones))];
        }
        armDoor();
    });
}

} // namespace korvant::sim
