#pragma once
// A booking message of the module, written down: the line of the bookings file (Buchungssatz),
// the recording filter, the status text and colour. Pure functions over the message's
// fields as Link::AufArbeit splits them (field 1 "~01:1", 2 "~02:kkk", 4 date, 5 time,
// 6 prefix, 7 card, 8 booking code; bytes as on the line, Windows-1252).
#include "link/message_text.h"
#include "platform/controls/control.h"

#include <array>
#include <string>
#include <string_view>

namespace korvant::link {

// Booking codes 3 to 6 are binary cards (3, 5 track 2; 4, 6 track 3); the others decimal.
// The code is Val(character 5 of field 8): 0 when that is no digit.
int bookingCode(const MessageFields& f);
// The code's character for the file, or "?" when field 8 is not exactly five long.
char bookingCodeColumn(const MessageFields& f);
bool isBinaryCode(int code);

// Buchungsstatustext: "DEZ 3", "DEZ 3 NO", "*** VIP ***", "BIN 2", "BIN 3", "BIN 2 NO",
// "BIN 3 NO", "DEZ 2", "DEZ 2 NO", "DUMMY" for codes 0 to 9.
std::string_view statusText(int code);

// Recording filter: authorised bookings (0, 3, 4, 7) when BERECHTIGTE is set for the
// terminal, rejected ones (1, 5, 6, 8) when GESPERRTE is; code 9 always, code 2 never.
bool recordingAllows(int code, bool berechtigte, bool gesperrte);

// Field positions of a line of "daten.dat" (1-based), read by the bookings grid, the printouts
// and the export.
inline constexpr std::size_t kLineLength = 58;
inline constexpr std::size_t kPrefixColumn = 4, kPrefixWidth = 12;
inline constexpr std::size_t kCardColumn = 18, kCardWidth = 16;
inline constexpr std::size_t kCodeColumn = 36, kDateColumn = 39, kTimeColumn = 49;

// The Buchungssatz of terminal n (1..8), without line end, in bytes (Windows-1252):
// n; prefix (12); card (16); code; yy-mm-dd; hh:mm:ss; with "; " after every field.
// Date and time keep their eight columns also when the message's fields are short, and
// a control character from the line (a line break would split the booking) becomes "?".
std::string bookingLine(int terminal, const MessageFields& f);

// The binary card a line of "daten.dat" names: for a binary type code (3 to 6), the number of
// its whole card field (characters 18-33) when that is a whole number 1 to 4095; else 0, no
// card. The bookings grid keeps it with the booking's row (RowData), so that the card buttons
// act on the booking's own card whatever its card cell shows (a holder's name, or the number
// glued to the group code).
long long binaryCardOfLine(std::string_view line);

// The last line of each terminal 1..8 (index 0..7) in the end of a bookings file, as its
// bytes without the line end; "" where the terminal has none. cutAtStart: the bytes begin
// inside the file, so their first line may be a part of one and is not taken.
std::array<std::string, 8> lastLinePerTerminal(std::string_view bytes, bool cutAtStart);

// Date "yy-mm-dd" and time "hh:mm:ss" from fields 4 and 5 (shorter when they are short).
std::string bookingDate(const MessageFields& f);
std::string bookingTime(const MessageFields& f);

// Back colour of a booking's number cell (0x00BBGGRR): red when the status text holds "NO",
// yellow for "DUMMY", else green.
inline constexpr platform::Colour kRejectedColour = 0x0100FF;
inline constexpr platform::Colour kDummyColour = 0x01FFFF;
inline constexpr platform::Colour kAuthorisedColour = 0x01FF01;
platform::Colour statusColour(std::string_view statusText);

// The five-digit running number of a grid row ("00018"); longer numbers keep all digits.
std::string rowNumber(long long number);

} // namespace korvant::link
