// The clock answers on the main window: PC clock from the radio clock, module clock from the
// PC, the system-time notice; and against the simulator, the radio query that follows the
// program's own setting of the clock happens once.
#include "link/tests/link_fixture.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

namespace korvant::link::testing {
namespace {

using Frames = std::vector<std::string>;

struct Clock : ::testing::Test, LinkFixture {
    Clock() { openPort(); }
};

TEST_F(Clock, SynchronisedAnswerSetsThePcClock) {
    fromModule(stx("1~01:4~03:1~10:261224~11:184502"));
    ASSERT_EQ(clock.setRequests().size(), 1u);
    EXPECT_EQ(clock.setRequests()[0], (platform::DateTime{2026, 12, 24, 18, 45, 2}));
    EXPECT_FALSE(link.Zeitaenderung);
    EXPECT_TRUE(logged(" Funkuhrzeit synchronisation OK 18:45:02 Datum:24-12-2026"));
    // No ACK to a clock answer; the program's own change of the clock is not reported but
    // brings one more radio-clock query.
    EXPECT_EQ(framesOf(sent()), Frames{"1~01:7~03:0"});
    EXPECT_FALSE(listed("Zeit geändert!"));
    EXPECT_FALSE(link.FunkuhrSynchron);
}

TEST_F(Clock, DateZeroSetsTheTimeOnly) {
    fromModule(stx("1~01:4~03:1~10:000000~11:071500"));
    ASSERT_EQ(clock.setRequests().size(), 1u);
    EXPECT_EQ(clock.setRequests()[0], (platform::DateTime{2026, 12, 12, 7, 15, 0}));
    EXPECT_FALSE(link.FunkuhrSynchron);
}

TEST_F(Clock, ImpossibleDateOrTimeLeavesTheClockAloneAndIsLogged) {
    fromModule(stx("1~01:4~03:1~10:260231~11:120000"));
    fromModule(stx("1~01:4~03:1~10:261212~11:256000"));
    EXPECT_TRUE(clock.setRequests().empty());
    EXPECT_EQ(countListed("Funkuhrzeit ungültig, PC-Uhr nicht gestellt"), 2);
    EXPECT_TRUE(logged(" Funkuhrzeit ungültig, PC-Uhr nicht gestellt: 120000 Datum:260231"));
    EXPECT_FALSE(link.FunkuhrSynchron);
    // "######" is no time at all: nothing to report.
    fromModule(stx("1~01:4~03:1~10:261212~11:######"));
    EXPECT_TRUE(clock.setRequests().empty());
    EXPECT_EQ(countListed("ungültig"), 2);
}

TEST_F(Clock, ARefusedSettingIsLoggedAndNothingElseChanges) {
    clock.refuseSetting(true);
    fromModule(stx("1~01:4~03:1~10:261224~11:184502"));
    EXPECT_EQ(clock.setRequests().size(), 1u);
    EXPECT_TRUE(logged(" PC-Uhr konnte nicht gestellt werden (keine Berechtigung)"));
    EXPECT_TRUE(link.FunkuhrSynchron);
    EXPECT_EQ(clock.now(), (platform::DateTime{2026, 12, 12, 10, 0, 0}));
}

TEST_F(Clock, UnsynchronisedAnswerSetsTheModuleClockFromThePc) {
    link.FunkuhrSynchron = true;
    // Minutes off only while the PC clock came from the radio clock: the module clock stays.
    fromModule(stx("1~01:4~03:1~10:261212~11:101500~32:0"));
    EXPECT_EQ(sent(), "");
    EXPECT_FALSE(link.FunkuhrSynchron);
    EXPECT_TRUE(logged(" Funkuhrzeit nicht synchronisiert 101500 Datum:261212"));
    // Now the PC clock is no radio time any more: the module gets it.
    fromModule(stx("1~01:4~03:1~10:261212~11:101500~32:0"));
    EXPECT_EQ(framesOf(sent()), Frames{"1~01:4~09:7~10:261212~11:100000"});
    EXPECT_TRUE(logged(" Sende Zeit 100000 und Datum: 261212"));
    EXPECT_TRUE(clock.setRequests().empty());
}

TEST_F(Clock, TimeChangeNoticesAfterTheProgramSetTheClock) {
    // The program has just set the clock from the radio clock.
    link.FunkuhrSynchron = true;
    link.Zeitaenderung = false;
    link.SysInfo1_TimeChanged();
    EXPECT_EQ(framesOf(sent()), Frames{"1~01:7~03:0"});
    EXPECT_FALSE(listed("Zeit geändert!"));
    // The next change is somebody else's: reported and answered by a query.
    clock.set({2026, 12, 12, 11, 0, 0});
    loop.runPending();
    EXPECT_TRUE(listed("12-12-2026 11:00:00 Zeit geändert!"));
    EXPECT_TRUE(logged("  Zeit geändert!"));
    EXPECT_TRUE(link.Zeitaenderung);
    EXPECT_EQ(framesOf(sent()), (Frames{"1~01:7~03:0", "1~01:7~03:0"}));
}

TEST(ClockWithModule, TheQueryAfterTheProgramSetTheClockHappensOnce) {
    LinkFixture fx;
    sim::Installation module(fx.loop);
    module.attach(fx.line.farEnd());
    fx.openPort();
    module.clock().setRadioOn(true); // radio on and synchronised: the module has the true time
    fx.link.Command7_Click();
    fx.loop.advance(5000);
    // One setting of the PC clock to the module's time, one more query, and quiet.
    ASSERT_EQ(fx.clock.setRequests().size(), 1u);
    EXPECT_EQ(fx.clock.setRequests()[0].year, 2024);
    int queries = 0;
    for (const auto& f : framesOf(fx.sent())) queries += f == "1~01:7~03:0";
    EXPECT_EQ(queries, 2);
    EXPECT_TRUE(fx.link.FunkuhrSynchron);
    EXPECT_EQ(fx.countListed("Funkuhrzeit synchronisation OK"), 2);
}

TEST_F(Clock, ClockPanelShowsTimeMonthFirstAndTheRadioState) {
    clock.set({2026, 12, 7, 14, 5, 33});
    link.FunkuhrSynchron = true;
    link.Zeitanzeigen_Timer();
    EXPECT_EQ(panel(2), "14:05:33 / 12-07-2026 DCF OK");
    EXPECT_EQ(Form1().get<platform::PictureBox>("Picture3").picture(), 113);
    link.FunkuhrSynchron = false;
    loop.advance(990); // the timer's own tick
    EXPECT_EQ(panel(2), "14:05:33 / 12-07-2026 NO DCF");
    EXPECT_EQ(Form1().get<platform::PictureBox>("Picture3").picture(), 114);
}

} // namespace
} // namespace korvant::link::testing
