// The dialog "Karten Optionen" as the operator fills it: its two refusals, OK, Abbrechen,
// the close box, and the card on the other track.
#include "cards/tests/cards_fixture.h"

using namespace korvant;
using namespace korvant::cards::testing;

namespace {

// Drives the real CardOptionDialog through its window "KartenOption" as the operator would, and
// reads the status line from Label2.
struct OptionDialog : CardsFixture {
    cards::CardOptionDialog& dialog() { return part.buchungskarten().KartenOption(); }
    platform::Form& window() { return windows["KartenOption"]; }
    platform::TextBox& name() { return window().get<platform::TextBox>("Text1"); }
    void tick(int zone) { window().get<platform::CheckBox>("Check" + std::to_string(zone)).operatorClick(); }
    void press(const char* button) { window().get<platform::CommandButton>(button).press(); }
    std::string status() { return window().control("Label2").caption(); }
    // Opens the dialog for card 0042 on track 2 with the given name; the steps play the operator.
    void open(const std::string& cardName, std::function<void()> steps, int otherTrack = 0) {
        dialog().KartenNr = "0042";
        dialog().KartenSpur = "2";
        dialog().KartenName = cardName;
        // A nonzero AndereSpur opens the dialog with only Abbrechen usable.
        dialog().AndereSpur = otherTrack;
        // The responder is registered before zeigen, which shows the window modally, so the
        // scripted steps run while it is up. When zeigen returns, Ergebnis, Zeitzonen and
        // KartenName hold the outcome.
        modal.respond("KartenOption", [steps = std::move(steps)](platform::Form&) { steps(); });
        dialog().zeigen();
    }
};

// An empty name and a name of dashes both count as no name. OK is refused first for the name, then
// for the zones while all are unticked ("000"). Ticking zone 3 sets the third character to give
// "001", and OK then closes with Ergebnis 1.
TEST_F(OptionDialog, ACardWithoutANameNeedsOneAndSomeZone) {
    for (const char* start : {"", "----------"}) {
        open(start, [&] {
            EXPECT_EQ(status(), "Bereit");
            EXPECT_EQ(window().control("Label3").caption(), "Karte:0042\r\nSpur 2");
            EXPECT_EQ(name().text(), start);
            // The name box opens with its whole text selected, so the first key typed replaces it.
            EXPECT_EQ(name().selLength(), static_cast<int>(std::string(start).size())) << "typing replaces it";
            press("OKButton");
            EXPECT_EQ(status(), "Name eingeben oder abbrechen");
            EXPECT_TRUE(window().visible());
            name().setText("Berger");
            press("OKButton");
            EXPECT_EQ(status(), "Zeitzonen eingeben oder abbrechen");
            EXPECT_EQ(dialog().Zeitzonen, "000");
            EXPECT_TRUE(window().visible());
            tick(3);
            press("OKButton");
        });
        EXPECT_FALSE(window().loaded()) << start;
        EXPECT_EQ(dialog().Ergebnis, 1) << start;
        EXPECT_EQ(dialog().Zeitzonen, "001") << start;
        EXPECT_EQ(dialog().KartenName, "Berger") << start;
    }
}

// A card opened without a name is refused on OK, but one opened named may be accepted with its
// name cleared. Ticking zones 1 and 2 reads "110".
TEST_F(OptionDialog, ANamedCardMayKeepItsNameOrLoseIt) {
    open("Berger", [&] {
        tick(1);
        tick(2);
        press("OKButton");
    });
    EXPECT_EQ(dialog().Ergebnis, 1);
    EXPECT_EQ(dialog().Zeitzonen, "110");
    EXPECT_EQ(dialog().KartenName, "Berger");
    open("Berger", [&] {
        name().setText("");
        tick(2);
        press("OKButton");
    });
    EXPECT_EQ(dialog().Ergebnis, 1);
    EXPECT_EQ(dialog().KartenName, "");
}

// Abbrechen and the close box both give Ergebnis 7. Each opening starts with every zone box
// unticked, and after the close box Zeitzonen reads "000".
TEST_F(OptionDialog, AbbrechenAndTheCloseBoxBothCancel) {
    open("Berger", [&] {
        tick(1);
        press("OKButton");
    });
    ASSERT_EQ(dialog().Ergebnis, 1);
    open("Berger", [&] {
        EXPECT_EQ(window().get<platform::CheckBox>("Check1").value(), 0);
        tick(2);
        press("CancelButton");
    });
    EXPECT_EQ(dialog().Ergebnis, 7);
    EXPECT_FALSE(window().loaded());
    open("Berger", [&] { window().unload(); });
    EXPECT_EQ(dialog().Ergebnis, 7);
    EXPECT_EQ(dialog().Zeitzonen, "000");
}

// With the card on the other track every listed control is disabled, and pressing OK leaves the
// window open. The next opening with AndereSpur 0 finds OK enabled again.
TEST_F(OptionDialog, TheOtherTrackLeavesOnlyAbbrechen) {
    open("Berger", [&] {
        EXPECT_EQ(status(), "An diese Anlage wird die andere Spur eingesetzt! ");
        for (const char* c : {"OKButton", "Text1", "Frame1", "Frame2", "Label1", "Label3", "Check1", "Check2", "Check3"})
            EXPECT_FALSE(window().control(c).enabled()) << c;
        EXPECT_TRUE(window().control("CancelButton").enabled());
        press("OKButton"); // a disabled button does nothing
        EXPECT_TRUE(window().visible());
        press("CancelButton");
    }, 1);
    EXPECT_EQ(dialog().Ergebnis, 7);
    // The next card on the right track finds the dialog usable again.
    open("Berger", [&] {
        EXPECT_TRUE(window().control("OKButton").enabled());
        press("CancelButton");
    });
}

} // namespace
