// Which bookings an export copies: every one, those of a date window (one key "yymmdd", so a
// window across a month or year end works), or those of one card.
#include "bookings/lines/export_filter.h"
#include "bookings/lines/tests/booking_lines.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

using testing::bookingLine;

// Builds a date-window choice. `from` and `to` are dialog dates in "dd-mm-yyyy" form, which
// `dialogDateKey` reads. Booking lines carry their dates as "yy-mm-dd".
ExportChoice dates(const std::string& from, const std::string& to) {
    ExportChoice c;
    c.kind = ExportChoice::Kind::Date;
    c.from = from;
    c.to = to;
    return c;
}

// `dialogDateKey` keeps the year's last two digits, then the month, then the day: "01-12-2026"
// becomes "261201". `bookingDateKey` reads the date field of a booking line, so "26-12-24" becomes
// "261224". A line too short to hold a date field gives an empty key.
TEST(ExportFilter, DateKeys) {
    EXPECT_EQ(dialogDateKey("01-12-2026"), "261201");
    EXPECT_EQ(dialogDateKey("31-01-2027"), "270131");
    EXPECT_EQ(bookingDateKey(bookingLine('1', "0815", "42", '0', "26-12-24", "10:00:00")), "261224");
    EXPECT_EQ(bookingDateKey("1; 0815"), "");
}

// Dates in a case's first list must be exported and dates in its second list must not. For the
// day-31 preset, both ends have the key "261131". "261130" sorts below that key and "261201" above
// it, so neither is in the window.
TEST(ExportFilter, DateWindowsIncludeTheirFirstAndLastDay) {
    struct Case {
        const char* what;
        ExportChoice choice;
        std::vector<std::string> in, out;
    };
    // For the year end, the window runs from "261220" to "270110" as strings. "261231" and
    // "270101" fall between those keys, while "261219" and "270111" fall outside.
    const std::vector<Case> cases = {
        {"two days at the start of a year", dates("01-01-2001", "02-01-2001"), {"01-01-01", "01-01-02"}, {"00-12-31", "01-01-03", "02-01-01"}},
        {"across a month end", dates("15-11-2026", "05-12-2026"),
         {"26-11-15", "26-11-30", "26-12-01", "26-12-05"}, {"26-11-14", "26-12-06", "25-11-20"}},
        {"across a year end", dates("20-12-2026", "10-01-2027"), {"26-12-31", "27-01-01", "27-01-10"},
         {"26-12-19", "27-01-11"}},
        {"a whole month preset with day 31", dates("31-11-2026", "31-11-2026"), {}, {"26-11-30", "26-12-01"}},
        {"the whole current month", dates("01-12-2026", "31-12-2026"), {"26-12-01", "26-12-31"}, {"26-11-30", "27-01-01"}},
    };
    // Every line uses the same terminal, prefix, card, code and time, so only the date decides
    // whether it is exported.
    for (const Case& c : cases) {
        for (const auto& d : c.in)
            EXPECT_TRUE(exported(bookingLine('1', "0815", "42", '0', d, "10:00:00"), c.choice)) << c.what << " " << d;
        for (const auto& d : c.out)
            EXPECT_FALSE(exported(bookingLine('1', "0815", "42", '0', d, "10:00:00"), c.choice)) << c.what << " " << d;
    }
    // A line without a date field is never inside a date window.
    EXPECT_FALSE(exported("1; 0815", dates("01-01-2001", "02-01-2001"))); // no date
}

// The All choice exports even a line that is not in the booking format.
TEST(ExportFilter, AllTakesEveryLine) {
    ExportChoice c;
    c.kind = ExportChoice::Kind::All;
    EXPECT_TRUE(exported(bookingLine('1', "0815", "42", '0', "26-12-24", "10:00:00"), c));
    EXPECT_TRUE(exported("irgendwas, mit Komma", c));
}

// Lines with terminal '1' carry a decimal bank code and account. Lines with terminal '3' carry a
// group code and a card field that the number is compared with. The choice's fields are trimmed
// before comparing, as " 25050000 " shows.
TEST(ExportFilter, CardChoiceComparesTheGivenFieldsTrimmed) {
    const std::string decimal = bookingLine('1', "25050000", "1234567890", '0', "26-12-24", "10:00:00");
    const std::string otherBank = bookingLine('1', "37040044", "1234567890", '0', "26-12-24", "10:00:00");
    const std::string otherCard = bookingLine('1', "25050000", "1234567891", '0', "26-12-24", "10:00:00");
    const std::string binary = bookingLine('3', "1234", "0012", '3', "26-12-24", "10:00:00");
    const std::string binaryRejected = bookingLine('3', "1234", "0012", '6', "26-12-24", "10:00:00");
    const std::string decimal12 = bookingLine('1', "1234", "12", '7', "26-12-24", "10:00:00");
    const std::string binaryOne = bookingLine('3', "1234", "01E1", '3', "26-12-24", "10:00:00");
    const std::string binaryZero = bookingLine('3', "1234", "0000", '3', "26-12-24", "10:00:00");
    const std::string binaryHex = bookingLine('3', "1234", "0x1F", '3', "26-12-24", "10:00:00");
    // In each case, prefix, card, number and binary fill the ExportChoice. Every line in `in` must
    // be exported and every line in `out` must not.
    struct Case {
        const char* what;
        std::string prefix, card, number;
        bool binary;
        std::vector<std::string> in, out;
    };
    const std::vector<Case> cases = {
        {"bank and account", "25050000", "1234567890", "", false, {decimal}, {otherBank, otherCard, binary}},
        {"bank only", " 25050000 ", "", "", false, {decimal, otherCard}, {otherBank, binary}},
        {"account only", "", "1234567890 ", "", false, {decimal, otherBank}, {otherCard}},
        {"a prefix of the account is not the account", "", "123456789", "", false, {}, {decimal}},
        {"binary number", "", "", "12", true, {binary, binaryRejected}, {decimal12, decimal}},
        {"binary number and group code", "1234", "", "0012", true, {binary}, {decimal, otherBank}},
        {"binary: the account field is not read", "1234", "1234567890", "", true, {binary, binaryRejected, decimal12}, {decimal}},
        {"decimal: the number field is not read", "", "12", "99", false, {decimal12}, {binary}},
        // A number or a card field that is no decimal number is no card, never card 0 or 1.
        {"binary number \"1E1\" is no card", "", "", "1E1", true, {}, {binaryOne, binary, binaryZero}},
        {"binary number, card \"01E1\" is no card", "", "", "10", true, {}, {binaryOne}},
        {"binary number, card \"01E1\" is not card 1", "", "", "1", true, {}, {binaryOne}},
        {"binary number \"abc\" is no card", "", "", "abc", true, {}, {binaryZero, binaryHex, binary}},
        {"binary number \"0x1F\" is no card", "", "", "0x1F", true, {}, {binaryZero, binaryHex}},
        {"binary number 0 is card 0000 only", "", "", "0", true, {binaryZero}, {binaryHex, binary}},
        {"binary number 31 is not card \"0x1F\"", "", "", "31", true, {}, {binaryHex}},
    };
    for (const Case& c : cases) {
        ExportChoice e;
        e.kind = ExportChoice::Kind::Card;
        e.prefix = c.prefix;
        e.card = c.card;
        e.number = c.number;
        e.binary = c.binary;
        // Each case names at least one field that its kind reads, so none of them is an empty
        // choice.
        EXPECT_FALSE(cardChoiceEmpty(e)) << c.what;
        for (const auto& l : c.in) EXPECT_TRUE(exported(l, e)) << c.what << ": " << l;
        for (const auto& l : c.out) EXPECT_FALSE(exported(l, e)) << c.what << ": " << l;
    }
}

// The cases show when a number counts as no card. With binary set, " 0x1F ", "1E2" and "12ab" are
// flagged as no card. " 0012 ", "0" and "" are not flagged. "abc" is not flagged when binary is
// off.
TEST(ExportFilter, ANumberThatIsNoDecimalNumberNamesNoCard) {
    struct Case {
        std::string number;
        bool binary, noCard;
    };
    const Case cases[] = {{"abc", true, true},    {" 0x1F ", true, true}, {"1E2", true, true}, {"12ab", true, true},
                          {" 0012 ", true, false}, {"0", true, false},     {"", true, false},   {"abc", false, false}};
    for (const Case& c : cases) {
        ExportChoice e;
        e.number = c.number;
        e.binary = c.binary;
        EXPECT_EQ(numberIsNoCard(e), c.noCard) << '"' << c.number << '"' << c.binary;
    }
}

// A blank prefix leaves the decimal choice with no field it reads, because the number is ignored
// for decimal cards. For the binary choice, the card field is not read, so card "12" with an empty
// number is empty too. An empty choice exports no line.
TEST(ExportFilter, ACardChoiceWithoutAFieldChoosesNothing) {
    ExportChoice e;
    e.kind = ExportChoice::Kind::Card;
    e.prefix = "  ";
    e.number = "12"; // only read for binary cards
    EXPECT_TRUE(cardChoiceEmpty(e));
    EXPECT_FALSE(exported(bookingLine('1', "", "12", '0', "26-12-24", "10:00:00"), e));
    e.binary = true;
    e.card = "12";
    e.number = "";
    EXPECT_TRUE(cardChoiceEmpty(e));
    EXPECT_FALSE(exported(bookingLine('3', "1234", "0012", '3', "26-12-24", "10:00:00"), e));
}

} // namespace
} // namespace korvant::bookings
