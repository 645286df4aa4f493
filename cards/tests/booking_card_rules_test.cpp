// The checks and cuts of a booking's card before it enters the card list.
#include "cards/booking_card_rules.h"

#include <gtest/gtest.h>

namespace korvant::cards {
namespace {

TEST(BookingCardRules, OnlyDigitsDashAndEqualsMakeACard) {
    EXPECT_TRUE(kartenzeichenErlaubt("0123456789-="));
    EXPECT_TRUE(kartenzeichenErlaubt(""));
    for (const char* bad : {"12 34", "12a", "4711 Müller", "12|3", "+1"}) EXPECT_FALSE(kartenzeichenErlaubt(bad)) << bad;
}

TEST(BookingCardRules, TheMaskNamesTheMarkedTerminals) {
    EXPECT_EQ(terminalmaske({}), "--------");
    EXPECT_EQ(terminalmaske({false, false, true, false, true, false, false, true}), "--3-5--8");
}

TEST(BookingCardRules, ACardIsCutToOneCharacterMoreThanTheTracksDigits) {
    struct Case {
        std::string card;
        int length, parity;
        std::string cut;
    };
    const std::vector<Case> cases = {
        {"12345678901234567890", 8, 0, "1234567890123456"}, // 15 digits: 16 characters stay
        {"123456789012345", 8, 0, "123456789012345"},  // exactly the digits: nothing to cut
        {"12345678901234", 8, 0, "12345678901234"},   // shorter than the digits: unchanged
        {"1234567", 3, 1, "12345"},                    // a 4-digit track keeps five characters
        {"1234", 3, 1, "1234"},                        // exactly the digits: one more would be none
        {"12345678901234567890", -1, 0, "12345678901234567890"}, // no such track: never cut
        {"12345", 0, 0, "12345"},
        {"", 8, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(aufSatzlaengeGekuerzt(c.card, c.length, c.parity), c.cut) << c.card << " " << c.length;
}

TEST(BookingCardRules, TheRemovalSearchesTheCardUpToItsLastDash) {
    EXPECT_EQ(suchtextZumAufheben("12-34-5"), "12-34");
    EXPECT_EQ(suchtextZumAufheben("1234"), "1234");
    EXPECT_EQ(suchtextZumAufheben("-1234"), "");
    EXPECT_EQ(suchtextZumAufheben(""), "");
}

TEST(BookingCardRules, ARowIsTheSearchedCardOnlyAsAWholeOrBeforeADash) {
    struct Case {
        const char* cell;
        const char* search;
        bool found;
    };
    const std::vector<Case> cases = {
        {"1234", "1234", true},       {" 1234 ", "1234", true},  {"1234-5", "1234", true},
        {"123456", "1234", false},    {"01234", "1234", false},  {"12-34-5", "12-34", true},
        {"12-345", "12-34", false},   {"1234=5", "1234", false}, {"", "", false},
        {"1234", "", false},          {"12", "1234", false},
    };
    for (const auto& c : cases) EXPECT_EQ(karteGefunden(c.cell, c.search), c.found) << c.cell << " / " << c.search;
}

} // namespace
} // namespace korvant::cards
