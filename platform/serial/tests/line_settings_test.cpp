#include "platform/serial/line_settings.h"

#include <gtest/gtest.h>

namespace korvant::platform {
namespace {

TEST(LineSettings, BaudComesFromTheFirstFieldOfAnEightNOneSetting) {
    const struct {
        const char* text;
        std::optional<int> baud;
    } cases[] = {
        {"19200,n,8,1", 19200},  {"2400,n,8,1", 2400},   {"9600,N,8,1", 9600},
        {" 115200 , n , 8 , 1 ", 115200},                  {"110,n,8,1", 110},
        {"14400,n,8,1", std::nullopt},                     // a speed the device can't run at
        {"19200,e,8,1", std::nullopt},  {"19200,n,7,1", std::nullopt},
        {"19200,n,8,2", std::nullopt},  {"19200,n,8", std::nullopt},
        {"19200,n,8,1,", std::nullopt}, {"", std::nullopt},
        {"19200x,n,8,1", std::nullopt}, {"-2400,n,8,1", std::nullopt},
        {"99999999999999999999,n,8,1", std::nullopt},      {"19200,no,8,1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(baudOfSettings(c.text), c.baud) << '"' << c.text << '"';
}

TEST(LineSettings, AByteIsTenBitTimes) {
    EXPECT_EQ(byteTimeNanos(19200), 520833);
    EXPECT_EQ(byteTimeNanos(2400), 4166666);
    EXPECT_EQ(byteTimeNanos(0), 0);
}

TEST(LineSettings, AtTheSameSpeedEveryByteArrivesUnchanged) {
    for (int v = 0; v < 256; ++v) {
        for (int baud : {2400, 19200}) {
            const SampledByte s = sampleByte(static_cast<std::uint8_t>(v), baud, baud);
            ASSERT_EQ(s.byte, v);
            ASSERT_FALSE(s.framingError);
        }
    }
}

TEST(LineSettings, AtAnotherSpeedTheReceiverSamplesTheWrongBits) {
    const struct {
        std::uint8_t sent;
        int sendBaud, receiveBaud;
        std::uint8_t byte;
        bool framingError;
    } cases[] = {
        // A slow sender: the fast receiver sees mostly the start bit.
        {'A', 2400, 19200, 0x80, false},
        {'B', 2400, 19200, 0x00, true},
        {0x06, 2400, 19200, 0x00, true},
        // A fast sender: the slow receiver samples the idle line after the byte.
        {'A', 19200, 2400, 0xFF, false},
        {0x02, 19200, 2400, 0xFF, false},
        // Half and double speed pick every other bit or each bit twice.
        {0x0F, 9600, 19200, 0xFE, false},
        {0x02, 19200, 9600, 0xF8, false},
    };
    for (const auto& c : cases) {
        const SampledByte s = sampleByte(c.sent, c.sendBaud, c.receiveBaud);
        EXPECT_EQ(s.byte, c.byte) << int(c.sent) << " " << c.sendBaud << "->" << c.receiveBaud;
        EXPECT_EQ(s.framingError, c.framingError) << int(c.sent) << " " << c.sendBaud << "->" << c.receiveBaud;
    }
}

} // namespace
} // namespace korvant::platform
