// ">>" and "<<" of the chart window: what the terminal field holds after a step.
#include "schedule/chart/stepping.h"

#include <gtest/gtest.h>

using namespace korvant::schedule;

TEST(TerminalStepping, FollowsTheSteppingRules) {
    const struct {
        const char* feld;
        const char* vor;    // after ">>"
        const char* zurueck; // after "<<"
    } cases[] = {
        {"1", "2", "1"},  {"3", "4", "2"},  {"7", "8", "6"},
        {"8", "8", "7"},  // ">>" stops at 8
        {"", "1", "1"},   {"0", "1", "1"},  {"abc", "1", "1"},
        {"9", "8", "8"},
        {"12", "8", "1"}, // "<<" has no upper bound: 11 keeps its first digit
        {"10", "8", "9"},
        {"-5", "4", "1"}, // -4 keeps its digit
        {"-1", "0", "1"},
        {"2.5", "4", "2"}, // halves go to the even number: 3.5 -> 4, 1.5 -> 2
        {"1.5", "2", "1"}, // 2.5 -> 2, 0.5 -> 0
        {" 6 ", "7", "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(naechsterTerminal(c.feld), c.vor) << '"' << c.feld << '"';
        EXPECT_EQ(vorigerTerminal(c.feld), c.zurueck) << '"' << c.feld << '"';
    }
}

TEST(TerminalStepping, NumbersBeyondSixteenBitsStepLikeAnyNumberAboveEight) {
    const struct {
        const char* feld;
        const char* vor;
        const char* zurueck;
    } cases[] = {
        {"32767", "8", "3"},     {"32768", "8", "3"},   {"99999", "8", "9"},
        {"70000", "8", "6"},     {"-99999", "9", "1"},  {"-32769", "3", "1"},
        {"123456789012345678901234567890", "8", "9"},
        {"1e999", "1", "1"}, // too large even to read: no number
        {"&HFFFFFFFF", "0", "1"}, // -1 read as a Long
    };
    for (const auto& c : cases) {
        EXPECT_EQ(naechsterTerminal(c.feld), c.vor) << '"' << c.feld << '"';
        EXPECT_EQ(vorigerTerminal(c.feld), c.zurueck) << '"' << c.feld << '"';
    }
}
