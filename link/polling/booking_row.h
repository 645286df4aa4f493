#pragma once
// The row of the bookings grid for one line of "daten.dat" (Buchungssatz): the booking
// writer shows a booking as it arrives with it, and the bookings grid every line it loads,
// so a booking looks the same whether it came while the program ran or was loaded at a
// start. The fields stand at fixed positions of the stored Windows-1252 line: terminal 1,
// card prefix 4-15 (a binary card's group code 4-7), card field 18-33, type code 36,
// date 39-46 ("yy-mm-dd"), time 49-56 ("hh:mm:ss"). Pure functions but keepBookingCard;
// texts come out in UTF-8.
#include "link/polling/booking_text.h"
#include "plant/holder_name.h"
#include "platform/controls/flex_grid.h"

#include <array>
#include <string>
#include <string_view>

namespace korvant::link {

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

// Status text of the grid by type code: the status text for "0" to "9" ("DEZ 3",
// "DEZ 3 NO", ... "DUMMY"); any other code shows as it stands (UTF-8).
std::string gridStatus(std::string_view code);

using plant::NameList; // card-holder names by binary card number 0..4095

// The card text of the grid (UTF-8, without the cell's leading blank). Decimal cards, and
// binary cards of another group code: prefix and card field. Binary cards of the plant's
// group code: the holder's name looked up by the value of the whole card field (1 to 4094),
// else group code and card number; track 3 cards out of that range keep the raw fields and
// end in "; ".
std::string cardText(const BookingFields& f, std::string_view groupCode, const NameList& names);

// A grid cell: the text after the one blank every cell of a booking row starts with.
std::string gridCell(std::string_view text);

// Columns 1 to 5 of a grid row (each a gridCell, UTF-8) and the colour of its number cell.
// Column 0 is gridCell(rowNumber).
struct GridRow {
    std::array<std::string, 5> cells;
    platform::Colour colour = kAuthorisedColour;
    friend bool operator==(const GridRow&, const GridRow&) = default;
};
GridRow gridRow(std::string_view line, std::string_view groupCode, const NameList& names);
// The same into a row that is used again for every line (its texts keep their room).
void fillGridRow(GridRow& row, std::string_view line, std::string_view groupCode, const NameList& names);

// The card cell of a booking that is no binary card as the card buttons name it and take its
// card from: the row's card cell with the prefix columns blank, so the card is the booking's
// card field alone and never meets its prefix (the terminal does not look at a decimal card's
// prefix). Without a prefix it is the row's card cell itself. "" for a binary card, which the
// buttons take by its number (binaryCardOfLine).
std::string decimalCardCell(std::string_view line);

// Keeps with row r of the bookings grid, unseen, what the card buttons act on, whatever its
// cells show: binaryCardOfLine as its RowData and decimalCardCell as its tag.
void keepBookingCard(platform::FlexGrid& grid, int r, std::string_view line);

} // namespace korvant::link
