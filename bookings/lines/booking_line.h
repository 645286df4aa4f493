#pragma once
// One line of the bookings file "daten.dat" (Buchungssatz) as the bookings grid, the
// trimming, the printout and the export read it. The file is taken by whole lines (a comma
// is a character like any other), and the fields stand at fixed positions of the stored
// Windows-1252 line: terminal 1, card prefix 4-15 (a binary card's group code 4-7), card
// field 18-33, type code 36, date 39-46 ("yy-mm-dd"), time 49-56 ("hh:mm:ss").
// The positions, status texts, colours and the grid row are the booking writer's own
// (link/polling/booking_row.h). Pure functions over plain data; texts for the screen come
// out in UTF-8.
#include "link/polling/booking_row.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::bookings {

// The whole lines of a file (platform::splitLines) that hold something: an empty line is a
// gap in the file, no booking and no row of a list.
std::vector<std::string_view> filledLines(std::string_view bytes);

// The line's fields, status texts and grid row are the booking writer's: a booking loaded
// here shows as it did when it arrived.
using link::BookingFields;
using link::bookingFields;
using link::binaryCardCode;
using link::cardText;
using link::column;
using link::fillGridRow;
using link::gridCell;
using link::GridRow;
using link::gridRow;
using link::gridStatus;
using link::NameList;

// Whether the card of a booking can go into the card list: its card text, trimmed of
// blanks, holds only digits, blanks, "-" and "=" (an empty text passes).
bool cardCanBeEntered(std::string_view cardCell);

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
