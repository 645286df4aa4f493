// The button "Auf alle KORVANT anwenden" and Enter in the choice box: which terminals take a
// value, into which bytes and bits, what is refused and what is refreshed.
#include "plant/settings/setting_rows.h"
#include "plant/settings/tests/settings_fixture.h"
#include "platform/text/vbstring.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::plant;
using korvant::plant::testing::SettingsFixture;
namespace keys = platform::keys;

namespace {

// Terminals 1 and 2 decimal ("3", "1"), 3 binary, 4 group without chip ("2"), 5 present without
// an image, 6 absent but holding an old image, 7 and 8 absent.
struct StorePlant : SettingsFixture {
    // Slots 0 to 3 get images whose byte 2 is 0x03, except slot 2 at 0x82, whose 0x80 bit the
    // tests treat as binary. Slot 4 ends with no image at all, and slot 5 holds an image that no
    // apply touches.
    StorePlant() {
        load(0, '3').set(2, 0x03);
        load(1, '1').set(2, 0x03);
        load(2, '4').set(2, 0x82);
        load(3, '2').set(2, 0x03);
        plant.Typtext[3] = "Gruppenkarten Dezimal ohne Chip";
        absent(4, '3');
        load(5, '0');
        absent(6);
        absent(7);
        // Bytes 3 and 4 hold the track 2 and track 3 data lengths, as the data-length test shows;
        // 8 in every image is the value a refused entry must leave behind.
        for (int t = 0; t < 8; ++t) {
            if (!image(t).holdsImage()) continue;
            image(t).set(3, 8);
            image(t).set(4, 8);
        }
    }
    // Opens the row's editor over terminal e and puts the value into it.
    void edit(int r, int e, const std::string& value) {
        selectRow(r);
        cell(e).operatorClick();
        // The door time and the two data-length rows edit through the number box; every other row
        // edits through the choice box.
        if (r == row::Tueroeffnungszeit || r == row::DatenlaengeSpur2 || r == row::DatenlaengeSpur3)
            number().setText(value);
        else
            combo().setText(value);
    }
    // Reads byte i of all eight images, with -1 where that cell is empty, so a slot without an
    // image compares as -1 both before and after.
    std::array<int, 8> bytes(int i) {
        std::array<int, 8> out{};
        for (int t = 0; t < 8; ++t) out[static_cast<std::size_t>(t)] = image(t).empty(i) ? -1 : image(t).byte(i);
        return out;
    }
};

} // namespace

// Each case writes the start value into byte `byte` of the slots holding an image, chooses the
// value in slot 0's editor and presses apply. The table shows which bit each row owns: Startbit
// "unterdrückt" adds 0x08 to byte 2, turning 3 into 0x0B and 0x82 into 0x8A, while slot 5 never
// changes.
TEST(SettingsStores, ApplyButtonSetsTheBitOfEveryTerminalWithAnImage) {
    struct Case {
        int row;
        const char* chosen;
        int byte;
        std::array<int, 8> before, after;
    };
    // Summer owns 0x01 of byte 1, DatenAufDisplay 0x20 and BeiStoerung 0x80. Spur2 "Nein" clears
    // 0x01 of byte 2 (3 to 2) and Spur3 "Ja" sets 0x02 (1 to 3), both skipping slot 2, whose byte
    // 2 carries 0x80.
    const Case cases[] = {
        {row::Summer, "an", 1, {0, 1, 0, 0, -1, 0, -1, -1}, {1, 1, 1, 1, -1, 0, -1, -1}},
        {row::Summer, "aus", 1, {1, 1, 0, 1, -1, 1, -1, -1}, {0, 0, 0, 0, -1, 1, -1, -1}},
        {row::DatenAufDisplay, "aktiv", 1, {0, 0, 0, 0, -1, 0, -1, -1}, {0x20, 0x20, 0x20, 0x20, -1, 0, -1, -1}},
        {row::DatenAufDisplay, "unterdrückt", 1, {0x21, 0x20, 0, 0, -1, 0, -1, -1}, {1, 0, 0, 0, -1, 0, -1, -1}},
        {row::Startbit, "unterdrückt", 2, {3, 3, 0x82, 3, -1, 3, -1, -1}, {0x0B, 0x0B, 0x8A, 0x0B, -1, 3, -1, -1}},
        {row::Startbit, "aktiv", 2, {0x0B, 3, 0x8A, 3, -1, 0x0B, -1, -1}, {3, 3, 0x82, 3, -1, 0x0B, -1, -1}},
        // The track rows leave the binary terminal alone.
        {row::Spur2, "Nein", 2, {3, 3, 0x82, 3, -1, 3, -1, -1}, {2, 2, 0x82, 2, -1, 3, -1, -1}},
        {row::Spur3, "Ja", 2, {1, 1, 0x80, 1, -1, 1, -1, -1}, {3, 3, 0x80, 3, -1, 1, -1, -1}},
        {row::BeiStoerung, "geöffnet", 1, {0, 0, 0, 0, -1, 0, -1, -1}, {0x80, 0x80, 0x80, 0x80, -1, 0, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " " << c.chosen);
        StorePlant fx;
        // Only slots whose expected byte is not -1 get the start value; writing into slot 4 would
        // make its cell non-empty and break the -1 expected there.
        for (int t = 0; t < 8; ++t)
            if (c.before[static_cast<std::size_t>(t)] >= 0) fx.image(t).set(c.byte, c.before[static_cast<std::size_t>(t)]);
        fx.edit(c.row, 0, c.chosen);
        fx.apply().operatorClick();
        EXPECT_EQ(fx.bytes(c.byte), c.after);
        for (int t = 0; t < 8; ++t) {
            // Each terminal's changed flag must follow its byte exactly, so a slot that already
            // held the chosen bit stays unflagged.
            const bool changed = c.before[static_cast<std::size_t>(t)] != c.after[static_cast<std::size_t>(t)];
            EXPECT_EQ(fx.shell.KorvantGeaendert[static_cast<std::size_t>(t)], changed) << "terminal " << t + 1;
        }
        EXPECT_FALSE(fx.apply().enabled());
        EXPECT_FALSE(fx.combo().visible());
        EXPECT_TRUE(fx.shell.DatenGeaendert);
        EXPECT_TRUE(fx.shell.called("StatusAenderungenAnzeigen"));
        // The apply button never re-lays the card lists, not even on the track rows, unlike Enter
        // in the box.
        EXPECT_FALSE(fx.cardimage.called("MaxKarten 2 0"));
    }
}

// Slot 1 already holds the Summer bit, so apply leaves its caption alone. Slots 0 and 2, whose
// byte went from 0 to 1, show "an".
TEST(SettingsStores, ApplyButtonUpdatesOnlyTheCellsWhoseByteChanged) {
    StorePlant fx;
    fx.image(1).set(1, 0x01);
    fx.edit(row::Summer, 0, "an");
    fx.cell(1).setCaption("unberührt");
    fx.apply().operatorClick();
    EXPECT_EQ(fx.cellText(0), "an");
    EXPECT_EQ(fx.cellText(1), "unberührt");
    EXPECT_EQ(fx.cellText(2), "an");
}

TEST(SettingsStores, ApplyButtonRefusesAWrongChoice) {
    for (int r : {row::Summer, row::Interval, row::Alarmmeldemodul, row::Spur2, row::BeiStoerung}) {
        SCOPED_TRACE(::testing::Message() << "row " << r);
        StorePlant fx;
        // Rows 1 and 2 say nothing; the others say so.
        if (r != row::Summer && r != row::Interval) fx.doubles.messages.expect("Falsche Eingabe!", platform::Answer::OK);
        // "vielleicht" is not an entry of any of these rows. The refusal must leave bytes 1 and 2
        // of every image, the open box and the enabled button exactly as they were.
        fx.edit(r, 0, "vielleicht");
        const auto before = fx.bytes(1);
        const auto before2 = fx.bytes(2);
        fx.apply().operatorClick();
        EXPECT_TRUE(fx.doubles.messages.allExpectationsMet()) << fx.doubles.messages.report();
        EXPECT_EQ(fx.bytes(1), before);
        EXPECT_EQ(fx.bytes(2), before2);
        EXPECT_TRUE(fx.combo().visible());
        EXPECT_TRUE(fx.apply().enabled());
        EXPECT_FALSE(fx.shell.called("StatusAenderungenAnzeigen"));
    }
}

// Accepted entries map to a stored byte. On track 2, 18 gives 10 with 0x01 in byte 9, and 7 gives
// 4 with 0 there; on track 3, 24 gives 13 with 0x02. 0 and 19 are refused on track 2, and 25 and
// -4 on track 3, leaving 8 and 0.
TEST(SettingsStores, ApplyButtonStoresDataLengthsOnTheTracksThatMayChange) {
    struct Case {
        int row;
        const char* entry;
        bool accepted;
        int lengthByte;
        int parity;
    };
    const Case cases[] = {
        {row::DatenlaengeSpur2, "18", true, 10, 0x01}, {row::DatenlaengeSpur2, "19", false, 8, 0},
        {row::DatenlaengeSpur2, "7", true, 4, 0},      {row::DatenlaengeSpur2, "0", false, 8, 0},
        {row::DatenlaengeSpur3, "24", true, 13, 0x02}, {row::DatenlaengeSpur3, "25", false, 8, 0},
        {row::DatenlaengeSpur3, "-4", false, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " entry " << c.entry);
        StorePlant fx;
        fx.selectRow(c.row);
        fx.parts.page.Spur2Eingefroren[1] = true; // terminal 2 holds cards of both tracks
        fx.parts.page.Spur3Eingefroren[1] = true;
        fx.cell(0).operatorClick();
        // The caption from before typing is what a refused entry must bring back into the box.
        const std::string shown = fx.cellText(0);
        fx.number().setText(c.entry);
        fx.apply().operatorClick();
        const int lengthAt = c.row == row::DatenlaengeSpur2 ? 3 : 4;
        // Slots 0 and 3 must take the entry; the remaining slots are checked below.
        for (int t : {0, 3}) {
            EXPECT_EQ(fx.image(t).byte(lengthAt), c.lengthByte) << "terminal " << t + 1;
            EXPECT_EQ(fx.image(t).byte(9), c.parity) << "terminal " << t + 1;
        }
        // Frozen, binary and imageless terminals keep theirs.
        EXPECT_EQ(fx.image(1).byte(lengthAt), 8);
        EXPECT_EQ(fx.image(2).byte(lengthAt), 8);
        EXPECT_EQ(fx.image(5).byte(lengthAt), 8);
        EXPECT_FALSE(fx.image(4).holdsImage());
        // On acceptance, slot 3's cell shows the typed text and slot 3 is flagged, but frozen slot
        // 1 is not. On refusal, the old caption returns to the box, the box stays open and the
        // status is not refreshed.
        if (c.accepted) {
            EXPECT_EQ(fx.cellText(3), c.entry);
            EXPECT_FALSE(fx.number().visible());
            EXPECT_TRUE(fx.shell.KorvantGeaendert[3]);
            EXPECT_FALSE(fx.shell.KorvantGeaendert[1]);
        } else {
            EXPECT_EQ(fx.number().text(), shown);
            EXPECT_TRUE(fx.number().visible());
            EXPECT_FALSE(fx.shell.called("StatusAenderungenAnzeigen"));
        }
    }
}

// Slot 1 already holds 255 in byte 0, the door time. 256 is refused: no byte changes, the box
// resets to " 0" and apply stays enabled.
TEST(SettingsStores, ApplyButtonStoresTheDoorTimeWhereItDiffers) {
    StorePlant fx;
    fx.image(1).set(0, 255);
    fx.edit(row::Tueroeffnungszeit, 0, "256");
    fx.apply().operatorClick();
    EXPECT_EQ(fx.bytes(0), (std::array<int, 8>{0, 255, 0, 0, -1, 0, -1, -1}));
    EXPECT_EQ(fx.number().text(), " 0");
    EXPECT_TRUE(fx.apply().enabled());

    // 255 is stored in slots 0, 2 and 3 only. Slot 1 already held it, so its flag stays false and
    // its cell keeps the caption written at row selection, with the leading space of a formatted
    // number, while the edited cell shows the typed "255".
    fx.number().setText("255");
    fx.apply().operatorClick();
    EXPECT_EQ(fx.bytes(0), (std::array<int, 8>{255, 255, 255, 255, -1, 0, -1, -1}));
    EXPECT_EQ(fx.shell.KorvantGeaendert, (std::array<bool, 9>{true, false, true, true, false, false, false, false, false}));
    EXPECT_EQ(fx.cellText(0), "255");
    EXPECT_EQ(fx.cellText(1), " 255");
    EXPECT_FALSE(fx.number().visible());
}

// Five rows and the unselected state (-1) are ones the handler does not store. Each shows the
// "Zeile 980" message with the row value, yet the status refresh and Testaktuel still run.
TEST(SettingsStores, ApplyButtonRefusesRowsItDoesNotStore) {
    for (int r : {row::Geheimzahl, row::Protokoll, row::Adresse, row::Sperrliste, row::DisplayTexte, -1}) {
        SCOPED_TRACE(::testing::Message() << "row " << r);
        StorePlant fx;
        const std::string text = "Zeile 980 Wert=" + platform::str(r) + ". Wird nicht ausgeführt!";
        fx.doubles.messages.expect(text, platform::Answer::OK);
        if (r >= 0) fx.selectRow(r);
        // The handler is called directly, with no editor opened first.
        fx.parts.page.Command9_Click();
        ASSERT_TRUE(fx.doubles.messages.allExpectationsMet()) << fx.doubles.messages.report();
        EXPECT_EQ(fx.doubles.messages.shown().back().prompt, text);
        EXPECT_TRUE(fx.shell.called("StatusAenderungenAnzeigen"));
        EXPECT_TRUE(fx.shell.called("Testaktuel"));
    }
}

// Enter stores only for slot 1, whose editor is open, and unlike the apply button it leaves
// DatenGeaendert false.
TEST(SettingsStores, EnterInTheChoiceBoxStoresForTheEditedTerminalOnly) {
    StorePlant fx;
    fx.edit(row::Summer, 1, "an");
    SettingsFixture::enter(fx.combo());
    EXPECT_EQ(fx.bytes(1), (std::array<int, 8>{0, 1, 0, 0, -1, 0, -1, -1}));
    EXPECT_EQ(fx.cellText(1), "an");
    EXPECT_TRUE(fx.shell.KorvantGeaendert[1]);
    EXPECT_FALSE(fx.combo().visible());
    EXPECT_FALSE(fx.apply().enabled());
    EXPECT_FALSE(fx.shell.DatenGeaendert);

    // Any other text than the one for a set bit clears it.
    fx.edit(row::Summer, 1, "vielleicht");
    // The apply button refuses this text on the Summer row without a word, but Enter takes it and
    // clears bit 0x01, so the cell reads "aus".
    SettingsFixture::enter(fx.combo());
    EXPECT_EQ(fx.image(1).byte(1), 0);
    EXPECT_EQ(fx.cellText(1), "aus");
}

// Clearing track 3 takes bit 0x02 from 0x03, leaving 0x01, and Enter then re-lays both of slot 0's
// card lists.
TEST(SettingsStores, EnterOnTheTrackRowsRelaysOutTheCardLists) {
    StorePlant fx;
    fx.edit(row::Spur3, 0, "Nein");
    SettingsFixture::enter(fx.combo());
    EXPECT_EQ(fx.image(0).byte(2), 0x01);
    EXPECT_EQ(fx.cardimage.calls, (std::vector<std::string>{"MaxKarten 2 0", "MaxKarten 3 0"}));
}

// The choice is skipped because the image's byte 2 carries 0x80, whatever the plant's mode says.
// The box still closes and no card list is re-laid.
TEST(SettingsStores, EnterOnATrackRowLeavesABinaryImageAlone) {
    StorePlant fx;
    fx.image(0).set(2, 0x83); // binary cards in the image, though the plant says "3"
    fx.edit(row::Spur2, 0, "Nein");
    SettingsFixture::enter(fx.combo());
    EXPECT_EQ(fx.image(0).byte(2), 0x83);
    EXPECT_FALSE(fx.combo().visible());
    EXPECT_TRUE(fx.cardimage.calls.empty());
}

// Slot 3's plant mode is group cards without chip; there the block list sets 0x40 in byte 1 and
// re-lays slot 3's card lists.
TEST(SettingsStores, BlockListOnlyForGroupCardsWithoutChip) {
    StorePlant fx;
    fx.edit(row::Sperrliste, 3, "aktiviert");
    ASSERT_TRUE(fx.combo().visible());
    SettingsFixture::enter(fx.combo());
    EXPECT_EQ(fx.image(3).byte(1), 0x40);
    EXPECT_EQ(fx.cardimage.calls, (std::vector<std::string>{"MaxKarten 2 3", "MaxKarten 3 3"}));

    // A terminal of another mode: nothing stored, the box stays open, nothing refreshed.
    StorePlant other;
    // Slot 1 gets its edited index and its visible box set by hand, and Return goes straight to
    // the key handler. Clearing the shell calls first lets the last check see that nothing ran.
    other.selectRow(row::Sperrliste);
    other.parts.page.Bearbeitungsindex = 1;
    other.combo().setVisible(true);
    other.combo().setText("aktiviert");
    other.shell.calls.clear();
    int enterKey = keys::Return;
    other.parts.page.Combo2_KeyPress(enterKey);
    EXPECT_EQ(other.image(1).byte(1), 0);
    EXPECT_TRUE(other.combo().visible());
    EXPECT_TRUE(other.shell.calls.empty());
}

// Any key other than Return and Escape refreshes the status and test display without storing
// anything; Escape then closes the box.
TEST(SettingsStores, OtherKeysRefreshWithoutStoring) {
    StorePlant fx;
    fx.edit(row::Summer, 0, "an");
    // Calls made by the row selection are dropped, so only the key's own calls are compared.
    fx.shell.calls.clear();
    SettingsFixture::type(fx.combo(), "x");
    EXPECT_EQ(fx.image(0).byte(1), 0);
    EXPECT_TRUE(fx.combo().visible());
    EXPECT_EQ(fx.shell.calls, (std::vector<std::string>{"StatusAenderungenAnzeigen", "Testaktuel"}));
    SettingsFixture::key(fx.combo(), keys::Escape, keys::Escape);
    EXPECT_FALSE(fx.combo().visible());
}

// With Check5 on and byte 9 chosen in Text14, Enter on slot 1 adds one monitor line naming the
// slot and the value; 0x02 here gives "KORVANT  1 2".
TEST(SettingsStores, ByteMonitorLineAfterAChoiceKey) {
    StorePlant fx;
    fx.image(1).set(9, 0x02);
    fx.Form1().get<platform::CheckBox>("Check5").setValue(1);
    fx.Form1().get<platform::TextBox>("Text14").setText("9");
    fx.edit(row::Summer, 1, "an");
    SettingsFixture::enter(fx.combo());
    auto& monitor = fx.Form1().get<platform::ListBox>("List4");
    ASSERT_EQ(monitor.listCount(), 1);
    EXPECT_EQ(monitor.list(0), "KORVANT  1 2");
    fx.Form1().get<platform::TextBox>("Text14").setText("2047");
    fx.edit(row::Summer, 1, "an");
    SettingsFixture::enter(fx.combo());
    EXPECT_EQ(monitor.listCount(), 0); // the row selection emptied it; 2047 adds no line
}
