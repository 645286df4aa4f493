/*
 * Derives the time of day from loop time: a base in seconds plus the whole seconds elapsed since a
 * base loop moment. Setting the clock moves both bases and posts a delay-0 notice, whose id is
 * queued so the destructor can cancel notices that have not run.
 */
#include "platform/loop/virtual_clock.h"

namespace korvant::platform {

VirtualClock::VirtualClock(EventLoop& loop, const DateTime& start)
    : loop_(loop), startSeconds_(start.toSeconds()), startMillis_(loop.now()) {}

VirtualClock::~VirtualClock() {
    for (CallId id : notices_) loop_.cancel(id);
}

DateTime VirtualClock::now() const {
    // Integer division drops partial seconds: 1999 ms elapsed adds 1 second.
    return DateTime::fromSeconds(startSeconds_ + (loop_.now() - startMillis_) / 1000);
}

bool VirtualClock::setSystemTime(const DateTime& t) {
    // The value is recorded before any check, so refused and invalid values are recorded too.
    setRequests_.push_back(t);
    if (refuse_ || !t.valid()) return false;
    set(t);
    return true;
}

void VirtualClock::set(const DateTime& t) {
    startSeconds_ = t.toSeconds();
    startMillis_ = loop_.now();
    postChangeNotice();
}

void VirtualClock::postChangeNotice() {
    // Notices run in the order they were posted, so the one running is always the oldest.
    notices_.push_back(loop_.callLater(0, [this] {
        notices_.pop_front();
        if (onTimeChanged) {
            const auto notify = onTimeChanged;
            notify();
        }
    }));
}

} // namespace korvant::platform
