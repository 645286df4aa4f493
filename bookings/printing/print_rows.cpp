/*
 * Turns one stored line of a list file into its printed row. Each field is cut from the
 * Windows-1252 bytes, converted to UTF-8 and placed at a column of the page's Frame, with the room
 * roomFrom gives up to the next drawn rule. rowTop counts a row within its page of 50, so the
 * caller's running index alone fixes where a row lands on its page. Title, footer and footer stamp
 * are placed from the same PageLayout, and status and function codes become fixed words.
 */
#include "bookings/printing/print_rows.h"

#include "bookings/lines/booking_line.h"
#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"
#include "resources/strings.h"

namespace korvant::bookings {
namespace {

std::string german(int id) { return resources::loadString(id, resources::Language::German); }
std::string text(std::string_view bytes) { return platform::cp1252ToUtf8(bytes); }

// A text in column k (from 1; 0 is the number column at 120), offset twips into it.
PrintText cell(const Frame& f, const PageLayout& l, double y, int k, int offset, std::string text) {
    // Column 0 ignores offset and sits at 120. Room is measured from the same offset as x: with
    // entry 2550, column 3 at offset 100 is 2650 from RandLinks, x 3650 with the default layout.
    const double from = k == 0 ? 120 : f.columns[static_cast<std::size_t>(k)] + offset;
    return {l.RandLinks + from, y, std::move(text), roomFrom(f, from)};
}

} // namespace

double rowTop(long long n, const PageLayout& l) {
    // Wraps n to its page: with the default layout rows 0 and 50 both get 1000 + 0 + 30 + 250 =
    // 1280, and row 51 gets 1530.
    const long long onPage = n % kRowsPerPage;
    return static_cast<double>(l.RandOben) + static_cast<double>(onPage) * l.Zeilenabstand + 30 + l.Zeilenabstand;
}

PrintText titleAt(const std::string& t, const PageLayout& l) {
    return {static_cast<double>(l.RandLinks + 100), static_cast<double>(l.RandOben - l.Zeilenabstand), t};
}

PrintText footerAt(const std::string& t, const ColumnTable& s, const PageLayout& l) {
    // Row 53 below RandOben is two rows under the bottom rule at RandOben + 51 rows: 14250 with
    // the default layout. x follows the first column entry of the frame in use.
    return {static_cast<double>(l.RandLinks + s[1]), static_cast<double>(l.RandOben + 53 * l.Zeilenabstand), t};
}

std::string footerStamp(const platform::DateTime& now) {
    const std::string date = platform::formatDate(now); // "DD-MM-YYYY"
    // Swaps the first two date fields: "24-12-2026" becomes "12-24-2026".
    return date.substr(3, 2) + "-" + date.substr(0, 2) + "-" + date.substr(6) + " " + platform::formatTime(now);
}

std::string bookingPrintStatus(std::string_view code) {
    // Only single-character codes are mapped; an empty or longer code prints "?".
    if (code.size() != 1) return "?";
    switch (code[0]) {
    case '0': return german(199);
    case '1': return "   " + german(200);
    case '2': return "*** VIP ***";
    case '3': return german(168) + " 2";
    case '4': return german(168) + " 3";
    case '5': return "BIN 2 NO";
    case '6': return "BIN 3 NO";
    default: return "?";
    }
}

// The printed number is n + 1, and the card text is read straight from the line, one character
// wider than the card field.
std::vector<PrintText> bookingPrintRow(std::string_view line, long long n, const Frame& f, const PageLayout& l) {
    const double y = rowTop(n, l);
    const BookingFields b = bookingFields(line);
    return {
        cell(f, l, y, 0, 0, platform::str(n + 1)),       cell(f, l, y, 1, 100, text(b.terminal)),
        cell(f, l, y, 2, 100, text(b.prefix)),           cell(f, l, y, 3, 100, text(column(line, link::kCardColumn, link::kCardWidth + 1))),
        cell(f, l, y, 4, 100, bookingPrintStatus(b.code)), cell(f, l, y, 5, 100, text(b.date)),
        cell(f, l, y, 6, 100, text(b.time)),
    };
}

std::array<std::string, 10> cardListFields(std::string_view line) {
    std::array<std::string, 10> f;
    const std::string utf8 = text(line);
    std::size_t start = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const std::size_t bar = utf8.find('|', start);
        // The last field runs to the end of the line. '|' is one byte in UTF-8, so cutting after
        // the conversion gives the same fields.
        f[i] = utf8.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (i >= 4) f[i] = platform::trim(f[i]);
        // Stops at the last "|": "a|b" leaves fields 2 to 9 empty, and the loop count drops
        // whatever follows the tenth field.
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return f;
}

std::vector<PrintText> cardListPrintRow(std::string_view line, long long n, const Frame& f, const PageLayout& l) {
    const double y = rowTop(n, l);
    const std::array<std::string, 10> c = cardListFields(line);
    return {
        cell(f, l, y, 0, 0, c[0]),   cell(f, l, y, 1, 100, c[1]), cell(f, l, y, 2, 100, c[2]),
        cell(f, l, y, 3, 100, c[3]), cell(f, l, y, 4, 100, c[4]), cell(f, l, y, 5, 100, c[5]),
        // The three time zones side by side in one column.
        {l.RandLinks + f.columns[6] + 100.0, y, c[6], 200 - 30.0},
        {l.RandLinks + f.columns[6] + 300.0, y, c[7], 200 - 30.0},
        cell(f, l, y, 6, 500, c[8]), cell(f, l, y, 7, 100, c[9]),
    };
}

std::string switchingFunction(std::string_view code) {
    // Exact matches only: "3", "" or " 1" give "Unbekannt".
    if (code == "1") return "Geschlossen";
    if (code == "2") return "Dauerauf";
    if (code == "4") return "Kontrolliert";
    return "Unbekannt";
}

std::vector<PrintText> switchingTimePrintRow(std::string_view line, long long n, const Frame& f, const PageLayout& l) {
    const double y = rowTop(n, l);
    return {
        cell(f, l, y, 0, 0, platform::str(n)),
        cell(f, l, y, 1, 100, text(column(line, 1, 8))),
        cell(f, l, y, 2, 100, text(column(line, 10, 8))),
        cell(f, l, y, 3, 100, text(column(line, 19, 11))),
        cell(f, l, y, 4, 100, switchingFunction(column(line, 32, 1))),
        cell(f, l, y, 5, 100, text(column(line, 34, 1))),
        cell(f, l, y, 6, 100, text(column(line, 35, 1))),
        cell(f, l, y, 7, 100, text(column(line, 36, 1))),
    };
}

} // namespace korvant::bookings
