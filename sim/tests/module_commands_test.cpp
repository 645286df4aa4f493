// Reading the PC's module frames: which command each text is, with its values.
#include <gtest/gtest.h>

#include "sim/module_commands.h"

namespace korvant::sim {
namespace {

// The text before the first tilde, the terminal digit, is no field. Each later piece splits at its
// colon into tag and value. A piece with no colon has an empty tag, empty values are kept, and a
// text with no tilde has no fields at all.
TEST(ModuleCommands, FieldsSplitAtEveryTilde)
{
    EXPECT_EQ(splitFields("1~01:5~ffffff"), (std::vector<Field>{{"01", "5"}, {"", "ffffff"}}));
    EXPECT_EQ(splitFields("3~01:3~02:001~03:0"), (std::vector<Field>{{"01", "3"}, {"02", "001"}, {"03", "0"}}));
    EXPECT_EQ(splitFields("4~01:2~02:001~03:1~20:~21:"),
        (std::vector<Field>{{"01", "2"}, {"02", "001"}, {"03", "1"}, {"20", ""}, {"21", ""}}));
    EXPECT_TRUE(splitFields("7Pi7").empty());
}

// kind is the index of the alternative parseCommand returns, and 14 is a refused layout. The
// refused rows show that terminal 9 is refused and that index 000 passes only in a follow-up with
// 03:2. They also show that indexes need three digits and that a switching-time write needs field
// 11. Further, a block entry refuses index 000, weekday 8 and hour 24 are refused, the radio value
// 1 and door codes 9 and 12 are refused, and 01 must be the first field.
TEST(ModuleCommands, EachTextIsItsCommand)
{
    struct Case {
        const char* text;
        std::size_t kind; // index into Command
    };
    const Case cases[] = {
        {"5~01:0~03:0", 0},
        {"5~01:1~03:3", 1},
        {"5~01:3~02:007~03:2", 2},
        {"5~01:3~02:000~03:2", 2},
        {"5~01:3~02:050~03:0", 3},
        {"5~01:3~02:001~03:1~04:4~10:mo~11:073000~35:53", 4},
        {"5~01:3~02:001~03:1~04:~10:~11:073000", 4},
        {"1~01:4~03:4", 5},
        {"5~01:2~02:001~03:1~20:Werkstat~21:1234567890123456", 6},
        {"5~01:2~02:004~03:2", 7},
        {"1~01:4~09:7~10:241224~11:235959", 8},
        {"1~01:5~ffffff", 9},
        {"1~01:7~03:0", 10},
        {"1~01:7~03:1~33:248", 11},
        {"1~01:8~03:0~33:4711", 12},
        {"5~01:8~03:1~04:7", 13},
        // Refused layouts.
        {"9~01:0~03:0", 14},
        {"5~01:0~03:1", 14},
        {"5~01:3~02:000~03:0", 14},
        {"5~01:3~02:01~03:0", 14},
        {"5~01:3~02:001~03:1~04:4~10:mo", 14},
        {"5~01:2~02:000~03:1~20:x~21:y", 14},
        {"1~01:4~09:8~10:241224~11:235959", 14},
        {"1~01:4~09:1~10:241224~11:245959", 14},
        {"1~01:7~03:1~33:1", 14},
        {"5~01:8~03:1~04:9", 14},
        {"5~01:8~03:1~04:12", 14},
        {"5~02:0~03:0", 14},
        {"5", 14},
    };
    for (const Case& c : cases) EXPECT_EQ(parseCommand(c.text).index(), c.kind) << c.text;
}

TEST(ModuleCommands, ValuesAreTakenOver)
{
    // The terminal comes from the leading digit, and the index is read as a decimal number, so 002
    // gives 2.
    const auto write = std::get<cmd::ScheduleWrite>(parseCommand("3~01:3~02:002~03:1~04:4~10:021224~11:073000~35:53"));
    EXPECT_EQ(write.terminal, 3);
    EXPECT_EQ(write.index, 2);
    EXPECT_EQ(write.entry, (SwitchingTime{"4", "021224", "073000", "53"}));
    const auto entry = std::get<cmd::BlockEntry>(parseCommand("8~01:2~02:123~03:1~20:Tor~21:42"));
    EXPECT_EQ(entry.terminal, 8);
    EXPECT_EQ(entry.index, 123);
    EXPECT_EQ(entry.entry, (BlockListEntry{"Tor", "42"}));
    const auto clock = std::get<cmd::SetClock>(parseCommand("1~01:4~09:7~10:241224~11:235959"));
    EXPECT_EQ(clock.weekday, 7);
    EXPECT_EQ(clock.time, (CivilTime{2024, 12, 24, 23, 59, 59}));
    // The id is taken exactly as written, its surrounding spaces kept.
    EXPECT_EQ(std::get<cmd::DeviceId>(parseCommand("1~01:8~03:0~33: 4711 ")).id, " 4711 ");
    EXPECT_EQ(std::get<cmd::DoorControl>(parseCommand("4~01:8~03:1~04:6")).code, 6);
}

TEST(ModuleCommands, TokensAndHandshakes)
{
    const std::pair<const char*, Token> tokens[] = {
        {"7Pi7", Token::StopForStartUp}, {"07Pi7", Token::Stop}, {"7Pi8", Token::StopForShutDown},
        {"19Sc1", Token::PassThrough}, {"07Pi6", Token::PassThrough}, {"6Vc0", Token::Resume}, {"8Ho9", Token::Resume},
    };
    // A token matches only as the whole text, so a shorter text or one with a prefix is no token.
    for (const auto& [text, token] : tokens) EXPECT_EQ(moduleToken(text), token) << text;
    EXPECT_FALSE(moduleToken("6Vc"));
    EXPECT_FALSE(moduleToken("x6Vc0"));
    // A handshake is a terminal digit followed by ACK or NAK; 0x15 is NAK, so ack is false. Digit
    // 9 and a trailing byte are both refused.
    const auto handshake = parseHandshake("4\x15");
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->digit, '4');
    EXPECT_FALSE(handshake->ack);
    EXPECT_FALSE(parseHandshake("9\x06"));
    EXPECT_FALSE(parseHandshake("1\x06x"));
}

} // namespace
} // namespace korvant::sim
