// The rows of the list printouts: which text of a line stands where, the status words of the
// bookings printout, the fields of a card-list line, the switching-time function.
#include "bookings/lines/tests/booking_lines.h"
#include "bookings/printing/print_rows.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

// Renders each text as "x,y text" with the position truncated to whole numbers, so one vector
// comparison checks both place and content.
std::vector<std::string> texts(const std::vector<PrintText>& row) {
    std::vector<std::string> out;
    for (const auto& t : row) out.push_back(std::to_string(static_cast<int>(t.x)) + "," + std::to_string(static_cast<int>(t.y)) + " " + t.text);
    return out;
}

// The room of each text, up to the next rule.
std::vector<int> rooms(const std::vector<PrintText>& row) {
    std::vector<int> out;
    for (const auto& t : row) out.push_back(static_cast<int>(t.room));
    return out;
}

// Rows stand 250 apart from 1280 (1000 plus 280). Row 49 is at 1280 + 49 * 250 = 13530, and row 50
// starts the next page at 1280 again. Row 123 falls in band 123 % 50 = 23.
TEST(PrintRows, RowsFillTheFiftyBandsOfAPage) {
    const PageLayout l;
    EXPECT_EQ(rowTop(0, l), 1280);
    EXPECT_EQ(rowTop(49, l), 13530);
    EXPECT_EQ(rowTop(50, l), 1280);
    EXPECT_EQ(rowTop(123, l), 1000 + 23 * 250 + 280);
    EXPECT_EQ(titleAt("T", l), (PrintText{1100, 750, "T"}));
    EXPECT_EQ(footerAt("F", frameOf(kBookingsTable, l, "", {}).columns, l), (PrintText{1500, 14250, "F"}));
    // The stamp is month-day-year with a zero-padded time: {2026, 12, 24, 9, 5, 0} gives
    // "12-24-2026 09:05:00".
    EXPECT_EQ(footerStamp({2026, 12, 24, 9, 5, 0}), "12-24-2026 09:05:00");
}

TEST(PrintRows, BookingStatusWordsOfThePrintout) {
    // Codes 0 to 6 have their own words, and "1" keeps three leading blanks. Any other code, the
    // empty one included, prints "?".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "Ja"}, {"1", "   Nein"}, {"2", "*** VIP ***"}, {"3", "BIN 2"},  {"4", "BIN 3"}, {"5", "BIN 2 NO"},
        {"6", "BIN 3 NO"}, {"7", "?"},  {"8", "?"},           {"9", "?"}, {"X", "?"},    {"", "?"},
    };
    for (const auto& [code, word] : cases) EXPECT_EQ(bookingPrintStatus(code), word) << code;
}

TEST(PrintRows, BookingRowTakesItsColumnsFromTheLine) {
    const Frame s = frameOf(kBookingsTable, {}, "", {});
    const std::string line = testing::bookingLine('2', "25050000", "1234567890123456", '1', "26-12-11", "09:30:00");
    // Row 50 prints the number " 51" (index plus one) and stands at 1280, the first band of its
    // page.
    EXPECT_EQ(texts(bookingPrintRow(line, 50, s, {})),
              (std::vector<std::string>{"1120,1280  51", "1600,1280 2", "2350,1280 25050000    ",
                                        "3650,1280 1234567890123456;", "5250,1280    Nein", "6250,1280 26-12-11",
                                        "7050,1280 09:30:00"}));
    // Each room is the width up to the next rule, here for the seven columns of the bookings
    // table.
    EXPECT_EQ(rooms(bookingPrintRow(line, 0, s, {})), (std::vector<int>{350, 620, 1170, 1470, 870, 670, 670}));
    // A short line gives short texts.
    EXPECT_EQ(texts(bookingPrintRow("7; 0815", 0, s, {})),
              (std::vector<std::string>{"1120,1280  1", "1600,1280 7", "2350,1280 0815", "3650,1280 ", "5250,1280 ?",
                                        "6250,1280 ", "7050,1280 "}));
}

TEST(PrintRows, CardListFieldsAreCutAtEveryBar) {
    using F = std::array<std::string, 10>;
    struct Case {
        std::string line;
        F fields;
    };
    // The first four fields keep their blanks, while fields five to ten are trimmed. The Latin-1
    // byte \xFC comes back as UTF-8 "ü".
    const std::vector<Case> cases = {
        {"1 |  12-4---- |  M\xFCller |  0815 |  3 |  Ja |  1 |  0 |  1 |  T\xFCr | ",
         {"1 ", "  12-4---- ", "  Müller ", "  0815 ", "3", "Ja", "1", "0", "1", "Tür"}},
        // Fewer fields: the missing ones are empty, not left from the line before.
        {"2 |  1------- ", {"2 ", "  1------- ", "", "", "", "", "", "", "", ""}},
        // More than ten bars: the rest is no field.
        {"a|b|c|d|e|f|g|h|i|j|k|l", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"", {"", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(cardListFields(c.line), c.fields) << c.line;
}

TEST(PrintRows, CardListRowPlacesTheZonesSideBySide) {
    const Frame s = frameOf(kCardListTable, {}, "", {});
    // The first four zones keep their blanks as the fields do, and zones five to ten follow at
    // 5950 to 7550.
    EXPECT_EQ(texts(cardListPrintRow("1 |  12------ |  M\xFCller |  0815 |  3 |  Ja |  1 |  0 |  1 |  T | ", 0, s, {})),
              (std::vector<std::string>{"1120,1280 1 ", "1600,1280   12------ ", "2350,1280   Müller ",
                                        "3650,1280   0815 ", "5950,1280 3", "6350,1280 Ja", "6850,1280 1",
                                        "7050,1280 0", "7250,1280 1", "7550,1280 T"}));
    // The comment runs to the right border: the card list's last column has no rule.
    EXPECT_EQ(rooms(cardListPrintRow("", 0, s, {})),
              (std::vector<int>{350, 620, 1170, 2170, 270, 370, 170, 170, 170, 1420}));
}

TEST(PrintRows, SwitchingTimeRowsAreNumberedFromNought) {
    const Frame s = frameOf(kSwitchingTimesTable, {}, "", {});
    // Row index 0 prints " 0", and function code 4 prints "Kontrolliert". Each character of the
    // last field "101" is its own text. "Montag" with six blanks comes out cut to eleven
    // characters.
    EXPECT_EQ(texts(switchingTimePrintRow("1-3-----;07:30:00;Montag      ;4;101;", 0, s, {})),
              (std::vector<std::string>{"1120,1280  0", "1600,1280 1-3-----", "2900,1280 07:30:00",
                                        "3900,1280 Montag     ", "4900,1280 Kontrolliert", "6200,1280 1",
                                        "6600,1280 0", "7000,1280 1"}));
    EXPECT_EQ(rooms(switchingTimePrintRow("", 0, s, {})), (std::vector<int>{350, 1170, 870, 870, 1170, 270, 270, 1970}));
    const std::vector<std::pair<std::string, std::string>> functions = {
        {"1", "Geschlossen"}, {"2", "Dauerauf"}, {"4", "Kontrolliert"}, {"3", "Unbekannt"}, {"", "Unbekannt"}};
    for (const auto& [code, word] : functions) EXPECT_EQ(switchingFunction(code), word) << code;
    // The zone characters are printed whatever the function.
    EXPECT_EQ(texts(switchingTimePrintRow("-----6--;18:00:00;24-12-02    ;1;---;", 1, s, {}))[5], "6200,1530 -");
}

} // namespace
} // namespace korvant::bookings
