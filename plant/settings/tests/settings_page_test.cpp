// The settings list on the main window: every row's value cells from known images, the row's
// side effects, the hints and the frozen tracks.
#include "plant/settings/setting_rows.h"
#include "plant/settings/tests/settings_fixture.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::plant;
using korvant::plant::testing::SettingsFixture;

namespace {

// Terminal 1 decimal, terminal 2 binary, terminal 3 present but never loaded, the rest absent.
struct ShownPlant : SettingsFixture {
    // Terminals 0 and 1 get different bytes and modes, so each row below shows two different
    // values. GROUPCODE turns up in the binary terminal's row-13 text.
    ShownPlant() {
        plant.optionen.GROUPCODE = "0815";
        Image& a = load(0, '3');
        a.set(0, 5);
        a.set(1, 0x01 | 0x08 | 0x40);
        a.set(2, 0x01 | 0x04);
        a.set(3, 8);
        a.set(4, 5);
        a.set(9, 0x01);
        a.set(10, 1);
        Image& b = load(1, '4');
        b.set(0, 7);
        b.set(1, 0x02 | 0x20 | 0x80);
        b.set(2, 0x02 | 0x08 | 0x80);
        b.set(3, 4);
        b.set(4, 4);
        // Index 2 is absent but keeps mode '1'; its cells stay empty on every row but 4.
        absent(2, '1');
        for (int t = 3; t < 8; ++t) absent(t);
    }
};

} // namespace

TEST(SettingsPage, EveryRowShowsTheTerminalsValues) {
    ShownPlant fx;
    struct Case {
        int row;
        const char* t1;
        const char* t2;
        const char* t3;
    };
    // Row 4 shows "ändern" on all eight cells, absent terminals included, while rows 16 and 18
    // show nothing even for loaded terminals.
    const Case cases[] = {
        {0, " 5", " 7", ""},
        {1, "an", "aus", ""},
        {2, "Dauerton", "Intervallton", ""},
        {3, "vorhanden", "ohne", ""},
        {4, "ändern", "ändern", "ändern"},
        {5, "Ja", "Nein", ""},
        {6, "aktiv", "unterdrückt", ""},
        {7, "unterdrückt", "aktiv", ""},
        {8, "Ja", "Nein", ""},
        {9, "14", "unterdrückt", ""},
        {10, "Nein", "Ja", ""},
        {11, "unterdrückt", "8", ""},
        {12, "geschlossen", "geöffnet", ""},
        {13, "Ori Typ A", "Binär 0815", ""},
        {14, "48", "49", ""},
        {15, "aktiviert", "ohne", ""},
        {16, "", "", ""},
        {18, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row);
        fx.selectRow(c.row);
        EXPECT_EQ(fx.cellText(0), c.t1);
        EXPECT_EQ(fx.cellText(1), c.t2);
        EXPECT_EQ(fx.cellText(2), c.t3);
        for (int t = 3; t < 8; ++t) EXPECT_EQ(fx.cellText(t), c.row == 4 ? "ändern" : "");
    }
}

TEST(SettingsPage, RowSelectionPreparesHelpChoicesAndEditors) {
    ShownPlant fx;
    auto& help = fx.Form1().get<platform::Label>("Label9");
    fx.apply().setEnabled(true);
    // Startbit fills the combo with its two choices and the help text from string 146, and leaves
    // the button as it was.
    fx.selectRow(row::Startbit);
    EXPECT_EQ(help.caption(), resources::loadString(146));
    ASSERT_EQ(fx.combo().listCount(), 2);
    EXPECT_EQ(fx.combo().list(0), "aktiv");
    EXPECT_TRUE(fx.apply().enabled());

    fx.combo().setVisible(true);
    // Selecting a number row hides a combo left visible and limits the box to three characters.
    fx.selectRow(row::Tueroeffnungszeit);
    EXPECT_FALSE(fx.combo().visible());
    EXPECT_EQ(fx.number().maxLength(), 3);

    // Geheimzahl empties the combo and disables the button; Protokoll, with five choices, disables
    // it too.
    fx.selectRow(row::Geheimzahl);
    EXPECT_EQ(fx.combo().listCount(), 0);
    EXPECT_FALSE(fx.apply().enabled());

    fx.apply().setEnabled(true);
    fx.selectRow(row::Protokoll);
    EXPECT_EQ(help.caption(), "Protokoll");
    EXPECT_EQ(fx.combo().listCount(), 5);
    EXPECT_FALSE(fx.apply().enabled());

    // Adresse has no help text, so the label is emptied.
    fx.selectRow(row::Adresse);
    EXPECT_EQ(help.caption(), "");
}

TEST(SettingsPage, EverySelectionEndsWithMonitorIndicatorAndChangedDisplay) {
    ShownPlant fx;
    auto& monitor = fx.Form1().get<platform::ListBox>("List4");
    monitor.addItem("alt");
    fx.Form1().control("Frame5").setVisible(true);
    fx.cell(0).setCaption("stehen");
    // With no row selected, List2_Click still runs its closing steps. The monitor list is emptied,
    // Frame5 is hidden and the link and shell calls are made, while the cells keep their text.
    ASSERT_EQ(fx.Form1().get<platform::ListBox>("List2").listIndex(), -1);
    fx.parts.page.List2_Click();
    EXPECT_EQ(monitor.listCount(), 0);
    EXPECT_FALSE(fx.Form1().control("Frame5").visible());
    EXPECT_EQ(fx.cellText(0), "stehen"); // no row: the cells stay
    EXPECT_TRUE(fx.link.called("Bewegen"));
    EXPECT_TRUE(fx.shell.called("Testaktuel"));
    // List2_Click is the last call the shell records.
    EXPECT_EQ(fx.shell.trace.back(), "List2_Click");
}

TEST(SettingsPage, DataLengthRowsLayOutTheMarkedTerminalsCardLists) {
    ShownPlant fx;
    fx.mark(1);
    fx.mark(2); // marked without an image: still laid out
    fx.selectRow(row::DatenlaengeSpur3);
    // Each marked terminal is passed to MaxKarten with 3, in index order, whether or not it has an
    // image.
    EXPECT_EQ(fx.cardimage.calls, (std::vector<std::string>{"MaxKarten 3 1", "MaxKarten 3 2"}));
}

TEST(SettingsPage, CapacityRowShowsTheMarkedTerminalsWithAnImage) {
    ShownPlant fx;
    fx.mark(0);
    fx.mark(1);
    fx.mark(2);
    fx.apply().setEnabled(true);
    fx.selectRow(row::KartenMax);
    // Here MaxKarten gets 2 and only the marked terminals that hold an image, and the button is
    // disabled.
    EXPECT_EQ(fx.cardimage.calls, (std::vector<std::string>{"MaxKarten 2 0", "MaxKarten 2 1"}));
    EXPECT_FALSE(fx.apply().enabled());
}

TEST(SettingsPage, VersionRowStartsTheQueryAndLocksTheList) {
    ShownPlant fx;
    fx.link.Versionsversuche = {4, 4, 4, 4, 4, 4, 4, 4};
    fx.link.Versionstext = {"Keine Antwort", "V2.01", "", "", "", "", "", ""};
    fx.link.Terminaladresse = 52;
    fx.selectRow(row::Version);
    EXPECT_TRUE(fx.link.called("Command10_Click"));
    // Selecting the row resets the link's address to 48 and its eight attempt counts to zero, then
    // locks the settings list. The cells show each terminal's version text.
    EXPECT_EQ(fx.link.Terminaladresse, 48);
    EXPECT_EQ(fx.link.Versionsversuche, (std::array<int, 8>{}));
    EXPECT_FALSE(fx.Form1().control("List2").enabled());
    EXPECT_EQ(fx.cellText(0), "Keine Antwort");
    EXPECT_EQ(fx.cellText(1), "V2.01");
    EXPECT_EQ(fx.cellText(2), "");
    EXPECT_EQ(fx.Form1().get<platform::Label>("Label9").caption(), "Version für KORVANT mit Name.");
}

TEST(SettingsPage, DisplayTextRowOpensTheTextEditor) {
    ShownPlant fx;
    fx.selectRow(row::DisplayTexte);
    EXPECT_TRUE(fx.Form1().control("Frame5").visible());
    auto& texts = fx.Form1().get<platform::ListBox>("List3");
    // The text editor lists eight texts with none selected.
    ASSERT_EQ(texts.listCount(), 8);
    EXPECT_EQ(texts.list(0), "Normalbetrieb");
    EXPECT_EQ(texts.list(7), "Download");
    EXPECT_EQ(texts.listIndex(), -1);
    fx.selectRow(row::Summer);
    EXPECT_FALSE(fx.Form1().control("Frame5").visible());
}

TEST(SettingsPage, CardListFreezesTracksAndTheCellPointer) {
    ShownPlant fx;
    // Index 2 is loaded so that only the card rows, not absence, decide its flags.
    fx.load(2, '3');
    auto& grid = fx.Form1().get<platform::FlexGrid>("MSFlexGrid2");
    grid.setRows(3);
    grid.setTextMatrix(1, 1, "--3-----");
    grid.setTextMatrix(1, 4, "3");
    grid.setTextMatrix(2, 1, "12------");
    grid.setTextMatrix(2, 4, "2");
    fx.selectRow(row::Summer);
    auto& page = fx.parts.page;
    // Binary index 1 and absent indexes 3 to 7 are frozen on both tracks. The two card rows freeze
    // track 2 on index 0 and track 3 on index 2, and cell 0 gets the NoDrop pointer.
    EXPECT_EQ(page.Spur2Eingefroren, (std::array<bool, 8>{true, true, false, true, true, true, true, true}));
    EXPECT_EQ(page.Spur3Eingefroren, (std::array<bool, 8>{false, true, true, true, true, true, true, true}));
    EXPECT_EQ(fx.cell(0).mousePointer(), platform::MousePointer::NoDrop);
    fx.load(3, '2');
    // After index 3 is loaded, CheckListEmptyAt(4) clears that index's flags and gives its cell
    // the Arrow pointer, so its argument counts from one.
    page.CheckListEmptyAt(4);
    EXPECT_FALSE(page.Spur2Eingefroren[3]);
    EXPECT_FALSE(page.Spur3Eingefroren[3]);
    EXPECT_EQ(fx.cell(3).mousePointer(), platform::MousePointer::Arrow);
}

TEST(SettingsPage, HintOverAValueCell) {
    ShownPlant fx;
    fx.plant.Typtext[0] = "Einzelkarten Dezimal";
    fx.selectRow(row::MeldungChipkarte);
    // Over cell 0 the panel names the terminal's Typtext and the pointer is NoDrop; over absent
    // index 3 the panel reads "Bereit" with the Arrow.
    fx.cell(0).operatorMouse(2, 0, 0, 10, 10);
    EXPECT_EQ(fx.panel(1), "Erforderlich für Einzelkarten Dezimal");
    EXPECT_EQ(fx.cell(0).mousePointer(), platform::MousePointer::NoDrop);
    fx.cell(3).operatorMouse(2, 0, 0, 10, 10);
    EXPECT_EQ(fx.panel(1), "Bereit");
    EXPECT_EQ(fx.cell(3).mousePointer(), platform::MousePointer::Arrow);
}
