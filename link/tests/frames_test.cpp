// The byte layer's frames: exact bytes of terminal frames, handshakes and command texts.
#include "link/frames.h"

#include <gtest/gtest.h>

namespace korvant::link {
namespace {

// Builds a byte string from integer values, each cast to char so that control bytes such as STX
// and ETX can be written as numbers.
std::string bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s.push_back(static_cast<char>(b));
    return s;
}

// Worked check byte for address 48 and body V: 48 ^ 86 = 102, and 102 ^ 3 (ETX) = 101. The leading
// STX (2) stays out of the sum.
TEST(TerminalFrame, CheckByteIsTheExclusiveOrFromTheAddressThroughEtx) {
    const TerminalFrame v = terminalFrame(48, "V");
    EXPECT_EQ(v.frame, bytes({2, 48, 86, 3}));
    EXPECT_EQ(v.check, 101);
    EXPECT_EQ(v.bytes(), bytes({2, 48, 86, 3, 101}));

    // The PIN step: "P0" and three packed PIN bytes to terminal 3; STX is not in the sum.
    const TerminalFrame pin = terminalFrame(50, bytes({'P', '0', 0x21, 0x43, 0x65}));
    EXPECT_EQ(pin.check, 50 ^ 'P' ^ '0' ^ 0x21 ^ 0x43 ^ 0x65 ^ 3);
    // With STX excluded, a frame with no address or body has only ETX in the sum, so its check
    // byte equals 3.
    EXPECT_EQ(checkByte(bytes({2, 3})), 3);
}

// terminalmodus picks the framing, abfrageterminal is the terminal digit written into a
// module-mode handshake, and ack chooses ACK (6) over NAK (21).
struct HandshakeCase {
    int terminalmodus, abfrageterminal;
    bool ack;
    std::string expected;
};

// In mode 0 the handshake is STX, the digit, ACK or NAK, ETX; in mode 1 it is the lone ACK or NAK
// byte. Abfrageterminal 0 gives digit '0'.
TEST(Antwort, FramedWithTheTerminalDigitInModuleModeBareInTerminalMode) {
    const HandshakeCase cases[] = {
        {0, 3, true, bytes({2, '3', 6, 3})},
        {0, 3, false, bytes({2, '3', 21, 3})},
        {0, 8, true, bytes({2, '8', 6, 3})},
        {0, 0, true, bytes({2, '0', 6, 3})}, // before anything was polled
        {1, 3, true, bytes({6})},
        {1, 3, false, bytes({21})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handshakeBytes(c.terminalmodus, c.abfrageterminal, c.ack), c.expected)
            << c.terminalmodus << " " << c.abfrageterminal << " " << c.ack;
}

// Tag 09 carries the weekday counted from Sunday as 1, so Saturday 2026-12-12 gives 7 and Monday
// 2027-01-04 gives 2. Tag 10 is YYMMDD, tag 11 is HHMMSS. bookingFollowUp pads its second argument
// to three digits, and wakeAndResume puts fourteen x characters before the resume frame.
TEST(ModuleCommands, TextsAreExact) {
    const platform::DateTime sat{2026, 12, 12, 9, 5, 7};
    const platform::DateTime sun{2027, 1, 3, 23, 59, 59};
    const platform::DateTime mon{2027, 1, 4, 0, 0, 0};
    const std::pair<std::string, std::string> cases[] = {
        {clockCommand(sat), "1~01:4~09:7~10:261212~11:090507"},
        {clockCommand(sun), "1~01:4~09:1~10:270103~11:235959"},
        {clockCommand(mon), "1~01:4~09:2~10:270104~11:000000"},
        {deviceIdCommand("4711"), "1~01:8~03:0~33:4711"},
        {radioClockCommand(true), "1~01:7~03:1~33:248"},
        {radioClockCommand(false), "1~01:7~03:1~33:0"},
        {radioStatusRequest(), "1~01:7~03:0"},
        {testEntryCommand(), "1~01:5~ffffff"},
        {statusRequest(5), "5~01:0~03:0"},
        {bookingRequest(2), "2~01:1~03:3"},
        {bookingFollowUp(4, 7), "4~01:3~02:007~03:2"},
        {bookingFollowUp(4, 98), "4~01:3~02:098~03:2"},
        {moduleFrame("6Vc0"), bytes({2, '6', 'V', 'c', '0', 3})},
        {wakeAndResume(), "xxxxxxxxxxxxxx" + bytes({2, '6', 'V', 'c', '0', 3})},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// Field commands with ~01: after digits 3, 4, 5 or 8 are owed a handshake, but 9~01: and 1~02: are
// not. Of the short texts only 7Pi7 is owed one; 07Pi7, 19Sc1, 6Vc0 and frames followed by ENQ (5)
// are not.
TEST(ModuleCommands, TheModuleOwesAHandshakeForCommandsInFieldsAndTheStartUpsStop) {
    const std::pair<std::string, bool> cases[] = {
        {moduleFrame(statusRequest(5)), true},
        {moduleFrame("3~01:2~02:001~03:1~20:Lager~21:77"), true},
        {moduleFrame("8~01:3~02:001~03:2"), true},
        {moduleFrame("4~01:8~03:1~04:6"), true},
        {moduleFrame("7Pi7"), true},
        // Stops and resumes are not answered, nor are the program's own handshakes.
        {moduleFrame("07Pi7"), false},
        {moduleFrame("19Sc1"), false},
        {moduleFrame("6Vc0"), false},
        {moduleFrame("8Ho9") + bytes({5}), false},
        {moduleFrame("7Pi8") + bytes({5}), false},
        {wakeAndResume(), false},
        {handshakeBytes(0, 3, true), false},
        {handshakeBytes(0, 3, false), false},
        // Terminal frames and raw tokens neither.
        {terminalFrame(49, "P0abc").bytes(), false},
        {"U24###", false},
        {moduleFrame("9~01:0~03:0"), false},
        {moduleFrame("1~02:0"), false},
    };
    // The frame is streamed into the failure message so a mismatch names the case, though it may
    // hold control bytes.
    for (const auto& [frame, owed] : cases) EXPECT_EQ(answeredByHandshake(frame), owed) << frame;
}

} // namespace
} // namespace korvant::link
