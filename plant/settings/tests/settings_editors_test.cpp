// Opening an editor over a value cell, the number box's keys and stores, and renaming a
// terminal.
#include "plant/settings/setting_rows.h"
#include "plant/settings/tests/settings_fixture.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::plant;
using korvant::plant::testing::SettingsFixture;
namespace keys = platform::keys;

namespace {

// Terminals 1 and 2 decimal ("3"), 3 binary, 4 group without chip ("2"), 5 listed as present
// but without an image, 6 to 8 absent. Both tracks on, nothing frozen by the card list.
struct EditPlant : SettingsFixture {
    EditPlant() {
        // Indexes 0 and 1 are the comment's terminals 1 and 2, since the fixture counts from zero.
        // So image(1) and cell(1) below mean terminal 2, and terminal 0 is its untouched twin.
        for (int t : {0, 1}) {
            Image& im = load(t, '3');
            // Byte 0 is what the Tueroeffnungszeit cell shows, 5 appearing as " 5". Bytes 3 and 4
            // at 8, with byte 9 at zero, read back as data length 15 on both tracks.
            im.set(0, 5);
            im.set(2, 0x03);
            im.set(3, 8);
            im.set(4, 8);
        }
        load(2, '4').set(2, 0x82);
        load(3, '2').set(2, 0x03);
        absent(4, '3');
        for (int t = 5; t < 8; ++t) absent(t);
    }
    enum Editor { None, Combo, Number, NumberNoFocus };
    // A visible combo without focus counts as None, while a visible number box without focus gets
    // its own value, which the DatenlaengeSpur2 case relies on.
    Editor opened() {
        if (combo().visible()) return combo().hasFocus() ? Combo : None;
        if (number().visible()) return number().hasFocus() ? Number : NumberNoFocus;
        return None;
    }
};

} // namespace

TEST(SettingsEditors, ClickOnAValueCellOpensTheRowsEditor) {
    struct Case {
        int row;
        int t;
        EditPlant::Editor editor;
        int apply; // 1 enabled, 0 disabled, -1 left as it was
    };
    // One row opens different editors by terminal: Sperrliste opens its combo only on the group
    // terminal at index 3. The DatenlaengeSpur2 box opens without focus, while the
    // DatenlaengeSpur3 box gets focus. DisplayTexte and KartenMax open neither editor yet disable
    // the button.
    const Case cases[] = {
        {row::Tueroeffnungszeit, 0, EditPlant::Number, 1},
        {row::Summer, 1, EditPlant::Combo, 1},
        {row::Protokoll, 0, EditPlant::Combo, 1},
        {row::Spur2, 0, EditPlant::Combo, 1},
        {row::Spur2, 2, EditPlant::None, -1},  // binary terminal
        {row::Spur3, 2, EditPlant::None, -1},
        {row::DatenlaengeSpur2, 0, EditPlant::NumberNoFocus, 1},
        {row::DatenlaengeSpur3, 0, EditPlant::Number, 1},
        {row::DatenlaengeSpur2, 2, EditPlant::None, -1}, // frozen: binary
        {row::Adresse, 0, EditPlant::None, -1},
        {row::Sperrliste, 3, EditPlant::Combo, -1},
        {row::Sperrliste, 0, EditPlant::None, -1},
        {row::DisplayTexte, 0, EditPlant::None, 0},
        {row::KartenMax, 0, EditPlant::None, 0},
        // Absent terminals and terminals without an image get no editor.
        {row::Summer, 4, EditPlant::None, -1},
        {row::Summer, 6, EditPlant::None, -1},
        {row::Tueroeffnungszeit, 4, EditPlant::None, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " terminal " << c.t + 1);
        EditPlant fx;
        fx.selectRow(c.row);
        // Each click runs with the button first off, then on. That is what tells a row that leaves
        // the button alone (-1) from one that sets it.
        for (bool before : {false, true}) {
            fx.apply().setEnabled(before);
            // Preset to 7, a cell no case clicks, so the last check shows the clicked index was
            // written exactly when an editor opened.
            fx.parts.page.Bearbeitungsindex = 7;
            fx.cell(c.t).operatorClick();
            EXPECT_EQ(fx.opened(), c.editor);
            EXPECT_EQ(fx.apply().enabled(), c.apply == -1 ? before : c.apply == 1);
            EXPECT_EQ(fx.parts.page.Bearbeitungsindex, c.editor != EditPlant::None ? c.t : 7);
        }
    }
}

TEST(SettingsEditors, EditorTakesTheCellsPlaceAndText) {
    EditPlant fx;
    fx.selectRow(row::Tueroeffnungszeit);
    fx.cell(1).operatorClick();
    // The box is moved over the clicked cell and starts with that cell's text wholly selected, two
    // characters for " 5", so typing replaces it.
    EXPECT_EQ(fx.number().left(), fx.cell(1).left());
    EXPECT_EQ(fx.number().text(), " 5");
    EXPECT_EQ(fx.number().selLength(), 2);
    fx.selectRow(row::Summer);
    fx.cell(0).operatorClick();
    EXPECT_FALSE(fx.number().visible());
    EXPECT_EQ(fx.combo().left(), fx.cell(0).left());
    EXPECT_EQ(fx.combo().text(), "aus");
}

TEST(SettingsEditors, NothingOpensOnAnotherPage) {
    EditPlant fx;
    fx.selectRow(row::Summer);
    // Tab 2 is another page than the fixture's page 1, so the click finds nothing to open.
    fx.Form1().get<platform::TabStrip>("SSTab1").setTab(2);
    fx.cell(0).operatorClick();
    EXPECT_EQ(fx.opened(), EditPlant::None);
}

TEST(SettingsEditors, NumberBoxEnterStoresIntoTheEditedTerminal) {
    struct Case {
        int row;
        const char* typed;
        std::vector<std::pair<int, int>> bytes; // image bytes of terminal 2 afterwards
        const char* cell;
    };
    // Refused entries leave the image and show the stored value again: 300 is above 255, 28 above
    // track 2's top of 27, 27 above track 3's top of 26, and "abc" and "0" are below 1. Stored
    // lengths follow the pairs: an odd n goes to (n+1)/2, so 27 becomes 14. An even n goes to n/2
    // + 1 with 0x01 in byte 9 for track 2, or 0x02 for track 3, so 18 becomes 10.
    const Case cases[] = {
        {row::Tueroeffnungszeit, "255", {{0, 255}}, "255"},
        {row::Tueroeffnungszeit, "0", {{0, 0}}, "0"},
        {row::Tueroeffnungszeit, "300", {{0, 5}}, " 5"},
        {row::DatenlaengeSpur2, "18", {{3, 10}, {9, 0x01}}, "18"},
        {row::DatenlaengeSpur2, "27", {{3, 14}, {9, 0x00}}, "27"},
        {row::DatenlaengeSpur2, "28", {{3, 8}, {9, 0x00}}, "15"},
        {row::DatenlaengeSpur2, "abc", {{3, 8}, {9, 0x00}}, "15"}, // a length below 1 is refused
        {row::DatenlaengeSpur2, "0", {{3, 8}, {9, 0x00}}, "15"},
        {row::DatenlaengeSpur3, "5", {{4, 3}, {9, 0x00}}, "5"},
        {row::DatenlaengeSpur3, "26", {{4, 14}, {9, 0x02}}, "26"},
        {row::DatenlaengeSpur3, "27", {{4, 8}, {9, 0x00}}, "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " entry " << c.typed);
        EditPlant fx;
        fx.selectRow(c.row);
        fx.cell(1).operatorClick();
        // Focus is set by hand because a click on a data-length cell can leave the box without it,
        // as the DatenlaengeSpur2 click case shows.
        fx.number().setFocus();
        SettingsFixture::retype(fx.number(), c.typed);
        SettingsFixture::enter(fx.number());
        for (auto [i, v] : c.bytes) EXPECT_EQ(fx.image(1).byte(i), v) << "byte " << i;
        EXPECT_EQ(fx.cellText(1), c.cell);
        EXPECT_FALSE(fx.number().visible());
        // The changed flag and the status call are expected in every case, refused entries
        // included.
        EXPECT_TRUE(fx.shell.KorvantGeaendert[1]);
        EXPECT_TRUE(fx.shell.called("StatusAenderungenAnzeigen"));
        // The other terminal keeps its image.
        EXPECT_EQ(fx.image(0).byte(0), 5);
        // Terminal 0 starts with the same image, so any of its bytes moving would show a store
        // into the wrong terminal.
        EXPECT_EQ(fx.image(0).byte(3), 8);
    }
}

TEST(SettingsEditors, OnlyTheTrack2StoreReportsChangedInTheStatusBar) {
    for (int r : {row::DatenlaengeSpur2, row::DatenlaengeSpur3}) {
        EditPlant fx;
        fx.selectRow(r);
        fx.cell(0).operatorClick();
        fx.number().setFocus();
        SettingsFixture::retype(fx.number(), "12");
        SettingsFixture::enter(fx.number());
        // The same even length of 12 is stored on both rows, but only the track-2 row writes
        // "Geändert" into panel 4.
        EXPECT_EQ(fx.panel(4) == "Geändert", r == row::DatenlaengeSpur2);
    }
}

TEST(SettingsEditors, TrackStoreIsRefusedOnAFrozenTrack) {
    EditPlant fx;
    fx.selectRow(row::DatenlaengeSpur2);
    fx.cell(0).operatorClick();
    // The flag is frozen after the box opened, so the refusal is made at Enter and not at the
    // click; byte 3 keeps 8 and the cell shows 15 again.
    fx.parts.page.Spur2Eingefroren[0] = true; // the card list got a track-2 card meanwhile
    fx.number().setFocus();
    SettingsFixture::retype(fx.number(), "12");
    SettingsFixture::enter(fx.number());
    EXPECT_EQ(fx.image(0).byte(3), 8);
    EXPECT_EQ(fx.cellText(0), "15");
}

TEST(SettingsEditors, TabMovesOnlyToCellsThatWouldOpen) {
    EditPlant fx;
    fx.selectRow(row::DatenlaengeSpur3);
    fx.cell(1).operatorClick();
    ASSERT_TRUE(fx.number().hasFocus());
    // Terminal 3 is binary (frozen), 4 is open, 5 has no image, 6 to 8 are absent.
    SettingsFixture::key(fx.number(), keys::Tab);
    // Tab from index 1 skips the frozen binary index 2 and lands on index 3, moving the box there.
    EXPECT_EQ(fx.parts.page.Bearbeitungsindex, 3);
    EXPECT_EQ(fx.number().left(), fx.cell(3).left());
    EXPECT_TRUE(fx.number().visible());
    // From the last openable cell round to the first.
    SettingsFixture::key(fx.number(), keys::Tab);
    // Indexes 4 to 7 cannot open, so the next Tab wraps past them to index 0 and loads that cell's
    // text into the box.
    EXPECT_EQ(fx.parts.page.Bearbeitungsindex, 0);
    EXPECT_EQ(fx.number().text(), fx.cellText(0));

    // Freezing track 3 on indexes 1 and 3 leaves only the current cell 0 openable.
    fx.parts.page.Spur3Eingefroren[1] = true;
    fx.parts.page.Spur3Eingefroren[3] = true;
    SettingsFixture::key(fx.number(), keys::Tab);
    EXPECT_FALSE(fx.number().visible()); // no other cell opens: the box closes
    EXPECT_EQ(fx.parts.page.Bearbeitungsindex, 0);
}

TEST(SettingsEditors, TabFromTheEighthCellGoesToTheFirst) {
    EditPlant fx;
    // All eight terminals get an image with byte 0 set to the index, so every cell opens and " 0"
    // shows the box landed on index 0.
    for (int t = 0; t < 8; ++t) fx.load(t, '3').set(0, t);
    fx.selectRow(row::Tueroeffnungszeit);
    fx.cell(7).operatorClick();
    SettingsFixture::key(fx.number(), keys::Tab);
    EXPECT_EQ(fx.parts.page.Bearbeitungsindex, 0);
    EXPECT_EQ(fx.number().text(), " 0");
}

TEST(SettingsEditors, DoorTimeBoxTakesDigitsOnly) {
    EditPlant fx;
    fx.selectRow(row::Tueroeffnungszeit);
    fx.cell(0).operatorClick();
    fx.number().setText("");
    fx.apply().setEnabled(true);
    SettingsFixture::type(fx.number(), "1x2");
    // The letter is dropped, and the typing disables the button.
    EXPECT_EQ(fx.number().text(), "12");
    EXPECT_FALSE(fx.apply().enabled());
    // On the data-length rows any character goes in, and typing disables the button.
    fx.selectRow(row::DatenlaengeSpur3);
    fx.cell(0).operatorClick();
    fx.apply().setEnabled(true);
    fx.number().setText("");
    SettingsFixture::type(fx.number(), "1x");
    // Non-digits are left for the store at Enter to refuse, as "abc" is refused in the store test.
    EXPECT_EQ(fx.number().text(), "1x");
    EXPECT_FALSE(fx.apply().enabled());
}

TEST(SettingsEditors, EscapeClosesTheNumberBoxWithoutStoring) {
    EditPlant fx;
    fx.selectRow(row::Tueroeffnungszeit);
    fx.cell(0).operatorClick();
    SettingsFixture::retype(fx.number(), "99");
    // Escape is sent as both key-down code and character; byte 0 keeps 5, so the typed 99 was
    // never stored.
    SettingsFixture::key(fx.number(), keys::Escape, keys::Escape);
    EXPECT_FALSE(fx.number().visible());
    EXPECT_EQ(fx.image(0).byte(0), 5);
}

TEST(SettingsEditors, LeavingTheBoxesClosesThem) {
    EditPlant fx;
    fx.selectRow(row::Summer);
    fx.cell(0).operatorClick();
    ASSERT_TRUE(fx.combo().hasFocus());
    // Focus going to the settings list closes the combo, and focus going to the button closes the
    // number box.
    fx.Form1().control("List2").setFocus();
    EXPECT_FALSE(fx.combo().visible());
    fx.selectRow(row::Tueroeffnungszeit);
    fx.cell(0).operatorClick();
    ASSERT_TRUE(fx.number().hasFocus());
    fx.Form1().control("Command9").setFocus();
    EXPECT_FALSE(fx.number().visible());
}

TEST(SettingsEditors, RenameWritesTheCentredNameIntoTheFaultTexts) {
    EditPlant fx;
    fx.Form1().control("Label6", 1).setCaption("Alt");
    // Double-clicking terminal 2's name label opens the name box with the caption wholly selected,
    // three characters for "Alt".
    fx.Form1().control("Label6", 1).operatorDblClick();
    ASSERT_TRUE(fx.nameBox().visible());
    EXPECT_EQ(fx.nameBox().text(), "Alt");
    EXPECT_EQ(fx.nameBox().selLength(), 3);
    fx.nameBox().setText("");
    SettingsFixture::type(fx.nameBox(), "Haupt");
    SettingsFixture::enter(fx.nameBox());
    EXPECT_EQ(fx.Form1().control("Label6", 1).caption(), "Haupt");
    EXPECT_FALSE(fx.nameBox().visible());
    // Haupt centred in sixteen characters leaves eleven spaces: five before the name and six
    // after.
    const std::string line = "     Haupt      ";
    // The centred name is written twice into the image, at bytes 80 to 95 and at 208 to 223.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(fx.image(1).byte(80 + i), static_cast<unsigned char>(line[static_cast<std::size_t>(i)]));
        EXPECT_EQ(fx.image(1).byte(208 + i), static_cast<unsigned char>(line[static_cast<std::size_t>(i)]));
    }
    EXPECT_TRUE(fx.shell.KorvantGeaendert[1]);
    EXPECT_EQ(fx.image(0).byte(80), 0);
}

TEST(SettingsEditors, RenameRefusesNamesNoFileCanCarry) {
    for (const char* bad : {"", "Tor/1", "A:B", "x*", "Wer?", "\"a\"", "a<b", "a>b", "a|b", "a\\b"}) {
        SCOPED_TRACE(bad);
        EditPlant fx;
        // The refusal must show this message once, answered with OK; the box then stays open and
        // nothing is written.
        fx.doubles.messages.expect("Ungültiger Name!\r\nDer Name darf nicht leer sein und keines der Zeichen / \\ : * ? \" < > | enthalten.",
                                   platform::Answer::OK);
        fx.Form1().control("Label6", 0).setCaption("Eingang");
        fx.Form1().control("Label6", 0).operatorDblClick();
        fx.nameBox().setText(bad);
        SettingsFixture::enter(fx.nameBox());
        EXPECT_TRUE(fx.doubles.messages.allExpectationsMet()) << fx.doubles.messages.report();
        EXPECT_EQ(fx.Form1().control("Label6", 0).caption(), "Eingang");
        EXPECT_TRUE(fx.nameBox().visible());
        EXPECT_EQ(fx.image(0).byte(80), 0);
    }
}

TEST(SettingsEditors, RenamingATerminalWithoutImageChangesOnlyItsName) {
    EditPlant fx;
    // Index 4 is listed as present but holds no image.
    fx.Form1().control("Label6", 4).operatorDblClick();
    fx.nameBox().setText("Lager");
    SettingsFixture::enter(fx.nameBox());
    EXPECT_EQ(fx.Form1().control("Label6", 4).caption(), "Lager");
    // No image is created for the name, byte 80 stays empty and the terminal is not flagged as
    // changed.
    EXPECT_FALSE(fx.image(4).holdsImage());
    EXPECT_TRUE(fx.image(4).empty(80));
    EXPECT_FALSE(fx.shell.KorvantGeaendert[4]);
}

TEST(SettingsEditors, PinRowOpensTheChangeDialogAndStoresTheNewPin) {
    EditPlant fx;
    // The result below puts two digits into each byte with the first in the low nibble, so 654321
    // becomes 0x56 0x34 0x12. These preset bytes are 123456 in that layout.
    fx.image(1).set(5, 0x21);
    fx.image(1).set(6, 0x43);
    fx.image(1).set(7, 0x65);
    fx.Form1().control("Label6", 1).setCaption("Eingang");
    std::string caption;
    // Runs when Dialog3 is shown modally: it records the caption, enters the old PIN and the new
    // one twice, and presses OK.
    fx.modal.respond("Dialog3", [&](platform::Form& d) {
        caption = d.caption();
        d.get<platform::TextBox>("altPass").setText("123456");
        d.get<platform::TextBox>("neuPass1").setText("654321");
        d.get<platform::TextBox>("neuPass2").setText("654321");
        d.control("OKButton").operatorClick();
    });
    fx.selectRow(row::Geheimzahl);
    fx.cell(1).operatorClick();
    EXPECT_EQ(caption, "Geheimzahl vom Eingang");
    EXPECT_EQ(fx.image(1).byte(5), 0x56);
    EXPECT_EQ(fx.image(1).byte(6), 0x34);
    EXPECT_EQ(fx.image(1).byte(7), 0x12);
    EXPECT_TRUE(fx.shell.called("Testaktuel"));
}

TEST(SettingsEditors, PinRowOpensNothingDuringTheLockOutOrForAnAbsentTerminal) {
    EditPlant fx;
    fx.selectRow(row::Geheimzahl);
    // With the lock-out counter at 12 a click changes nothing, not even Bearbeitungsindex, which
    // is preset to 0 here to detect it.
    fx.parts.page.Bearbeitungsindex = 0;
    fx.shell.Sperrzaehler = 12;
    fx.cell(1).operatorClick();
    EXPECT_EQ(fx.parts.page.Bearbeitungsindex, 0);
    fx.shell.Sperrzaehler = 0;
    // After the lock-out an absent terminal's click still records its index, but no dialog runs
    // for it or for the imageless index 4.
    fx.cell(6).operatorClick();
    EXPECT_EQ(fx.parts.page.Bearbeitungsindex, 6);
    fx.cell(4).operatorClick(); // present but without an image
    EXPECT_TRUE(fx.modal.runs.empty());
}
