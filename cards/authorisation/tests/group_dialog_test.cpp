// The dialog "Gruppenbdlg" as the operator uses it: the length rule and the key filter of the
// card number, the track choice, the zone boxes, the lists of the binary mode, OK and Cancel.
#include "cards/authorisation/tests/authorisation_fixture.h"

namespace korvant::cards::testing {
namespace {

// Each test drives the group dialog's form through these helpers; the open methods reload the form
// so its loading reads the Werte set just before.
struct Dialog : AuthorisationFixture {
    GroupDialog& dlg = group.dialog();
    platform::Form& f = dialogForm();

    // Sets decimal mode, the digit count of track 2 and track 3 (0 for a track without a list) and
    // whether both tracks have block lists, then reloads.
    void openDecimal(int laenge2, int laenge3, bool sperrliste) {
        dlg.Werte.BinaerKarten = false;
        dlg.Werte.LaengeSpur2 = laenge2;
        dlg.Werte.LaengeSpur3 = laenge3;
        dlg.Werte.SperrlisteSpur2 = dlg.Werte.SperrlisteSpur3 = sperrliste;
        // Unloading first makes each load a fresh one, so controls set by an earlier opening do
        // not carry over into the next.
        f.unload();
        f.load();
    }
    void openBinary() {
        dlg.Werte.BinaerKarten = true;
        f.unload();
        f.load();
    }
    // Controls are found by their form name plus the number, so check(2) is "Check2".
    platform::CheckBox& check(int n) { return f.get<platform::CheckBox>("Check" + std::to_string(n)); }
    platform::OptionButton& option(int n) { return f.get<platform::OptionButton>("Option" + std::to_string(n)); }
    platform::TextBox& text1() { return f.get<platform::TextBox>("Text1"); }
    platform::ComboBox& combo(int n) { return f.get<platform::ComboBox>("Combo" + std::to_string(n)); }
    bool okEnabled() { return f.control("OKButton").enabled(); }
    // One mark per option button 1 to 4: "x" when selected, "-" when not, then "!" when disabled;
    // "-!xx-" is button 1 off and disabled, 2 and 3 on, 4 off.
    std::string options() {
        std::string s;
        for (int n = 1; n <= 4; ++n) s += std::string(option(n).value() ? "x" : "-") + (option(n).enabled() ? "" : "!");
        return s;
    }
};

TEST_F(Dialog, DecimalLengthRuleForAGroupTerminalWithoutBlockLists) {
    openDecimal(6, 0, false);
    EXPECT_EQ(f.caption(), "Gruppenberechtigung (Dezimal)");
    EXPECT_TRUE(f.control("Frame7").visible());
    EXPECT_FALSE(f.control("Frame3").visible());
    EXPECT_EQ(options(), "-!xx-"); // Gesperrt and Spur 2 selected, Berechtigt disabled
    EXPECT_FALSE(okEnabled());

    // Ticking a zone box selects Berechtigt and disables Gesperrt; from then on the track-2 length
    // of 6 decides OK.
    check(2).operatorClick();
    EXPECT_EQ(options(), "x-!x-");
    struct Step {
        const char* typed;
        bool ok;
    };
    // Each step types after what is already there: five digits keep OK off, the sixth turns it on,
    // the seventh is dropped.
    const Step steps[] = {{"12345", false}, {"6", true}, {"7", true} /* a seventh digit is not taken */};
    for (const Step& s : steps) {
        type(text1(), s.typed);
        EXPECT_EQ(okEnabled(), s.ok) << s.typed;
    }
    EXPECT_EQ(text1().text(), "123456");
    // Key code 8 is backspace; it passes the key filter and leaves five digits, one short of six.
    text1().operatorKey(8, 0, 8);
    EXPECT_FALSE(okEnabled());
    type(text1(), "9");
    EXPECT_TRUE(okEnabled());

    check(2).operatorClick(); // no zone left
    EXPECT_EQ(options(), "-!xx-");
    EXPECT_FALSE(okEnabled());
}

TEST_F(Dialog, ATerminalWithBlockListsKeepsOkEnabledThroughout) {
    openDecimal(6, 0, true);
    // With block lists the length rule gives no verdict, so OK stays enabled for any length and
    // any zone choice.
    EXPECT_TRUE(okEnabled());
    check(1).operatorClick();
    type(text1(), "12");
    EXPECT_TRUE(okEnabled());
    check(1).operatorClick();
    EXPECT_TRUE(okEnabled());
}

TEST_F(Dialog, WithoutATrack2ListTrack3IsChosenAndItsLengthLimitsTheNumber) {
    openDecimal(0, 8, false);
    // Track 2 has no list, so option 3 is disabled and option 4 (track 3) selected; its length of
    // 8 limits the box.
    EXPECT_EQ(options(), "-!x-!x");
    type(text1(), "1234567890");
    EXPECT_EQ(text1().text(), "12345678");
}

TEST_F(Dialog, SwitchingToTheShorterTrackCutsTheNumber) {
    openDecimal(6, 8, false);
    check(3).operatorClick();
    option(4).operatorClick();
    type(text1(), "12345678");
    EXPECT_TRUE(okEnabled());
    // Going back to track 2 cuts the eight digits to six, which meets that track's rule, so OK
    // stays enabled.
    option(3).operatorClick();
    EXPECT_EQ(text1().text(), "123456");
    EXPECT_TRUE(okEnabled());
}

TEST_F(Dialog, WithoutAnyAuthorisationListEnterNoLongerPressesOk) {
    openDecimal(0, 0, false);
    // Without list lengths or block lists, OK is not the default button, so Enter does not press
    // it.
    EXPECT_FALSE(f.get<platform::CommandButton>("OKButton").isDefault);
    EXPECT_EQ(text1().maxLength(), 0);
    // Reopening with a track-2 length makes OK the default again; the setting follows each
    // opening.
    openDecimal(6, 0, false);
    EXPECT_TRUE(f.get<platform::CommandButton>("OKButton").isDefault);
}

TEST_F(Dialog, TheCardNumberKeepsOnlyDigitsEqualsAndHash) {
    openDecimal(0, 0, true);
    type(text1(), "1a2=b#3 -");
    EXPECT_EQ(text1().text(), "12=#3");
}

TEST_F(Dialog, APastedCardNumberLosesItsBarsAndTheLengthRuleCountsWhatIsLeft) {
    openDecimal(6, 0, false);
    check(2).operatorClick();
    text1().setText("12|34|56"); // pasted: the key filter never sees it
    EXPECT_EQ(text1().text(), "123456");
    EXPECT_TRUE(okEnabled());
    // Only bars leave pasted text: the letters stay, and seven characters miss the required six.
    text1().setText("4711|Ja|1");
    EXPECT_EQ(text1().text(), "4711Ja1");
    EXPECT_FALSE(okEnabled());
}

TEST_F(Dialog, ZoneBoxesChooseBerechtigtOrGesperrtAndAlleTicksAllThree) {
    // Binary mode opens with Gesperrt selected, Berechtigt disabled and neither track option
    // selected.
    openBinary();
    EXPECT_EQ(options(), "-!x--");
    // Check4 ticks zones 1 to 3 and, like any ticked zone, switches to Berechtigt.
    f.get<platform::CheckBox>("Check4").operatorClick();
    EXPECT_EQ(check(1).value() + check(2).value() + check(3).value(), 3);
    EXPECT_EQ(options(), "x-!--");
    check(1).operatorClick();
    EXPECT_EQ(options(), "x-!--") << "two zones left";
    f.get<platform::CheckBox>("Check4").operatorClick(); // cleared
    EXPECT_EQ(check(1).value() + check(2).value() + check(3).value(), 0);
    EXPECT_EQ(options(), "-!x--");
    EXPECT_TRUE(okEnabled()) << "the length rule has no say in binary mode";
}

TEST_F(Dialog, BinaryModeListsEveryCardNumberAndTheKnownNames) {
    // Marked terminal 3 has type digit '1' and is left out of Label1; terminals 1 and 4 have '4'.
    terminals("40140000");
    mark({0, 2, 3});
    // Combo 3 lists only non-empty names in slot order, then "----------", which is preselected.
    plant.Namensliste[5] = "Meier";
    plant.Namensliste[9] = "";
    plant.Namensliste[4095] = "Letzte";
    openBinary();
    EXPECT_EQ(f.caption(), "Gruppen Berechtigung (Binäre Karten)");
    EXPECT_TRUE(f.control("Frame3").visible());
    EXPECT_FALSE(f.control("Frame7").visible());
    for (int n : {1, 2}) {
        ASSERT_EQ(combo(n).listCount(), 4096);
        EXPECT_EQ(combo(n).list(0), "0000");
        EXPECT_EQ(combo(n).list(4095), "4095");
    }
    EXPECT_EQ(combo(1).text(), "0001");
    EXPECT_EQ(combo(2).text(), "4095");
    ASSERT_EQ(combo(3).listCount(), 3);
    EXPECT_EQ(combo(3).list(0), "Meier");
    EXPECT_EQ(combo(3).list(1), "Letzte");
    EXPECT_EQ(combo(3).list(2), "----------");
    EXPECT_EQ(combo(3).text(), "----------");
    EXPECT_EQ(f.control("Label1").caption(), "Tor 1\r\nTor 4\r\n");
    // The end number and the name list stay disabled until Check6 and Check5 are ticked.
    EXPECT_FALSE(combo(2).enabled());
    EXPECT_FALSE(combo(3).enabled());
    check(6).operatorClick();
    EXPECT_TRUE(combo(2).enabled());
    check(5).operatorClick();
    EXPECT_TRUE(combo(3).enabled());

    openBinary(); // a second opening lists every number once
    EXPECT_EQ(combo(1).listCount(), 4096);
    EXPECT_FALSE(combo(2).enabled());
}

TEST_F(Dialog, DecimalModeNamesTheMarkedGroupTerminals) {
    terminals("12340000");
    mark({1, 3});
    openDecimal(6, 0, false);
    // Of marked terminals 2 and 4, only terminal 2 is named; terminal 4 has type digit '4'.
    EXPECT_EQ(f.control("Label1").caption(), "Tor 2\r\n");
}

TEST_F(Dialog, OkHidesWithTheChoiceAndCancelUnloads) {
    openBinary();
    f.show();
    combo(1).setText("0010");
    check(6).operatorClick();
    combo(2).setText("0012");
    check(1).operatorClick();
    check(3).operatorClick();
    check(5).operatorClick();
    combo(3).setText("Meier");
    // Zones 1 and 3 ticked give Zeitzonen "101", one character per box; a ticked zone makes
    // Berechtigung 1 and Check5 makes NamenUebernehmen 1.
    f.control("OKButton").operatorClick();
    // w refers to Werte, so later checks see what each following OK or Cancel writes.
    const GruppenbdlgWerte& w = dlg.Werte;
    EXPECT_EQ(w.Ergebnis, 1);
    EXPECT_EQ(w.KarteVon, "0010");
    EXPECT_EQ(w.KarteBis, "0012");
    EXPECT_EQ(w.Zeitzonen, "101");
    EXPECT_EQ(w.Berechtigung, 1);
    EXPECT_EQ(w.NamenUebernehmen, 1);
    EXPECT_EQ(w.KartenName, "Meier");
    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(f.loaded()) << "hidden, so that the caller can still read it";

    // No zone is ticked, so Zeitzonen reads "000" and Berechtigung 0.
    openDecimal(0, 0, true);
    f.show();
    type(text1(), "4711");
    f.control("OKButton").operatorClick();
    EXPECT_EQ(w.Kartennummer, "4711");
    EXPECT_EQ(w.Zeitzonen, "000");
    EXPECT_EQ(w.Berechtigung, 0);

    openBinary();
    f.show();
    // Unlike OK, Cancel unloads the form and sets Ergebnis 2.
    f.control("CancelButton").operatorClick();
    EXPECT_EQ(w.Ergebnis, 2);
    EXPECT_FALSE(f.loaded());
}

TEST_F(Dialog, BinaryModeAfterADecimalUseOpensAsNew) {
    openDecimal(0, 8, false);
    check(2).operatorClick();
    type(text1(), "123");
    // The binary opening clears the decimal number and the zone and track choices; OK stays
    // enabled since binary mode has no length rule.
    openBinary();
    EXPECT_EQ(f.caption(), "Gruppen Berechtigung (Binäre Karten)");
    EXPECT_EQ(options(), "-!x--");
    EXPECT_EQ(text1().text(), "");
    EXPECT_TRUE(okEnabled());
    check(2).operatorClick();
    EXPECT_TRUE(okEnabled());
}

} // namespace
} // namespace korvant::cards::testing
