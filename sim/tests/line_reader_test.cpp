// The module's receiver: which units it makes of the bytes on the line, in each framing.
#include <gtest/gtest.h>

#include "sim/line_reader.h"
#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

using Kind = LineUnit::Kind;

// One unit as the test compares it, so two units match on kind, text and check byte.
struct Unit {
    Kind kind;
    std::string text;
    int check = -1; // -1: not compared
    friend bool operator==(const Unit&, const Unit&) = default;
};

// Feeds the bytes one at a time and collects, in order, each unit the reader completes on a byte.
// The check byte is copied only for terminal frames and image blocks, the kinds that carry one, so
// other kinds compare equal whatever their check field holds.
std::vector<Unit> feed(LineReader& reader, std::string_view bytes)
{
    std::vector<Unit> units;
    for (char c : bytes) {
        if (auto unit = reader.feed(static_cast<std::uint8_t>(c))) {
            const bool checked = unit->kind == Kind::TerminalFrame || unit->kind == Kind::ImageBlock;
            units.push_back({unit->kind, unit->text, checked ? unit->check : -1});
        }
    }
    return units;
}

TEST(LineReader, ModuleFraming)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Unit> units;
    };
    // Outside a frame, bytes that start no known token are skipped, as the leading "xx" and the
    // fourteen x show. A second STX drops the frame begun so far. A 700-byte frame yields no unit,
    // and the frame after it is still read.
    const Case cases[] = {
        {"command", stx("1~01:0~03:0"), {{Kind::ModuleText, "1~01:0~03:0"}}},
        {"token with ENQ", stx("8Ho9") + "\x05", {{Kind::ModuleText, "8Ho9"}}},
        {"framed handshake", ack('2'), {{Kind::ModuleText, "2\x06"}}},
        {"STX restarts a frame", "\x02" "12\x02" "7Pi7\x03", {{Kind::ModuleText, "7Pi7"}}},
        {"bare ACK", "\x06", {{Kind::BareByte, "\x06"}}},
        {"raw tokens", "xxUM19200AT\rU24###U19###",
            {{Kind::RawToken, "UM19200"}, {Kind::RawToken, "AT\r"}, {Kind::RawToken, "U24###"},
                {Kind::RawToken, "U19###"}}},
        {"no token inside a frame", stx("UM19200"), {{Kind::ModuleText, "UM19200"}}},
        {"fourteen x then resume", "xxxxxxxxxxxxxx" + stx("6Vc0"), {{Kind::ModuleText, "6Vc0"}}},
        {"overlong frame is dropped", "\x02" + std::string(700, 'a') + "\x03" + stx("7Pi7"), {{Kind::ModuleText, "7Pi7"}}},
    };
    for (const Case& c : cases) {
        LineReader reader;
        EXPECT_EQ(feed(reader, c.bytes), c.units) << c.what;
    }
}

TEST(LineReader, PassThroughFramingTakesTheByteAfterEtxAsCheckByte)
{
    LineReader reader;
    // The first framing flag alone changes how frames from a terminal are ended: the byte after
    // their ETX becomes part of the unit. Module texts and handshakes in the same stream still
    // come out as before.
    reader.setFraming({true, false});
    // A check byte may be any value, STX included; module tokens and handshakes have none.
    EXPECT_EQ(feed(reader, bytes({2, '0', 'V', 3, 2}) + stx("6Vc0") + "\x05" + ack('1') + stx("0E") + "\x46"),
        (std::vector<Unit>{{Kind::TerminalFrame, "0V", 2}, {Kind::ModuleText, "6Vc0"},
            {Kind::ModuleText, "1\x06"}, {Kind::TerminalFrame, "0E", 0x46}}));
}

TEST(LineReader, ImageBlockIsCountedNotFramed)
{
    LineReader reader;
    reader.setFraming({true, true});
    std::string data(kImageSize, '\x03');
    data[0] = '\x02';
    data[7] = '\x06';
    // The block's kImageSize data bytes are counted rather than scanned, so the STX, ACK and ETX
    // inside the data end nothing. The ETX and the check byte 0x55 that follow the count close the
    // unit.
    std::vector<Unit> units = feed(reader, "\x02" + data + "\x03\x55");
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0], (Unit{Kind::ImageBlock, data, 0x55}));

    LineReader noEtx;
    noEtx.setFraming({true, true});
    for (char c : "\x02" + data + "X") noEtx.feed(static_cast<std::uint8_t>(c));
    // A byte other than ETX where ETX belongs does not stop the block. The byte after it still
    // completes the unit, which is then flagged as not ending with ETX.
    const auto unit = noEtx.feed(0x55);
    ASSERT_TRUE(unit);
    EXPECT_FALSE(unit->endsWithEtx);
}

} // namespace
} // namespace korvant::sim::testing
