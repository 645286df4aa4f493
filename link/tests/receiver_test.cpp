// The receive state machine fed byte sequences: what it hands on, in order.
#include "link/frames.h"
#include "link/receiver.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvant::link {
namespace {

// Records every call as a short text; switches to terminal mode when a module message
// says "34" (as the message handler does when it stops the module).
struct RecordingSink : ReceiveSink {
    // Starting mode for a case; moduleMessage flips it to terminal when the text is "34", so later
    // bytes of the same feed are read in terminal mode.
    bool terminal = false;
    // Each call as short text, in the order the receiver made them; the tests compare the whole
    // list.
    std::vector<std::string> calls;

    // Control bytes below 32 are written as "<n>" so expected strings stay readable: byte 2 shows
    // as "<2>", while 'y' (0x79) passes as itself.
    static std::string show(const std::string& s) {
        std::string o;
        for (unsigned char c : s) o += c < 32 ? "<" + std::to_string(c) + ">" : std::string(1, static_cast<char>(c));
        return o;
    }
    bool terminalMode() const override { return terminal; }
    // The check value is recorded in decimal with the buffer it was appended to, so 0x79 after
    // "0J" reads "check 121 buf=0Jy".
    void checkByte(const std::string& buffer, std::uint8_t check) override {
        calls.push_back("check " + std::to_string(check) + " buf=" + show(buffer));
    }
    // Recording comes before the changes, so this line shows the text as received, while the
    // "ended" call that follows shows what the handler left.
    void moduleMessage(std::string& text) override {
        calls.push_back("message " + show(text));
        if (text == "34") terminal = true;
        if (text == "handled") text.clear(); // as the message handler empties what it answered
    }
    void moduleFrameEnded(const std::string& text) override { calls.push_back("ended " + show(text)); }
    void terminalFrame(std::string& buffer) override { calls.push_back("terminal " + show(buffer)); }
    // "ack+text" means a byte was already gathered before the ACK, as in STX '1' ACK; "ack" means
    // the ACK came right after STX.
    void ack(bool bufferEmpty) override { calls.push_back(bufferEmpty ? "ack" : "ack+text"); }
    void nak() override { calls.push_back("nak"); }
    void dataByte(const std::string&) override {}
    void byteDone() override {}
};

// One table row: the sink's starting mode, the bytes fed, the calls expected in order, and what
// must remain in Empfangspuffer after the last byte.
struct Case {
    const char* what;
    bool terminalMode;
    std::string bytes;
    std::vector<std::string> calls;
    std::string bufferAfter;
};

// Builds a string from byte values so STX (2), ETX (3), ACK (6) and NAK (21) can be written as
// numbers; each int is narrowed to char, so 0xFF becomes byte 255.
std::string b(std::initializer_list<int> v) {
    std::string s;
    for (int x : v) s.push_back(static_cast<char>(x));
    return s;
}

class ReceiverTable : public ::testing::TestWithParam<Case> {};

// Feeds the bytes one at a time with the mode fixed before the first byte, then checks both the
// full call list and the leftover buffer.
TEST_P(ReceiverTable, HandsOnWhatTheBytesMean) {
    const Case& c = GetParam();
    Receiver r;
    RecordingSink sink;
    sink.terminal = c.terminalMode;
    // The cast lets bytes above 127 reach feed as 128 to 255 instead of as negative chars.
    for (char ch : c.bytes) r.feed(static_cast<std::uint8_t>(ch), sink);
    EXPECT_EQ(sink.calls, c.calls) << c.what;
    EXPECT_EQ(r.Empfangspuffer, c.bufferAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ReceiverTable,
    ::testing::Values(
        Case{"module frame", false, b({2}) + "1~01:8" + b({3}), {"message 1~01:8", "ended 1~01:8"}, ""},
        Case{"the frame's end shows the message as its handler left it", false, b({2}) + "handled" + b({3}),
             {"message handled", "ended "}, ""},
        Case{"framed ACK, then the digit goes on as a message", false, b({2, '1', 6, 3}),
             {"ack+text", "message 1", "ended 1"}, ""},
        Case{"framed NAK leaves the frame open", false, b({2, '4', 21, 3}), {"nak", "message 4", "ended 4"}, ""},
        Case{"ACK right after STX", false, b({2, 6, 3}), {"ack", "ended "}, ""},
        Case{"bare ACK outside a frame changes nothing", false, b({6, 21}), {}, ""},
        Case{"second ACK after the frame was closed is ignored", false, b({2, '1', 6, 6, 3}),
             {"ack+text", "message 1", "ended 1"}, ""},
        Case{"empty frame hands on nothing", false, b({2, 3}), {"ended "}, ""},
        Case{"garbage before a frame is dropped at STX", false, b({0xFF, 0xFF, 'x'}) + b({2}) + "1" + b({3}),
             {"message 1", "ended 1"}, ""},
        Case{"garbage after a frame waits in the buffer", false, b({2}) + "1" + b({3}) + "zz",
             {"message 1", "ended 1"}, "zz"},
        Case{"ETX without STX ends what was gathered", false, "ab" + b({3}), {"message ab", "ended ab"}, ""},
        Case{"STX restarts a frame", false, b({2}) + "ab" + b({2}) + "cd" + b({3}), {"message cd", "ended cd"}, ""},
        Case{"terminal frame, check byte appended and not tested", true, b({2, '0', 'J', 3, 0x79}),
             {"terminal 0J", "check 121 buf=0J" + std::string(1, 'y')}, "0Jy"},
        Case{"check byte may be any value", true, b({2, '0', 'N', 3, 2}), {"terminal 0N", "check 2 buf=0N<2>"},
             b({'0', 'N', 2})},
        Case{"bare ACK in terminal mode counts only inside a frame", true, b({6, 2, 6}), {"ack"}, ""},
        Case{"NAK in terminal mode closes the frame", true, b({2, 21, 21}), {"nak"}, ""},
        Case{"a message that stops the module makes its ETX a terminal frame end", false,
             b({2}) + "34" + b({3, 0x41}), {"message 34", "ended 34", "terminal ", "check 65 buf=A"}, "A"}));

// With Rohempfang set, the 2048 bytes collect as data without any call, even though every one is a
// framing byte.
TEST(Receiver, RawImageTakesFramingBytesAsData) {
    Receiver r;
    RecordingSink sink;
    sink.terminal = true;
    r.Rohempfang = true;
    std::string image;
    // i % 4 cycles through STX, ETX, ACK and NAK, so each framing byte appears 512 times in the
    // image.
    for (int i = 0; i < 2048; ++i) image.push_back(static_cast<char>(i % 4 == 0 ? 2 : i % 4 == 1 ? 3 : i % 4 == 2 ? 6 : 21));
    for (char ch : image) r.feed(static_cast<std::uint8_t>(ch), sink);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(r.Empfangspuffer, image);
    // Past 2048 bytes the framing counts again: this ETX ends the frame.
    r.feed(3, sink);
    EXPECT_FALSE(r.Rohempfang);
    EXPECT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].substr(0, 9), "terminal ");
    // Unlike an ordinary terminal frame, this one ends without leaving the receiver waiting for a
    // check byte.
    EXPECT_FALSE(r.PruefbyteErwartet); // the echo of a downloaded image has no check byte
}

// After a downloaded image's echo the line goes back to the module: its next frame is handled
// as itself whether the terminal sent a byte after the echo or not. Terminal frames that are
// no echo keep their check byte.
struct AfterEcho {
    // One row: the bytes the terminal sends after the echo's ETX, and the calls expected for them;
    // every row expects none.
    const char* what;
    std::string afterEcho;
    std::vector<std::string> calls;
};

class ReceiverAfterEcho : public ::testing::TestWithParam<AfterEcho> {};

// Sequence fed: the echo and its ETX, then the row's bytes, then a module frame, then a terminal
// frame. Expected: the echo's terminal call, the row's calls, the module message with its end, and
// finally terminal 0J with check 121.
TEST_P(ReceiverAfterEcho, NextModuleFrameIsItself) {
    const AfterEcho& c = GetParam();
    Receiver r;
    RecordingSink sink;
    sink.terminal = true;
    r.Rohempfang = true;
    std::string echo(2048, 'A');
    // Puts "ATO" at offsets 100 to 102; the echo stays 2048 bytes long, so the following ETX is
    // the first byte past the raw count.
    echo.replace(100, 3, "ATO");
    for (char ch : echo + b({3}) + c.afterEcho) r.feed(static_cast<std::uint8_t>(ch), sink);
    // The sink's mode is changed between feeds, as the message handler would do, not by the
    // receiver.
    sink.terminal = false; // the module resumes
    for (char ch : b({2}) + "3~01:0~02:005" + b({3})) r.feed(static_cast<std::uint8_t>(ch), sink);
    // A terminal frame after that keeps its check byte.
    sink.terminal = true;
    for (char ch : b({2, '0', 'J', 3, 0x79})) r.feed(static_cast<std::uint8_t>(ch), sink);
    std::vector<std::string> expected{"terminal " + echo};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    expected.insert(expected.end(), {"message 3~01:0~02:005", "ended 3~01:0~02:005", "terminal 0J", "check 121 buf=0Jy"});
    EXPECT_EQ(sink.calls, expected) << c.what;
}

// Each row's bytes after the echo (nothing, a byte that could pass for a check byte, an ACK, stray
// text) must yield no call and must not spoil the module's next frame.
INSTANTIATE_TEST_SUITE_P(Bytes, ReceiverAfterEcho,
                         ::testing::Values(AfterEcho{"nothing after the echo", "", {}},
                                           AfterEcho{"a check byte after the echo", b({0x41}), {}},
                                           AfterEcho{"a handshake byte after the echo", b({6}), {}},
                                           AfterEcho{"stray bytes after the echo", "xy", {}}));

} // namespace
} // namespace korvant::link
