#pragma once
// Calendar time as the module's clock keeps it: plain date and time of day, no time zones.
// The module counts in whole seconds; two-digit years are years 2000 to 2099.
#include <optional>
#include <string>
#include <string_view>

namespace korvant::sim {

struct CivilTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Seconds since 1970-01-01 00:00:00, counting the time as if it were UTC.
long long toSeconds(const CivilTime& t);
CivilTime fromSeconds(long long seconds);

bool isValid(const CivilTime& t);

// "yymmdd" and "hhmmss", as the module's messages carry them.
std::string yymmdd(const CivilTime& t);
std::string hhmmss(const CivilTime& t);

// Reads the two six-digit texts of a set-clock command; nullopt unless both name a real
// date in 2000-2099 and a real time of day.
std::optional<CivilTime> parseDateAndTime(std::string_view yymmddText, std::string_view hhmmssText);

} // namespace korvant::sim
