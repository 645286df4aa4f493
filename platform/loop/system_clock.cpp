#include "platform/loop/system_clock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>

namespace korvant::platform {

DateTime localTimeOf(long long epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm parts{};
    if (localtime_r(&t, &parts) == nullptr) return DateTime::fromSeconds(epochSeconds);
    DateTime d;
    d.year = parts.tm_year + 1900;
    d.month = parts.tm_mon + 1;
    d.day = parts.tm_mday;
    d.hour = parts.tm_hour;
    d.minute = parts.tm_min;
    d.second = std::min(parts.tm_sec, 59); // a leap second shows as :59
    return d;
}

SystemClock::SystemClock(EventLoop& loop) : loop_(loop) {
    // A timer far in the future that the kernel cancels whenever the real-time clock is set:
    // the one way to hear of a change of the system time made by anybody.
    changeFd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (changeFd_ < 0) return;
    armChangeWatch();
    watch_ = loop_.watchReadable(changeFd_, [this] {
        if (takeChangeNotice()) notifyLater();
    });
}

SystemClock::~SystemClock() {
    for (CallId id : notices_) loop_.cancel(id);
    if (changeFd_ >= 0) {
        loop_.unwatch(watch_);
        ::close(changeFd_);
    }
}

void SystemClock::armChangeWatch() {
    itimerspec farAway{};
    farAway.it_value.tv_sec = std::numeric_limits<std::time_t>::max() / 2;
    if (::timerfd_settime(changeFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &farAway, nullptr) != 0) {
        ::close(changeFd_);
        changeFd_ = -1;
    }
}

bool SystemClock::takeChangeNotice() {
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(changeFd_, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
        armChangeWatch(); // the cancellation also disarmed the timer
        return true;
    }
    return false;
}

void SystemClock::notifyLater() {
    // Notices run in the order they were posted, so the one running is always the oldest.
    notices_.push_back(loop_.callLater(0, [this] {
        notices_.pop_front();
        if (onTimeChanged) {
            const auto notify = onTimeChanged;
            notify();
        }
    }));
}

DateTime SystemClock::now() const {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return localTimeOf(ts.tv_sec);
}

bool SystemClock::setSystemTime(const DateTime& t) {
    if (!t.valid()) return false;
    std::tm parts{};
    parts.tm_year = t.year - 1900;
    parts.tm_mon = t.month - 1;
    parts.tm_mday = t.day;
    parts.tm_hour = t.hour;
    parts.tm_min = t.minute;
    parts.tm_sec = t.second;
    parts.tm_isdst = -1; // let the zone rules say whether summer time applies
    const std::time_t when = std::mktime(&parts);
    if (when == static_cast<std::time_t>(-1)) return false;
    const timespec ts{when, 0};
    if (::clock_settime(CLOCK_REALTIME, &ts) != 0) return false;
    // Our own change also trips the watch; take that notice here so that every setting
    // gives exactly one notice, even when two come before the loop looks.
    if (changeFd_ >= 0) takeChangeNotice();
    notifyLater();
    return true;
}

} // namespace korvant::platform
