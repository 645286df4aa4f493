// The stopped module passing frames through to the terminals: PIN step, version query,
// image read-out at 19200 baud and image download at 2400 baud.
#include <gtest/gtest.h>

#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

// "P0" and the PIN 123456 packed: 0x21, 0x43, 0x65.
const std::string kPin123456 = "P0\x21\x43\x65";

// Each test starts after the frame the constructor sends. From then on, frames with check bytes go
// to the terminals, addressed from '0' for terminal 1.
class PassingThrough : public ::testing::Test {
protected:
    PassingThrough() { bench.exchange(stx("19Sc1")); }

    // Decodes the 4097-character text of a read-out frame: the address, then two characters
    // per byte, low nibble first, each plus 48.
    static Image decodeReadOut(const std::string& frame)
    {
        // The image has 2048 bytes, read from index 2 after STX and address. Example: byte 0xA7
        // arrives as '7' (55) then ':' (58), giving low 7, high 10, so 167.
        Image image{};
        for (std::size_t i = 0; i < image.size(); ++i) {
            const int low = static_cast<unsigned char>(frame[2 + 2 * i]) - 48;
            const int high = static_cast<unsigned char>(frame[3 + 2 * i]) - 48;
            image[i] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return image;
    }

    Image readOut(char address)
    {
        // The PIN comes first. The E request gets 3000 ms because 4100 bytes at 19200 baud, ten
        // bits each, take about 2.1 s.
        EXPECT_EQ(bench.exchange(terminalFrame(std::string(1, address) + kPin123456)),
            terminalFrame(std::string(1, address) + "J"));
        const std::string frame = bench.exchange(terminalFrame(std::string(1, address) + "E"), 3000);
        EXPECT_EQ(frame.size(), 4100u); // STX, 4097 characters, ETX, check byte
        if (frame.size() != 4100u) return {};
        EXPECT_EQ(frame, terminalFrame(frame.substr(1, 4097)));
        return decodeReadOut(frame);
    }

    SimBench bench;
};

TEST_F(PassingThrough, TerminalAnswersCarryTheirCheckByte)
{
    struct Case {
        const char* what;
        std::string sent, expected;
    };
    // Worked check bytes: 0x30 ^ 'J' 0x4A ^ ETX 0x03 = 0x79, and with 'N' 0x4E the result is 0x7D.
    // The PC's frame gives 48^86^3 = 101. A bad check byte gets a lone NAK; the other failures get
    // nothing.
    const Case cases[] = {
        {"right PIN", terminalFrame("0" + kPin123456), bytes({2, '0', 'J', 3, 0x79})},
        {"wrong PIN", terminalFrame("0P0\x21\x43\x66"), bytes({2, '0', 'N', 3, 0x7D})},
        {"version of terminal 2", terminalFrame("1V"), terminalFrame("1Ver KORVANT 3.02")},
        {"version frame as the PC builds it", bytes({2, 48, 86, 3, 101}), terminalFrame("0Ver KORVANT 3.02")},
        {"read-out without PIN", terminalFrame("2E"), ""},
        {"wrong check byte", bytes({2, 48, 86, 3, 100}), "\x15"},
        {"terminal 6 is not there", terminalFrame("5V"), ""},
        {"no such address", terminalFrame("8V"), ""},
        {"unknown request", terminalFrame("0X"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(bench.exchange(c.sent), c.expected) << c.what;
}

TEST_F(PassingThrough, RemovedTerminalAnswersNothing)
{
    // A removed terminal answers neither version nor PIN requests, and it answers again once the
    // flag is cleared.
    bench.sim.terminal(2).removed = true;
    EXPECT_EQ(bench.exchange(terminalFrame("1V")), "");
    EXPECT_EQ(bench.exchange(terminalFrame("1" + kPin123456)), "");
    bench.sim.terminal(2).removed = false;
    EXPECT_EQ(bench.exchange(terminalFrame("1V")), terminalFrame("1Ver KORVANT 3.02"));
}

TEST_F(PassingThrough, ModuleFramesAreNotPassedOnAndResumeEndsTheDialogue)
{
    // A status request now goes to terminal 2 as a terminal frame, and its check byte fails.
    EXPECT_EQ(bench.exchange(stx("1~01:0~03:0") + std::string(1, '\0')), "\x15");
    EXPECT_EQ(bench.exchange(terminalFrame("0" + kPin123456)), terminalFrame("0J"));
    // After this frame the module runs again and has dropped terminal 1's accepted PIN. Module
    // frames are acknowledged and answered again.
    bench.exchange(stx("8Ho9") + "\x05");
    EXPECT_EQ(bench.sim.state(), ModuleState::Running);
    EXPECT_FALSE(bench.sim.terminal(1).pinAccepted);
    EXPECT_EQ(bench.exchange(stx("1~01:0~03:0")), ack('1') + stx("1~01:0~02:000~03:1~04:1~35:0~36:0"));
    // This frame stops the module again. E goes unanswered because no PIN has been given since
    // that stop.
    bench.exchange(stx("07Pi6") + "\x05");
    EXPECT_EQ(bench.exchange(terminalFrame("0E")), "") << "a new stop needs a new PIN";
}

TEST_F(PassingThrough, ReadOutSendsTheWholeImage)
{
    // Address '2' is terminal 3. Byte 100 holds the STX value, and 0xFF is sent as '?' '?' (48
    // plus 15).
    Image expected = bench.sim.terminal(3).image;
    expected[100] = 0x02;
    expected[101] = 0xFF;
    bench.sim.terminal(3).image = expected;
    EXPECT_EQ(readOut('2'), expected);
    EXPECT_EQ(bench.sim.terminal(3).pin(), "123456");
}

// The download of one image as the PC runs it: PIN, "D", the switch to 2400 baud, the
// image block, the echo, and the switch back.
class ImageDownload : public PassingThrough {
protected:
    // Each byte is i*7+3 cut to eight bits. Bytes 0 to 3 then take the STX, ETX, ACK and NAK
    // values, which places framing bytes inside the data. Bytes 5 to 7 pack 654321 with the first
    // digit of each pair in the low nibble, as kPin123456 does.
    ImageDownload()
    {
        for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
        image[0] = 2; // framing bytes inside the data
        image[1] = 3;
        image[2] = 6;
        image[3] = 21;
        image[5] = 0x56; // a new PIN: 654321
        image[6] = 0x34;
        image[7] = 0x12;
        block = "\x02";
        unsigned char sum = 0;
        for (std::uint8_t b : image) {
            block += static_cast<char>(b);
            sum ^= b;
        }
        block += '\x03';
        block += static_cast<char>(sum ^ 3);
    }

    void switchDown()
    {
        // The sequence is PIN, then D, which gets no answer, then the speed commands. The port
        // changes to 2400 before time runs, so the reply is read at the new speed. received is
        // cleared by hand because exchange is not used.
        EXPECT_EQ(bench.exchange(terminalFrame("0" + kPin123456)), terminalFrame("0J"));
        EXPECT_EQ(bench.exchange(terminalFrame("0D")), "");
        bench.port().output("AT\r");
        bench.port().output("U24###");
        bench.setPortBaud(2400);
        bench.received.clear();
        bench.loop.advance(300);
        EXPECT_EQ(bench.received, "ATO\r");
    }

    Image image{};
    std::string block;
};

TEST_F(ImageDownload, ImageWrittenAtSlowSpeedReadsBackIdentically)
{
    switchDown();
    // Clearing the capture limits speedsFromSimulator to the echo. 20000 ms covers 2050 bytes out
    // and 2049 back at 240 bytes a second, about 17 s.
    bench.line.clearCapture();
    const std::string echo = bench.exchange(block, 20000);
    EXPECT_EQ(echo, std::string(block.substr(1, kImageSize)) + "\x03");
    EXPECT_EQ(bench.speedsFromSimulator(), std::vector<int>{2400});
    EXPECT_EQ(bench.sim.terminal(1).image, image);

    bench.exchange("\x06", 100); // the PC's ACK of the echo
    bench.port().output("U19###");
    bench.setPortBaud(19200);
    bench.loop.advance(100);
    // A failed switch back stops the test here, because the rest needs both sides at 19200.
    ASSERT_EQ(bench.sim.baud(), 19200);

    // Image bytes 5 to 7 now hold the PIN, so the old PIN is refused and 654321 is accepted.
    EXPECT_EQ(bench.exchange(terminalFrame("0" + kPin123456)), terminalFrame("0N")) << "the image brought a new PIN";
    EXPECT_EQ(bench.exchange(terminalFrame("0P0\x56\x34\x12")), terminalFrame("0J"));
    const std::string frame = bench.exchange(terminalFrame("0E"), 3000);
    ASSERT_EQ(frame.size(), 4100u);
    EXPECT_EQ(decodeReadOut(frame), image);
}

TEST_F(ImageDownload, BlockWithAWrongCheckByteIsRefusedAndCanBeSentAgain)
{
    switchDown();
    const Image before = bench.sim.terminal(1).image;
    std::string bad = block;
    // Flipping the check byte's lowest bit gets a lone NAK and leaves the image unchanged. The
    // intact block sent again is echoed as 2049 bytes and stored.
    bad.back() = static_cast<char>(bad.back() ^ 1);
    EXPECT_EQ(bench.exchange(bad, 20000), "\x15");
    EXPECT_EQ(bench.sim.terminal(1).image, before);
    EXPECT_EQ(bench.exchange(block, 20000).size(), 2049u);
    EXPECT_EQ(bench.sim.terminal(1).image, image);
}

TEST_F(ImageDownload, BlockAtFastSpeedIsNotTaken)
{
    EXPECT_EQ(bench.exchange(terminalFrame("0" + kPin123456)), terminalFrame("0J"));
    bench.exchange(terminalFrame("0D"));
    const Image before = bench.sim.terminal(1).image;
    // Without the switch to 2400 the block gets no answer. 3000 ms is ample for 2050 bytes at 1920
    // a second.
    EXPECT_EQ(bench.exchange(block, 3000), "");
    EXPECT_EQ(bench.sim.terminal(1).image, before);
}

TEST_F(ImageDownload, BlockWithoutAcceptedDownloadRequestIsNotTaken)
{
    bench.exchange("AT\rU24###");
    bench.setPortBaud(2400);
    const Image before = bench.sim.terminal(1).image;
    EXPECT_EQ(bench.exchange(block, 20000), "");
    EXPECT_EQ(bench.sim.terminal(1).image, before);
}

TEST_F(ImageDownload, StalledBlockIsGivenUpAndTheSwitchBackWorks)
{
    switchDown();
    bench.exchange(block.substr(0, 100), 1000);
    // Waiting kStalledFrame after a partial block lets the simulator give it up. The U19### that
    // follows is still sent at 2400 and switches the speed.
    bench.loop.advance(Installation::kStalledFrame);
    bench.exchange("U19###", 100);
    EXPECT_EQ(bench.sim.baud(), 19200);
}

} // namespace
} // namespace korvant::sim::testing
