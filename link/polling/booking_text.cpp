/*
 * Turns a booking message into the fixed-width line of the bookings file and reads stored lines
 * back by the header's column constants. bookingLine picks the prefix and card bytes by the
 * booking code. binaryCardOfLine and lastLinePerTerminal take stored lines apart. No state is kept
 * between calls.
 */
#include "link/polling/booking_text.h"

#include "plant/b2d_file.h"

#include "platform/text/data_folder.h"
#include "platform/text/vbstring.h"

#include <cmath>
#include <optional>

namespace korvant::link {
namespace {

constexpr std::string_view kSeparator = "; ";

// Blanks added up to width bytes; never cut.
std::string padBytes(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

} // namespace

int bookingCode(const MessageFields& f) { return platform::valInt(midBytes(f[8], 5, 1)); }

char bookingCodeColumn(const MessageFields& f) { return f[8].size() == 5 ? f[8][4] : '?'; }

bool isBinaryCode(int code) { return code >= 3 && code <= 6; }

std::string_view statusText(int code) {
    static constexpr std::string_view texts[] = {"DEZ 3",    "DEZ 3 NO", "*** VIP ***", "BIN 2", "BIN 3",
                                                 "BIN 2 NO", "BIN 3 NO", "DEZ 2",       "DEZ 2 NO", "DUMMY"};
    // Codes outside 0 to 9 get an empty text, which statusColour shows green.
    return code >= 0 && code <= 9 ? texts[code] : std::string_view{};
}

bool recordingAllows(int code, bool berechtigte, bool gesperrte) {
    switch (code) {
    case 0: case 3: case 4: case 7:
        return berechtigte;
    case 1: case 5: case 6: case 8:
        return gesperrte;
    case 9:
        return true;
    default:
        return false; // code 2 is never written
    }
}

std::string bookingDate(const MessageFields& f) {
    return midBytes(f[4], 5, 2) + "-" + midBytes(f[4], 7, 2) + "-" + midBytes(f[4], 9, 2);
}

std::string bookingTime(const MessageFields& f) {
    return midBytes(f[5], 5, 2) + ":" + midBytes(f[5], 7, 2) + ":" + midBytes(f[5], 9, 2);
}

std::string bookingLine(int terminal, const MessageFields& f) {
    const int c = bookingCode(f);
    std::string prefix, card;
    // Binary track 2 takes four bytes after each four-byte tag. Track 3 skips leading digits, so
    // "~06:00004711" gives "4711" and "~07:000012" gives "0012". A decimal card keeps at most 15
    // bytes, so column 33 stays blank.
    if (c == 3 || c == 5) {
        prefix = midBytes(f[6], 5, 4);
        card = midBytes(f[7], 5, 4);
    } else if (c == 4 || c == 6) {
        prefix = midBytes(f[6], 9, 4);
        card = midBytes(f[7], 7, 4);
    } else {
        prefix = midBytes(f[6], 5, kPrefixWidth);
        card = midBytes(f[7], 5, kCardWidth - 1);
    }
    std::string line;
    // Six fields of 1, 12, 16, 1, 8 and 8 bytes plus six two-byte separators make 58, kLineLength.
    line.reserve(kLineLength);
    line += static_cast<char>('0' + terminal);
    line += kSeparator;
    line += padBytes(prefix, kPrefixWidth);
    line += kSeparator;
    line += padBytes(card, kCardWidth);
    line += kSeparator;
    line += bookingCodeColumn(f);
    line += kSeparator;
    line += padBytes(bookingDate(f), 8);
    line += kSeparator;
    line += padBytes(bookingTime(f), 8);
    line += kSeparator;
    for (char& ch : line)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return line;
}

long long binaryCardOfLine(std::string_view line) {
    // Column 36 is index 35; a line too short for it, or a non-binary code, names no card.
    if (line.size() < kCodeColumn || !isBinaryCode(line[kCodeColumn - 1] - '0')) return 0;
    const std::optional<double> n = platform::decimalNumber(line.substr(kCardColumn - 1, kCardWidth));
    // A field that is no number, a fraction, 0 or anything from kKarten up gives 0.
    if (!n || *n < 1 || *n > plant::kKarten - 1 || *n != std::trunc(*n)) return 0;
    return static_cast<long long>(*n);
}

platform::Colour statusColour(std::string_view text) {
    // The "NO" test comes first, so "DEZ 3 NO" is red; "DUMMY" holds no "NO".
    if (text.find("NO") != std::string_view::npos) return kRejectedColour;
    if (text == "DUMMY") return kDummyColour;
    return kAuthorisedColour;
}

std::string rowNumber(long long number) {
    // A negative number shows as "00000"; 18 becomes "00018".
    std::string digits = std::to_string(number < 0 ? 0 : number);
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return digits;
}

std::array<std::string, 8> lastLinePerTerminal(std::string_view bytes, bool cutAtStart) {
    std::array<std::string, 8> last;
    const std::vector<std::string_view> lines = platform::splitLines(bytes);
    // A tail cut at its start begins in the middle of a line: that piece is no line.
    for (std::size_t i = cutAtStart ? 1 : 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Later lines overwrite earlier ones, so each slot ends with its terminal's last line.
        // Lines not starting with 1 to 8 are skipped.
        if (!line.empty() && line[0] >= '1' && line[0] <= '8') last[static_cast<std::size_t>(line[0] - '1')] = line;
    }
    return last;
}

} // namespace korvant::link
