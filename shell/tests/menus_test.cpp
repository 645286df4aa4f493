// The main window's small handlers: the settings dialog, help, the about box, the plant
// timer, the resize rule of the logged-out window and the menu sets by login state.
#include "shell/tests/shell_fixture.h"

using namespace korvant;
using namespace korvant::shell::testing;

// The responder sets EinstellungenErgebnis to 1 before hiding the dialog, which counts as OK: the
// plant ini is written, the link reloads settings and restarts, and picture 5 repaints.
TEST_F(ShellFixture, SettingsConfirmedWithOkWriteThePlantAndRestartTheModule) {
    modal.respond("Dialog", [this](platform::Form& f) {
        plant.EinstellungenErgebnis = 1;
        f.hide();
    });
    bool gemalt = false;
    Form1().get<platform::PictureBox>("Picture2", 5).Paint = [&] { gemalt = true; };
    Form1().get<platform::Menu>("Bearbeiten").operatorClick();
    EXPECT_EQ(modal.runs, (std::vector<std::string>{"Dialog"}));
    EXPECT_EQ(plant.calls, (std::vector<std::string>{"AnlageIniSchreiben"}));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"EistelLaden", "startUpNeu"}));
    EXPECT_TRUE(gemalt);
}

// The result is already 1 before the dialog opens and the responder leaves it alone; no plant or
// link call may follow, so a stale 1 must not pass for OK.
TEST_F(ShellFixture, SettingsCancelledChangeNothing) {
    plant.EinstellungenErgebnis = 1; // left from an earlier run
    modal.respond("Dialog", [](platform::Form& f) { f.hide(); });
    sh.Bearbeiten_Click();
    EXPECT_TRUE(plant.calls.empty());
    EXPECT_TRUE(link.calls.empty());
}

// Both install menus pass the same -i2003 switch, the index menu passes -IKORVANTADR; each names
// the help file under the program path from pp().
TEST_F(ShellFixture, HelpCommandLinesAreBuiltAsTheHelpViewerTakesThem) {
    Form1().get<platform::Menu>("mnOnlineHilfe").operatorClick();
    Form1().get<platform::Menu>("mnHilfeInstall").operatorClick();
    Form1().get<platform::Menu>("mnHilfeIndex").operatorClick();
    const std::string datei = pp() + "KORVANT VAVEDE help.chm";
    EXPECT_EQ(doubles.starter.started(),
              (std::vector<std::string>{"hh.exe -i2003 " + datei, "hh.exe -i2003 " + datei, "hh.exe -IKORVANTADR " + datei}));
}

TEST_F(ShellFixture, InfoShowsTheAboutBoxModally) {
    modal.respond("frmAbout", [](platform::Form& f) { f.hide(); });
    Form1().get<platform::Menu>("Info").operatorClick();
    EXPECT_EQ(modal.runs, (std::vector<std::string>{"frmAbout"}));
}

// The timer starts enabled; with Check4 and Check9 ticked, 1500 ms of virtual time fire it, it
// disables itself and List1's first line names it.
TEST_F(ShellFixture, ThePlantTimerSwitchesItselfOff) {
    auto& timer = Form1().get<platform::Timer>("anlagentimer");
    ASSERT_TRUE(timer.enabled());
    ankreuzen({"Check4", "Check9"});
    loop.advance(1500);
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(list1().list(0), "12-12-2026 10:00:01 F = Anlagentimer_Timer");
}

// Logged out (tag "FALSE" after load), a resize pins the window to top 0 and height 3350 whatever
// was asked; logged in, the asked 10000 stands; a minimised window keeps its top of 400.
TEST_F(ShellFixture, TheLoggedOutWindowKeepsToTheTopEdge) {
    Form1().load();
    Form1().move(500, 700, 9000, 6000);
    Form1().resizeTo(9000, 5000);
    EXPECT_EQ(Form1().top(), 0);
    EXPECT_EQ(Form1().height(), 3350);
    EXPECT_EQ(Form1().tag(), "FALSE");

    angemeldet();
    Form1().move(0, 0, 15000, 11000);
    Form1().resizeTo(15000, 10000);
    EXPECT_EQ(Form1().height(), 10000);

    Form1().setTag("FALSE");
    Form1().move(0, 400, 9000, 6000);
    Form1().setWindowState(platform::WindowState::Minimised);
    EXPECT_EQ(Form1().top(), 400);
}

// Only the exact name "Verwalterchef" enables mnNewpass. Logged in, the data menus show while
// Monitor and the log-in entry hide; logged out, all five menus hide, the log-in entry shows and
// the tab strip and label 3 are disabled.
TEST_F(ShellFixture, MenuSetsByLoginState) {
    link.Modulbereit = true;
    sh.AngemeldeterBenutzer = "verwalterchef";
    sh.Menuefrei(true);
    for (const char* m : {"Option", "Daten", "mnFrage", "mnKorvant"}) EXPECT_TRUE(Form1().control(m).visible()) << m;
    EXPECT_FALSE(Form1().control("Monitor").visible());
    EXPECT_FALSE(Form1().control("mnPasswortein").visible());
    EXPECT_FALSE(Form1().control("mnNewpass").enabled()); // the case must match
    EXPECT_TRUE(Form1().control("SSTab1").enabled());
    EXPECT_TRUE(Form1().control("Picture2", 3).enabled());

    sh.AngemeldeterBenutzer = "Verwalterchef";
    sh.Menuefrei(true);
    EXPECT_TRUE(Form1().control("mnNewpass").enabled());

    sh.Menuefrei(false);
    for (const char* m : {"Option", "Daten", "Monitor", "mnFrage", "mnKorvant"})
        EXPECT_FALSE(Form1().control(m).visible()) << m;
    EXPECT_TRUE(Form1().control("mnPasswortein").visible());
    EXPECT_FALSE(Form1().control("SSTab1").enabled());
    EXPECT_FALSE(Form1().control("Label6", 3).enabled());
}

// markiert reads the tag of the icon with that index, "1" meaning marked; icon 8, given no tag
// here, reads as unmarked.
TEST_F(ShellFixture, TheMarksAreTheIconsTags) {
    Form1().control("Picture2", 2).setTag("1");
    Form1().control("Picture2", 3).setTag("0");
    EXPECT_TRUE(sh.markiert(2));
    EXPECT_FALSE(sh.markiert(3));
    EXPECT_FALSE(sh.markiert(8));
}
