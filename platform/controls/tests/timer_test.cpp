// Timers on the virtual clock: ticks in time order, a timer switched off or re-armed inside
// its own tick, and a modal run during which timers keep firing.
#include "platform/controls/tests/test_form.h"

#include <gtest/gtest.h>

using namespace korvant::platform;
using namespace korvant::platform::testing;

namespace {

// The references point into the fixture's own form. The handlers log the timer name with the loop
// time, so each test compares against an exact list of ticks.
struct TimerFixture : FormFixture {
    Timer& t1 = form->get<Timer>("Timer1"); // 100 ms
    Timer& t2 = form->get<Timer>("Timer2"); // 30 ms
    std::vector<std::string> log;
    TimerFixture() {
        t1.TimerEvent = [this] { log.push_back("T1@" + std::to_string(loop.now())); };
        t2.TimerEvent = [this] { log.push_back("T2@" + std::to_string(loop.now())); };
    }
};

TEST(Timers, FireInTimeOrder) {
    TimerFixture fx;
    fx.t1.setEnabled(true);
    fx.t2.setEnabled(true);
    fx.loop.advance(100);
    // Both timers count from time 0, so in 100 ms Timer2 fires at 30, 60 and 90, and Timer1 once
    // at 100.
    EXPECT_EQ(fx.log, (std::vector<std::string>{"T2@30", "T2@60", "T2@90", "T1@100"}));
}

TEST(Timers, DisabledInsideItsOwnTickFiresNoMore) {
    TimerFixture fx;
    fx.t2.TimerEvent = [&] {
        fx.log.push_back("T2@" + std::to_string(fx.loop.now()));
        fx.t2.setEnabled(false);
    };
    fx.t2.setEnabled(true);
    fx.loop.advance(200);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"T2@30"}));
}

TEST(Timers, ReArmedInsideItsTickCountsFromThatMoment) {
    TimerFixture fx;
    int n = 0;
    fx.t2.TimerEvent = [&] {
        fx.log.push_back("T2@" + std::to_string(fx.loop.now()));
        if (++n == 1) {
            fx.t2.setEnabled(false);
            // Switching off, setting 50 and switching on at 30 restarts the count, so the later
            // ticks come at 80 and 130.
            fx.t2.setInterval(50);
            fx.t2.setEnabled(true);
        }
    };
    fx.t2.setEnabled(true);
    fx.loop.advance(130);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"T2@30", "T2@80", "T2@130"}));
}

TEST(Timers, SwitchingOnAgainRestartsTheCountButSettingTheSameValueDoesNot) {
    TimerFixture fx;
    fx.t1.setEnabled(true);
    fx.loop.advance(60);
    // Enabling a timer that is already on keeps its count, so it still fires at 100. The off/on
    // pair at 100 restarts it, so the next tick is at 200, within the end at 250.
    fx.t1.setEnabled(true); // already on: no restart
    fx.loop.advance(40);
    fx.t1.setEnabled(false);
    fx.t1.setEnabled(true); // restart at 100
    fx.loop.advance(150);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"T1@100", "T1@200"}));
}

TEST(Timers, AWindowGoneLeavesNoTickBehindOnItsLoop) {
    TimerFixture fx;
    fx.t2.setEnabled(true);
    // Destroying the form removes its pending ticks from the loop.
    fx.form.reset();
    EXPECT_EQ(fx.loop.pendingCount(), 0u);
    fx.loop.advance(100); // a tick left behind would reach a timer long gone
}

TEST(Timers, IntervalZeroStopsTheTimer) {
    TimerFixture fx;
    fx.t2.setEnabled(true);
    // An interval of 0 stops a running timer, even though Enabled stays true.
    fx.t2.setInterval(0);
    fx.loop.advance(500);
    EXPECT_TRUE(fx.log.empty());
}

TEST(Timers, DisablingAnotherTimerDueAtTheSameMomentStopsIt) {
    TimerFixture fx;
    fx.t1.setInterval(30);
    fx.t2.TimerEvent = [&] {
        fx.log.push_back("T2@" + std::to_string(fx.loop.now()));
        fx.t1.setEnabled(false);
    };
    // Both timers are due at 30, with Timer2 armed first. Timer2's tick switches Timer1 off, and
    // Timer1 then does not fire even though it was due at the same moment.
    fx.t2.setEnabled(true);
    fx.t1.setEnabled(true);
    fx.loop.advance(30);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"T2@30"}));
}

TEST(ModalRun, TimersKeepFiringUntilTheDialogCloses) {
    TimerFixture fx;
    fx.t2.setEnabled(true);
    // The "dialog" closes itself from a timer after 100 ms, the way an operator's OK would
    // arrive while the program waits in the modal call.
    auto dialog = std::make_unique<Form>(fx.ui, sampleWindow());
    fx.t1.TimerEvent = [&] { dialog->hide(); };
    fx.t1.setEnabled(true);
    bool callerWentOn = false;
    // showModal keeps the loop running, and so the timers, until the dialog is hidden. Here Timer1
    // hides it at 100.
    dialog->showModal();
    callerWentOn = true;
    EXPECT_TRUE(callerWentOn);
    // gaveUp stays empty because the dialog was closed from within, so the host never had to
    // abandon the modal run.
    EXPECT_TRUE(fx.host.gaveUp.empty());
    EXPECT_EQ(fx.loop.now(), 100);
    EXPECT_EQ(fx.log.size(), 3u); // Timer2 at 30, 60, 90
}

TEST(ModalRun, AResponderClosesTheDialogAndTheCallerGoesOn) {
    FormFixture fx;
    Form dialog(fx.ui, sampleWindow());
    int loads = 0;
    dialog.Load = [&] { ++loads; };
    // The responder is keyed by window name. It runs during showModal after Load, fills the text
    // box and hides the dialog, which ends the modal run.
    fx.host.respond("Probe", [](Form& f) {
        f.get<TextBox>("Text1").setText("1234");
        f.hide();
    });
    dialog.showModal();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(dialog.get<TextBox>("Text1").text(), "1234");
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(fx.host.gaveUp.empty());
}

TEST(ModalRun, ADialogNobodyClosesDoesNotHangTheTest) {
    FormFixture fx;
    Form dialog(fx.ui, sampleWindow());
    dialog.showModal();
    // With no responder and nothing to close the dialog, the host records the window name in
    // gaveUp and the dialog ends hidden.
    EXPECT_EQ(fx.host.gaveUp, std::vector<std::string>{"Probe"});
    EXPECT_FALSE(dialog.visible());
}

} // namespace
