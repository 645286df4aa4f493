/*
 * Turns a stored booking line of fixed columns into the text of a bookings-grid row. bookingFields
 * cuts the line into views, and appendCardText decides how the card is shown. fillGridRow fills
 * the five blank-led cells and picks the row colour, and keepBookingCard stores the card values
 * the row keeps beside its text.
 */
#include "link/polling/booking_row.h"

#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

#include <optional>

namespace korvant::link {
namespace {

bool track2Code(std::string_view c) { return c == "3" || c == "5"; }

bool ascii(std::string_view bytes) {
    unsigned char any = 0;
    // ORing every byte leaves bit 7 set only if some byte has it, so an empty line counts as
    // ASCII.
    for (unsigned char b : bytes) any |= b;
    return any < 0x80;
}

// Stored bytes as text. Most lines are plain ASCII: their bytes are taken as they are.
struct Text {
    bool ascii = false;
    void append(std::string& out, std::string_view bytes) const {
        // Windows-1252 bytes below 0x80 are the same characters in UTF-8, so an ASCII line is
        // copied without conversion.
        if (ascii) out.append(bytes);
        else out += platform::cp1252ToUtf8(bytes);
    }
    std::string operator()(std::string_view bytes) const {
        std::string s;
        append(s, bytes);
        return s;
    }
};

// The card text for a line whose bytes the given Text turns into text.
void appendCardText(std::string& out, const BookingFields& f, std::string_view groupCode, const NameList& names,
                    const Text& text) {
    const std::string group = text(f.group);
    // A card with a non-binary code, or one from another group, is shown as its raw prefix and
    // card columns.
    if (!binaryCardCode(f.code) || group != groupCode) {
        text.append(out, f.prefix);
        text.append(out, f.card);
        return;
    }
    // The whole card field names the card, for the range check and the name alike.
    const std::optional<double> v = platform::decimalNumber(text(f.card));
    // Only card numbers from 1 to 4094 are looked up: a card field reading 4095, or one that is
    // not a number, gets no name.
    const bool inRange = v && *v >= 1 && *v < 4095;
    const std::string* name = inRange ? plant::holderName(*v, names) : nullptr;
    // Codes 3 and 5 show the group, then a blank if the number is in range, then the holder name
    // or else the first four card bytes.
    if (track2Code(f.code)) {
        out += group;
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
    text.append(out, f.prefix);
    text.append(out, f.card);
    // An out-of-range card is padded to kCardWidth and followed by "; ", so a card field of 3
    // bytes gets kCardWidth-3 blanks.
    if (!inRange) {
        if (f.card.size() < kCardWidth) out.append(kCardWidth - f.card.size(), ' ');
        out += "; ";
    }
}

} // namespace

std::string_view column(std::string_view line, std::size_t from, std::size_t n) {
    // A start of 0 or past the end gives an empty view, and n is cut off at the line's end.
    if (from < 1 || from > line.size()) return {};
    return line.substr(from - 1, n);
}

BookingFields bookingFields(std::string_view line) {
    // Every field is a view into line, so the line must outlive the returned fields.
    BookingFields f;
    f.terminal = column(line, 1, 1);
    f.group = column(line, kPrefixColumn, 4);
    f.prefix = column(line, kPrefixColumn, kPrefixWidth);
    f.card = column(line, kCardColumn, kCardWidth);
    f.card4 = column(line, kCardColumn, 4);
    f.code = column(line, kCodeColumn, 1);
    f.date = column(line, kDateColumn, 8);
    f.time = column(line, kTimeColumn, 8);
    return f;
}

bool binaryCardCode(std::string_view code) { return code.size() == 1 && isBinaryCode(code[0] - '0'); }

std::string gridStatus(std::string_view code) {
    // A single digit is named through statusText, and any other code is shown as its own bytes.
    if (code.size() == 1 && code[0] >= '0' && code[0] <= '9') return std::string(statusText(code[0] - '0'));
    return platform::cp1252ToUtf8(code);
}

std::string cardText(const BookingFields& f, std::string_view groupCode, const NameList& names) {
    std::string s;
    appendCardText(s, f, groupCode, names, Text{false});
    return s;
}

std::string gridCell(std::string_view text) {
    std::string cell(1, ' ');
    cell += text;
    return cell;
}

void fillGridRow(GridRow& row, std::string_view line, std::string_view groupCode, const NameList& names) {
    // One ASCII test on the whole line decides the conversion for every cell.
    const Text text{ascii(line)};
    const BookingFields f = bookingFields(line);
    const auto cell = [&](std::string& c, std::string_view bytes) {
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
    // The colour is chosen from the status text without the cell's leading blank.
    row.colour = statusColour(std::string_view(status).substr(1));
}

std::string decimalCardCell(std::string_view line) {
    const BookingFields f = bookingFields(line);
    // A binary code gets an empty tag.
    if (binaryCardCode(f.code)) return {};
    // As appendCardText shows a card that is not binary, with a blank prefix.
    std::string cell(1 + kPrefixWidth, ' ');
    Text{ascii(f.card)}.append(cell, f.card);
    return cell;
}

void keepBookingCard(platform::FlexGrid& grid, int r, std::string_view line) {
    grid.setRowData(r, binaryCardOfLine(line));
    grid.setRowTag(r, decimalCardCell(line));
}

GridRow gridRow(std::string_view line, std::string_view groupCode, const NameList& names) {
    GridRow row;
    fillGridRow(row, line, groupCode, names);
    return row;
}

} // namespace korvant::link
