// Binary cards in the zone bitmaps: which calls are accepted, which bits change, the
// changed flag only for a real change, and the error lines for a card number below 0.
#include "cardimage/tests/cardimage_fixture.h"

namespace korvant::cardimage::testing {
namespace {

using ByteValues = std::vector<std::pair<int, int>>;

// One row of the table: the call's mode, group code, card number and zone string, the bitmap bytes
// to preset, and what must follow. The byte offsets follow from the rows: card 17 sits at bit 0x02
// of byte 514 in zone 1, 1026 in zone 2 and 1538 in zone 3. Each zone is a 512-byte bitmap from
// 512, 1024 or 1536, one bit per card from 0 to 4095.
struct BitCase {
    const char* what;
    int mode;
    std::string code, card, zones;
    // Preset on top of the cleared bitmaps before the call; they also form the baseline the
    // expected image starts from.
    ByteValues before;   // bitmap bytes set before the call
    // Only the bytes that change; every other byte must keep its preset value.
    ByteValues after;    // bytes that must differ afterwards, with their values
    bool accepted;       // the group-code bytes are written
    bool changed;        // the terminal is marked changed
    // How many error lines the call adds to List1 and to the log, one of each per line.
    int errorLines;
};

// Modes as the rows show them: 1 sets the zones marked '1' and clears the rest, 0 clears all three
// whatever the zones say, 2 clears the card too. Card 8 in zone 1 is bit 0x01 of byte 513, next to
// the preset bit 0x80 of card 15.
const BitCase kCases[] = {
    {"card 0 in zone 1", 1, "1234", "0", "100", {}, {{512, 0x01}}, true, true, 0},
    {"card 4095 out of every zone", 0, "1234", "4095", "000", {{1023, 0xFF}, {1535, 0xFF}, {2047, 0xFF}},
     {{1023, 0x7F}, {1535, 0x7F}, {2047, 0x7F}}, true, true, 0},
    {"card 4096", 1, "1234", "4096", "111", {}, {}, false, false, 0},
    {"another plant's card", 1, "999", "17", "111", {}, {}, false, false, 0},
    {"zones 1 and 3", 1, "1234", "17", "101", {}, {{514, 0x02}, {1538, 0x02}}, true, true, 0},
    {"zone 1 only, the others cleared", 1, "1234", "17", "1", {{514, 0x02}, {1026, 0x03}, {1538, 0x02}},
     {{1026, 0x01}, {1538, 0x00}}, true, true, 0},
    {"no zones in mode 1", 1, "1234", "17", "", {{514, 0x06}, {1026, 0x02}, {1538, 0x02}},
     {{514, 0x04}, {1026, 0x00}, {1538, 0x00}}, true, true, 0},
    {"mode 0 ignores the zones", 0, "1234", "17", "111", {{514, 0x02}, {1538, 0x02}}, {{514, 0x00}, {1538, 0x00}}, true,
     true, 0},
    {"mode 2 takes the card out", 2, "1234", "17", "111", {{1026, 0x02}}, {{1026, 0x00}}, true, true, 0},
    {"already as asked", 1, "1234", "17", "101", {{514, 0x02}, {1538, 0x02}}, {}, true, false, 0},
    {"cards 8 and 15 share a byte", 1, "1234", "8", "100", {{513, 0x80}}, {{513, 0x81}}, true, true, 0},
    {"leading blank", 1, "1234", " 17", "010", {}, {{1026, 0x02}}, true, true, 0},
    {"leading zeros", 1, "1234", "0017", "010", {}, {{1026, 0x02}}, true, true, 0},
    {"group code with blanks", 1, " 12 34 ", "17", "010", {}, {{1026, 0x02}}, true, true, 0},
    {"group code with a character after it is none", 1, " 1234 x", "17", "010", {}, {}, false, false, 0},
    {"zone character other than 1", 1, "1234", "17", "B1-", {{514, 0x02}}, {{514, 0x00}, {1026, 0x02}}, true, true, 0},
    {"row -3 in mode 1", 1, "1234", "-3", "111", {}, {}, true, false, 3},
    {"row -1 in mode 0", 0, "1234", "-1", "000", {}, {}, true, false, 1},
    {"-8 touches nothing below the bitmaps", 1, "1234", "-8", "111",
     {{511, 0x00}, {1023, 0x00}, {1535, 0x00}}, {}, true, false, 3},
    {"a fraction", 1, "1234", "17.5", "111", {}, {}, false, false, 0},
    // A card number or group code that is no decimal number is no card: never card 0 or 1.
    {"no number", 1, "1234", "x", "100", {}, {}, false, false, 0},
    {"an empty card number", 1, "1234", "", "100", {}, {}, false, false, 0},
    {"0x1F is no card", 1, "1234", "0x1F", "100", {}, {}, false, false, 0},
    {"1E2 is no card", 1, "1234", "1E2", "100", {}, {}, false, false, 0},
    {"&H10 is no card", 1, "1234", "&H10", "100", {}, {}, false, false, 0},
    {"&O21 is no card", 1, "1234", "&O21", "100", {}, {}, false, false, 0},
    {"blanks inside the card number", 1, "1234", "1 7", "010", {}, {{1026, 0x02}}, true, true, 0},
    {"group code &H4D2 is not 1234", 1, "&H4D2", "17", "111", {}, {}, false, false, 0},
    {"group code 1234E0 is none", 1, "1234E0", "17", "100", {}, {}, false, false, 0},
    {"group code 1.234E3 is no whole group code", 1, "1.234E3", "17", "100", {}, {}, false, false, 0},
};

// The plant's group code and its two group-code bytes; an accepted call writes these two bytes
// into 272 and 273.
struct Bitmaps : CardImageFixture {
    Bitmaps() {
        plant.optionen.GROUPCODE = "1234";
        plant.Gruppenbyte1 = 0xD4;
        plant.Gruppenbyte2 = 0xF2;
    }
    // Terminal 5 as a binary terminal with all three bitmaps zeroed. Bytes 272 to 511 keep the
    // fixture's 0x11, so any write into the group-code bytes or below the bitmaps shows up as a
    // changed byte.
    void binaryTerminal() {
        terminal(5, '4', {0x00, 0x81, 8, 8, 0});
        for (int b = 512; b < 2048; ++b) image(5).set(b, 0);
        image(5).set(272, 0x11);
        image(5).set(273, 0x11);
    }
};

// Every case runs on a freshly built terminal, so one case's bits never carry into the next.
TEST_F(Bitmaps, KartenBerechtigungSetzenChangesOnlyTheCardsBits) {
    for (const auto& c : kCases) {
        binaryTerminal();
        for (const auto& [b, v] : c.before) image(5).set(b, v);
        // The expectation starts from the image after the presets, so only the call's own writes
        // can make the two differ.
        plant::Image expected = image(5);
        if (c.accepted) {
            expected.set(272, 0xD4);
            expected.set(273, 0xF2);
        }
        for (const auto& [b, v] : c.after) expected.set(b, v);
        // The changed flags, the log and List1 are reset for each case. "älter" is left in List1
        // so the test can check that error lines are added after what was already there.
        shell.KorvantGeaendert.fill(false);
        shell.log.clear();
        Form1().get<platform::ListBox>("List1").clear();
        Form1().get<platform::ListBox>("List1").addItem("älter");

        conversion.KartenBerechtigungSetzen(5, c.mode, c.code, c.card, c.zones);

        EXPECT_TRUE(image(5) == expected) << c.what;
        // Repeats the comparison byte by byte so a failure names each byte that differs and its
        // value.
        for (int b = 0; b < 2048; ++b)
            if (image(5).byte(b) != expected.byte(b))
                ADD_FAILURE() << c.what << ": byte " << b << " is " << int(image(5).byte(b)) << ", not "
                              << int(expected.byte(b));
        // Index 4 is terminal 5; no other terminal may be marked.
        std::array<bool, 9> flags{};
        flags[4] = c.changed;
        EXPECT_EQ(shell.KorvantGeaendert, flags) << c.what;
        std::vector<std::string> lines{"älter"};
        std::vector<std::string> logged;
        for (int i = 0; i < c.errorLines; ++i) {
            // Each List1 line carries the virtual clock's time before the text; the log line has a
            // leading blank instead.
            lines.push_back("12-12-2026 10:00:00Fehler beim umwandeln von datensatz ");
            logged.push_back(" Fehler beim umwandeln von datensatz ");
        }
        EXPECT_EQ(list1(), lines) << c.what;
        EXPECT_EQ(shell.log, logged) << c.what;
    }
    // A direct call leaves no handler name in the shell's trace.
    EXPECT_TRUE(shell.trace.empty());
}

// A group code that reads as no decimal number is no group code: no plant takes it, not even
// one of group code 0.
TEST_F(Bitmaps, AGroupCodeInHexadecimalIsNoGroupCode) {
    // Both plant codes expect false, so byte 514 must stay 0 and byte 272 must keep the 0x11 that
    // binaryTerminal left.
    for (const auto& [plantCode, accepted] : std::vector<std::pair<std::string, bool>>{{"0000", false}, {"1234", false}}) {
        binaryTerminal();
        plant.optionen.GROUPCODE = plantCode;
        conversion.KartenBerechtigungSetzen(5, 1, "&H4D2", "17", "100");
        EXPECT_EQ(image(5).byte(514), accepted ? 0x02 : 0x00) << plantCode;
        EXPECT_EQ(image(5).byte(272), accepted ? 0xD4 : 0x11) << plantCode;
    }
}

// The terminal starts marked, and a mode-0 call on already clear bits changes no byte, yet the
// mark must stay.
TEST_F(Bitmaps, TheChangedMarkIsNeverTakenBack) {
    binaryTerminal();
    shell.KorvantGeaendert[4] = true;
    conversion.KartenBerechtigungSetzen(5, 0, "1234", "17", "000"); // nothing to clear
    EXPECT_TRUE(shell.KorvantGeaendert[4]);
}

// Not a number, empty, and blanks only: each leaves the image and the mark alone and adds one log
// line ending in the plant's code as it stands.
TEST_F(Bitmaps, APlantGroupCodeThatIsNoNumberWritesNothingAndSaysSo) {
    for (const char* code : {"12a4", "", "    "}) {
        binaryTerminal();
        const plant::Image before = image(5);
        plant.optionen.GROUPCODE = code;
        shell.log.clear();
        conversion.KartenBerechtigungSetzen(5, 1, "12", "17", "111");
        EXPECT_TRUE(image(5) == before) << code;
        EXPECT_FALSE(shell.KorvantGeaendert[4]);
        EXPECT_EQ(shell.log, std::vector<std::string>{std::string(" Gruppencode der Anlage ist keine Zahl: ") + code});
    }
}

// Terminals 0 and 9 fall outside 1 to 8, and slot 2 was never set up by terminal(). All images and
// every changed flag must stay as they were.
TEST_F(Bitmaps, ATerminalOutsideThePlantOrWithoutAnImageIsLeftAlone) {
    binaryTerminal();
    const auto before = plant.Speicherabbild;
    conversion.KartenBerechtigungSetzen(0, 1, "1234", "17", "111");
    conversion.KartenBerechtigungSetzen(9, 1, "1234", "17", "111");
    conversion.KartenBerechtigungSetzen(2, 1, "1234", "17", "111"); // slot never loaded
    EXPECT_TRUE(plant.Speicherabbild == before);
    EXPECT_EQ(shell.KorvantGeaendert, (std::array<bool, 9>{}));
}

} // namespace
} // namespace korvant::cardimage::testing
