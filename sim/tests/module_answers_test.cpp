// Every module command the PC sends, answered as the module answers it: a framed handshake
// with the command's terminal digit, and the message some commands bring.
#include <gtest/gtest.h>

#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

// One row: the bytes the PC writes and the exact bytes the simulator sends back, empty where it
// must stay silent.
struct ModuleCase {
    const char* what;
    std::string sent;     // bytes the PC sends
    std::string expected; // every byte that comes back
};

class ModuleCommandAnswers : public ::testing::TestWithParam<ModuleCase> {};

// Each case runs on a fresh bench, so no command sees state left by another. The speed is checked
// only when something came back, since a silent case sends nothing whose speed could be measured.
TEST_P(ModuleCommandAnswers, AnswerIsExactAndAtNineteenThousandTwoHundredBaud)
{
    SimBench bench;
    EXPECT_EQ(bench.exchange(GetParam().sent), GetParam().expected) << GetParam().what;
    if (!GetParam().expected.empty()) {
        EXPECT_EQ(bench.speedsFromSimulator(), std::vector<int>{19200});
    }
}

// The status answer of terminal 3 on a fresh bench, digit first, then field 04 as 1, field 35 as 0
// and field 36 as 0.
const char kStatus3[] = "3~01:0~02:000~03:1~04:1~35:0~36:0";

// Stop, pass-through and resume tokens get no answer, except 7Pi7 before start-up, which gets ACK
// with digit 1. A command with an unknown code, a stray field or an out-of-range value gets NAK
// with its own digit. Bytes outside a frame get nothing. A missing terminal reports 9 in field 04
// where a present one reports 1.
INSTANTIATE_TEST_SUITE_P(EveryCommand, ModuleCommandAnswers,
    ::testing::Values(
        ModuleCase{"stop before start-up", stx("7Pi7"), ack('1')},
        ModuleCase{"stop as single command", stx("07Pi7"), ""},
        ModuleCase{"stop for a terminal dialogue", stx("19Sc1"), ""},
        ModuleCase{"stop for a terminal dialogue, other set", stx("07Pi6") + "\x05", ""},
        ModuleCase{"resume", stx("6Vc0"), ""},
        ModuleCase{"resume twice", stx("6Vc0") + stx("6Vc0"), ""},
        ModuleCase{"resume, other set", stx("8Ho9") + "\x05", ""},
        ModuleCase{"resume after fourteen x", "xxxxxxxxxxxxxx" + stx("6Vc0"), ""},
        ModuleCase{"stop at shut-down", stx("7Pi8") + "\x05", ""},
        ModuleCase{"status request", stx("3~01:0~03:0"), ack('3') + stx(kStatus3)},
        ModuleCase{"status of a terminal that is not there", stx("6~01:0~03:0"),
            ack('6') + stx("6~01:0~02:000~03:1~04:9~35:0~36:0")},
        ModuleCase{"booking request with nothing stored", stx("2~01:1~03:3"), ack('2')},
        ModuleCase{"booking follow-up", stx("2~01:3~02:001~03:2"), ack('2')},
        ModuleCase{"block-list entry", stx("4~01:2~02:001~03:1~20:Werkstat~21:1234567890123456"), ack('4')},
        ModuleCase{"block-list entry, empty name", stx("4~01:2~02:001~03:1~20:~21:1234"), ack('4')},
        ModuleCase{"block-list end mark", stx("4~01:2~02:002~03:2"), ack('4')},
        ModuleCase{"switching-time read, none stored", stx("2~01:3~02:001~03:0"), ack('2') + stx("2~01:3~02:001~03:0")},
        ModuleCase{"switching-time write", stx("3~01:3~02:002~03:1~04:4~10:mo~11:073000~35:53"), ack('3')},
        ModuleCase{"switching-time write, unknown function", stx("3~01:3~02:001~03:1~04:~10:~11:073000"), ack('3')},
        ModuleCase{"end of a switching-time download", stx("1~01:4~03:4"), ack('1')},
        ModuleCase{"set the clock", stx("1~01:4~09:3~10:240305~11:101500"), ack('1')},
        ModuleCase{"test entry", stx("1~01:5~ffffff"), ack('1')},
        ModuleCase{"radio-clock status", stx("1~01:7~03:0"), ack('1') + stx("1~01:4~03:1~10:240305~11:101500~32:0")},
        ModuleCase{"radio clock on", stx("1~01:7~03:1~33:248"), ack('1')},
        ModuleCase{"radio clock off", stx("1~01:7~03:1~33:0"), ack('1')},
        ModuleCase{"device identification", stx("1~01:8~03:0~33:4711"),
            ack('1') + stx("1~01:8~03:0~33:0~35:VAVEDE-SIM 01.00")},
        ModuleCase{"door control", stx("4~01:8~03:1~04:6"), ack('4')},
        ModuleCase{"unknown command code", stx("1~01:9~03:0"), nak('1')},
        ModuleCase{"status request with a stray field", stx("2~01:0~03:0~04:1"), nak('2')},
        ModuleCase{"set clock with 31 February", stx("1~01:4~09:3~10:240231~11:101500"), nak('1')},
        ModuleCase{"door control code 8", stx("4~01:8~03:1~04:8"), nak('4')},
        ModuleCase{"radio clock with an unknown value", stx("1~01:7~03:1~33:17"), nak('1')},
        ModuleCase{"bare ACK outside a frame", "\x06", ""},
        ModuleCase{"text without a frame", "1~01:0~03:0", ""}));

// One bench serves every step, so each token acts on the state the one before left. The moves
// shown are 7Pi7 to Stopped, 19Sc1 and 07Pi6 to PassingThrough, 6Vc0 and 8Ho9 to Running, and 7Pi8
// to Stopped.
TEST(ModuleState, StopAndResumeTokensMoveTheModuleBetweenItsStates)
{
    SimBench bench;
    bench.exchange(stx("7Pi7"));
    EXPECT_EQ(bench.sim.state(), ModuleState::Stopped);
    bench.exchange(stx("19Sc1"));
    EXPECT_EQ(bench.sim.state(), ModuleState::PassingThrough);
    bench.exchange(stx("6Vc0") + stx("6Vc0"));
    EXPECT_EQ(bench.sim.state(), ModuleState::Running);
    bench.exchange(stx("07Pi6") + "\x05");
    EXPECT_EQ(bench.sim.state(), ModuleState::PassingThrough);
    bench.exchange(stx("8Ho9") + "\x05");
    EXPECT_EQ(bench.sim.state(), ModuleState::Running);
    bench.exchange(stx("7Pi8") + "\x05");
    EXPECT_EQ(bench.sim.state(), ModuleState::Stopped);
    // Stopped for start-up, the module still answers its commands.
    EXPECT_EQ(bench.exchange(stx("1~01:0~03:0")), ack('1') + stx("1~01:0~02:000~03:1~04:1~35:0~36:0"));
}

// Door state shows in field 04, zone bits in field 35 and manual control in field 36. A controlled
// door gives 4, manual 3 turns 04 to 2 and 36 to 3, and manual 0 restores both. A removed terminal
// gives 7 and a door fault gives 8.
TEST(ModuleState, StatusAnswerCarriesDoorZonesAndManualControl)
{
    SimBench bench;
    Terminal& t2 = bench.sim.terminal(2);
    t2.door = kDoorControlled;
    t2.zoneBits = 5;
    EXPECT_EQ(bench.exchange(stx("2~01:0~03:0")), ack('2') + stx("2~01:0~02:000~03:1~04:4~35:5~36:0"));

    bench.exchange(stx("2~01:8~03:1~04:3")); // permanently open
    EXPECT_EQ(bench.exchange(stx("2~01:0~03:0")), ack('2') + stx("2~01:0~02:000~03:1~04:2~35:5~36:3"));
    bench.exchange(stx("2~01:8~03:1~04:0")); // reset
    EXPECT_EQ(bench.exchange(stx("2~01:0~03:0")), ack('2') + stx("2~01:0~02:000~03:1~04:4~35:5~36:0"));

    bench.sim.terminal(3).removed = true;
    EXPECT_EQ(bench.exchange(stx("3~01:0~03:0")), ack('3') + stx("3~01:0~02:000~03:1~04:7~35:0~36:0"));
    bench.sim.terminal(4).door = kDoorFault;
    EXPECT_EQ(bench.exchange(stx("4~01:0~03:0")), ack('4') + stx("4~01:0~02:000~03:1~04:8~35:0~36:0"));
}

// Manual code 7 holds for the door-open time: it is still 7 at 4000 ms and cleared at 5000 ms,
// when the door reports closed again.
TEST(ModuleState, OpenForTheSetTimeFallsBackAfterTheDoorOpenTime)
{
    SimBench bench; // door-open time of a fresh image: 5 s
    bench.exchange(stx("1~01:8~03:1~04:7"));
    EXPECT_EQ(bench.sim.terminal(1).reportedDoor(), kDoorOpen);
    bench.loop.advance(4000);
    EXPECT_EQ(bench.sim.terminal(1).manual, 7);
    bench.loop.advance(1000);
    EXPECT_EQ(bench.sim.terminal(1).manual, 0);
    EXPECT_EQ(bench.sim.terminal(1).reportedDoor(), kDoorClosed);
}

// The clock is set to 23:59:58 on 31 December 2024. Three seconds of loop time later it reads
// 00:00:01 on 1 January 2025, so the set clock runs on with the loop and rolls over the year.
TEST(ModuleClockAnswers, SetClockRunsOnAndRadioClockTakesOverWhenSynchronised)
{
    SimBench bench;
    bench.exchange(stx("1~01:4~09:1~10:241231~11:235958"));
    bench.loop.advance(3000);
    EXPECT_EQ(bench.exchange(stx("1~01:7~03:0")), ack('1') + stx("1~01:4~03:1~10:250101~11:000001~32:0"));

    // Once the radio clock is switched on and synchronised, the status answer gives the radio time
    // in place of the set time.
    bench.exchange(stx("1~01:7~03:1~33:248"));
    EXPECT_TRUE(bench.sim.clock().radioOn());
    // Synchronised: the module reports the radio time, without the tag-32 field.
    const std::string radio = bench.exchange(stx("1~01:7~03:0"));
    EXPECT_EQ(radio, ack('1') + stx("1~01:4~03:1~10:240305~11:101503"));

    // Losing synchronisation brings field 32 back into the answer.
    bench.sim.clock().setRadioSynchronised(false);
    EXPECT_EQ(bench.exchange(stx("1~01:7~03:0")), ack('1') + stx("1~01:4~03:1~10:240305~11:101504~32:0"));
}

// A wrong id gets 33:1 with no identification and leaves the id not accepted. The configured id
// gets 33:0 plus the identification in field 35.
TEST(DeviceIdentification, OnlyTheConfiguredIdIsAccepted)
{
    InstallationConfig config;
    config.deviceId = "4711";
    SimBench bench(config);
    EXPECT_EQ(bench.exchange(stx("1~01:8~03:0~33:0815")), ack('1') + stx("1~01:8~03:0~33:1"));
    EXPECT_FALSE(bench.sim.idAccepted());
    EXPECT_EQ(bench.exchange(stx("1~01:8~03:0~33:4711")), ack('1') + stx("1~01:8~03:0~33:0~35:VAVEDE-SIM 01.00"));
    EXPECT_TRUE(bench.sim.idAccepted());
}

// The port is at 2400 while the module listens at 19200, so the bytes reach it garbled. Neither
// the status request nor the stop token takes effect, and the state stays Running.
TEST(LineSpeed, BytesAtTheWrongSpeedAreGarbageAndGetNoAnswer)
{
    SimBench bench;
    bench.setPortBaud(2400);
    EXPECT_EQ(bench.exchange(stx("1~01:0~03:0")), "");
    EXPECT_EQ(bench.exchange(stx("7Pi7")), "");
    EXPECT_EQ(bench.sim.state(), ModuleState::Running);
    bench.setPortBaud(19200);
    EXPECT_EQ(bench.exchange(stx("1~01:0~03:0")), ack('1') + stx("1~01:0~02:000~03:1~04:1~35:0~36:0"));
}

TEST(LineSpeed, AtThenU24SwitchesToSlowSpeedAndAnswersAto)
{
    SimBench bench;
    // U24### alone leaves the speed at 19200; the switch needs AT first.
    EXPECT_EQ(bench.exchange("U24###"), "") << "without AT first nothing changes";
    EXPECT_EQ(bench.sim.baud(), 19200);

    // The port changes speed straight after writing, before the simulator has read anything. ATO
    // still comes back at 2400, so the switch took the bytes at the speed they were written.
    bench.port().output("AT\r");
    bench.port().output("U24###");
    bench.setPortBaud(2400); // the PC follows at once, as its download step does
    bench.loop.advance(300);
    EXPECT_EQ(bench.received, "ATO\r");
    EXPECT_EQ(bench.sim.baud(), 2400);
    EXPECT_EQ(bench.speedsFromSimulator(), std::vector<int>{2400});
    EXPECT_EQ(bench.exchange(stx("1~01:0~03:0"), 500), ack('1') + stx("1~01:0~02:000~03:1~04:1~35:0~36:0"));

    bench.port().output("U19###");
    bench.setPortBaud(19200);
    bench.loop.advance(100);
    EXPECT_EQ(bench.sim.baud(), 19200);
    EXPECT_EQ(bench.exchange(stx("1~01:0~03:0")), ack('1') + stx("1~01:0~02:000~03:1~04:1~35:0~36:0"));
}

// UM19200 leaves the module at 19200 when already there and brings it back from 2400. The port
// must then follow before the next frame, which still gets the start-up stop's ACK.
TEST(LineSpeed, Um19200ReturnsToFastSpeedFromEitherSpeed)
{
    SimBench bench;
    bench.exchange("UM19200");
    EXPECT_EQ(bench.sim.baud(), 19200);

    bench.exchange("AT\rU24###");
    ASSERT_EQ(bench.sim.baud(), 2400);
    bench.setPortBaud(2400);
    bench.exchange("UM19200", 100);
    EXPECT_EQ(bench.sim.baud(), 19200);
    bench.setPortBaud(19200);
    EXPECT_EQ(bench.exchange(stx("7Pi7")), ack('1'));
}

} // namespace
} // namespace korvant::sim::testing
