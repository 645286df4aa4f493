// The receive state machine and the message fields fed seeded random bytes: nothing breaks,
// and what is handed on is exactly what the bytes before each ETX allow.
#include "link/frames.h"
#include "link/message_text.h"
#include "link/receiver.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace korvant::link {
namespace {

bool isFramingByte(char c) { return c == STX || c == ETX || c == ACK || c == NAK; }

// Mostly framing bytes and "~", the rest any byte at all.
std::string garbage(std::mt19937& rng, std::size_t maxLength) {
    static const char kSpecial[] = {STX, ETX, ACK, NAK, '~', '~', '0', '1'};
    std::uniform_int_distribution<std::size_t> len(0, maxLength);
    std::uniform_int_distribution<int> pick(0, 9), special(0, sizeof kSpecial - 1), any(0, 255);
    std::string s(len(rng), '\0');
    for (char& c : s) c = pick(rng) < 4 ? kSpecial[special(rng)] : static_cast<char>(any(rng));
    return s;
}

// Module mode: records the handed-on messages, and empties some as the message handler does.
struct ModuleSink : ReceiveSink {
    std::mt19937* rng = nullptr;
    std::vector<std::string> messages, ended;
    int acks = 0;
    bool terminalMode() const override { return false; }
    void checkByte(const std::string&, std::uint8_t) override { ADD_FAILURE() << "check byte in module mode"; }
    void moduleMessage(std::string& text) override {
        messages.push_back(text);
        if ((*rng)() % 2) text.clear();
    }
    void moduleFrameEnded(const std::string& text) override { ended.push_back(text); }
    void terminalFrame(std::string&) override { ADD_FAILURE() << "terminal frame in module mode"; }
    void ack(bool) override { ++acks; }
    void nak() override {}
    void dataByte(const std::string&) override {}
    void byteDone() override {}
};

TEST(ReceiverGarbage, ModuleMessagesAreTheDataBytesBeforeEachEtx) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 2000; ++round) {
        const std::string bytes = garbage(rng, 200);
        Receiver r;
        ModuleSink sink;
        sink.rng = &rng;
        // What each ETX must hand on: the data bytes since the last STX or ETX.
        std::vector<std::string> expected;
        std::string gathered;
        std::size_t etxCount = 0;
        for (const char c : bytes) {
            r.feed(static_cast<std::uint8_t>(c), sink);
            if (c == STX) gathered.clear();
            else if (c == ETX) {
                ++etxCount;
                if (!gathered.empty()) expected.push_back(gathered);
                gathered.clear();
            } else if (!isFramingByte(c)) gathered.push_back(c);
            ASSERT_EQ(r.Empfangspuffer, gathered) << "round " << round;
        }
        EXPECT_EQ(sink.messages, expected) << "round " << round;
        EXPECT_EQ(sink.ended.size(), etxCount) << "round " << round;
        for (const auto& m : sink.messages)
            for (const char c : m) EXPECT_FALSE(isFramingByte(c)) << "round " << round;
        EXPECT_FALSE(r.PruefbyteErwartet);
    }
}

// Either mode, switched by the messages themselves, with raw image reception and dropped
// frames at random: each terminal frame end is followed by exactly one check byte.
struct AnyModeSink : ReceiveSink {
    std::mt19937* rng = nullptr;
    bool terminal = false;
    std::optional<std::string> frameAwaitingCheck;
    int checks = 0;
    bool terminalMode() const override { return terminal; }
    void checkByte(const std::string& buffer, std::uint8_t check) override {
        ASSERT_TRUE(frameAwaitingCheck.has_value());
        EXPECT_EQ(buffer, *frameAwaitingCheck + static_cast<char>(check));
        frameAwaitingCheck.reset();
        ++checks;
    }
    void moduleMessage(std::string& text) override {
        EXPECT_FALSE(terminal);
        EXPECT_FALSE(text.empty());
        if ((*rng)() % 4 == 0) terminal = true;
    }
    void moduleFrameEnded(const std::string&) override {}
    void terminalFrame(std::string& buffer) override {
        EXPECT_TRUE(terminal);
        EXPECT_FALSE(frameAwaitingCheck.has_value());
        frameAwaitingCheck = buffer;
        if ((*rng)() % 3 == 0) terminal = false;
    }
    void ack(bool) override {}
    void nak() override {}
    void dataByte(const std::string& buffer) override { EXPECT_FALSE(buffer.empty()); }
    void byteDone() override {}
};

TEST(ReceiverGarbage, EveryTerminalFrameEndTakesOneCheckByte) {
    std::mt19937 rng(77);
    for (int round = 0; round < 400; ++round) {
        Receiver r;
        AnyModeSink sink;
        sink.rng = &rng;
        sink.terminal = rng() % 2;
        const std::string bytes = garbage(rng, 3000);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (rng() % 500 == 0) r.Rohempfang = true;
            if (rng() % 300 == 0) {
                // The check byte still due lands in the emptied buffer.
                r.dropFrame();
                if (sink.frameAwaitingCheck) sink.frameAwaitingCheck = "";
            }
            const bool checkDue = r.PruefbyteErwartet;
            r.feed(static_cast<std::uint8_t>(bytes[i]), sink);
            if (checkDue) {
                EXPECT_FALSE(sink.frameAwaitingCheck.has_value()) << "round " << round;
            }
            EXPECT_EQ(r.PruefbyteErwartet, sink.frameAwaitingCheck.has_value()) << "round " << round;
            if (r.Rohempfang) {
                EXPECT_LE(r.Empfangspuffer.size(), Receiver::kRawImageBytes) << "round " << round;
            }
        }
    }
}

TEST(MessageFieldsGarbage, FieldsPutTogetherGiveTheMessageAfterItsFirstCharacter) {
    std::mt19937 rng(4711);
    for (int round = 0; round < 5000; ++round) {
        const std::string message = garbage(rng, 60);
        const auto fields = splitFields(message);
        ASSERT_EQ(fields.has_value(), tildeCount(message) < kFieldCount) << "round " << round;
        (void)comuniLine({}, message);
        if (!fields) continue;
        std::string joined;
        for (const auto& f : *fields) joined += f;
        // A message that opens with "~" has no first character of its own to skip.
        const std::string expected = !message.empty() && message[0] != '~' ? message.substr(1) : message;
        EXPECT_EQ(joined, expected) << "round " << round;
        EXPECT_EQ(tildeCount((*fields)[0]), 0u);
        for (std::size_t i = 1; i < kFieldCount; ++i) {
            const std::string& f = (*fields)[i];
            if (i <= tildeCount(message)) {
                ASSERT_FALSE(f.empty());
                EXPECT_EQ(f[0], '~');
                EXPECT_EQ(tildeCount(f), 1u);
            } else {
                EXPECT_TRUE(f.empty());
            }
            EXPECT_LE(fieldTag(f).size(), 2u);
            (void)fieldValue(f);
            (void)fieldChar(f, rng() % 30);
        }
    }
}

} // namespace
} // namespace korvant::link
