#pragma once
// Lines of "daten.dat" for the tests, built as the booking writer stores them: terminal,
// prefix padded to 12, card padded to 16, type code, date, time, each followed by "; ".
#include "platform/text/vbstring.h"

#include <string>
#include <vector>

namespace korvant::bookings::testing {

inline std::string bookingLine(char terminal, const std::string& prefix, const std::string& card, char code,
                               const std::string& date, const std::string& time) {
    using platform::padRight;
    return std::string(1, terminal) + "; " + padRight(prefix, 12) + "; " + padRight(card, 16) + "; " +
           std::string(1, code) + "; " + date + "; " + time + "; ";
}

// The lines as a file holds them, each ended by CR LF.
inline std::string fileOf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

} // namespace korvant::bookings::testing
