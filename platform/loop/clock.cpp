// Calendar arithmetic for DateTime: days counted from 1970-01-01 in the proleptic Gregorian
// calendar, so weekdays and second counts work for any date without the C library's time zones.
#include "platform/loop/clock.h"

#include <algorithm>

namespace korvant::platform {
namespace {

constexpr long long kSecondsPerDay = 86400;

// Rounds toward minus infinity, where C++ division truncates toward zero. For -1 / 7, C++ gives 0,
// but the remainder is nonzero and the signs differ, so floorDiv gives -1.
long long floorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The result takes the sign of b: floorMod(-4, 7) = -4 − (−1 × 7) = 3.
long long floorMod(long long a, long long b) {
    return a - floorDiv(a, b) * b;
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool isLeapYear(long long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(long long year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be in 1..12, because it indexes kDays directly.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given civil date; months outside 1..12 roll into the year.
long long daysFromCivil(long long y, long long m, long long d) {
    // A month outside 1..12 carries into the year. For m = 13, floorDiv(12, 12) = 1, so the date
    // becomes January of y + 1. For m = 0, it becomes December of y − 1.
    y += floorDiv(m - 1, 12);
    m = m - 12 * floorDiv(m - 1, 12);
    // The year is counted from March, so the leap day falls at its very end.
    y -= m <= 2 ? 1 : 0;
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;                                   // [0, 399]
    // March is month 0 here. January maps to 10, so (153 × 10 + 2) / 5 = 306 and January 1 is day
    // 306 of the March-based year.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
    // Check with 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe = 134685 + 92 − 3 + 306 =
    // 135080. Then 4 × 146097 + 135080 = 719468, and subtracting 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// The smallest and largest moment fromSeconds gives: 0001-01-01 00:00:00 .. 9999-12-31 23:59:59.
const long long kFirstSecond = daysFromCivil(1, 1, 1) * kSecondsPerDay;
// One second before 10000-01-01, which is the last second of 9999-12-31.
const long long kLastSecond = daysFromCivil(10000, 1, 1) * kSecondsPerDay - 1;

} // namespace

int DateTime::isoWeekday() const {
    // 1970-01-01 was a Thursday (ISO 4).
    const long long days = daysFromCivil(year, month, day);
    // Day 0 gives floorMod(3, 7) + 1 = 4, a Thursday. Day -1 (1969-12-31) gives 3, a Wednesday,
    // because floorMod keeps negative days in range.
    return static_cast<int>(floorMod(days + 3, 7)) + 1;
}

bool DateTime::valid() const {
    // The year range 1..9999 matches the range fromSeconds clamps to. February's upper bound
    // follows the leap rule.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

long long DateTime::toSeconds() const {
    // Nothing is range-checked, so out-of-range fields still combine linearly. The LL constants
    // keep the arithmetic in long long.
    return daysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::fromSeconds(long long seconds) {
    // Seconds outside 0001-01-01 .. 9999-12-31 are clamped rather than rejected.
    seconds = std::clamp(seconds, kFirstSecond, kLastSecond);
    // floorDiv keeps secOfDay within 0..86399 for negative input. For example, -1 becomes day -1
    // at 86399, which is 1969-12-31 23:59:59.
    const long long days = floorDiv(seconds, kSecondsPerDay);
    const long long secOfDay = seconds - days * kSecondsPerDay;

    // This reverses daysFromCivil: shift back to the March-based epoch, then split into 400-year
    // eras.
    const long long z = days + 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    // The divisions remove the leap days inside the era before dividing by 365, so yoe stays in
    // 0..399.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    // Converts the March-based month back to 1..12.
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next civil year.
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);

    DateTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(secOfDay / 3600);
    t.minute = static_cast<int>(secOfDay / 60 % 60);
    t.second = static_cast<int>(secOfDay % 60);
    return t;
}

} // namespace korvant::platform
