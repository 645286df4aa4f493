#pragma once
// The rows of the three list printouts, one line of their file each: the bookings of
// "daten.dat", the card list of "sperrl.dat" and the switching times of "Zeiten.dat". Each
// printed text at its column of the page's frame, with the room up to the next rule. Lines are the stored bytes
// (Windows-1252); texts come out in UTF-8. Pure functions.
#include "bookings/printing/page_frame.h"
#include "platform/loop/clock.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::bookings {

inline constexpr int kRowsPerPage = 50;

// The top of printed row n (from 0, counting the file's rows) on its page: the band under
// the heading row, 30 twips below its rule.
double rowTop(long long n, const PageLayout& l);

// The page title's and the footer's places: a row above the top rule, and two rows below
// the bottom rule at the first column's edge.
PrintText titleAt(const std::string& text, const PageLayout& l);
PrintText footerAt(const std::string& text, const ColumnTable& columns, const PageLayout& l);
// Today as the footers write it: month, day and four-digit year, a blank, the time
// ("12-24-2026 09:05:00").
std::string footerStamp(const platform::DateTime& now);

// The bookings printout: "Ja", three blanks and "Nein", "*** VIP ***", "BIN 2", "BIN 3",
// "BIN 2 NO", "BIN 3 NO" for the type codes 0 to 6; "?" for any other.
std::string bookingPrintStatus(std::string_view code);
// Row n (from 0): its number from 1, the terminal, the card prefix (12), the card field and
// the character after it (17), the status, date and time.
std::vector<PrintText> bookingPrintRow(std::string_view line, long long n, const Frame& f, const PageLayout& l);

// The fields of a card-list line, cut at "|": the first four as they stand, the others
// without their leading and trailing blanks. Ten fields at most; a missing one is empty, and
// what follows a tenth "|" is not a field.
std::array<std::string, 10> cardListFields(std::string_view line);
std::vector<PrintText> cardListPrintRow(std::string_view line, long long n, const Frame& f, const PageLayout& l);

// "Geschlossen", "Dauerauf", "Kontrolliert" for the function codes 1, 2, 4; "Unbekannt".
std::string switchingFunction(std::string_view code);
// Row n: its number from 0, the mask (1-8), the time (10-17), the day or date (19-29), the
// function (32) and the three zone characters (34, 35, 36).
std::vector<PrintText> switchingTimePrintRow(std::string_view line, long long n, const Frame& f, const PageLayout& l);

} // namespace korvant::bookings
