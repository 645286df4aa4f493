// Display lines as the image holds them: centring, the display codes of the umlauts, the
// terminal's name in the fault texts.
#include "plant/settings/display_text_codec.h"

#include <gtest/gtest.h>

using namespace korvant::plant;

namespace {
// Turns the 16 stored codes into a string so that the expectations can be written as text. A code
// above 127 becomes a char with the same byte.
std::string asText(const std::array<std::uint8_t, kLineLength>& codes) {
    return std::string(codes.begin(), codes.end());
}
} // namespace

TEST(DisplayTextCodec, LinePositions) {
    EXPECT_EQ(displayLineStart(0, 0), 16);
    EXPECT_EQ(displayLineStart(0, 1), 32);
    EXPECT_EQ(displayLineStart(1, 1), 64);
    EXPECT_EQ(displayLineStart(2, 0), 80);
    EXPECT_EQ(displayLineStart(6, 0), 208);
    EXPECT_EQ(displayLineStart(7, 1), 256); // the last line ends at byte 271
}

TEST(DisplayTextCodec, ShortLinesAreCentredWithOneBlankMoreInFront) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // A typed text longer than 16 keeps its first 16 characters. Trailing blanks of the typed text
    // count: "Karte  " is 7 long and gets 5 blanks in front and 4 behind.
    const Case cases[] = {
        {"Guten Tag", "    Guten Tag   "},
        {"123456789012345", " 123456789012345"},
        {"12345678901234", "  12345678901234"},
        {"", "                "},
        {"A", "        A       "},
        {"1234567890123456", "1234567890123456"},
        {"12345678901234567890", "1234567890123456"},
        {"Karte  ", "     Karte      "},
    };
    for (const auto& c : cases) EXPECT_EQ(asText(encodeDisplayLine(c.typed)), c.stored) << c.typed;
}

TEST(DisplayTextCodec, UmlautsTakeTheDisplayCodes) {
    // The ü in the middle becomes the single byte 245, while the other characters keep their own
    // codes.
    const auto codes = encodeDisplayLine("Tür");
    const std::array<std::uint8_t, 16> expected = {' ', ' ', ' ', ' ', ' ', ' ', ' ', 'T', 245, 'r',
                                                   ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(encodeDisplayLine("äößüÖ1234567890X")[0], 225);
    EXPECT_EQ(encodeDisplayLine("äößüÖ1234567890X")[1], 239);
    EXPECT_EQ(encodeDisplayLine("äößüÖ1234567890X")[2], 226);
    EXPECT_EQ(encodeDisplayLine("äößüÖ1234567890X")[3], 245);
    EXPECT_EQ(encodeDisplayLine("äößüÖ1234567890X")[4], 214); // capitals keep their code
}

TEST(DisplayTextCodec, DisplayCodesReadBackAsCharacters) {
    Image im;
    // The reverse direction: each display code listed here reads back as its character, and a
    // blank stays a blank.
    const int codes[16] = {'T', 245, 'r', ' ', 226, 239, 225, 214, 'x', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (int i = 0; i < 16; ++i) im.set(64 + i, codes[i]);
    EXPECT_EQ(decodeDisplayLine(im, 64), "Tür ßöäÖx       ");
    // Empty cells add nothing.
    Image empty;
    // Only byte 16 is set. The other fifteen cells were never written and add nothing, so the
    // decoded line is one character long.
    empty.set(16, 'A');
    EXPECT_EQ(decodeDisplayLine(empty, 16), "A");
}

TEST(DisplayTextCodec, TerminalNameCentredAsTyped) {
    struct Case {
        const char* name;
        const char* line;
    };
    // Unlike encodeDisplayLine, an odd blank count puts the extra blank behind ("Eingang": 4 in
    // front, 5 behind). A name over 16 characters keeps its last 16, not its first.
    const Case cases[] = {
        {"Haupt", "     Haupt      "},
        {"Eingang", "    Eingang     "},
        {"", "                "},
        {"1234567890123456", "1234567890123456"},
        {"1234567890123456X", "234567890123456X"},
    };
    for (const auto& c : cases) EXPECT_EQ(asText(nameLine(c.name)), c.line) << c.name;
    // No umlaut mapping in the name: ü keeps its Windows-1252 code.
    EXPECT_EQ(nameLine("Tür")[7], 252);
}

TEST(DisplayTextCodec, StandardTexts) {
    EXPECT_EQ(displayTextName(1), "Gültige Buchung ");
    EXPECT_STREQ(displayTextInfo(4).line1, "Karte  ");
    EXPECT_STREQ(displayTextInfo(4).line2, "nicht berechtigt");
    // Text 2 has no standard first line. Texts 2 and 6 lock their first line, which carries the
    // terminal name.
    EXPECT_EQ(displayTextInfo(2).line1, nullptr);
    EXPECT_TRUE(firstLineLocked(2));
    EXPECT_TRUE(firstLineLocked(6));
    EXPECT_FALSE(firstLineLocked(0));
}
