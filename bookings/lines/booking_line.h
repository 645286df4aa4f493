#pragma once
// One line of the bookings file "daten.dat" (Buchungssatz) as the bookings grid, the
// trimming, the printout and the export read it. The file is taken by whole lines (a comma
// is a character like any other), and the fields stand at fixed positions of the stored
// Windows-1252 line: terminal 1, card prefix 4-15 (a binary card's group code 4-7), card
// field 18-33, type code 36, date 39-46 ("yy-mm-dd"), time 49-56 ("hh:mm:ss").
// The positions, status texts and colours are the booking writer's own (link/polling).
// Pure functions over plain data; texts for the screen come out in UTF-8.
#include "link/polling/booking_text.h"
#include "plant/holder_name.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::bookings {

// The whole lines of a file (platform::splitLines) that hold something: an empty line is a
// gap in the file, no booking and no row of a list.
std::vector<std::string_view> filledLines(std::string_view bytes);

// Characters from..from+n-1 (1-based) of a line; shorter or empty where the line is short.
std::string_view column(std::string_view line, std::size_t from, std::size_t n);

struct BookingFields {
    std::string_view terminal; // 1
    std::string_view group;    // 4-7
    std::string_view prefix;   // 4-15
    std::string_view card;     // 18-33
    std::string_view card4;    // 18-21
    std::string_view code;     // 36
    std::string_view date;     // 39-46
    std::string_view time;     // 49-56
};
BookingFields bookingFields(std::string_view line);

// Whether a type code is one of a binary card ("3" to "6").
bool binaryCardCode(std::string_view code);

// Status text of the grid by type code: the writer's status text for "0" to "9" ("DEZ 3",
// "DEZ 3 NO", ... "DUMMY"); any other code shows as it stands (UTF-8).
std::string gridStatus(std::string_view code);

using plant::NameList; // card-holder names by binary card number

// The card text of the grid (UTF-8, without the cell's leading blank). Decimal cards, and
// binary cards of another group code: prefix and card field. Binary cards of the plant's
// group code: the holder's name looked up by the value of the whole card field (1 to 4094),
// else group code and card number; track 3 cards out of that range keep the raw fields and
// end in "; ".
std::string cardText(const BookingFields& f, std::string_view groupCode, const NameList& names);

// Whether the card of a booking can go into the card list: its card text, trimmed of
// blanks, holds only digits, blanks, "-" and "=" (an empty text passes).
bool cardCanBeEntered(std::string_view cardCell);

// A grid cell: the text after the one blank every cell of a booking row starts with.
std::string gridCell(std::string_view text);

// Columns 1 to 5 of a grid row (each a gridCell, UTF-8) and the colour of its number cell.
// Column 0 is gridCell(link::rowNumber).
struct GridRow {
    std::array<std::string, 5> cells;
    platform::Colour colour = link::kAuthorisedColour;
};
GridRow gridRow(std::string_view line, std::string_view groupCode, const NameList& names);
// The same into a row that is used again for every line (its texts keep their room).
void fillGridRow(GridRow& row, std::string_view line, std::string_view groupCode, const NameList& names);

// A calendar date.
struct Date {
    int year = 2000, month = 1, day = 1;
    friend auto operator<=>(const Date&, const Date&) = default;
};
// The booking's date, 20yy-mm-dd from characters 39-46; none unless they are two digits,
// "-", two digits, "-", two digits forming a real date.
std::optional<Date> bookingDate(std::string_view line);
// The date n days before d (n may be negative).
Date daysBefore(const Date& d, long long n);

// Whether a booking stays in "daten.dat" on day today when bookings are kept for maxDays
// days: it goes to the archive only when its date is older than today minus maxDays days;
// a line whose date cannot be read always stays.
bool keptOn(std::string_view line, const Date& today, long long maxDays);
// The same with the first day kept worked out once: whether the booking's date is before it.
bool datedBefore(std::string_view line, const Date& firstKept);

} // namespace korvant::bookings
