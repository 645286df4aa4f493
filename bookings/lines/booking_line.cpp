/*
 * Reads the fixed columns of a stored bookings line and turns them into screen text, a grid row
 * and the date the trimming compares. Text converts stored bytes: an all-ASCII line is taken as it
 * is, any other goes through cp1252ToUtf8. fillGridRow decides this once per line and hands the
 * same Text to appendCardText. appendCardText uses the type code, group code and card number to
 * choose between prefix plus card field, group plus holder name, or group plus the card's first
 * four characters. bookingDate parses the date columns, and datedBefore and keptOn compare the
 * result with a first kept day that daysBefore works out in whole days.
 */
#include "bookings/lines/booking_line.h"

#include "plant/holder_name.h"
#include "platform/loop/clock.h"
#include "platform/text/codec.h"
#include "platform/text/data_folder.h"
#include "platform/text/vbstring.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvant::bookings {
namespace {

using link::kCardWidth;

// These two type codes show the group followed by a name or the card's first four characters.
bool track2Code(std::string_view c) { return c == "3" || c == "5"; }

bool ascii(std::string_view bytes) {
    // OR-ing every byte leaves the top bit clear only if no byte has it; an empty line counts as
    // ASCII.
    unsigned char any = 0;
    for (unsigned char b : bytes) any |= b;
    return any < 0x80;
}

// Stored bytes as text. Most lines are plain ASCII: their bytes are taken as they are.
struct Text {
    bool ascii = false;
    void append(std::string& out, std::string_view bytes) const {
        if (ascii) out.append(bytes);
        else out += platform::cp1252ToUtf8(bytes);
    }
    std::string operator()(std::string_view bytes) const {
        std::string s;
        append(s, bytes);
        return s;
    }
};

bool twoDigits(std::string_view s) {
    return s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
}

// Expects two digits, as twoDigits has already checked.
int number2(std::string_view s) { return (s[0] - '0') * 10 + (s[1] - '0'); }

long long dayNumber(const Date& d) {
    // Day number: the seconds at midnight divided by 86400. daysBefore shifts this count and
    // converts it back to a date.
    return platform::DateTime{d.year, d.month, d.day, 0, 0, 0}.toSeconds() / 86400;
}

} // namespace

std::vector<std::string_view> filledLines(std::string_view bytes) {
    std::vector<std::string_view> lines = platform::splitLines(bytes);
    // "1\r\n\r\n2" gives two lines; the empty line between them is dropped.
    std::erase_if(lines, [](std::string_view l) { return l.empty(); });
    return lines;
}

std::string_view column(std::string_view line, std::size_t from, std::size_t n) {
    // Columns count from 1. A start past the line gives an empty field, and substr cuts the field
    // off at the line's end: column("3; 0815", 4, 12) is "0815".
    if (from < 1 || from > line.size()) return {};
    return line.substr(from - 1, n);
}

BookingFields bookingFields(std::string_view line) {
    BookingFields f;
    f.terminal = column(line, 1, 1);
    f.group = column(line, link::kPrefixColumn, 4);
    f.prefix = column(line, link::kPrefixColumn, link::kPrefixWidth);
    f.card = column(line, link::kCardColumn, kCardWidth);
    f.card4 = column(line, link::kCardColumn, 4);
    f.code = column(line, link::kCodeColumn, 1);
    f.date = column(line, link::kDateColumn, 8);
    f.time = column(line, link::kTimeColumn, 8);
    return f;
}

// A non-digit code gives a value outside 0 to 9: 'X' gives 40.
bool binaryCardCode(std::string_view code) { return code.size() == 1 && link::isBinaryCode(code[0] - '0'); }

std::string gridStatus(std::string_view code) {
    if (code.size() == 1 && code[0] >= '0' && code[0] <= '9') return std::string(link::statusText(code[0] - '0'));
    // Any code other than one digit is shown as stored, so "X" shows as "X" and an empty code as
    // "".
    return platform::cp1252ToUtf8(code);
}

// The card text for a line whose bytes the given Text turns into text.
void appendCardText(std::string& out, const BookingFields& f, std::string_view groupCode, const NameList& names,
                    const Text& text) {
    const std::string group = text(f.group);
    // A non-binary code, or a card from another group, shows prefix and card field as stored,
    // padding included.
    if (!binaryCardCode(f.code) || group != groupCode) {
        text.append(out, f.prefix);
        text.append(out, f.card);
        return;
    }
    // The whole card field names the card, for the range check and the name alike.
    const std::optional<double> v = platform::decimalNumber(text(f.card));
    // Only numbers 1 to 4094 can name a card, so "0000" and "4095" are out of range.
    const bool inRange = v && *v >= 1 && *v < 4095;
    const std::string* name = inRange ? plant::holderName(*v, names) : nullptr;
    if (track2Code(f.code)) {
        out += group;
        // The blank follows the group only when the number is in range: card "0013" with no name
        // gives "1234 0013", and "0000" gives "12340000".
        if (inRange) out += ' ';
        if (name) out += *name;
        else text.append(out, f.card4);
        return;
    }
    if (name) {
        out += group;
        out += ' ';
        out += *name;
        return;
    }
    // No name was found. An out-of-range number is padded to the full card width and followed by
    // "; ", which marks the card text as one cardCanBeEntered refuses.
    text.append(out, f.prefix);
    text.append(out, f.card);
    if (!inRange) {
        if (f.card.size() < kCardWidth) out.append(kCardWidth - f.card.size(), ' ');
        out += "; ";
    }
}

std::string cardText(const BookingFields& f, std::string_view groupCode, const NameList& names) {
    std::string s;
    appendCardText(s, f, groupCode, names, Text{false});
    return s;
}

bool cardCanBeEntered(std::string_view cell) {
    for (char c : platform::trim(cell))
        if (!((c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '=')) return false;
    return true;
}

std::string gridCell(std::string_view text) {
    std::string cell(1, ' ');
    cell += text;
    return cell;
}

void fillGridRow(GridRow& row, std::string_view line, std::string_view groupCode, const NameList& names) {
    // ASCII is decided once for the whole line, so every field is converted the same way.
    const Text text{ascii(line)};
    const BookingFields f = bookingFields(line);
    const auto cell = [&](std::string& c, std::string_view bytes) {
        // assign keeps the row's strings, so a reused GridRow can keep their storage.
        c.assign(1, ' ');
        text.append(c, bytes);
    };
    cell(row.cells[0], f.terminal);
    std::string& card = row.cells[1];
    card.assign(1, ' ');
    appendCardText(card, f, groupCode, names, text);
    std::string& status = row.cells[2];
    status.assign(1, ' ');
    status += gridStatus(f.code);
    cell(row.cells[3], f.date);
    cell(row.cells[4], f.time);
    // The colour is chosen from the status text without its leading blank.
    row.colour = link::statusColour(std::string_view(status).substr(1));
}

GridRow gridRow(std::string_view line, std::string_view groupCode, const NameList& names) {
    GridRow row;
    fillGridRow(row, line, groupCode, names);
    return row;
}

std::optional<Date> bookingDate(std::string_view line) {
    const std::string_view d = column(line, link::kDateColumn, 8);
    // The date must be eight characters with dashes at offsets 2 and 5.
    if (d.size() != 8 || d[2] != '-' || d[5] != '-') return std::nullopt;
    const std::string_view yy = d.substr(0, 2), mm = d.substr(3, 2), dd = d.substr(6, 2);
    if (!twoDigits(yy) || !twoDigits(mm) || !twoDigits(dd)) return std::nullopt;
    // The year is 2000 plus yy. DateTime::valid turns away month 13, day 32 and 29 February in a
    // year that is not a leap year.
    const Date date{2000 + number2(yy), number2(mm), number2(dd)};
    if (!platform::DateTime{date.year, date.month, date.day, 0, 0, 0}.valid()) return std::nullopt;
    return date;
}

Date daysBefore(const Date& d, long long n) {
    const platform::DateTime t = platform::DateTime::fromSeconds((dayNumber(d) - n) * 86400);
    return {t.year, t.month, t.day};
}

bool keptOn(std::string_view line, const Date& today, long long maxDays) {
    // With maxDays 0 the first day kept is today: a booking from yesterday goes, one from today
    // stays.
    return !datedBefore(line, daysBefore(today, maxDays));
}

bool datedBefore(std::string_view line, const Date& firstKept) {
    // kDateColumn + 7 is the position of the last date character, so the line must reach it. A
    // shorter line stays without being parsed.
    if (line.size() < link::kDateColumn + 7) return false; // too short for a date: many such lines are read
    const std::optional<Date> date = bookingDate(line);
    // A date that cannot be read is never before firstKept, so its line stays.
    return date && *date < firstKept;
}

} // namespace korvant::bookings
