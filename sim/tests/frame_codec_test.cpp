/*
 * Checks the simulator's byte encoders and civil-time helpers against fixed expected bytes or
 * strings. It covers terminal, module and handshake frames, packed PINs, the nibble text of an
 * image and the garble function. It also covers the date conversions and the parsing of set-clock
 * texts.
 */
#include <gtest/gtest.h>

#include "sim/civil_time.h"
#include "sim/frame_codec.h"
#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

TEST(FrameCodec, TerminalFrameCarriesTheExclusiveOrAfterEtx)
{
    // The check byte is the exclusive-or of the bytes from the digit through ETX, with STX left
    // out: 48 ^ 86 = 102, and 102 ^ 3 = 101.
    EXPECT_EQ(sim::terminalFrame('0', "V"), bytes({2, 48, 86, 3, 101}));
    EXPECT_EQ(sim::terminalFrame('0', "J"), bytes({2, '0', 'J', 3, 0x79}));
    // Module frames and handshakes end at ETX with no check byte; 6 is ACK and 21 is NAK.
    EXPECT_EQ(moduleFrame("6Vc0"), bytes({2, '6', 'V', 'c', '0', 3}));
    EXPECT_EQ(handshakeFrame('3', true), bytes({2, '3', 6, 3}));
    EXPECT_EQ(handshakeFrame('3', false), bytes({2, '3', 21, 3}));
}

TEST(FrameCodec, PinPacksFirstDigitOfEachPairIntoTheLowNibble)
{
    struct Case {
        const char* pin;
        std::array<std::uint8_t, 3> packed;
    };
    const Case cases[] = {
        {"123456", {0x21, 0x43, 0x65}},
        {"000000", {0x00, 0x00, 0x00}},
        {"9x0709", {0x09, 0x70, 0x90}}, // a character that is no digit counts 0
    };
    // Each pair of digits fills one byte with its first digit in the low nibble, so "12" gives
    // 0x21. In "9x0709" the x counts 0, so "9x" gives 0x09.
    for (const Case& c : cases) EXPECT_EQ(packPin(c.pin), c.packed) << c.pin;
    EXPECT_EQ(unpackPin(0x21, 0x43, 0x65), "123456");
}

TEST(FrameCodec, ImageNibblesAreLowFirstPlus48)
{
    Image image{};
    image[0] = 0x00;
    image[1] = 0xFF;
    image[2] = 0x3C;
    const std::string text = encodeImageNibbles(image);
    ASSERT_EQ(text.size(), 4096u);
    EXPECT_EQ(text.substr(0, 6), "00?" "?<3");
    for (char c : text) EXPECT_TRUE(c >= '0' && c <= '?');
}

TEST(FrameCodec, GarbleNeverMakesAFramingByte)
{
    // Every result is 0x80 or above, so no garbled byte can be STX, ETX or a handshake byte.
    for (int b = 0; b < 256; ++b) EXPECT_GE(garble(static_cast<std::uint8_t>(b)), 0x80) << b;
}

TEST(CivilTime, SecondsRoundTripAcrossTheYearAndLeapDay)
{
    const CivilTime cases[] = {{2024, 2, 29, 23, 59, 59}, {2024, 12, 31, 23, 59, 59}, {2000, 1, 1, 0, 0, 0}};
    for (const CivilTime& t : cases) EXPECT_EQ(fromSeconds(toSeconds(t)), t);
    EXPECT_EQ(fromSeconds(toSeconds({2024, 12, 31, 23, 59, 59}) + 1), (CivilTime{2025, 1, 1, 0, 0, 0}));
    EXPECT_EQ(yymmdd({2024, 3, 5, 10, 15, 0}), "240305");
    EXPECT_EQ(hhmmss({2024, 3, 5, 9, 5, 7}), "090507");
}

TEST(CivilTime, SetClockTextsMustNameARealDateAndTime)
{
    EXPECT_EQ(parseDateAndTime("240229", "235959"), (CivilTime{2024, 2, 29, 23, 59, 59}));
    const std::pair<const char*, const char*> refused[] = {
        {"230229", "120000"}, {"241301", "120000"}, {"240100", "120000"}, {"240101", "240000"},
        {"240101", "126000"}, {"24010", "120000"}, {"2401a1", "120000"}, {"240101", "######"},
    };
    // Refused in turn: 29 February of a non-leap year, month 13, day 00, hour 24, minute 60, a
    // five-character date, a letter in the date, and a time with no digits.
    for (const auto& [date, time] : refused) EXPECT_FALSE(parseDateAndTime(date, time)) << date << " " << time;
}

} // namespace
} // namespace korvant::sim::testing
