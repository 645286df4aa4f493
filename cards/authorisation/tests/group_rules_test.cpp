// The group authorisation's rules: the card number keys, the length rule of OK, the binary
// cards a choice stands for, the digits of a track and the card-list row of a group card.
#include "cards/authorisation/group_rules.h"

#include <gtest/gtest.h>

namespace korvant::cards {
namespace {

TEST(GroupRules, CardNumberBoxKeepsDigitsEqualsHashBackspaceAndEscape) {
    for (int k = 0; k < 256; ++k) {
        const bool kept = (k >= '0' && k <= '9') || k == '=' || k == '#' || k == 8 || k == 27;
        EXPECT_EQ(cardNumberKeyKept(k), kept) << k;
    }
}

TEST(GroupRules, LengthRuleOfTheOkButton) {
    struct Case {
        bool berechtigt;
        int track;
        TrackRule spur2, spur3;
        std::size_t length;
        std::optional<bool> ok;
    };
    const Case cases[] = {
        {true, 2, {6, false}, {0, false}, 6, true},
        {true, 2, {6, false}, {0, false}, 5, false},
        {true, 2, {6, false}, {0, false}, 0, false},
        {true, 3, {6, false}, {8, false}, 8, true},
        {true, 3, {6, false}, {8, false}, 6, false},
        {true, 2, {6, true}, {0, false}, 3, std::nullopt},  // a block list: any length
        {true, 3, {6, false}, {8, true}, 3, std::nullopt},
        {false, 2, {6, false}, {0, false}, 6, std::nullopt}, // "Gesperrt": left as it is
        {true, 0, {6, false}, {8, false}, 6, std::nullopt},  // no track chosen (binary mode)
        {true, 2, {0, false}, {8, false}, 0, true},           // no list on track 2: only an empty number
    };
    for (const Case& c : cases)
        EXPECT_EQ(okByLengthRule(c.berechtigt, c.track, c.spur2, c.spur3, c.length), c.ok)
            << c.berechtigt << " " << c.track << " " << c.length;
}

TEST(GroupRules, BinaryCardsAreCutToZeroTo4095AndTextsThatAreNoNumberAreRefused) {
    struct Case {
        const char* von;
        const char* bis;
        bool range;
        int first, last;
        const char* bad;
    };
    const Case cases[] = {
        {"0010", "0012", true, 10, 12, ""},
        {"0", "99999999", true, 0, 4095, ""},
        {"-5", "3", true, 0, 3, ""},
        {"4000", "5000", true, 4000, 4095, ""},
        {"0012", "0010", true, 0, -1, ""}, // first above last: no card
        {"5000", "6000", true, 0, -1, ""},
        {"0007", "0001", false, 7, 7, ""}, // one card: the last number is not read
        {"4095", "x", false, 4095, 4095, ""},
        {"4096", "", false, 0, -1, ""},
        {"-1", "", false, 0, -1, ""},
        {" 42 ", "", false, 42, 42, ""},
        {"abc", "0010", true, 0, -1, "abc"},
        {"0010", "1x", true, 0, -1, "1x"},
        {"", "", false, 0, -1, "\"\""},
        {"12.5", "", false, 0, -1, "12.5"},
    };
    for (const Case& c : cases) {
        const BinaryCards b = binaryCards(c.von, c.bis, c.range);
        EXPECT_EQ(b.badText, c.bad) << c.von << " " << c.bis;
        if (b.refused()) continue;
        EXPECT_EQ(b.count(), c.first > c.last ? 0 : c.last - c.first + 1) << c.von << " " << c.bis;
        if (b.count() == 0) continue;
        EXPECT_EQ(b.first, c.first) << c.von << " " << c.bis;
        EXPECT_EQ(b.last, c.last) << c.von << " " << c.bis;
    }
}

TEST(GroupRules, RequiredDigitsOfATrack) {
    EXPECT_EQ(requiredDigits(272, 4, 1), 6);
    EXPECT_EQ(requiredDigits(760, 5, 0), 9);
    EXPECT_EQ(requiredDigits(-1, 4, 1), 0);
    EXPECT_EQ(requiredDigits(1, 4, 1), 0);
    EXPECT_EQ(requiredDigits(272, 0, 0), 0);
}

TEST(GroupRules, GroupRowByTerminalType) {
    using Row = std::array<std::string, 10>;
    EXPECT_EQ(groupRow(9, "--3-----", "123456", "2", "101", '1'),
              (Row{"0009", "--3-----", "Gruppen Name", "123456", "2", "Ja", "1", "0", "1", "Kommentar"}));
    EXPECT_EQ(groupRow(123, "-2------", "77=1", "3", "000", '2'),
              (Row{"0123", "-2------", "Gruppen Name", "77=1", "3", "Nein", "-", "-", "-", "Kommentar"}));
    EXPECT_EQ(groupRow(12345, "-2------", "", "2", "010", '2'),
              (Row{"12345", "-2------", "Gruppen Name", "", "2", "Ja", "0", "1", "0", "Kommentar"}));
}

} // namespace
} // namespace korvant::cards
