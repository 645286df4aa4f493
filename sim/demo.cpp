#include "sim/demo.h"

#include <vector>

#include "sim/installation.h"

namespace korvant::sim {

DemoCard demoCard(char terminalKind, bool authorised, int pick)
{
    static const char* const kDecimalCards[] = {"000000001234567", "000000007654321", "000000004242424"};
    static const char* const kBinaryCards[] = {"0042", "0117", "1234"};
    const int i = (pick % 3 + 3) % 3;
    if (terminalKind == '4')
        return authorised ? DemoCard{"0815", kBinaryCards[i], '3'} : DemoCard{"0815", "0666", '5'};
    return authorised ? DemoCard{"4711", kDecimalCards[i], '7'} : DemoCard{"4711", "000000009999999", '8'};
}

Demo::Demo(platform::EventLoop& loop, Installation& installation, unsigned seed, DemoPace pace)
    : loop_(loop), installation_(installation), random_(seed), pace_(pace)
{
}

Demo::~Demo() { stop(); }

void Demo::start()
{
    stop();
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

int Demo::someReachableTerminal()
{
    std::vector<int> candidates;
    for (int n = 1; n <= 8; ++n)
        if (installation_.terminal(n).reachable()) candidates.push_back(n);
    if (candidates.empty()) return 0;
    return candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random_)];
}

void Demo::armCard()
{
    cardCall_ = loop_.callLater(pause(pace_.cardMin, pace_.cardMax), [this] {
        if (const int n = someReachableTerminal()) {
            const bool authorised = std::uniform_int_distribution<int>(0, 3)(random_) != 0;
            const DemoCard card = demoCard(installation_.terminal(n).kind, authorised,
                std::uniform_int_distribution<int>(0, 2)(random_));
            installation_.presentCard(n, card.prefix, card.card, card.code);
        }
        armCard();
    });
}

void Demo::armDoor()
{
    doorCall_ = loop_.callLater(pause(pace_.doorMin, pace_.doorMax), [this] {
        if (const int n = someReachableTerminal()) {
            static const char kStates[] = {kDoorClosed, kDoorOpen, kDoorControlled};
            Terminal& t = installation_.terminal(n);
            t.door = kStates[std::uniform_int_distribution<int>(0, 2)(random_)];
            t.zoneBits = std::uniform_int_distribution<int>(0, 7)(random_);
        }
        armDoor();
    });
}

} // namespace korvant::sim
