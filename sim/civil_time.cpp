/*
 * Converts between calendar date and time and a count of whole seconds, and reads and writes the
 * six-digit date and time texts. toSeconds and fromSeconds pass through day numbers, with
 * daysFromCivil and civilFromDays undoing each other, and split the rest into hours, minutes and
 * seconds. parseDateAndTime reads two-digit fields, puts the year in 2000 to 2099 and refuses
 * whatever isValid refuses. yymmdd and hhmmss keep only the last two digits of each field.
 */
#include "sim/civil_time.h"

#include <cstdio>

namespace korvant::sim {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (the usual era arithmetic).
long long daysFromCivil(int y, int m, int d)
{
    // The year is counted from March, so the leap day comes last; January and February belong to
    // the year before, and 2024-02-29 is counted in 2023.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years as well, so every era starts on a multiple of 400.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of the year from 1 March: March 1 gives (0 + 2) / 5 = 0, and February 1 gives (153 * 11
    // + 2) / 5 = 337.
    const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01, so that date comes out as 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp 0 to 9 are March to December; 10 and 11 are January and February, which take the next
    // year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

int daysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // month must be 1 to 12; isValid checks that before it calls here.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<int> twoDigits(std::string_view text, std::size_t at)
{
    // Reads text[at + 1], so the text must be at least at + 2 long; parseDateAndTime checks for
    // six characters first.
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

std::string sixDigits(int a, int b, int c)
{
    char buf[16];
    // Only the last two digits of each field are kept: 2024, 3, 5 gives "240305".
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", a % 100, b % 100, c % 100);
    return buf;
}

} // namespace

long long toSeconds(const CivilTime& t)
{
    return daysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

CivilTime fromSeconds(long long seconds)
{
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // The remainder of a negative count is negative, so one day is borrowed: -1 gives day -1 and
    // 86399 seconds, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

bool isValid(const CivilTime& t)
{
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month)
        && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::string yymmdd(const CivilTime& t) { return sixDigits(t.year, t.month, t.day); }
std::string hhmmss(const CivilTime& t) { return sixDigits(t.hour, t.minute, t.second); }

std::optional<CivilTime> parseDateAndTime(std::string_view date, std::string_view time)
{
    if (date.size() != 6 || time.size() != 6) return std::nullopt;
    const auto yy = twoDigits(date, 0), mo = twoDigits(date, 2), dd = twoDigits(date, 4);
    const auto hh = twoDigits(time, 0), mi = twoDigits(time, 2), ss = twoDigits(time, 4);
    if (!yy || !mo || !dd || !hh || !mi || !ss) return std::nullopt;
    const CivilTime t{2000 + *yy, *mo, *dd, *hh, *mi, *ss};
    // Refuses fields that read as numbers but name no real time, such as "240230" or an hour of
    // 24.
    if (!isValid(t)) return std::nullopt;
    return t;
}

} // namespace korvant::sim
