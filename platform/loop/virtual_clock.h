#pragma once
// The time of day for tests: a start date-time plus the whole seconds the loop has moved on
// since. Tests stand it anywhere (23:59:59, the last day of February) and let the loop run.
#include "platform/loop/clock.h"
#include "platform/loop/event_loop.h"

#include <deque>
#include <vector>

namespace korvant::platform {

class VirtualClock : public Clock {
public:
    VirtualClock(EventLoop& loop, const DateTime& start);
    ~VirtualClock() override;

    DateTime now() const override;
    // Records the value and, unless told to refuse, moves the clock there.
    bool setSystemTime(const DateTime& t) override;

    // Somebody else sets the system time: the clock moves and the change is noticed.
    void set(const DateTime& t);
    // Makes setSystemTime refuse, as a system does for a user without the right to set it.
    void refuseSetting(bool refuse) { refuse_ = refuse; }
    // Every value handed to setSystemTime, refused or not.
    const std::vector<DateTime>& setRequests() const { return setRequests_; }

private:
    // The notice of a change comes as an event on the loop, after the handler that changed
    // the time has finished, as the system's own notice does.
    void postChangeNotice();

    EventLoop& loop_;
    long long startSeconds_;
    Millis startMillis_;
    bool refuse_ = false;
    std::vector<DateTime> setRequests_;
    std::deque<CallId> notices_;
};

} // namespace korvant::platform
