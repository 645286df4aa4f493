// Card records byte for byte, and the display text of record digits.
#include "cardimage/card_packing.h"
#include "cardimage/cardimage_api.h"
#include "cardimage/tests/cardimage_fixture.h"

#include <gtest/gtest.h>

namespace korvant::cardimage::testing {
namespace {

// Each value is cast to char, so values above 127 still give one byte each.
std::string bytesOf(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

struct PackCase {
    int lead;
    std::string card;
    std::string bytes;
};

// The lead takes the low nibble of the first byte and the first character its high nibble. After
// that, characters go two to a byte. Worked: lead 3 and "1234567" give 0x13, then "2" and "3" give
// 0x32. With six characters there are seven nibbles, and the last character is dropped.
TEST(CardPacking, LeadAndCharactersTwoToAByteTheLaterInTheHighNibble) {
    const PackCase cases[] = {
        {3, "1234567", bytesOf({0x13, 0x32, 0x54, 0x76})},
        {3, "123456", bytesOf({0x13, 0x32, 0x54})}, // an even count drops its last character
        {14, "12", bytesOf({0x1E})},
        {0, "", ""},
        {7, "#-", bytesOf({0xE7})},
        {5, ">?:", bytesOf({0xF5, 0xAF})},
        {7, ":;<=", bytesOf({0xA7, 0xCB})},
        {1, "A", bytesOf({0x01})},          // a letter counts as 0
        {2, "ä1x", bytesOf({0x02, 0x01})},  // so does any other character, whatever its bytes
        {0, "123456789012345678901234567890",
         bytesOf({0x10, 0x32, 0x54, 0x76, 0x98, 0x10, 0x32, 0x54, 0x76, 0x98, 0x10, 0x32, 0x54, 0x76, 0x98})},
        {0, "1234567890123456789012345678901", ""}, // more than 30 characters: nothing packed
    };
    for (const auto& c : cases) {
        const PackedCard p = KartenNrPacken(c.lead, c.card);
        EXPECT_EQ(p.bytes, c.bytes) << c.card;
        EXPECT_EQ(p.tooLong, c.card.size() > 30) << c.card;
        EXPECT_TRUE(p.overflows.empty()) << c.card;
    }
}

// "#" and "-" share code 14, and ">" and "?" share 15. Any other character, an upper-case "E"
// among them, gives 0.
TEST(CardPacking, CharacterCodes) {
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"9", 9}, {":", 10}, {";", 11}, {"<", 12}, {"=", 13},
                                                 {"#", 14}, {"-", 14}, {">", 15}, {"?", 15}, {"E", 0}, {" ", 0},
                                                 {"ü", 0}};
    for (const auto& [c, code] : cases) EXPECT_EQ(cardCharacterCode(c), code) << c;
}

// The byte that overflows is both packed and listed in overflows, here as 11.
TEST(CardPacking, ALeadPastFifteenThatOverflowsAByteIsReported) {
    const PackedCard p = KartenNrPacken(250, "1"); // 16 + 250 = 266
    EXPECT_EQ(p.bytes, bytesOf({11}));
    EXPECT_EQ(p.overflows, std::vector<int>{11});
}

// Only upper-case E and B are replaced. Lower-case letters and all other characters pass through.
TEST(RecordText, DigitLettersEAndBStandForTheCardCharacters) {
    EXPECT_EQ(cardCharacters("1E3B"), "1#3;");
    EXPECT_EQ(cardCharacters("1e3b"), "1e3b");
    EXPECT_EQ(cardCharacters("EEBB0"), "##;;0");
    EXPECT_EQ(cardCharacters(""), "");
}

// Each call leaves a trace line of name, argument text, "0" and an empty last field, joined by
// bars.
TEST(RecordText, KartensatzLeavesItsTraceLineAndGivesTheCardCharacters) {
    program::ShellStandIn shell;
    EXPECT_EQ(Kartensatz(shell, "1E3B"), "1#3;");
    EXPECT_EQ(Kartensatz(shell, ""), "");
    EXPECT_EQ(shell.traceLines, (std::vector<std::string>{"Kartensatz| alt$=1E3B|0|", "Kartensatz| alt$=|0|"}));
}

using CardPackingOnTheWindow = CardImageFixture;

// The window's wrapper shows the overflowing value followed by "fehler" in a box and still returns
// the packed bytes.
TEST_F(CardPackingOnTheWindow, AnOverflowingByteShowsItsValueAndFehler) {
    boxes.expect(" 11fehler", platform::Answer::OK);
    EXPECT_EQ(conversion.KartenNrPacken(250, "1"), bytesOf({11}));
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(conversion.KartenNrPacken(3, "1234567"), bytesOf({0x13, 0x32, 0x54, 0x76}));
}

} // namespace
} // namespace korvant::cardimage::testing
