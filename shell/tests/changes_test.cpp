// Which terminals hold unsent changes: the comparison of the images, the markers beside the
// icons, the menu "&KORVANT" and the status-bar text.
#include "shell/tests/shell_fixture.h"

using namespace korvant;
using namespace korvant::shell::testing;

namespace {

// Slots 0 and 1 get equal memory and terminal images, each byte i % 256, so a comparison finds no
// change until a test alters one cell.
struct Vergleich : ShellFixture {
    Vergleich() {
        plant.optionen.Betriebsart = "33000000";
        for (int s : {0, 1}) {
            for (int i = 0; i < plant::kImageBytes; ++i) {
                plant.Speicherabbild[static_cast<std::size_t>(s)].set(i, i % 256);
                plant.Terminalabbild[static_cast<std::size_t>(s)].set(i, i % 256);
            }
        }
    }
    platform::PictureBox& marker(int t) { return Form1().get<platform::PictureBox>("Picture4", t); }
    bool menu() { return Form1().control("mnKorvant").enabled(); }
};

} // namespace

TEST_F(Vergleich, EqualImagesHideEveryMarkerAndLeaveTheMenuDisabled) {
    // Flags preset here must be cleared by the comparison, since it sets KorvantGeaendert from the
    // images and keeps DatenGeaendert only for an unsaved card-list change.
    sh.KorvantGeaendert[0] = true;
    sh.DatenGeaendert = true;
    Form1().control("mnKorvant").setEnabled(true);
    Form1().get<platform::TabStrip>("SSTab1").setTab(1);
    sh.Testaktuel();
    EXPECT_FALSE(sh.KorvantGeaendert[0]);
    EXPECT_FALSE(sh.DatenGeaendert);
    for (int t = 0; t < 8; ++t) {
        EXPECT_FALSE(marker(t).visible()) << t;
        EXPECT_EQ(marker(t).picture(), 118) << t;
    }
    EXPECT_FALSE(menu());
}

TEST_F(Vergleich, OneDifferingByteMarksTheTerminal) {
    // Only slot 1 now differs, so the flag and the marker go to terminal 2 alone.
    plant.Speicherabbild[1].set(2047, 254);
    sh.Testaktuel();
    EXPECT_FALSE(sh.KorvantGeaendert[0]);
    EXPECT_TRUE(sh.KorvantGeaendert[1]);
    EXPECT_TRUE(marker(1).visible());
    EXPECT_EQ(marker(1).picture(), 119);
    EXPECT_FALSE(menu()); // the bookings page shows: no read-out or download from the menu

    // The same difference enables "&KORVANT" only once page 2 shows.
    Form1().get<platform::TabStrip>("SSTab1").setTab(2);
    sh.Testaktuel();
    EXPECT_TRUE(menu());
}

// A missing cell is not read as zero: an erased terminal byte against a stored 0 counts as a
// change.
TEST_F(Vergleich, AnEmptyCellDiffersFromByteZero) {
    plant.Speicherabbild[0].set(100, 0);
    plant.Terminalabbild[0].erase(100);
    sh.Testaktuel();
    EXPECT_TRUE(sh.KorvantGeaendert[0]);
}

TEST_F(Vergleich, AnAbsentTerminalKeepsItsFlag) {
    // With this mode string slots 0 and 2 are absent: slot 0's differing byte raises no flag, and
    // slot 2's preset flag is left untouched.
    plant.optionen.Betriebsart = "03000000";
    plant.Speicherabbild[0].set(5, 99);
    sh.KorvantGeaendert[0] = false;
    sh.KorvantGeaendert[2] = true;
    sh.Testaktuel();
    EXPECT_FALSE(sh.KorvantGeaendert[0]);
    EXPECT_TRUE(sh.KorvantGeaendert[2]);
    EXPECT_TRUE(marker(2).visible());
}

TEST_F(Vergleich, TheStatusTextNamesTheChangedTerminalsDataAndSwitchingTimes) {
    auto& status = Form1().get<platform::StatusBar>("StatusBar1");
    EXPECT_EQ(status.panel(4).text, "Status");
    sh.StatusAenderungenAnzeigen();
    EXPECT_EQ(status.panel(4).text, "");
    // Slots 1 and 4 appear as " 2 5", since the text shows t + 1; " D!" is then placed before "
    // SZ!".
    sh.KorvantGeaendert[1] = sh.KorvantGeaendert[4] = true;
    schedule.SchaltzeitenGeaendert = true;
    sh.StatusAenderungenAnzeigen();
    EXPECT_EQ(status.panel(4).text, " 2 5 SZ!");
    sh.DatenGeaendert = true;
    sh.StatusAenderungenAnzeigen();
    EXPECT_EQ(status.panel(4).text, " 2 5 D! SZ!");
}

TEST_F(Vergleich, TheStatusTextLeavesNoTraceLine) {
    // With the trace boxes ticked, the status text still writes no List1 or log line, while
    // Testaktuel writes exactly one.
    ankreuzen({"Check4", "Check9", "Check8", "Check7"});
    list1().clear();
    sh.KorvantGeaendert[0] = true;
    sh.StatusAenderungenAnzeigen();
    EXPECT_EQ(Form1().get<platform::StatusBar>("StatusBar1").panel(4).text, " 1");
    EXPECT_EQ(list1().listCount(), 0);
    EXPECT_TRUE(logZeilen().empty());
    // The comparison beside it does trace itself.
    sh.Testaktuel();
    EXPECT_EQ(list1().listCount(), 1);
}
