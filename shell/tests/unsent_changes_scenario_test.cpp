// The whole program against the module simulator: whatever changes the markers of unsent
// changes beside the terminal icons, the status bar's panel 4 names the same terminals.
#include "shell/tests/scenario_fixture.h"

namespace korvant::shell::testing {
namespace {

constexpr const char* kCard = "1234567890123456";

struct UnsentChanges : ShellScenario {
    // The terminals whose marker shows, as panel 4 names them, with the data and switching-time
    // flags after them.
    std::string markersShown() {
        std::string s;
        for (int t = 0; t < 8; ++t)
            if (Form1().get<platform::PictureBox>("Picture4", t).visible()) s += " " + std::to_string(t + 1);
        if (sh.DatenGeaendert) s += " D!";
        return s;
    }

    // "Türöffnungszeit" of terminal t typed on the settings page and stored with Enter.
    void storeDoorTime(int t, const std::string& seconds) {
        showPage(1);
        ASSERT_EQ(Form1().get<platform::ListBox>("List2").listIndex(), 0);
        Form1().control("Label11", t).operatorClick();
        auto& box = Form1().get<platform::TextBox>("Eingabe2");
        ASSERT_TRUE(box.visible());
        box.setText(seconds);
        box.operatorKey(platform::keys::Return, 0, 0);
    }

    // The card refused at terminal t, then authorised there from its booking.
    void authoriseFromBooking(int t) {
        module.terminal(t + 1).zoneBits = 1;
        module.holdCard(t + 1, 2, "", kCard);
        // The row shows the card as "daten.dat" keeps it: after the empty prefix, its first 15 digits.
        const std::string cell = std::string(13, ' ') + std::string(kCard, 15) + ' ';
        ASSERT_TRUE(runUntil([&] { return grid("MSFlexGrid1").textMatrix(1, 2) == cell; }, 60'000));
        showPage(0);
        grid("MSFlexGrid1").setRow(1);
        Form1().control("ButBerechtigen").setEnabled(true); // as the grid's click does for a card number
        Form1().control("Picture2", t).operatorClick();
        ASSERT_TRUE(sh.markiert(t));
        doubles.messages.expect("Soll die Karte " + cell + "\r als berechtigt eingetragen werden?",
                                platform::Answer::Yes);
        Form1().get<platform::CommandButton>("ButBerechtigen").press();
    }

    void openPlant() {
        doubles.files.expectOpen((folder.path / "Anlage.ini").string());
        doubles.messages.expect("Soll die Anlage beim nächsten Start geladen werden?", platform::Answer::No);
        Form1().get<platform::Menu>("mnopen").operatorClick();
        ASSERT_TRUE(runUntil([&] { return verbindung.Modulbereit; }, 10'000));
    }

    void savePlant() {
        doubles.files.expectSave((folder.path / "Anlage.anl").string());
        Form1().get<platform::Menu>("mnSave").operatorClick();
    }

    void download() {
        Form1().control("Command16").operatorClick();
        ASSERT_TRUE(runUntil([&] { return verbindung.Terminalmodus == 0 && !sh.KorvantGeaendert[1]; }, 120'000));
    }
};

TEST_F(UnsentChanges, PanelFourNamesTheTerminalsWhoseMarkerShowsAfterEveryAction) {
    startAndLogIn();
    EXPECT_EQ(panel(4), "");
    struct Step {
        const char* action;
        std::function<void()> act;
        const char* names; // panel 4 and the markers afterwards
    };
    const Step steps[] = {
        {"a setting of terminal 1 stored", [&] { storeDoorTime(0, "9"); }, " 1"},
        {"the plant opened again: the stored setting is gone", [&] { openPlant(); }, ""},
        {"a card authorised at terminal 2", [&] { authoriseFromBooking(1); }, " 2"},
        {"the plant saved: the terminal still waits for its download", [&] { savePlant(); }, " 2"},
        {"the download", [&] { download(); }, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        s.act();
        if (HasFatalFailure()) return;
        EXPECT_EQ(markersShown(), s.names);
        EXPECT_EQ(panel(4), s.names);
        EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
        EXPECT_TRUE(doubles.files.allExpectationsMet());
    }
    // The plant's own save dialog still asks before it replaces a file: the program does not.
    ASSERT_FALSE(doubles.files.calls().empty());
    EXPECT_TRUE(doubles.files.calls().back().request.confirmReplace);
}

} // namespace
} // namespace korvant::shell::testing
