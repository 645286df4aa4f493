// The line of "daten.dat", the recording filter and the bookings grid row of a booking
// message, byte for byte.
#include "link/polling/booking_row.h"
#include "link/polling/booking_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvant::link {
namespace {

// Splits a booking message and flags the test as failed when it cannot be split, yet returns empty
// fields so that the case's other checks still run and report.
MessageFields fields(const std::string& message) {
    auto f = splitFields(message);
    EXPECT_TRUE(f.has_value()) << message;
    return f.value_or(MessageFields{});
}

// A booking message of terminal n with the given prefix, card and code fields.
std::string booking(char n, const std::string& prefix, const std::string& card, const std::string& code,
                    const std::string& date = "261212", const std::string& time = "101530") {
    // Builds field 01 to 08 after the terminal character, each as "~NN:" and its value: 04 is the
    // date, 05 the time, 06 the prefix, 07 the card and 08 the code, with the date and time fixed
    // unless given.
    return std::string(1, n) + "~01:1~02:005~03:3~04:" + date + "~05:" + time + "~06:" + prefix + "~07:" + card +
           "~08:" + code;
}

// Each expected line is 58 characters: "n; ", a 12-column prefix, "; ", a 16-column card, "; ",
// the one-character code, "; ", 8 date columns, "; ", 8 time columns and "; ".
TEST(BookingText, LineOfDatenDatForEachKindOfBooking) {
    struct Case {
        const char* what;
        int terminal;
        std::string message, line;
    };
    // The cases pin the rules. The prefix is padded or cut to 12 characters and the card to 15
    // plus a blank. For track 3, characters 5 to 8 of the prefix and 3 to 6 of the card are kept,
    // so "00001299" gives "0012". A code of more than one character becomes "?". A short date or
    // time is padded in place. CR, LF and other control bytes become "?", and high bytes pass
    // through unchanged.
    const std::vector<Case> cases = {
        {"decimal authorised, 4-digit prefix, 16-digit card: 15 digits kept", 1,
         booking('1', "1234", "1234567890123456", "0"),
         "1; 1234        ; 123456789012345 ; 0; 26-12-12; 10:15:30; "},
        {"decimal rejected, 3-character prefix, 5-character card", 2, booking('2', "123", "98765", "1"),
         "2; 123         ; 98765           ; 1; 26-12-12; 10:15:30; "},
        {"decimal track 2 authorised, long prefix cut to 12", 8, booking('8', "12345678901234", "42", "7"),
         "8; 123456789012; 42              ; 7; 26-12-12; 10:15:30; "},
        {"decimal track 2 rejected", 4, booking('4', "0815", "4711", "8"),
         "4; 0815        ; 4711            ; 8; 26-12-12; 10:15:30; "},
        {"VIP", 1, booking('1', "0815", "4711", "2"), "1; 0815        ; 4711            ; 2; 26-12-12; 10:15:30; "},
        {"dummy", 1, booking('1', "", "", "9"), "1;             ;                 ; 9; 26-12-12; 10:15:30; "},
        {"binary track 2 authorised: group code and number", 3, booking('3', "4711", "0012", "3"),
         "3; 4711        ; 0012            ; 3; 26-12-12; 10:15:30; "},
        {"binary track 2 rejected, 4-digit values", 3, booking('3', "4711", "0012", "5"),
         "3; 4711        ; 0012            ; 5; 26-12-12; 10:15:30; "},
        {"binary track 3 authorised: group code at 9-12, number at 7-10", 5,
         booking('5', "00004711", "00001299", "4"), "5; 4711        ; 0012            ; 4; 26-12-12; 10:15:30; "},
        {"binary track 3 rejected", 5, booking('5', "99994711", "ab4095cd", "6"),
         "5; 4711        ; 4095            ; 6; 26-12-12; 10:15:30; "},
        {"code field of two characters: ? in the file", 1, booking('1', "0815", "4711", "1x"),
         "1; 0815        ; 4711            ; ?; 26-12-12; 10:15:30; "},
        {"date and time keep their columns when short", 1, booking('1', "0815", "4711", "0", "2612", "1015"),
         "1; 0815        ; 4711            ; 0; 26-12-  ; 10:15:  ; "},
        {"a line break from the line does not split the booking", 1, booking('1', "08\r\n", "47\x01" "1", "0"),
         "1; 08??        ; 47?1            ; 0; 26-12-12; 10:15:30; "},
        {"Windows-1252 bytes stay as they came", 1, booking('1', "\xC4" "B", "\xFF", "0"),
         "1; \xC4" "B          ; \xFF               ; 0; 26-12-12; 10:15:30; "},
    };
    // The length check runs for every case, so a field that overflows or falls short fails even
    // when the text looks right.
    for (const Case& c : cases) {
        const std::string line = bookingLine(c.terminal, fields(c.message));
        EXPECT_EQ(line, c.line) << c.what;
        EXPECT_EQ(line.size(), kLineLength) << c.what;
    }
}

TEST(BookingText, ReadersFindEveryFieldAtItsColumn) {
    const std::string line = bookingLine(6, fields(booking('6', "0815", "4711", "8", "270131", "235958")));
    // Columns count from 1, the way the line's layout is given, hence the column - 1.
    const auto at = [&](std::size_t column, std::size_t n) { return line.substr(column - 1, n); };
    EXPECT_EQ(at(1, 1), "6");
    EXPECT_EQ(at(kPrefixColumn, kPrefixWidth), "0815        ");
    EXPECT_EQ(at(kCardColumn, kCardWidth), "4711            ");
    EXPECT_EQ(at(kCodeColumn, 1), "8");
    // With the layout above, the date starts at column 39, so the month sits at 42 to 43 and the
    // day at 45 to 46.
    EXPECT_EQ(at(kDateColumn, 8), "27-01-31");
    EXPECT_EQ(at(42, 2), "01"); // month
    EXPECT_EQ(at(45, 2), "31"); // day
    EXPECT_EQ(at(kTimeColumn, 8), "23:59:58");
}

// The card a stored line names, from its own card field, for the card buttons: binary codes
// only, whole numbers 1 to 4095, anything else no card (0).
TEST(BookingText, BinaryCardOfALine) {
    // The card is padded to 16 columns the way a stored line keeps it, so a card passed in must
    // not be longer than 16 characters.
    const auto line = [](const std::string& card, char code) {
        return "3; 1234        ; " + card + std::string(16 - card.size(), ' ') + "; " + code + "; 26-11-23; 08:15:02; ";
    };
    struct Case {
        std::string line;
        long long card;
    };
    // Only codes 3 to 6 name a card, and only for a whole decimal number from 1 to 4095. Leading
    // blanks are allowed, so "  42" gives 42. Hex, exponent, fraction, sign, 0, 4096, an empty
    // field or a line cut before its card all give 0.
    const std::vector<Case> cases = {
        {line("0042", '3'), 42},   {line("0077", '4'), 77},   {line("4095", '5'), 4095}, {line("0001", '6'), 1},
        {line("0042", '7'), 0},    {line("0042", '0'), 0},    {line("0042", 'A'), 0},    {line("0000", '3'), 0},
        {line("4096", '3'), 0},    {line("0x1F", '3'), 0},    {line("01E1", '3'), 0},    {line("", '3'), 0},
        {line("12.5", '3'), 0},    {line("-042", '3'), 0},    {line("  42", '3'), 42},   {"3; 1234", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(binaryCardOfLine(c.line), c.card) << '"' << c.line << '"';
}

TEST(BookingText, CodeOfTheBooking) {
    struct Case {
        std::string field8;
        int code;
        char column;
    };
    // Field 8 is stored with its "~08:" tag. A lone digit gives both the number and the same
    // character. A non-digit character such as "A" keeps its character in the column but counts as
    // code 0. Two characters or none give 0 and "?".
    const std::vector<Case> cases = {{"~08:0", 0, '0'}, {"~08:5", 5, '5'}, {"~08:9", 9, '9'}, {"~08:1x", 1, '?'},
                                     {"~08:", 0, '?'},  {"", 0, '?'},      {"~08:A", 0, 'A'}};
    for (const Case& c : cases) {
        MessageFields f{};
        f[8] = c.field8;
        EXPECT_EQ(bookingCode(f), c.code) << c.field8;
        EXPECT_EQ(bookingCodeColumn(f), c.column) << c.field8;
    }
}

TEST(BookingText, RecordingFilter) {
    // Per code: written with the options (BERECHTIGTE, GESPERRTE) = (no, no), (yes, no),
    // (no, yes), (yes, yes); "x" written, "-" suppressed.
    const std::vector<std::string> table = {
        "-x-x", // 0 DEZ 3
        "--xx", // 1 DEZ 3 NO
        "----", // 2 VIP: never
        "-x-x", // 3 BIN 2
        "-x-x", // 4 BIN 3
        "--xx", // 5 BIN 2 NO
        "--xx", // 6 BIN 3 NO
        "-x-x", // 7 DEZ 2
        "--xx", // 8 DEZ 2 NO
        "xxxx", // 9 DUMMY: always
    };
    // The pairs are (BERECHTIGTE, GESPERRTE) in the table's column order, so options[o] lines up
    // with table[code][o].
    const bool options[4][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // All ten codes are checked against all four option pairs, 40 checks in all.
    for (int code = 0; code <= 9; ++code)
        for (int o = 0; o < 4; ++o)
            EXPECT_EQ(recordingAllows(code, options[o][0], options[o][1]), table[static_cast<std::size_t>(code)][o] == 'x')
                << "code " << code << " options " << o;
}

TEST(BookingText, StatusTextAndColour) {
    struct Case {
        int code;
        std::string text;
        platform::Colour colour;
    };
    // The colours fall into three groups: authorised codes 0, 2, 3, 4 and 7 share one colour,
    // rejected codes 1, 5, 6 and 8 share another, and DUMMY has its own.
    const std::vector<Case> cases = {
        {0, "DEZ 3", 0x01FF01},    {1, "DEZ 3 NO", 0x0100FF}, {2, "*** VIP ***", 0x01FF01}, {3, "BIN 2", 0x01FF01},
        {4, "BIN 3", 0x01FF01},    {5, "BIN 2 NO", 0x0100FF}, {6, "BIN 3 NO", 0x0100FF},    {7, "DEZ 2", 0x01FF01},
        {8, "DEZ 2 NO", 0x0100FF}, {9, "DUMMY", 0x01FFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusText(c.code), c.text) << c.code;
        // statusColour is reached only through the status text, so the colour follows the text and
        // not the code.
        EXPECT_EQ(statusColour(statusText(c.code)), c.colour) << c.code;
        // Codes 3 to 6 are exactly the binary ones, the same range binaryCardOfLine accepts.
        EXPECT_EQ(isBinaryCode(c.code), c.code >= 3 && c.code <= 6) << c.code;
    }
}

// Names for a few card numbers. Name 13 holds only dashes, and names 0 and 4095 are set so the
// tests can show they are never used.
struct LiveRow : ::testing::Test {
    NameList names{};
    LiveRow() {
        names[0] = "Null";
        names[1] = "Eins";
        names[12] = "Müller";
        names[13] = "----------";
        names[4095] = "Letzter";
    }
    // The row a booking message gets: the one of the line it is stored as.
    GridRow rowOf(char terminal, const std::string& prefix, const std::string& card, const std::string& code) {
        // The terminal character becomes the number bookingLine takes, and "4711" is the plant's
        // group code the rows are built with.
        return gridRow(bookingLine(terminal - '0', fields(booking(terminal, prefix, card, code))), "4711", names);
    }
};

// The card cell of every kind of booking message, as a start shows its line: decimal cards
// and other group codes with the prefix and card columns whole, binary cards of the plant's
// group code by name (cards 1 to 4094) or number.
TEST_F(LiveRow, CardCellIsTheOneOfTheStoredLine) {
    struct Case {
        const char* what;
        std::string prefix, card, code, cell;
    };
    // A decimal card cell is a blank, the 12 prefix columns and the 16 card columns. A named
    // binary card of the plant's group code shows " 4711 " and its name. Cards 13 and 14 have no
    // usable name on track 2, so the number shows instead. Cards 0, 4095 and anything that is not
    // a number are glued to the group code. Track 3 without a name, and any other group code, fall
    // back to the full columns.
    const std::vector<Case> cases = {
        {"decimal: prefix 12 and card 15, as stored", "123456789012345", "12345678901234567890", "0",
         " 123456789012123456789012345 "},
        {"decimal short: the columns keep their blanks", "0815", "4711", "8", " 0815        4711            "},
        {"decimal without prefix", "", "000000000000004", "7", "             000000000000004 "},
        {"track 2, plant's group code, named", "4711", "0012", "3", " 4711 Müller"},
        {"track 2 rejected, named", "4711", "0012", "5", " 4711 Müller"},
        {"track 2, free number", "4711", "0013", "3", " 4711 0013"},
        {"track 2, empty name", "4711", "0014", "5", " 4711 0014"},
        {"track 2, number 0 shows no name", "4711", "0000", "3", " 47110000"},
        {"track 2, number 4095 shows no name", "4711", "4095", "3", " 47114095"},
        {"track 2, number 9999", "4711", "9999", "5", " 47119999"},
        {"track 2, other group code", "4712", "0012", "3", " 4712        0012            "},
        {"track 2, \"01E1\" is no card, not card 1", "4711", "01E1", "3", " 471101E1"},
        {"track 2, \"0x1F\" is no card, not card 0", "4711", "0x1F", "3", " 47110x1F"},
        {"track 3, named", "00004711", "000012", "4", " 4711 Müller"},
        {"track 3 rejected, named", "00004711", "000012", "6", " 4711 Müller"},
        {"track 3, no name", "00004711", "000013", "4", " 4711        0013            "},
        {"track 3 rejected, no name", "00004711", "000013", "6", " 4711        0013            "},
        {"track 3, number past the names", "00004711", "009999", "4", " 4711        9999            ; "},
        {"track 3, \"01E1\" is no card, not card 1", "00004711", "0001E1", "4", " 4711        01E1            ; "},
        {"track 3, \"0x1F\" is no card, not card 0", "00004711", "000x1F", "4", " 4711        0x1F            ; "},
        {"track 3, other group code", "00004712", "000012", "6", " 4712        0012            "},
    };
    // cells[1] is the card cell; the other cells are covered by the next test.
    for (const Case& c : cases) EXPECT_EQ(rowOf('1', c.prefix, c.card, c.code).cells[1], c.cell) << c.what;
}

TEST_F(LiveRow, CellsAndColourOfTheWholeRow) {
    struct Case {
        const char* what;
        std::string code;
        std::array<std::string, 5> cells;
        platform::Colour colour;
    };
    // The cells are terminal, card, status text, date and time, each led by a blank. A "?" code
    // takes the authorised colour.
    const std::vector<Case> cases = {
        {"authorised", "7", {" 3", " 0815        4711            ", " DEZ 2", " 26-12-12", " 10:15:30"}, kAuthorisedColour},
        {"rejected", "1", {" 3", " 0815        4711            ", " DEZ 3 NO", " 26-12-12", " 10:15:30"}, kRejectedColour},
        {"dummy", "9", {" 3", " 0815        4711            ", " DUMMY", " 26-12-12", " 10:15:30"}, kDummyColour},
        {"VIP", "2", {" 3", " 0815        4711            ", " *** VIP ***", " 26-12-12", " 10:15:30"}, kAuthorisedColour},
        {"a code field of two characters is stored and shown as \"?\"", "1x",
         {" 3", " 0815        4711            ", " ?", " 26-12-12", " 10:15:30"}, kAuthorisedColour},
    };
    for (const Case& c : cases) {
        const GridRow row = rowOf('3', "0815", "4711", c.code);
        EXPECT_EQ(row.cells, c.cells) << c.what;
        EXPECT_EQ(row.colour, c.colour) << c.what;
    }
    // Short date and time fields keep the stored line's columns.
    const GridRow shortStamp = gridRow(bookingLine(1, fields(booking('1', "0815", "4711", "0", "2612", "1015"))), "4711", names);
    EXPECT_EQ(shortStamp.cells[3], " 26-12-  ");
    EXPECT_EQ(shortStamp.cells[4], " 10:15:  ");
}

// What a row keeps for the card buttons: a card that is not binary as its card cell shows it
// with the prefix columns blank (the cell itself when there is no prefix), a binary card by its
// number only.
TEST_F(LiveRow, CardTheButtonsTakeIsTheCardFieldWithoutThePrefix) {
    struct Case {
        const char* what;
        std::string prefix, card, code, kept;
    };
    // A card that is not binary is kept as 13 blanks followed by its 16 card columns, 29
    // characters in all. A binary card keeps an empty string here.
    const std::vector<Case> cases = {
        {"decimal with a prefix", "4711", "000000000000004", "7", "             000000000000004 "},
        {"decimal, prefix 12 and card 15", "123456789012345", "12345678901234567890", "0", "             123456789012345 "},
        {"decimal without prefix", "", "000000000000004", "8", "             000000000000004 "},
        {"dummy with a prefix", "0815", "7", "9", "             7               "},
        {"VIP", "0815", "4711", "2", "             4711            "},
        {"a raw code", "0815", "4711", "1x", "             4711            "},
        {"decimal, no card field", "4711", "", "0", "                             "},
        {"binary: by its number", "4711", "0012", "3", ""},
        {"binary track 3", "00004711", "000013", "6", ""},
    };
    for (const Case& c : cases) {
        const std::string line = bookingLine(1, fields(booking('1', c.prefix, c.card, c.code)));
        EXPECT_EQ(decimalCardCell(line), c.kept) << c.what;
        // Without a prefix, the card cell itself is 13 blanks and the card, so the kept value must
        // equal it.
        if (c.prefix.empty()) {
            EXPECT_EQ(decimalCardCell(line), gridRow(line, "4711", names).cells[1]) << c.what;
        }
    }
    // The line's byte is turned into its UTF-8 form in the kept cell, and a line cut before its
    // card still yields the 13 blanks.
    EXPECT_EQ(decimalCardCell("1; 4711        ; 1234\xE4"), "             1234\xC3\xA4") << "text in UTF-8";
    EXPECT_EQ(decimalCardCell("1; 4711"), "             ") << "a line cut before its card";
}

TEST(BookingText, LastLineOfEachTerminal) {
    struct Case {
        const char* what;
        std::string bytes;
        bool cut;
        std::array<std::string, 8> last;
    };
    // Index i holds terminal i + 1, for terminals 1 to 8, and a later line of a terminal replaces
    // an earlier one. Lines may end in CRLF, LF, CR or the end of the data. With cut set, the
    // first line is dropped as a fragment. A line that starts with 9, a blank or nothing counts as
    // no booking.
    const std::vector<Case> cases = {
        {"empty", "", false, {}},
        {"one per terminal, the last wins", "1; a\r\n3; b\r\n1; c\r\n", false, {"1; c", "", "3; b"}},
        {"LF, CR and no end", "2; a\n2; b\r8; c", false, {"", "2; b", "", "", "", "", "", "8; c"}},
        {"cut: the first line is a part", "; a\r\n1; b\r\n", true, {"1; b"}},
        {"cut inside the only line", "1; a", true, {}},
        {"other first characters and empty lines are no bookings", "9; x\r\n\r\n 1; y\r\n1; z", false, {"1; z"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lastLinePerTerminal(c.bytes, c.cut), c.last) << c.what;
}

TEST(BookingText, RunningNumberOfARow) {
    // Numbers are padded with zeros to five digits, and wider numbers up to the int maximum are
    // written in full.
    EXPECT_EQ(rowNumber(1), "00001");
    EXPECT_EQ(rowNumber(18), "00018");
    EXPECT_EQ(rowNumber(99999), "99999");
    EXPECT_EQ(rowNumber(100000), "100000");
    EXPECT_EQ(rowNumber(2147483647), "2147483647");
}

} // namespace
} // namespace korvant::link
