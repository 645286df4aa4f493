#pragma once
// Faults at a pace, for long runs of korvant-sim: a switched fault (refuse, silence, a slow
// answer) is on for a while every so often; a one-off event (noise, a line break, a module
// restart) comes every so often. The first time comes one period after the start.
#include <functional>
#include <vector>

#include "platform/loop/event_loop.h"

namespace korvant::sim {

class Installation;

// every: the period; lasting: how long a switched fault stays on (0 for a one-off event).
struct Pace {
    platform::Millis every = 0;
    platform::Millis lasting = 0;
    friend bool operator==(const Pace&, const Pace&) = default;
};

struct FaultPlan {
    Pace refuse, silence;          // switched
    Pace delay;                    // switched: answers delayMs later while on
    platform::Millis delayMs = 0;
    Pace noise, lineBreak, restart; // one-off
    friend bool operator==(const FaultPlan&, const FaultPlan&) = default;
};

class FaultSchedule {
public:
    FaultSchedule(platform::EventLoop& loop, Installation& installation, FaultPlan plan);
    ~FaultSchedule();
    FaultSchedule(const FaultSchedule&) = delete;
    FaultSchedule& operator=(const FaultSchedule&) = delete;

    void start();
    void stop();

private:
    struct Entry {
        Pace pace;
        std::function<void()> on, off;
        platform::CallId tick = 0, end = 0;
    };
    // Every pace.every: on(), and pace.lasting later off() (nothing when it is 0).
    void repeat(Pace pace, std::function<void()> on, std::function<void()> off);
    void fire(std::size_t entry);

    platform::EventLoop& loop_;
    Installation& installation_;
    FaultPlan plan_;
    std::vector<Entry> entries_;
};

} // namespace korvant::sim
