#pragma once
// The computer's own clock, in local time. Setting it needs the right to do so; without it
// setSystemTime says no and the program logs the refusal.
#include "platform/loop/clock.h"
#include "platform/loop/event_loop.h"

#include <deque>

namespace korvant::platform {

class SystemClock : public Clock {
public:
    // Watches for changes of the system time (by anybody) on the loop and raises
    // onTimeChanged for each one noticed.
    explicit SystemClock(EventLoop& loop);
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    DateTime now() const override;
    bool setSystemTime(const DateTime& t) override;

    // Whether changes made by others can be noticed on this system.
    bool watchingChanges() const { return changeFd_ >= 0; }

private:
    void armChangeWatch();
    // Reads the pending notice of the change watch; true when the time was changed.
    bool takeChangeNotice();
    void notifyLater();

    EventLoop& loop_;
    int changeFd_ = -1;
    CallId watch_ = 0;
    std::deque<CallId> notices_;
};

// The local time of a moment counted in seconds since 1970 (UTC); the C library applies
// the zone and summer time.
DateTime localTimeOf(long long epochSeconds);

} // namespace korvant::platform
