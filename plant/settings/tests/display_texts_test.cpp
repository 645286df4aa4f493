// The display-text editor: showing the first marked terminal's text, storing a line into every
// marked terminal, the standard wording.
#include "plant/settings/setting_rows.h"
#include "plant/settings/tests/settings_fixture.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::plant;
using korvant::plant::testing::SettingsFixture;

namespace {

// All eight terminals are loaded in mode '3' with the display-text row selected. store types into
// box i and presses Enter, and stored reads the 16 image bytes starting at an offset.
struct TextPlant : SettingsFixture {
    TextPlant() {
        for (int t = 0; t < 8; ++t) load(t, '3');
        selectRow(row::DisplayTexte);
    }
    platform::ListBox& texts() { return Form1().get<platform::ListBox>("List3"); }
    platform::TextBox& line(int i) { return Form1().get<platform::TextBox>("Text10", i); }
    std::string help() { return Form1().get<platform::Label>("Label9").caption(); }
    std::string stored(int t, int from) {
        std::string s;
        for (int i = from; i < from + 16; ++i) s.push_back(static_cast<char>(image(t).byte(i)));
        return s;
    }
    void store(int i, const std::string& text) {
        line(i).setText(text);
        SettingsFixture::enter(line(i));
    }
};

} // namespace

// List index 1 with box 1 gives 16 + 32 * 1 + 16 = 64, so only bytes 64 to 79 of the marked
// terminals 1 and 4 change.
TEST(DisplayTexts, TuerOnLine2OfText1AsBytes) {
    TextPlant fx;
    fx.mark(1);
    fx.mark(4);
    fx.texts().setListIndex(1);
    fx.store(1, "Tür");
    const std::string expected = std::string("       T") + static_cast<char>(245) + "r      ";
    EXPECT_EQ(fx.stored(1, 64), expected);
    EXPECT_EQ(fx.stored(4, 64), expected);
    EXPECT_EQ(fx.image(0).byte(64), 0); // not marked
    EXPECT_EQ(fx.image(1).byte(48), 0); // line 1 untouched
    // The boxes show the first marked terminal's text, read back through the mapping.
    EXPECT_EQ(fx.line(1).text(), "       Tür      ");
    EXPECT_TRUE(fx.shell.called("Testaktuel"));
}

TEST(DisplayTexts, ShowsTheFirstMarkedTerminalsText) {
    TextPlant fx;
    // These bytes are written straight into terminal 2 at offset 16. The ten unwritten bytes of
    // the loaded image are 0 and come back as NUL characters, not blanks.
    const std::string bytes = std::string(" Gr") + static_cast<char>(226) + static_cast<char>(226) + "e";
    for (std::size_t i = 0; i < bytes.size(); ++i) fx.image(2).set(16 + static_cast<int>(i), static_cast<unsigned char>(bytes[i]));
    fx.mark(2);
    fx.mark(5);
    fx.texts().setListIndex(0);
    EXPECT_EQ(fx.help(), "Standardbegrüssungstext");
    EXPECT_EQ(fx.line(0).text(), " Grßße" + std::string(10, '\0'));
    EXPECT_TRUE(fx.line(0).enabled());
    // Text 6 is a fault text, so box 0 is disabled.
    fx.texts().setListIndex(6);
    EXPECT_FALSE(fx.line(0).enabled()); // line 1 of a fault text carries the name
    EXPECT_EQ(fx.help(), "Störungtext bei geschlossene Tür");
}

TEST(DisplayTexts, NoMarkedTerminalAsksForOne) {
    TextPlant fx;
    fx.line(0).setText("alt");
    // With no terminal marked, choosing a text clears both boxes and asks for a terminal.
    fx.texts().setListIndex(3);
    EXPECT_EQ(fx.help(), "KORVANT auswählen!");
    EXPECT_EQ(fx.line(0).text(), "");
    EXPECT_EQ(fx.line(1).text(), "");
}

TEST(DisplayTexts, EnterWithNoTextChosenStoresNothing) {
    TextPlant fx;
    fx.mark(0);
    // No text is chosen (index -1), so Enter must leave every byte of the display area, 16 to 271,
    // at 0.
    ASSERT_EQ(fx.texts().listIndex(), -1);
    fx.store(0, "Hallo");
    for (int i = 16; i < 272; ++i) ASSERT_EQ(fx.image(0).byte(i), 0) << "byte " << i;
}

TEST(DisplayTexts, StoresOnlyIntoPresentTerminalsWithAnImage) {
    TextPlant fx;
    // Terminal 3 is absent and terminal 6 is in mode '0'. Marking them stores nothing, and the
    // absent terminal's image stays empty.
    fx.absent(3, '3');
    fx.load(6, '0');
    for (int t : {2, 3, 6}) fx.mark(t);
    fx.texts().setListIndex(0);
    fx.store(0, "Guten Tag");
    EXPECT_EQ(fx.stored(2, 16), "    Guten Tag   ");
    EXPECT_TRUE(fx.image(3).empty(16));
    EXPECT_EQ(fx.image(6).byte(16), 0);
}

TEST(DisplayTexts, StandardWordingIsCentredAndStored) {
    TextPlant fx;
    fx.mark(0);
    fx.mark(7);
    fx.texts().setListIndex(4);
    fx.Form1().control("ButStandardTexte").operatorClick();
    for (int t : {0, 7}) {
        EXPECT_EQ(fx.stored(t, 16 + 32 * 4), "     Karte      ");
        EXPECT_EQ(fx.stored(t, 32 + 32 * 4), "nicht berechtigt");
    }
}

TEST(DisplayTexts, StandardWordingKeepsTheNameLineOfAFaultText) {
    TextPlant fx;
    fx.mark(0);
    for (int i = 0; i < 16; ++i) fx.image(0).set(80 + i, 'N');
    fx.texts().setListIndex(2);
    fx.Form1().control("ButStandardTexte").operatorClick();
    EXPECT_EQ(fx.stored(0, 80), "NNNNNNNNNNNNNNNN");
    EXPECT_EQ(fx.stored(0, 96), std::string("   T") + static_cast<char>(245) + "re offen   ");
    EXPECT_EQ(fx.line(1).text(), "   Türe offen   ");
}

TEST(DisplayTexts, StandardButtonChoosesTheFirstTextAndNeedsAMarkedTerminal) {
    TextPlant fx;
    // A terminal in mode '0' does not count as marked, so the button only selects text 0 and
    // reports that none is marked.
    fx.load(3, '0');
    fx.mark(3);
    fx.Form1().control("ButStandardTexte").operatorClick();
    EXPECT_EQ(fx.texts().listIndex(), 0);
    EXPECT_EQ(fx.help(), "Kein KORVANT markiert");
    EXPECT_EQ(fx.image(3).byte(16), 0);

    fx.mark(5);
    fx.Form1().control("ButStandardTexte").operatorClick();
    // The wording's own trailing blanks count: "Guten Tag  " has 11 characters.
    EXPECT_EQ(fx.stored(5, 16), "   Guten Tag    ");
    EXPECT_EQ(fx.stored(5, 32), " Karte stecken  ");
}
