/*
 * Splits a module message into a fixed array of fields and renders received bytes as trace text.
 * splitFields rejects a message with too many '~' before cutting it. midBytes and fieldChar read
 * positions 1-based and return empty results instead of running past the end.
 */
#include "link/message_text.h"

#include "link/frames.h"
#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

#include <algorithm>

namespace korvant::link {

std::size_t tildeCount(std::string_view message) {
    return static_cast<std::size_t>(std::count(message.begin(), message.end(), '~'));
}

std::optional<MessageFields> splitFields(std::string_view message) {
    // Eleven or more '~' would make twelve or more fields, so rejecting them here keeps f[count]
    // inside the array in the loop below.
    if (tildeCount(message) >= kFieldCount) return std::nullopt;
    MessageFields f;
    // Field 0 starts at character 2, so the leading character is skipped. For example,
    // "1~01:0~02:5" gives f[0] "", f[1] "~01:0" and f[2] "~02:5".
    std::size_t start = 2, count = 0;
    for (std::size_t i = 1; i <= message.size(); ++i) {
        if (message[i - 1] != '~') continue;
        f[count] = midBytes(message, start, i >= start ? i - start : 0);
        // The next field starts at the '~' itself, so each later field keeps its tilde and its tag
        // sits at characters 2-3.
        start = i;
        ++count;
    }
    f[count] = midBytes(message, start);
    return f;
}

std::string midBytes(std::string_view s, std::size_t start, std::size_t n) {
    if (start == 0) start = 1;
    // A start beyond the end gives an empty string instead of reaching substr with a position it
    // would reject.
    if (start > s.size()) return {};
    return std::string(s.substr(start - 1, n));
}

char fieldChar(std::string_view field, std::size_t position) {
    return position >= 1 && position <= field.size() ? field[position - 1] : '\0';
}

std::string comuniLine(const platform::DateTime& now, std::string_view message) {
    std::string shown;
    for (const char c : message) {
        switch (c) {
        // Control bytes become markers before the Windows-1252 conversion below, so the markers
        // reach the UTF-8 line unchanged.
        case ETX: shown += "(ETX)"; break;
        case STX: shown += "(STX)"; break;
        case ACK: shown += "(ACK)"; break;
        case NAK: shown += "(NACK)"; break;
        case '\n': shown += "(LF)"; break;
        case CR: shown += "(CR)"; break;
        default: shown.push_back(c);
        }
    }
    return platform::formatTime(now) + " " + platform::cp1252ToUtf8(shown);
}

std::string monitorLine(const platform::DateTime& now, std::uint8_t byte) {
    // One line for every byte received: built in place.
    std::string line = platform::formatTime(now);
    line += ' ';
    line += platform::str(byte);
    line += ' ';
    const char c = static_cast<char>(byte);
    line += platform::cp1252ToUtf8(std::string_view(&c, 1));
    return line;
}

} // namespace korvant::link
