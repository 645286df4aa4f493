// Misbehaviour on request: each switch changes every answer while it is on and nothing once
// it is off again; the one-off events happen once when asked for.
#include <gtest/gtest.h>

#include <functional>

#include "sim/fault_schedule.h"
#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

// A status request for terminal 1 and its undisturbed answer: the module's ACK, then the status
// frame. Every switch test returns to this pair.
const std::string kStatusRequest = stx("1~01:0~03:0");
const std::string kStatusAnswer = ack('1') + stx("1~01:0~02:000~03:1~04:1~35:0~36:0");

// set turns the switch on or off. whileOn and lineErrorsWhileOn are what the bench sees for one
// status request while it is on.
struct SwitchCase {
    const char* what;
    std::function<void(Faults&, bool)> set;
    std::string whileOn; // the answer to a status request while the fault is on
    int lineErrorsWhileOn;
};

class FaultSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(FaultSwitch, ChangesAnswersWhileOnAndNothingOnceOff)
{
    SimBench bench;
    GetParam().set(bench.sim.faults(), true);
    EXPECT_EQ(bench.exchange(kStatusRequest), GetParam().whileOn) << GetParam().what;
    // lineErrors holds one entry for each line error the bench saw.
    EXPECT_EQ(static_cast<int>(bench.lineErrors.size()), GetParam().lineErrorsWhileOn);

    GetParam().set(bench.sim.faults(), false);
    // Drains delayed bytes so they do not land in the answer checked below.
    bench.loop.advance(10000); // whatever was still on its way
    if (!bench.port().isOpen()) bench.port().open(); // reopened after the line error, as the PC does
    EXPECT_EQ(bench.exchange(kStatusRequest), kStatusAnswer) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Switches, FaultSwitch,
    ::testing::Values(
        SwitchCase{"silence", [](Faults& f, bool on) { f.silent = on; }, "", 0},
        SwitchCase{"NAK", [](Faults& f, bool on) { f.refuse = on; }, nak('1'), 0},
        SwitchCase{"garbage bytes", [](Faults& f, bool on) { f.noise = on; },
            "\xFF\xFF\xFF" + ack('1') + "\xFF\xFF\xFF" + stx("1~01:0~02:000~03:1~04:1~35:0~36:0"), 0},
        SwitchCase{"line break", [](Faults& f, bool on) { f.lineBreak = on; }, "", 2},
        SwitchCase{"slow answers", [](Faults& f, bool on) { f.extraDelay = on ? 5000 : 0; }, "", 0}));

TEST(RefuseOnce, OnlyTheFirstCommandThatHoldsTheTextIsRefused)
{
    SimBench bench;
    // Matched against the command text: the manual door command does not hold it, the status
    // request does.
    bench.sim.faults().refuseOnce = "~01:0~03:0";
    // Another command goes through; the first status request is refused, and not taken.
    EXPECT_EQ(bench.exchange(stx("2~01:8~03:1~04:3")), ack('2'));
    // Manual door control 3 was carried out, so refuseOnce spared the command.
    EXPECT_EQ(bench.sim.terminal(2).manual, 3);
    EXPECT_EQ(bench.exchange(kStatusRequest), nak('1'));
    // refuseOnce is emptied after its one refusal, and the next request is answered normally.
    EXPECT_TRUE(bench.sim.faults().refuseOnce.empty());
    EXPECT_EQ(bench.exchange(kStatusRequest), kStatusAnswer);
}

TEST(TestsOwnFaults, AChosenCommandIsRefusedAndNotTakenALostAnswerLeavesItsCommandTaken)
{
    SimBench bench;
    // The predicate sees the text from the terminal digit on, so only terminal 2's manual command
    // is refused. Its control stays 0, and terminal 3's same command is taken.
    bench.sim.faults().refuseCommand = [](std::string_view text) { return text.substr(0, 6) == "2~01:8"; };
    EXPECT_EQ(bench.exchange(stx("2~01:8~03:1~04:3")), nak('2'));
    EXPECT_EQ(bench.sim.terminal(2).manual, 0);
    EXPECT_EQ(bench.exchange(stx("3~01:8~03:1~04:3")), ack('3'));
    bench.sim.faults().refuseCommand = nullptr;
    // One lost answer: the exchange is silent, but terminal 4's manual control is set to 2. The
    // following request is answered, so only one answer goes.
    bench.sim.faults().loseAnswers = 1;
    EXPECT_EQ(bench.exchange(stx("4~01:8~03:1~04:2")), "");
    EXPECT_EQ(bench.sim.terminal(4).manual, 2);
    EXPECT_EQ(bench.exchange(kStatusRequest), kStatusAnswer);
}

TEST(SlowAnswers, ArriveAfterTheExtraDelayInTheirOrder)
{
    SimBench bench;
    bench.sim.faults().extraDelay = 5000;
    // Two commands in one write: after 4900 ms nothing has come. 300 ms later both answers have
    // come, the status answer first.
    bench.exchange(kStatusRequest + stx("7Pi7"), 4900);
    EXPECT_EQ(bench.received, "");
    bench.loop.advance(300);
    EXPECT_EQ(bench.received, kStatusAnswer + ack('1'));
}

TEST(SilentModule, TakesNothingWhileSilent)
{
    SimBench bench;
    bench.sim.faults().silent = true;
    // In the terminal tests "19Sc1" puts the module into PassingThrough; while silent it stays
    // Running, and the block list command stores nothing.
    bench.exchange(stx("19Sc1"));
    bench.exchange(stx("1~01:2~02:001~03:1~20:Tor~21:42"));
    EXPECT_EQ(bench.sim.state(), ModuleState::Running);
    EXPECT_TRUE(bench.sim.terminal(1).blockList.empty());
}

TEST(RefusingModule, DoesNotCarryOutWhatItRefuses)
{
    SimBench bench;
    bench.sim.faults().refuse = true;
    // Each refused command gets terminal 1's NAK: the block list stays empty and "7Pi7" leaves the
    // state Running.
    EXPECT_EQ(bench.exchange(stx("1~01:2~02:001~03:1~20:Tor~21:42")), nak('1'));
    EXPECT_EQ(bench.exchange(stx("7Pi7")), nak('1'));
    EXPECT_TRUE(bench.sim.terminal(1).blockList.empty());
    EXPECT_EQ(bench.sim.state(), ModuleState::Running);
}

class TerminalFaults : public ::testing::Test {
protected:
    // Each test here starts with the module in pass-through after "19Sc1".
    TerminalFaults() { bench.exchange(stx("19Sc1")); }
    SimBench bench;
};

TEST_F(TerminalFaults, WrongPinSwitchRefusesTheRightPin)
{
    // A PIN frame to address '0', which reaches terminal 1, carrying the default PIN 123456.
    const std::string pin = terminalFrame("0P0\x21\x43\x65");
    // The switch makes the terminal answer the right PIN "N"; once it is off, the same frame gets
    // "J".
    bench.sim.faults().wrongPin = true;
    EXPECT_EQ(bench.exchange(pin), terminalFrame("0N"));
    bench.sim.faults().wrongPin = false;
    EXPECT_EQ(bench.exchange(pin), terminalFrame("0J"));
}

TEST_F(TerminalFaults, ImageEchoWholeShortCorruptedOrEndedByAck)
{
    // Every byte is 'A' except the PIN bytes, so the stored image keeps PIN 123456 and the next
    // round's PIN step still gets "J".
    std::string data(kImageSize, 'A');
    data.replace(5, 3, "\x21\x43\x65"); // the image keeps the PIN 123456
    // Starting from ETX (3) makes the check cover data plus ETX, matching takeImageBlock. The
    // block goes out as STX, data, ETX, check.
    unsigned char sum = 3;
    for (char c : data) sum ^= static_cast<unsigned char>(c);
    const std::string block = "\x02" + data + "\x03" + static_cast<char>(sum);

    std::string corrupted = data;
    // The Corrupted echo flips every bit of byte 1000.
    corrupted[1000] = static_cast<char>('A' ^ 0xFF);
    struct Case {
        ImageEcho echo;
        std::string expected;
    };
    const Case cases[] = {
        {ImageEcho::Short, data.substr(0, kImageSize / 2) + "\x03"},
        {ImageEcho::Corrupted, corrupted + "\x03"},
        {ImageEcho::Whole, data + "\x03"},
        {ImageEcho::EndedByAck, data + "\x06"},
    };
    for (const Case& c : cases) {
        bench.sim.faults().imageEcho = c.echo;
        // The PIN step comes again each round, because taking the block clears the acceptance.
        ASSERT_EQ(bench.exchange(terminalFrame("0P0\x21\x43\x65")), terminalFrame("0J"));
        bench.exchange(terminalFrame("0D"));
        // The block goes at 2400 baud, so the module is switched first and the wait below is long;
        // "U19###" switches back afterwards.
        bench.exchange("AT\rU24###");
        bench.setPortBaud(2400);
        EXPECT_EQ(bench.exchange(block, 20000), c.expected);
        bench.exchange("U19###");
        bench.setPortBaud(19200);
    }
}

// One terminal returns every downloaded image with a byte changed; the others return theirs whole.
TEST_F(TerminalFaults, CorruptEchoOnlyTheGivenTerminalReturnsAnotherImage)
{
    // corruptEchoOf names terminal 2, reached through address '1'. Terminal 1 is tried before and
    // after it and echoes whole both times.
    bench.sim.faults().corruptEchoOf = 2;
    std::string data(kImageSize, 'A');
    data.replace(5, 3, "\x21\x43\x65"); // the image keeps the PIN 123456
    unsigned char sum = 3;
    for (char c : data) sum ^= static_cast<unsigned char>(c);
    const std::string block = "\x02" + data + "\x03" + static_cast<char>(sum);
    for (char address : {'0', '1', '0'}) {
        ASSERT_EQ(bench.exchange(terminalFrame(std::string(1, address) + "P0\x21\x43\x65")),
                  terminalFrame(std::string(1, address) + "J"));
        bench.exchange(terminalFrame(std::string(1, address) + "D"));
        bench.exchange("AT\rU24###");
        bench.setPortBaud(2400);
        const std::string echo = bench.exchange(block, 20000);
        if (address == '1') EXPECT_NE(echo, data + "\x03");
        else EXPECT_EQ(echo, data + "\x03");
        // The changed echo keeps the full length plus ETX.
        EXPECT_EQ(echo.size(), data.size() + 1);
        bench.exchange("U19###");
        bench.setPortBaud(19200);
    }
}

// The module switches to 2400 baud every time; the answer after one answered switch is lost,
// that one only.
TEST(LostAto, OneAnswerAfterTheGivenNumberIsLostAndTheModuleSwitchesAllTheSame)
{
    SimBench bench;
    // With atoLostAfter 1, the first switch is answered "ATO\r", the second goes unanswered, and
    // the third is answered again. The module switches speed all three times.
    bench.sim.faults().atoLostAfter = 1;
    const char* expected[] = {"ATO\r", "", "ATO\r"};
    for (const char* answer : expected) {
        bench.received.clear();
        bench.port().output("AT\rU24###");
        bench.setPortBaud(2400); // the bytes on their way keep their speed
        bench.loop.advance(300);
        EXPECT_EQ(bench.received, answer);
        EXPECT_EQ(bench.sim.baud(), 2400);
        bench.exchange("U19###");
        bench.setPortBaud(19200);
        EXPECT_EQ(bench.sim.baud(), 19200);
    }
    EXPECT_EQ(bench.sim.atoAnswered(), 2);
    // After the one loss atoLostAfter reads -1, and only two switches were answered.
    EXPECT_EQ(bench.sim.faults().atoLostAfter, -1);
}

TEST_F(TerminalFaults, RemovedTerminalIsReportedAndSilentUntilPutBack)
{
    bench.sim.terminal(1).removed = true;
    // The removed terminal does not answer the version query.
    EXPECT_EQ(bench.exchange(terminalFrame("0V")), "");
    bench.exchange(stx("6Vc0"));
    // While removed, field 04 reports kDoorRemoved ('7'); once put back it reads '1' again.
    EXPECT_EQ(bench.exchange(kStatusRequest), ack('1') + stx("1~01:0~02:000~03:1~04:7~35:0~36:0"));
    bench.sim.terminal(1).removed = false;
    EXPECT_EQ(bench.exchange(kStatusRequest), kStatusAnswer);
}

TEST(OneOffEvents, RestartAnnouncesItselfAndReturnsToFastSpeedAndRunning)
{
    SimBench bench;
    // The module now runs at 2400 while the port still sends at 19200.
    bench.exchange("AT\rU24###");
    bench.exchange(stx("19Sc1"), 500); // at 19200: garbage for the module, which runs at 2400
    bench.setPortBaud(2400);
    // At matching speed the stop command is taken.
    bench.exchange(stx("19Sc1"), 500);
    ASSERT_EQ(bench.sim.state(), ModuleState::PassingThrough);
    bench.setPortBaud(19200);
    bench.received.clear();
    // restart announces itself at 19200 and leaves pass-through: the module is Running and answers
    // status requests again.
    bench.sim.restart();
    bench.loop.advance(200);
    EXPECT_EQ(bench.received, stx("KORACCESSNEUSTART"));
    EXPECT_EQ(bench.sim.baud(), 19200);
    EXPECT_EQ(bench.sim.state(), ModuleState::Running);
    EXPECT_EQ(bench.exchange(kStatusRequest), kStatusAnswer);
}

TEST(OneOffEvents, MessagesNoiseAndLineBreakGoOutOnceEvenWhileSilent)
{
    SimBench bench;
    // Silence holds back answers but none of these one-off events.
    bench.sim.faults().silent = true;
    bench.sim.sendRecordingFlags("B.S?....");
    bench.sim.sendMessage(" Funkuhr Aktiv");
    bench.sim.sendNoise(2);
    bench.sim.breakLine();
    bench.loop.advance(300);
    // The flags "B.S?...." go out after "00", filled with dots to sixteen characters. The message
    // follows as its own frame, then the two noise bytes.
    EXPECT_EQ(bench.received, stx("1~34:0~03:1~04:00B.S?............") + stx(" Funkuhr Aktiv") + "\xFF\xFF");
    // breakLine gives exactly one line error.
    EXPECT_EQ(bench.lineErrors, std::vector<int>{1001});
    bench.received.clear();
    // Nothing repeats in the next second.
    bench.loop.advance(1000);
    EXPECT_EQ(bench.received, "");
}

// Faults at a pace: the switches are on for their while every period, the one-off events
// come once a period, the first one period after the start; stop leaves no switch on.
TEST(FaultPace, SwitchesAndEventsAtTheirPace)
{
    SimBench bench;
    FaultPlan plan;
    // Each pair is period and on-time. Refuse is on from 10 s to 12 s, and from 20 s; delay from 7
    // s to 10 s and 14 s to 17 s; silence from 15 s to 16 s.
    plan.refuse = {10'000, 2'000};
    plan.silence = {15'000, 1'000};
    plan.delay = {7'000, 3'000};
    plan.delayMs = 400;
    // An on-time of 0 makes a one-off event: noise at 9 s and 18 s, restart at 20 s.
    plan.restart = {20'000, 0};
    plan.noise = {9'000, 0};
    FaultSchedule schedule(bench.loop, bench.sim, plan);
    std::vector<std::string> seen;
    const auto look = [&](platform::Millis at) {
        const Faults& f = bench.sim.faults();
        seen.push_back(std::to_string(at) + (f.refuse ? " R" : "") + (f.silent ? " S" : "")
            + (f.extraDelay == 400 ? " D" : ""));
    };
    schedule.start();
    for (platform::Millis at : {6'999, 7'000, 9'999, 10'000, 11'999, 12'000, 15'000, 16'000, 20'000}) {
        // Advances by the difference, so each look falls exactly on its time.
        bench.loop.advance(at - bench.loop.now());
        look(at);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"6999", "7000 D", "9999 D", "10000 R", "11999 R", "12000",
                         "15000 S D", "16000 D", "20000 R"}));
    bench.loop.advance(500); // the restart message on its way
    // Two noise bursts (9 s, 18 s) and one restart (20 s) reached the line.
    std::size_t noise = 0;
    for (char c : bench.received) noise += static_cast<unsigned char>(c) == 0xFF;
    // Each burst puts kNoiseBurst 0xFF bytes on the line.
    EXPECT_EQ(noise, 2u * Installation::kNoiseBurst);
    EXPECT_NE(bench.received.find("KORACCESSNEUSTART"), std::string::npos);
    // Refuse has been on since 20 s; stop switches it off at once.
    schedule.stop();
    EXPECT_FALSE(bench.sim.faults().refuse);
    bench.loop.advance(60'000);
    EXPECT_FALSE(bench.sim.faults().refuse);
    EXPECT_FALSE(bench.sim.faults().silent);
    // Sixty more seconds pass another restart time, yet no second restart message appears after
    // stop.
    EXPECT_EQ(bench.received.find("KORACCESSNEUSTART", bench.received.find("KORACCESSNEUSTART") + 1), std::string::npos);
}

} // namespace
} // namespace korvant::sim::testing
