#pragma once
// Time of day as the program sees it. Tests move it freely (virtual_clock.h); the real clock
// reads the system time.
#include <functional>
#include <string>

namespace korvant::platform {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // 1 = Monday ... 7 = Sunday.
    int isoWeekday() const;
    bool valid() const; // a real calendar date and a time of day
    // Seconds since 1970-01-01 00:00:00, counting this date-time as UTC (no zones here).
    long long toSeconds() const;
    static DateTime fromSeconds(long long seconds);
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // Sets the computer's clock. Returns false when the system refused (no right to do so).
    virtual bool setSystemTime(const DateTime& t) = 0;

    // Raised when the system time was changed (by the program or anybody else).
    std::function<void()> onTimeChanged;
};

} // namespace korvant::platform
