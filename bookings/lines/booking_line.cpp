#include "bookings/lines/booking_line.h"

#include "platform/loop/clock.h"
#include "platform/text/data_folder.h"
#include "platform/text/vbstring.h"

#include <algorithm>

namespace korvant::bookings {
namespace {

bool twoDigits(std::string_view s) {
    return s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
}

int number2(std::string_view s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

long long dayNumber(const Date& d) {
    return platform::DateTime{d.year, d.month, d.day, 0, 0, 0}.toSeconds() / 86400;
}

} // namespace

std::vector<std::string_view> filledLines(std::string_view bytes) {
    std::vector<std::string_view> lines = platform::splitLines(bytes);
    std::erase_if(lines, [](std::string_view l) { return l.empty(); });
    return lines;
}

bool cardCanBeEntered(std::string_view cell) {
    for (char c : platform::trim(cell))
        if (!((c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '=')) return false;
    return true;
}

std::optional<Date> bookingDate(std::string_view line) {
    const std::string_view d = column(line, link::kDateColumn, 8);
    if (d.size() != 8 || d[2] != '-' || d[5] != '-') return std::nullopt;
    const std::string_view yy = d.substr(0, 2), mm = d.substr(3, 2), dd = d.substr(6, 2);
    if (!twoDigits(yy) || !twoDigits(mm) || !twoDigits(dd)) return std::nullopt;
    const Date date{2000 + number2(yy), number2(mm), number2(dd)};
    if (!platform::DateTime{date.year, date.month, date.day, 0, 0, 0}.valid()) return std::nullopt;
    return date;
}

Date daysBefore(const Date& d, long long n) {
    const platform::DateTime t = platform::DateTime::fromSeconds((dayNumber(d) - n) * 86400);
    return {t.year, t.month, t.day};
}

bool keptOn(std::string_view line, const Date& today, long long maxDays) {
    return !datedBefore(line, daysBefore(today, maxDays));
}

bool datedBefore(std::string_view line, const Date& firstKept) {
    if (line.size() < link::kDateColumn + 7) return false; // too short for a date: many such lines are read
    const std::optional<Date> date = bookingDate(line);
    return date && *date < firstKept;
}

} // namespace korvant::bookings
