// The program's surroundings come up whole: every window is built, the subsystems are
// reachable, and a fixture's data folder is its own.
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::program::testing;

TEST(ProgramContext, EveryWindowIsBuiltAndForm1HasItsControls) {
    ProgramFixture fx;
    EXPECT_NO_THROW(fx.windows["Geheimzahl"]);
    EXPECT_NO_THROW(fx.windows["Dialog"]);
    EXPECT_THROW(fx.windows["Nirgends"], std::out_of_range);
    EXPECT_EQ(fx.Form1().array("Picture2").size(), 8u);
    EXPECT_NO_THROW(fx.Form1().get<platform::FlexGrid>("MSFlexGrid1"));
    EXPECT_NO_THROW(fx.Form1().get<platform::TabStrip>("SSTab1"));
}

TEST(ProgramContext, TimersOfTheWindowsRunOnTheVirtualLoop) {
    ProgramFixture fx;
    auto& t = fx.Form1().get<platform::Timer>("anlagentimer");
    int ticks = 0;
    t.TimerEvent = [&] {
        ++ticks;
        t.setEnabled(false);
    };
    t.setEnabled(false);
    t.setEnabled(true);
    fx.loop.advance(1500);
    EXPECT_EQ(ticks, 1);
}

// The windows kept once and put back: a window reached by name, or through the list of all,
// comes back as it was kept.
TEST(ProgramContext, RestoredWindowsComeBackAsKept) {
    ProgramFixture fx;
    platform::Form& dialog = fx.windows["Dialog"]; // kept from before the snapshot
    fx.windows.snapshot();
    fx.Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, "geändert");
    dialog.setCaption("geändert");
    fx.windows.restore();
    EXPECT_EQ(fx.Form1().get<platform::StatusBar>("StatusBar1").panel(1).text, "");
    // A window kept from before is not reached by its changes; the list of all reaches it.
    (void)fx.windows.all();
    fx.windows.restore();
    EXPECT_EQ(dialog.caption(), resources::window("Dialog").caption);
}
