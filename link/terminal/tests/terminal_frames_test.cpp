// The byte layer of the terminal dialogue, checked against the simulator's own encoders
// where the two sides must agree.
#include "link/frames.h"
#include "link/terminal/terminal_frames.h"
#include "sim/frame_codec.h"

#include <gtest/gtest.h>

namespace korvant::link {
namespace {

// Checks the terminal dialogue's byte layer against literal bytes and, where both sides must
// agree, against the simulator's encoders: PIN packing and framing, decoding of read-out frames,
// version answers, the outgoing image block and its check byte, echo confirmation and line time.
// The bytes helper spells out frames that hold control bytes, and everyValue gives an image in
// which, since 13 is odd and the image holds at least 256 bytes, every byte value occurs. The
// tests share no state.
std::string bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s.push_back(static_cast<char>(b));
    return s;
}

TEST(PinFrame, FirstDigitOfEachPairIsTheLowNibble) {
    struct Case {
        const char* pin;
        std::array<std::uint8_t, 3> packed;
    };
    const Case cases[] = {
        {"123456", {0x21, 0x43, 0x65}},
        {"000000", {0x00, 0x00, 0x00}},
        {"999999", {0x99, 0x99, 0x99}},
        {"1a3b5c", {0x01, 0x03, 0x05}}, // a character that is no digit counts 0
        {"12345", {0x21, 0x43, 0x05}},  // a missing digit counts 0
        {"908172", {0x09, 0x18, 0x27}},
    };
    for (const Case& c : cases) {
        // Comparing with sim::packPin as well ties the program's packing to the terminal side, so
        // both read the same six digits.
        EXPECT_EQ(pinBytes(c.pin), c.packed) << c.pin;
        EXPECT_EQ(pinBytes(c.pin), sim::packPin(c.pin)) << c.pin;
    }
    EXPECT_EQ(pinFrameText("123456"), bytes({'P', '0', 0x21, 0x43, 0x65}));
    // As TelegrammSenden puts it on the line to terminal 2: address "1", check byte last.
    EXPECT_EQ(terminalFrame('1', pinFrameText("123456")).bytes(),
              bytes({0x02, '1', 'P', '0', 0x21, 0x43, 0x65, 0x03, '1' ^ 'P' ^ '0' ^ 0x21 ^ 0x43 ^ 0x65 ^ 0x03}));
}

sim::Image everyValue() {
    sim::Image img{};
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<std::uint8_t>(i * 13 + 5);
    return img;
}

TEST(ReadOutFrame, DecodesTheTerminalsNibblesLowFirst) {
    const sim::Image img = everyValue();
    const std::string frame = "3" + sim::encodeImageNibbles(img);
    // One address character plus two characters per image byte: 1 + 2 × 2048 = 4097.
    ASSERT_EQ(frame.size(), kReadOutFrameChars);
    const auto decoded = decodeReadOut(frame);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(std::equal(img.begin(), img.end(), decoded->begin()));
    // Byte 0x5A is "J" then "5": the low nibble comes first.
    std::string one = "0" + std::string(2 * kTerminalImageBytes, '0');
    // Here ':' decodes as nibble 10, so ':' then '5' gives low nibble 0xA and high nibble 0x5,
    // that is 0x5A.
    one[1] = ':';
    one[2] = '5';
    EXPECT_EQ((*decodeReadOut(one))[0], 0x5A);
}

TEST(ReadOutFrame, OnlyTheImageLengthAndTwoMoreAreTaken) {
    const std::string frame = "0" + sim::encodeImageNibbles(everyValue());
    struct Case {
        std::size_t length;
        bool taken;
    };
    // Padding with '0' keeps the characters valid, so only the length decides: 4097 is the full
    // frame and up to two trailing characters more are accepted, while 4096 is one short and 4100
    // one too many.
    const Case cases[] = {{2048, false}, {4095, false}, {4096, false}, {4097, true},
                          {4098, true},  {4099, true},  {4100, false}, {8194, false}};
    for (const Case& c : cases) {
        std::string f = frame;
        f.resize(c.length, '0');
        EXPECT_EQ(decodeReadOut(f).has_value(), c.taken) << c.length;
    }
}

TEST(ReadOutFrame, ACharacterOutsideTheNibbleRangeSpoilsTheFrame) {
    for (char bad : {'/', '@', 'A', '\x02', '\xFF'}) {
        std::string f = "0" + sim::encodeImageNibbles(everyValue());
        // Position 2001 lies inside the nibble characters; '/' sits just below '0' and '@' just
        // past the sixteen nibble characters.
        f[2001] = bad;
        EXPECT_FALSE(decodeReadOut(f)) << static_cast<int>(bad);
    }
}

TEST(VersionAnswer, AddressBeforeVerAndTwelveCharactersFourAfterTheV) {
    struct Case {
        std::string frame;
        bool isVersion;
        int slot;
        std::string text;
    };
    // The slot is the digit just before "Ver", or -1 when that character is no address 0 to 7 or
    // is missing; the text is at most twelve characters taken after one separator, and lowercase
    // "ver" is no version answer.
    const Case cases[] = {
        {"3Ver KORVANT 3.02", true, 3, "KORVANT 3.02"},
        {"3Ver KORVANT 3.02 and more", true, 3, "KORVANT 3.02"},
        {"0Ver 1.2", true, 0, "1.2"},             // a shorter remainder gives a shorter text
        {"7Ver ", true, 7, ""},
        {"xx5Ver:ABCDEFGHIJKLMN", true, 5, "ABCDEFGHIJKL"},
        {"8Ver KORVANT 3.02", true, -1, "KORVANT 3.02"}, // "8" is no terminal's address
        {"Ver KORVANT 3.02", true, -1, "KORVANT 3.02"},  // nothing before "Ver"
        {"0J", false, -1, ""},
        {"0ver 1", false, -1, ""},
    };
    for (const Case& c : cases) {
        const auto v = versionAnswer(c.frame);
        ASSERT_EQ(v.has_value(), c.isVersion) << c.frame;
        if (!v) continue;
        EXPECT_EQ(v->slot, c.slot) << c.frame;
        EXPECT_EQ(v->text, c.text) << c.frame;
    }
}

TEST(ImageBlock, RawBytesBetweenStxAndEtxAndTheirCheckByte) {
    TerminalImage zero{};
    const std::string block = imageBlock(zero);
    // STX, 2048 image bytes, ETX and the check byte: 1 + 2048 + 1 + 1 = 2051.
    ASSERT_EQ(block.size(), 2051u);
    EXPECT_EQ(block.front(), STX);
    EXPECT_EQ(block[2049], ETX);
    EXPECT_EQ(static_cast<std::uint8_t>(block[2050]), 3); // only ETX contributes
    EXPECT_EQ(imageBlockCheck(zero), 3);

    TerminalImage framing{};
    framing[0] = 0x02;
    framing[1] = 0x03;
    framing[2] = 0x06;
    framing[3] = 0x15;
    framing[2047] = 0xFF;
    const std::string b = imageBlock(framing);
    EXPECT_EQ(b.substr(1, 4), bytes({0x02, 0x03, 0x06, 0x15}));
    EXPECT_EQ(static_cast<std::uint8_t>(b[2048]), 0xFF);
    EXPECT_EQ(imageBlockCheck(framing), 0x02 ^ 0x03 ^ 0x06 ^ 0x15 ^ 0xFF ^ 0x03);
    // The same check the terminal computes over what it received.
    EXPECT_EQ(imageBlockCheck(framing), sim::xorOf(b.substr(1, 2049)));
}

TEST(ImageEcho, OnlyTheWholeImageUnchangedConfirms) {
    TerminalImage img{};
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<std::uint8_t>(i);
    const std::string echo(img.begin(), img.end());
    // The echo must be exactly the image's bytes, so a truncated echo or one with a trailing byte
    // fails just like a changed byte.
    EXPECT_TRUE(echoMatches(echo, img));
    std::string changed = echo;
    changed[1000] = static_cast<char>(changed[1000] ^ 0xFF);
    EXPECT_FALSE(echoMatches(changed, img));
    EXPECT_FALSE(echoMatches(echo.substr(0, 1024), img));
    EXPECT_FALSE(echoMatches(echo + '\x03', img));
}

TEST(LineTime, TenBitsABytePerBaud) {
    // The time is rounded up: 2048 × 10 / 2400 = 8533.3 gives 8534, and one byte at 19200 baud,
    // 0.52 ms, gives 1.
    EXPECT_EQ(lineTimeMs(2048, 2400), 8534);
    EXPECT_EQ(lineTimeMs(2051, 2400), 8546);
    EXPECT_EQ(lineTimeMs(4100, 19200), 2136);
    EXPECT_EQ(lineTimeMs(1, 19200), 1);
    EXPECT_EQ(lineTimeMs(0, 2400), 0);
}

} // namespace
} // namespace korvant::link
