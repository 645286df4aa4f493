// The line of "daten.dat" as the bookings grid reads it: whole lines, fixed columns, the card
// text by type code and group code, the status text and colour, the date for the trimming.
#include "bookings/lines/booking_line.h"
#include "bookings/lines/export_filter.h"
#include "bookings/lines/tests/booking_lines.h"
#include "platform/text/codec.h"
#include "platform/text/data_folder.h"

#include <gtest/gtest.h>

#include <random>

namespace korvant::bookings {
namespace {

using testing::bookingLine;
using platform::Colour;
constexpr Colour kAuthorised = link::kAuthorisedColour, kRejected = link::kRejectedColour,
                 kDummy = link::kDummyColour;

// splitLines ends a line at CR LF, at a lone LF or at a lone CR. "\r\n\r\n" gives one empty line,
// and a final CR LF adds no empty line after it. filledLines drops only the empty line.
TEST(WholeLines, CommasStayInTheLineAndEveryLineEndCounts) {
    const std::string bytes = "1; a,b\r\n\r\n2; c\n3; d\r4; e";
    const std::vector<std::string_view> lines = platform::splitLines(bytes);
    EXPECT_EQ(lines, (std::vector<std::string_view>{"1; a,b", "", "2; c", "3; d", "4; e"}));
    EXPECT_TRUE(platform::splitLines("").empty());
    EXPECT_EQ(platform::splitLines("x\r\n"), (std::vector<std::string_view>{"x"}));
    EXPECT_EQ(filledLines(bytes), (std::vector<std::string_view>{"1; a,b", "2; c", "3; d", "4; e"}));
}

TEST(BookingFields, FixedColumnsOfTheStoredLine) {
    // bookingLine pads the prefix to 12 characters and the card field to 16, as f.prefix and
    // f.card show.
    const std::string line = bookingLine('2', "4711", "0012", '5', "26-12-12", "10:15:30");
    const BookingFields f = bookingFields(line);
    EXPECT_EQ(f.terminal, "2");
    EXPECT_EQ(f.group, "4711");
    EXPECT_EQ(f.prefix, "4711        ");
    EXPECT_EQ(f.card, "0012            ");
    EXPECT_EQ(f.card4, "0012");
    EXPECT_EQ(f.code, "5");
    EXPECT_EQ(f.date, "26-12-12");
    EXPECT_EQ(f.time, "10:15:30");
    // A short line gives short or empty fields.
    const BookingFields s = bookingFields("3; 0815");
    EXPECT_EQ(s.terminal, "3");
    EXPECT_EQ(s.prefix, "0815");
    EXPECT_EQ(s.card, "");
    EXPECT_EQ(s.code, "");
}

// Every type code and card kind, as the grid shows them: the plant's group code is 1234, name
// list entry 12 holds "Müller", entry 13 is free.
TEST(GridRow, CellsAndColourForEachTypeCodeAndCardKind) {
    // Entry 4095 is never shown because 4095 is out of range. Entry 13, holding only dashes, shows
    // as a free entry in the cases below.
    NameList names;
    names[1] = "Eins";
    names[12] = "Müller";
    names[13] = "----------";
    names[4095] = "Niemand";
    struct Case {
        const char* what;
        std::string prefix, card;
        char code;
        std::string status, cardCell;
        Colour colour;
    };
    // The binary cases use group 1234, the plant's own, or 4321 for another group. Codes 3 and 5
    // give group plus name or four characters. Code 4 with 4095 gives the padded field and "; ".
    // The dummy's empty prefix becomes 12 blanks.
    const std::vector<Case> cases = {
        {"decimal track 3", "0815", "1234567890123456", '0', " DEZ 3", " 0815        1234567890123456", kAuthorised},
        {"decimal track 3 rejected", "0815", "42", '1', " DEZ 3 NO", " 0815        42              ", kRejected},
        {"VIP", "0815", "42", '2', " *** VIP ***", " 0815        42              ", kAuthorised},
        {"binary track 2 named", "1234", "0012", '3', " BIN 2", " 1234 Müller", kAuthorised},
        {"binary track 2 rejected named", "1234", "0012", '5', " BIN 2 NO", " 1234 Müller", kRejected},
        {"binary track 2 free number", "1234", "0013", '5', " BIN 2 NO", " 1234 0013", kRejected},
        {"binary track 2 number 0", "1234", "0000", '3', " BIN 2", " 12340000", kAuthorised},
        {"binary track 2 number 4095", "1234", "4095", '3', " BIN 2", " 12344095", kAuthorised},
        {"binary track 2 other group", "4321", "0012", '3', " BIN 2", " 4321        0012            ", kAuthorised},
        {"binary track 2 \"12E0\" is no card, not card 12", "1234", "12E0", '3', " BIN 2", " 123412E0", kAuthorised},
        {"binary track 2 \"1E1\" is no card, not card 1", "1234", "01E1", '3', " BIN 2", " 123401E1", kAuthorised},
        {"binary track 3 named", "1234", "0012", '4', " BIN 3", " 1234 Müller", kAuthorised},
        {"binary track 3 free number", "1234", "0013", '6', " BIN 3 NO", " 1234        0013            ", kRejected},
        {"binary track 3 number 4095", "1234", "4095", '4', " BIN 3", " 1234        4095            ; ", kAuthorised},
        {"decimal track 2", "0815", "4711", '7', " DEZ 2", " 0815        4711            ", kAuthorised},
        {"decimal track 2 rejected", "0815", "4711", '8', " DEZ 2 NO", " 0815        4711            ", kRejected},
        {"dummy", "", "0", '9', " DUMMY", "             0               ", kDummy},
        {"a letter as type code", "0815", "4711", 'X', " X", " 0815        4711            ", kAuthorised},
        {"a letter that reads NO", "0815", "4711", 'N', " N", " 0815        4711            ", kAuthorised},
    };
    for (const Case& c : cases) {
        // Every case uses terminal 3 and the same date and time, so only the card cell, status
        // cell and colour vary.
        const GridRow row = gridRow(bookingLine('3', c.prefix, c.card, c.code, "26-12-12", "10:15:30"), "1234", names);
        EXPECT_EQ(row.cells[0], " 3") << c.what;
        EXPECT_EQ(row.cells[1], c.cardCell) << c.what;
        EXPECT_EQ(row.cells[2], c.status) << c.what;
        EXPECT_EQ(row.cells[3], " 26-12-12") << c.what;
        EXPECT_EQ(row.cells[4], " 10:15:30") << c.what;
        EXPECT_EQ(row.colour, c.colour) << c.what;
    }
}

TEST(GridRow, TheNameIsTheOneOfTheWholeCardFieldNotOfItsFirstFourCharacters) {
    // Card field "00120" is card 120: entry 120 names it, entry 12 (its first four
    // characters) does not.
    NameList names;
    names[12] = "Falsch";
    names[120] = "Richtig";
    EXPECT_EQ(gridRow(bookingLine('1', "1234", "00120", '3', "26-12-12", "10:15:30"), "1234", names).cells[1],
              " 1234 Richtig");
    // With entry 120 free the number is shown, even though entry 12 holds a name.
    names[120] = "";
    EXPECT_EQ(gridRow(bookingLine('1', "1234", "00120", '3', "26-12-12", "10:15:30"), "1234", names).cells[1],
              " 1234 0012");
}

TEST(GridRow, ShortAndEmptyLinesGiveShortCellsAndNoFault) {
    NameList names;
    const GridRow row = gridRow("7; 0815", "1234", names);
    // Status, date and time are past the short line's end, so their cells are just the leading
    // blank. The empty status takes the authorised colour.
    EXPECT_EQ(row.cells, (std::array<std::string, 5>{" 7", " 0815", " ", " ", " "}));
    EXPECT_EQ(row.colour, kAuthorised);
    EXPECT_EQ(gridRow("", "1234", names).cells, (std::array<std::string, 5>{" ", " ", " ", " ", " "}));
}

TEST(GridRow, StoredBytesAreShownAsText) {
    NameList names;
    // Byte 0xFC makes the line non-ASCII, so it goes through cp1252ToUtf8 and shows as "ü".
    const std::string line = bookingLine('1', "M\xFC" "ller", "1", '0', "26-12-12", "10:15:30");
    EXPECT_EQ(gridRow(line, "1234", names).cells[1], " Müller      1               ");
}

TEST(CardCanBeEntered, DigitsBlanksDashesAndEqualSignsOnly) {
    struct Case {
        std::string cell;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {" 0815        1234567890123456", true}, {" 1234-56=78 ", true}, {"", true},       {"   ", true},
        {" 1234 Müller", false},                 {" 1234        4095            ; ", false},
        {" 12a4", false},                        {"\t1234", false},
    };
    for (const Case& c : cases) EXPECT_EQ(cardCanBeEntered(c.cell), c.accepted) << c.cell;
}

TEST(RowNumber, FiveDigitsThenEveryDigit) {
    // rowNumber pads to five digits and writes any longer number in full.
    EXPECT_EQ(link::rowNumber(1), "00001");
    EXPECT_EQ(link::rowNumber(99999), "99999");
    EXPECT_EQ(link::rowNumber(100000), "100000");
    EXPECT_EQ(link::rowNumber(2147483647LL), "2147483647");
}

TEST(BookingDate, OnlyARealDateInItsColumnsCounts) {
    struct Case {
        std::string date;
        std::optional<Date> read;
    };
    // yy 28 is a leap year and 27 is not. A wrong separator, a blank in place of a digit, or a
    // short field gives no date.
    const std::vector<Case> cases = {
        {"26-12-12", Date{2026, 12, 12}}, {"00-01-01", Date{2000, 1, 1}}, {"28-02-29", Date{2028, 2, 29}},
        {"27-02-29", std::nullopt},       {"26-13-01", std::nullopt},     {"26-00-10", std::nullopt},
        {"26-12-32", std::nullopt},       {"26/12/12", std::nullopt},     {"2612-12-", std::nullopt},
        {" 6-12-12", std::nullopt},       {"26-12-1", std::nullopt},      {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bookingDate(bookingLine('1', "0815", "4711", '0', c.date, "10:15:30")), c.read) << c.date;
    EXPECT_EQ(bookingDate("1; 0815"), std::nullopt);
}

TEST(KeptOn, OlderThanTodayLessTheDaysGoesEverythingElseStays) {
    struct Case {
        const char* what;
        Date today;
        long long days;
        std::string date;
        bool kept;
    };
    // With 30 days kept, the day exactly 30 days before today stays and the day before it goes.
    // The leap-day and month-end cases check that the count is in whole days, not calendar months.
    const std::vector<Case> cases = {
        {"30 days before 15 June is 16 May", {2026, 6, 15}, 30, "26-05-16", true},
        {"one day older", {2026, 6, 15}, 30, "26-05-15", false},
        {"14 May", {2026, 6, 15}, 30, "26-05-14", false},
        {"early January keeps December", {2027, 1, 5}, 30, "26-12-10", true},
        {"early January archives November", {2027, 1, 5}, 30, "26-11-30", false},
        {"a year ago on the same day", {2027, 1, 5}, 30, "26-01-05", false},
        {"no days kept: today stays", {2026, 6, 15}, 0, "26-06-15", true},
        {"no days kept: yesterday goes", {2026, 6, 15}, 0, "26-06-14", false},
        {"a booking dated after today stays", {2026, 6, 15}, 0, "26-06-16", true},
        {"28 February and 1 March are two days", {2026, 3, 31}, 30, "26-02-28", false},
        {"1 March", {2026, 3, 31}, 30, "26-03-01", true},
        {"across a leap day", {2028, 3, 30}, 30, "28-02-29", true},
        {"unreadable date", {2026, 6, 15}, 0, "26-99-99", true},
        {"empty date", {2026, 6, 15}, 0, "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keptOn(bookingLine('1', "0815", "4711", '0', c.date, "10:15:30"), c.today, c.days), c.kept)
            << c.what;
    EXPECT_TRUE(keptOn("", {2026, 6, 15}, 0));
    // A line that ends with its date is dated; one that ends inside it is not.
    const std::string old = bookingLine('1', "0815", "4711", '0', "26-05-14", "10:15:30");
    // Cut to 46 characters, the line ends on the last date character and is dated; cut to 45 it is
    // too short and stays.
    EXPECT_FALSE(keptOn(old.substr(0, 46), {2026, 6, 15}, 30));
    EXPECT_TRUE(keptOn(old.substr(0, 45), {2026, 6, 15}, 30));
    EXPECT_TRUE(datedBefore(old.substr(0, 46), {2026, 5, 15}));
    // The full line's date equals firstKept, which is not before it, so the line is not dated
    // before.
    EXPECT_FALSE(datedBefore(old, {2026, 5, 14}));
}

} // namespace
} // namespace korvant::bookings

namespace korvant::bookings {
namespace {

// Seeded random bytes through the line reader: the lines are the ones the data folder's own
// reader finds, and every reading function takes any of them.
TEST(BookingLinesRandom, AnyBytesGiveTheDataFoldersLinesAndEveryReaderCopes) {
    // A fixed seed gives the same bytes on every run.
    std::mt19937 random(20261212);
    // Line ends, separators, digits, letters, three high bytes and the closing NUL; sizeof keeps
    // the NUL in the alphabet.
    const char raw[] = "\r\n,; -:0123456789abc\xFC\xE4\x80"; // and its closing NUL byte
    const std::string alphabet(raw, sizeof raw);
    NameList names;
    names[12] = "Müller";
    ExportChoice card;
    card.prefix = "0815";
    card.number = "12";
    card.binary = true;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int length = std::uniform_int_distribution<int>(0, 200)(random);
        for (int i = 0; i < length; ++i)
            bytes += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        // Every third round starts with a complete booking, so the readers also meet real fields.
        if (round % 3 == 0) bytes = testing::bookingLine('3', "0815", "0012", '5', "26-12-12", "10:00:00") + bytes;
        const std::vector<std::string_view> lines = platform::splitLines(bytes);
        // decodeLines must give, line for line, what splitLines followed by cp1252ToUtf8 gives.
        const std::vector<std::string> decoded = platform::decodeLines(bytes);
        ASSERT_EQ(lines.size(), decoded.size()) << round;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(platform::cp1252ToUtf8(lines[i]), decoded[i]) << round;
            const GridRow row = gridRow(lines[i], "0815", names);
            EXPECT_EQ(row.cells[0].substr(0, 1), " ");
            // These results are not checked: the calls only have to finish on any line.
            cardCanBeEntered(row.cells[1]);
            keptOn(lines[i], {2026, 12, 12}, 30);
            exported(lines[i], card);
            exported(lines[i], ExportChoice{ExportChoice::Kind::Date, "01-12-2026", "31-12-2026", "", "", "", false});
        }
    }
}

} // namespace
} // namespace korvant::bookings
