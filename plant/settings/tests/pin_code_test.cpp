// The packed PIN bytes and the length of the lock-out.
#include "plant/settings/pin_code.h"

#include <gtest/gtest.h>

using namespace korvant::plant;

// Each pair of digits goes into one byte, with the first digit in the low half-byte: "12" gives
// 0x21. Missing pairs give 0.
TEST(PinCode, PacksTheFirstDigitOfEachPairIntoTheLowHalfByte) {
    struct Case {
        const char* pin;
        std::array<int, 3> bytes;
    };
    const Case cases[] = {
        {"123456", {0x21, 0x43, 0x65}},
        {"214365", {0x12, 0x34, 0x56}},
        {"000000", {0x00, 0x00, 0x00}},
        {"999999", {0x99, 0x99, 0x99}},
        {"12a456", {0x21, 0x40, 0x65}}, // a non-digit counts as 0
        {"12", {0x21, 0x00, 0x00}},
    };
    for (const auto& c : cases) EXPECT_EQ(Geheimzahlbytes(c.pin), c.bytes) << c.pin;
}

TEST(PinCode, SixDigits) {
    EXPECT_TRUE(sechsZiffern("012345"));
    EXPECT_FALSE(sechsZiffern("12345"));
    EXPECT_FALSE(sechsZiffern("1234567"));
    EXPECT_FALSE(sechsZiffern("12345a"));
    EXPECT_FALSE(sechsZiffern("12 456"));
}

TEST(PinCode, LockOutLastsAtLeastOneTick) {
    struct Case {
        double r;
        int ticks;
    };
    // The tick count is never below 1, so even r = 0 gives one tick.
    const Case cases[] = {
        {0.0, 1},     {0.0004, 1},  {0.0006, 10},  {0.05, 500},  {0.0994, 990},
        {0.0996, 100}, {0.5, 500}, {0.9999, 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(Sperrdauer(c.r), c.ticks) << "r = " << c.r;
}
