// The settings dialog "Einstellungen" on its window: what it shows when it opens, the options
// before and after OK, the refusals, Cancel, the port in the settings store and help.
#include "plant/settings/tests/settings_fixture.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::plant;
using korvant::plant::testing::SettingsFixture;
using platform::CheckBox;
using platform::ComboBox;
using platform::Form;
using platform::OptionButton;
using platform::TextBox;

namespace {

// Each digit of Betriebsart is one terminal's mode, and the opening test shows how each digit maps
// to a mode combo entry: '3' Einzelkarten Dezimal, '0' kein KORVANT, '4' Einzelkarten Binär, '1'
// Gruppenkarten Dezimal mit Chip, '2' Gruppenkarten Dezimal ohne Chip. BERECHTIGTE and GESPERRTE
// hold one flag per terminal, and some are set where the mode later forces them off or on.
struct DialogFixture : SettingsFixture {
    DialogFixture() {
        auto& o = plant.optionen;
        o.Betriebsart = "30412000";
        o.BERECHTIGTE = {true, true, false, true, true, false, false, false};
        o.GESPERRTE = {false, true, true, false, true, false, false, false};
        o.IDNUMMER = "000000000042";
        o.TIMEZONE = true;
        o.TIMEPREC = false;
        o.GROUPCODE = "815";
        o.BINTRACK = "3";
        o.MaxDay = "30";
        o.TAKT = 2;
        o.TIME = "17:00";
        o.MODEM = "NO";
        // The COM port lives on the line's port, not in the options. The dialog opens on it
        // (Option5), and OK writes it to the settings store.
        line.port().setCommPort(2);
        link.Modulkennung = "VAVEDE V1.23    ";
    }
    Form& dialog() { return windows["Dialog"]; }
    // Runs the dialog with the operator's actions; the result code.
    int run(std::function<void(Form&)> operatorActs) {
        // The response is registered before the dialog opens and runs while it is shown modally.
        // It must end with OK or Cancel itself. The result is 1 after OK and 0 after Cancel.
        modal.respond("Dialog", std::move(operatorActs));
        return parts.dialog.ausfuehren();
    }
    static void ok(Form& d) { d.control("OKButton").operatorClick(); }
    // "-" is the fallback when no Port value was written, so "-" means the dialog stored no port.
    std::string port() { return doubles.settings.get("KORVANT VAVEDE", "COM", "Port", "-"); }
};

bool sameOptions(const Anlageoptionen& a, const Anlageoptionen& b) {
    // Compares the option fields one by one. VORWAHL and TELNR are included although the fixture
    // never sets them, so any change to them would also show up.
    return a.Betriebsart == b.Betriebsart && a.BERECHTIGTE == b.BERECHTIGTE && a.GESPERRTE == b.GESPERRTE &&
           a.IDNUMMER == b.IDNUMMER && a.TIMEZONE == b.TIMEZONE && a.TIMEPREC == b.TIMEPREC &&
           a.GROUPCODE == b.GROUPCODE && a.BINTRACK == b.BINTRACK && a.MaxDay == b.MaxDay && a.TAKT == b.TAKT &&
           a.TIME == b.TIME && a.MODEM == b.MODEM && a.VORWAHL == b.VORWAHL && a.TELNR == b.TELNR;
}

} // namespace

// Checks the controls against the fixture's options. TAKT 2 selects "Stündlich" and disables the
// time box. BINTRACK "3" selects "Spur 3", and MODEM "NO" disables the modem number box.
TEST(SettingsDialog, OpensOnTheOptions) {
    DialogFixture fx;
    fx.run([&](Form& d) {
        EXPECT_TRUE(d.get<OptionButton>("Option5").value()); // COM 2
        EXPECT_TRUE(d.get<OptionButton>("Option9").value()); // "Stündlich"
        EXPECT_FALSE(d.control("Text4").enabled());
        EXPECT_EQ(d.get<TextBox>("Text4").text(), "17:00");
        EXPECT_TRUE(d.get<OptionButton>("Option2").value()); // "Spur 3"
        EXPECT_TRUE(d.get<OptionButton>("Option11").value()); // "ein"
        EXPECT_EQ(d.get<TextBox>("Text1").text(), "30");
        EXPECT_EQ(d.get<TextBox>("Text6").text(), "815");
        EXPECT_EQ(d.get<TextBox>("Text5").text(), "000000000042");
        EXPECT_EQ(d.get<TextBox>("Text7").text(), "VAVEDE V1.23    ");
        EXPECT_EQ(d.get<TextBox>("Text3").text(), "48");
        EXPECT_FALSE(d.control("Text2").enabled()); // no modem
        EXPECT_EQ(d.get<CheckBox>("Check1").value(), 0);
        struct Row {
            const char* mode;
            bool labelOn, authorisedOn, rejectedOn;
            int authorised, rejected;
        };
        // Absent terminals have their label and both recording boxes disabled and cleared, even
        // where the options had flags set (terminal 2). "mit Chip" disables the rejected box but
        // ticks it, although GESPERRTE[3] was false.
        const Row rows[8] = {
            {"Einzelkarten Dezimal", true, true, true, 1, 0},
            {"kein KORVANT vorhanden", false, false, false, 0, 0},
            {"Einzelkarten Binär", true, true, true, 0, 1},
            {"Gruppenkarten Dezimal mit Chip", true, true, false, 1, 1},
            {"Gruppenkarten Dezimal ohne Chip", true, true, true, 1, 1},
            {"kein KORVANT vorhanden", false, false, false, 0, 0},
            {"kein KORVANT vorhanden", false, false, false, 0, 0},
            {"kein KORVANT vorhanden", false, false, false, 0, 0},
        };
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(::testing::Message() << "terminal " << i + 1);
            const Row& r = rows[i];
            auto& combo = d.get<ComboBox>("Combo1", i);
            EXPECT_EQ(combo.listCount(), 5);
            EXPECT_EQ(combo.list(0), "Gruppenkarten Dezimal mit Chip");
            EXPECT_EQ(combo.text(), r.mode);
            EXPECT_EQ(d.control("Label7", i).caption(), "KORVANT " + std::to_string(i + 1));
            EXPECT_EQ(d.control("Label7", i).enabled(), r.labelOn);
            EXPECT_EQ(d.control("Check5", i).enabled(), r.authorisedOn);
            EXPECT_EQ(d.control("Check6", i).enabled(), r.rejectedOn);
            EXPECT_EQ(d.get<CheckBox>("Check5", i).value(), r.authorised);
            EXPECT_EQ(d.get<CheckBox>("Check6", i).value(), r.rejected);
        }
        // Cancel ends the modal run so run returns.
        d.control("CancelButton").operatorClick();
    });
}

TEST(SettingsDialog, OkWithoutChangesStoresTheForcedRecordingOnly) {
    DialogFixture fx;
    // OK without edits still stores the values the modes force: terminal 2's flags are cleared and
    // terminal 4's rejected flag is set. The port is written even though it is unchanged, one log
    // line is appended to shell.list1, and the dialog is unloaded.
    Anlageoptionen expected = fx.plant.optionen;
    expected.BERECHTIGTE[1] = false; // absent terminal 2 records nothing
    expected.GESPERRTE[1] = false;
    expected.GESPERRTE[3] = true;    // "mit Chip" terminal 4 records rejected bookings
    EXPECT_EQ(fx.run(DialogFixture::ok), 1);
    EXPECT_TRUE(sameOptions(fx.plant.optionen, expected));
    EXPECT_EQ(fx.port(), "2");
    ASSERT_FALSE(fx.shell.list1.empty());
    EXPECT_EQ(fx.shell.list1.back(), "12-12-2026 10:00:00 KORVANT VAVEDE EINSTELLUNGEN Geändert ");
    EXPECT_FALSE(fx.dialog().loaded());
}

TEST(SettingsDialog, CancelChangesNothing) {
    DialogFixture fx;
    const Anlageoptionen before = fx.plant.optionen;
    // Changes made before Cancel must leave the options untouched. The port must not be written
    // ("-" stays), and no log line may appear.
    const int result = fx.run([](Form& d) {
        d.get<ComboBox>("Combo1", 0).setListIndex(4);
        d.get<OptionButton>("Option7").setValue(true);
        d.get<TextBox>("Text1").setText("5");
        d.control("CancelButton").operatorClick();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(sameOptions(fx.plant.optionen, before));
    EXPECT_EQ(fx.port(), "-");
    EXPECT_TRUE(fx.shell.list1.empty());
}

TEST(SettingsDialog, OkStoresTheChangedControls) {
    DialogFixture fx;
    // Terminal 1 set to none and terminal 6 to binary turn Betriebsart "30412000" into "00412400",
    // and both terminals' recording flags follow. Typing "0630" into the emptied time box is
    // stored as "06:30". Option10 gives TAKT 3, Option12 clears TIMEZONE, Check1 sets TIMEPREC and
    // Option1 gives BINTRACK "2". 999 is the largest accepted day count.
    EXPECT_EQ(fx.run([](Form& d) {
                  d.get<OptionButton>("Option7").setValue(true); // COM 4
                  d.get<ComboBox>("Combo1", 0).setListIndex(4);  // terminal 1 gone
                  d.get<ComboBox>("Combo1", 5).setListIndex(3);  // terminal 6 binary
                  d.control("Check6", 5).operatorClick();        // ... not recording rejected
                  d.get<OptionButton>("Option10").setValue(true);
                  d.get<TextBox>("Text4").setText("");
                  SettingsFixture::type(d.control("Text4"), "0630");
                  d.get<OptionButton>("Option12").setValue(true);
                  d.control("Check1").operatorClick();
                  d.get<OptionButton>("Option1").setValue(true);
                  d.get<TextBox>("Text6").setText("4095");
                  d.get<TextBox>("Text5").setText("77");
                  d.get<TextBox>("Text1").setText("999");
                  DialogFixture::ok(d);
              }),
              1);
    const auto& o = fx.plant.optionen;
    EXPECT_EQ(o.Betriebsart, "00412400");
    EXPECT_EQ(o.BERECHTIGTE, (std::array<bool, 8>{false, false, false, true, true, true, false, false}));
    EXPECT_EQ(o.GESPERRTE, (std::array<bool, 8>{false, false, true, true, true, false, false, false}));
    EXPECT_EQ(o.TAKT, 3);
    EXPECT_EQ(o.TIME, "06:30");
    EXPECT_FALSE(o.TIMEZONE);
    EXPECT_TRUE(o.TIMEPREC);
    EXPECT_EQ(o.BINTRACK, "2");
    EXPECT_EQ(o.GROUPCODE, "4095");
    // GROUPCODE 4095 must be written into the plant's group bytes during OK.
    EXPECT_EQ(fx.plant.Gruppenbyte1, 0xFF); // the new code's bytes at once, not at the next load
    EXPECT_EQ(fx.plant.Gruppenbyte2, 0xFF);
    EXPECT_EQ(o.IDNUMMER, "77");
    EXPECT_EQ(o.MaxDay, "999");
    EXPECT_EQ(fx.port(), "4");
}

TEST(SettingsDialog, OkRefusesWhatCannotBeStored) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    // The limits checked: days 1 to 999, group code a number from 0 to 4095, ID at most 12
    // characters, and time as hh:mm. Each bad value must be refused on OK.
    const Case cases[] = {
        {"Text1", "0", "Verfügbare Tage: bitte eine Zahl von 1 bis 999 eingeben!"},
        {"Text1", "1000", "Verfügbare Tage: bitte eine Zahl von 1 bis 999 eingeben!"},
        {"Text6", "4096", "Schließschein: bitte eine Zahl von 0 bis 4095 eingeben!"},
        {"Text6", "abc", "Schließschein: bitte eine Zahl von 0 bis 4095 eingeben!"},
        {"Text5", "1234567890123", "VADIDODORIROR ID-Nummer: höchstens 12 Zeichen!"},
        {"Text4", "17:", "Uhrzeit bitte als hh:mm eingeben (00:00 bis 23:59)!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << " = " << c.value);
        // A fresh fixture for each case, so one refusal cannot leave state behind for the next.
        DialogFixture fx;
        const Anlageoptionen before = fx.plant.optionen;
        // The message double expects this exact text and answers it with OK.
        fx.doubles.messages.expect(c.message, platform::Answer::OK);
        bool stillOpen = false, focused = false;
        const int result = fx.run([&](Form& d) {
            // Option10 is selected first so the time box is enabled and its value is checked.
            d.get<OptionButton>("Option10").setValue(true);
            d.get<TextBox>(c.field).setText(c.value);
            DialogFixture::ok(d);
            // After a refusal the dialog stays visible and focus is on the offending field. Only
            // the following Cancel closes it, with result 0 and nothing stored.
            stillOpen = d.visible();
            focused = d.control(c.field).hasFocus();
            d.control("CancelButton").operatorClick();
        });
        EXPECT_TRUE(fx.doubles.messages.allExpectationsMet()) << fx.doubles.messages.report();
        EXPECT_EQ(fx.doubles.messages.shown().back().icon, platform::Icon::Critical);
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(focused);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(sameOptions(fx.plant.optionen, before));
        EXPECT_EQ(fx.port(), "-");
    }
}

TEST(SettingsDialog, ChoosingAModeSetsTheRecordingBoxes) {
    DialogFixture fx;
    // Choosing from the list sets both recording boxes. "mit Chip" disables and ticks Check6,
    // binary enables it and ticks Check5, and none clears both. Text typed into the combo only
    // moves Check6: binary leaves it disabled and clear, and "mit Chip" ticks it.
    fx.run([](Form& d) {
        auto& mode = d.get<ComboBox>("Combo1", 1);
        mode.setListIndex(0); // "mit Chip"
        EXPECT_TRUE(d.control("Label7", 1).enabled());
        EXPECT_TRUE(d.control("Check5", 1).enabled());
        EXPECT_FALSE(d.control("Check6", 1).enabled());
        EXPECT_EQ(d.get<CheckBox>("Check6", 1).value(), 1);
        mode.setListIndex(3); // "Einzelkarten Binär"
        EXPECT_TRUE(d.control("Check6", 1).enabled());
        EXPECT_EQ(d.get<CheckBox>("Check5", 1).value(), 1);
        mode.setListIndex(4); // none
        EXPECT_FALSE(d.control("Label7", 1).enabled());
        EXPECT_EQ(d.get<CheckBox>("Check5", 1).value(), 0);
        EXPECT_EQ(d.get<CheckBox>("Check6", 1).value(), 0);
        // Typed into the box: only "Abgelehnt" follows.
        mode.setText("Einzelkarten Binär");
        EXPECT_FALSE(d.control("Check6", 1).enabled());
        EXPECT_EQ(d.get<CheckBox>("Check6", 1).value(), 0);
        mode.setText("Gruppenkarten Dezimal mit Chip");
        EXPECT_EQ(d.get<CheckBox>("Check6", 1).value(), 1);
        d.control("CancelButton").operatorClick();
    });
}

TEST(SettingsDialog, DailyTimeAndModemBoxes) {
    DialogFixture fx;
    fx.run([](Form& d) {
        d.get<OptionButton>("Option10").setValue(true);
        EXPECT_TRUE(d.control("Text4").enabled());
        auto& time = d.get<TextBox>("Text4");
        time.setText("");
        // The time box filters keystrokes. Hour 24 is refused, so "24" leaves "2". After two hour
        // digits a colon is inserted, and a minute tens digit of 6 is refused, so "176" leaves
        // "17:". Letters are dropped, so "x5a9" adds only "59".
        SettingsFixture::type(time, "24");
        EXPECT_EQ(time.text(), "2");
        time.setText("");
        SettingsFixture::type(time, "176");
        EXPECT_EQ(time.text(), "17:");
        SettingsFixture::type(time, "x5a9");
        EXPECT_EQ(time.text(), "17:59");
        d.get<OptionButton>("Option8").setValue(true);
        EXPECT_FALSE(d.control("Text4").enabled());

        // Check2 enables the modem number box. Unticking Check2 again disables Check3 and clears
        // it even after it was ticked.
        d.control("Check2").operatorClick();
        EXPECT_TRUE(d.control("Text2").enabled());
        d.control("Check3").operatorClick();
        d.control("Check2").operatorClick();
        EXPECT_FALSE(d.control("Check3").enabled());
        EXPECT_EQ(d.get<CheckBox>("Check3").value(), 0);
        d.control("CancelButton").operatorClick();
    });
}

TEST(SettingsDialog, OpensAfreshEachTime) {
    DialogFixture fx;
    // Edits made in the first run must not survive Cancel. The second run shows the options again,
    // and the mode combo still holds five entries.
    fx.run([](Form& d) {
        d.control("Check2").operatorClick();
        d.get<ComboBox>("Combo1", 0).setListIndex(4);
        d.control("CancelButton").operatorClick();
    });
    fx.run([](Form& d) {
        EXPECT_EQ(d.get<CheckBox>("Check2").value(), 0);
        EXPECT_EQ(d.get<ComboBox>("Combo1", 0).listCount(), 5);
        EXPECT_EQ(d.get<ComboBox>("Combo1", 0).text(), "Einzelkarten Dezimal");
        EXPECT_EQ(d.get<CheckBox>("Check5", 0).value(), 1);
        d.control("CancelButton").operatorClick();
    });
}

TEST(SettingsDialog, HelpStartsTheHelpViewer) {
    DialogFixture fx;
    fx.run([](Form& d) {
        // Only Command1 starts a program, the help viewer with the help file in the fixture
        // folder. Command2 starts nothing, so exactly one start is recorded.
        d.control("Command1").operatorClick();
        d.control("Command2").operatorClick(); // "Installation" does nothing
        d.control("CancelButton").operatorClick();
    });
    ASSERT_EQ(fx.doubles.starter.started().size(), 1u);
    EXPECT_EQ(fx.doubles.starter.started()[0],
              "hh.exe -N-iIDH_Anfang  " + fx.folder.path.string() + "/KORVANTADRESS HILFE.chm");
}

TEST(SettingsDialog, ResultStandsInThePlantInterfaceForACallerThatShowsTheWindow) {
    DialogFixture fx;
    // The dialog is shown directly rather than through ausfuehren. The result must still land in
    // plant.EinstellungenErgebnis. It is preset to 0 so that the 1 after OK proves the write.
    // Cancel sets it back to 0.
    fx.modal.respond("Dialog", DialogFixture::ok);
    fx.plant.EinstellungenErgebnis = 0;
    fx.windows["Dialog"].showModal();
    EXPECT_EQ(fx.plant.EinstellungenErgebnis, 1);
    fx.modal.respond("Dialog", [](Form& d) { d.control("CancelButton").operatorClick(); });
    fx.windows["Dialog"].showModal();
    EXPECT_EQ(fx.plant.EinstellungenErgebnis, 0);
}
