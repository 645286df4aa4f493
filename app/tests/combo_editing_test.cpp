// Editable combo boxes edit as text boxes do, typed into on the shown windows: the group
// dialog's card numbers and card-holder name, and the settings page's choice box.
#include "app/tests/shown_program.h"

#include <vector>

namespace korvant::app::testing {
namespace {

// Where the operator puts the caret, or what he selects, before typing.
// AsFocused: as the focus left it, the whole text selected.
enum class Place { AsFocused, CtrlA, DoubleClick, End, Home, HomeShiftEnd, EndShiftLeft3, HomeRightRight, EndCtrlLeft };

struct ComboCase {
    const char* box;    // "Combo1", "Combo2", "Combo3": the group dialog's; "Form1.Combo2": the settings page's
    const char* preset; // the box's text before
    Place place;
    const char* keys;   // typed; "\b" is Backspace, "\x7f" Delete
    const char* text;   // the box's text after
    int changes;        // Change events for the typing
};

const std::vector<ComboCase> kCases = {
    {"Combo1", "0001", Place::AsFocused, "0100", "0100", 4},
    {"Combo1", "0001", Place::CtrlA, "0100", "0100", 4},
    {"Combo1", "0001", Place::DoubleClick, "0100", "0100", 4},
    {"Combo1", "0001", Place::HomeShiftEnd, "4095", "4095", 4},
    {"Combo1", "0001", Place::End, "\b\b5", "005", 3},
    {"Combo1", "0001", Place::HomeRightRight, "7", "00701", 1},
    {"Combo1", "0001", Place::Home, "\x7f\x7f", "01", 2},
    {"Combo2", "4095", Place::AsFocused, "0105", "0105", 4},
    {"Combo2", "4095", Place::DoubleClick, "0105", "0105", 4},
    {"Combo2", "4095", Place::EndShiftLeft3, "100", "4100", 3},
    {"Combo3", "----------", Place::AsFocused, "Meier", "Meier", 5},
    {"Combo3", "----------", Place::DoubleClick, "Meier", "Meier", 5},
    {"Combo3", "----------", Place::CtrlA, "Meier", "Meier", 5},
    {"Combo3", "----------", Place::EndShiftLeft3, "Xy", "-------Xy", 2},
    {"Combo3", "Meier Hans", Place::DoubleClick, "Otto ", "Otto Hans", 5},
    {"Combo3", "Meier Hans", Place::EndCtrlLeft, "Dr ", "Meier Dr Hans", 3},
    {"Form1.Combo2", "Nein", Place::AsFocused, "Ja", "Ja", 2},
    {"Form1.Combo2", "Nein", Place::CtrlA, "Ja", "Ja", 2},
    {"Form1.Combo2", "Nein", Place::DoubleClick, "Ja", "Ja", 2},
    {"Form1.Combo2", "Nein", Place::End, "\b\b\b\bJa", "Ja", 6},
    {"Form1.Combo2", "Nein", Place::AsFocused, "Ja", "Ja", 2}, // opened again from the box itself
};

constexpr int kMeldungChipkarte = 5; // the settings row whose choices are "Ja" and "Nein"

struct ComboEditing : ::testing::Test, ShownProgram {
    platform::Form& dialog() { return windows["Gruppenbdlg"]; }
    void click(platform::Form& f, const std::string& name, int index = -1) {
        QTest::mouseClick(widget(f, name, index), Qt::LeftButton);
        gui::testing::settle();
    }

    void place(platform::Form& f, const std::string& box, Place p) {
        switch (p) {
        case Place::AsFocused: break;
        case Place::CtrlA: press(Qt::Key_A, Qt::ControlModifier); break;
        case Place::DoubleClick: doubleClick(f, box); break;
        case Place::End: press(Qt::Key_End); break;
        case Place::Home: press(Qt::Key_Home); break;
        case Place::HomeShiftEnd:
            press(Qt::Key_Home);
            press(Qt::Key_End, Qt::ShiftModifier);
            break;
        case Place::EndShiftLeft3:
            press(Qt::Key_End);
            for (int i = 0; i < 3; ++i) press(Qt::Key_Left, Qt::ShiftModifier);
            break;
        case Place::HomeRightRight:
            press(Qt::Key_Home);
            press(Qt::Key_Right);
            press(Qt::Key_Right);
            break;
        case Place::EndCtrlLeft:
            press(Qt::Key_End);
            press(Qt::Key_Left, Qt::ControlModifier);
            break;
        }
    }

    // The operator places the caret in the focused box and types; the box's text and the
    // number of its Change events afterwards, and the widget's text.
    struct Typed {
        std::string text;
        int changes = 0;
        std::string shown;
    };
    Typed typeInto(platform::Form& f, const std::string& name, const ComboCase& c) {
        auto& combo = f.get<platform::ComboBox>(name);
        Typed out;
        const auto kept = combo.Change;
        combo.Change = [&] {
            ++out.changes;
            if (kept) kept();
        };
        place(f, name, c.place);
        type(c.keys);
        gui::testing::settle();
        combo.Change = kept;
        out.text = combo.text();
        out.shown = lineEdit(f, name)->text().toStdString();
        return out;
    }
    void choiceTypedOver(bool selectFirst);
};

TEST_F(ComboEditing, TypingGoesInAtTheCaretAndOverTheSelection) {
    std::vector<std::string> got, wanted;
    auto record = [&](const ComboCase& c, const Typed& t) {
        const std::string at = std::string(c.box) + " \"" + c.preset + "\" " + std::to_string(static_cast<int>(c.place));
        got.push_back(at + " -> \"" + t.text + "\" shown \"" + t.shown + "\", " + std::to_string(t.changes) + " changes");
        wanted.push_back(at + " -> \"" + c.text + "\" shown \"" + c.text + "\", " + std::to_string(c.changes) + " changes");
    };

    // The group dialog on binary terminals, the range and the name switched on.
    mark({0, 2});
    std::string presets;
    whenShown(dialog(), [&] {
        for (const char* box : {"Combo1", "Combo2", "Combo3"}) presets += dialog().get<platform::ComboBox>(box).text() + " ";
        click(dialog(), "Check6");
        click(dialog(), "Check5");
        for (const ComboCase& c : kCases) {
            if (std::string(c.box).starts_with("Form1.")) continue;
            auto& combo = dialog().get<platform::ComboBox>(c.box);
            dialog().control("CancelButton").setFocus(); // the box gets the focus from elsewhere
            combo.setText(c.preset);
            combo.setFocus();
            gui::testing::settle();
            record(c, typeInto(dialog(), c.box, c));
        }
        click(dialog(), "CancelButton");
    });
    Form1().get<platform::Menu>("mnGruppenBerechtigung").Click();
    EXPECT_EQ(presets, "0001 4095 ---------- ");

    // The settings page's choice box, opened by a click on a terminal's value.
    page(1);
    Form1().get<platform::ListBox>("List2").setListIndex(kMeldungChipkarte);
    for (const ComboCase& c : kCases) {
        if (!std::string(c.box).starts_with("Form1.")) continue;
        click(Form1(), "Label11", 2);
        ASSERT_EQ(focusedName(Form1()), "Combo2");
        ASSERT_EQ(Form1().get<platform::ComboBox>("Combo2").text(), c.preset);
        record(c, typeInto(Form1(), "Combo2", c));
    }
    EXPECT_EQ(got, wanted);
}

// The other editable combo boxes of the program, given the focus from elsewhere: the switching
// times' day and the settings dialog's operating modes show their whole text selected too.
TEST_F(ComboEditing, EveryEditableComboBoxGetsTheFocusWithItsTextSelected) {
    std::vector<std::string> got, wanted;
    auto look = [&](platform::Form& f, const std::string& name, int index, const char* from) {
        auto& combo = f.get<platform::ComboBox>(name, index);
        f.control(from).setFocus();
        combo.setText("Probe Text");
        combo.setSelStart(3);
        combo.setFocus();
        gui::testing::settle();
        auto* shown = qobject_cast<QComboBox*>(widget(f, name, index))->lineEdit();
        const std::string at = f.name() + "." + name + "(" + std::to_string(index) + ")";
        got.push_back(at + " " + combo.selText() + " | " + shown->selectedText().toStdString());
        wanted.push_back(at + " Probe Text | Probe Text");
    };
    page(2);
    look(Form1(), "Combo1", -1, "Text4");
    platform::Form& d = windows["Dialog"];
    show(d);
    for (int t : {0, 7}) look(d, "Combo1", t, "Text2");
    d.hide();
    EXPECT_EQ(got, wanted);
}

// "Ja" typed over "Nein" and Enter: the terminal's chip-card message is switched on. The box
// opens with "Nein" selected, so "Ja" typed at once replaces it as well as after a double-click.
TEST_F(ComboEditing, AChoiceTypedOverTheSettingIsStored) {
    for (const bool selectFirst : {true, false}) {
        SCOPED_TRACE(selectFirst ? "double-click" : "typed at once");
        choiceTypedOver(selectFirst);
    }
}

void ComboEditing::choiceTypedOver(bool selectFirst) {
    for (int t = 0; t < 8; ++t) plant.Speicherabbild[static_cast<std::size_t>(t)].set(1, 0);
    page(1);
    Form1().get<platform::ListBox>("List2").setListIndex(0); // the row shown afresh
    Form1().get<platform::ListBox>("List2").setListIndex(kMeldungChipkarte);
    click(Form1(), "Label11", 2);
    ASSERT_EQ(Form1().control("Label11", 2).caption(), "Nein");
    if (selectFirst) doubleClick(Form1(), "Combo2");
    type("Ja");
    press(Qt::Key_Return);
    EXPECT_EQ(Form1().control("Label11", 2).caption(), "Ja");
    EXPECT_EQ(plant.Speicherabbild[2].byte(1) & 0x08, 0x08);
    EXPECT_EQ(plant.Speicherabbild[1].byte(1) & 0x08, 0);
}

// The operator authorises the binary cards 0100 to 0105 in all time zones for "Meier" by
// selecting the presets and typing over them; OK by Enter.
TEST_F(ComboEditing, ARangeTypedOverThePresetsAuthorisesExactlyThoseCardsWithTheName) {
    mark({0, 2});
    karten.BinaerAnsicht = true;
    whenShown(dialog(), [&] {
        dialog().control("Combo1").setFocus();
        gui::testing::settle();
        press(Qt::Key_A, Qt::ControlModifier);
        type("0100");
        click(dialog(), "Check6");
        // The number typed stays typed text when the box loses the focus: no item is chosen.
        EXPECT_EQ(dialog().get<platform::ComboBox>("Combo1").listIndex(), -1);
        doubleClick(dialog(), "Combo2");
        type("0105");
        click(dialog(), "Check4");
        click(dialog(), "Check5");
        doubleClick(dialog(), "Combo3");
        type("Meier");
        press(Qt::Key_Return);
    });
    Form1().get<platform::Menu>("mnGruppenBerechtigung").Click();

    constexpr int kZoneBitmaps[3] = {512, 1024, 1536};
    auto authorised = [&](int slot, int card) {
        std::string zones;
        for (int at : kZoneBitmaps)
            zones += plant.Speicherabbild[static_cast<std::size_t>(slot)].byte(at + card / 8) >> (card % 8) & 1 ? "1" : "0";
        return zones;
    };
    auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid4");
    for (int card = 98; card <= 107; ++card) {
        const bool inRange = card >= 100 && card <= 105;
        SCOPED_TRACE(card);
        EXPECT_EQ(authorised(0, card), inRange ? "111" : "000");
        EXPECT_EQ(authorised(2, card), inRange ? "111" : "000");
        EXPECT_EQ(authorised(1, card), "000");
        EXPECT_EQ(plant.Namensliste[static_cast<std::size_t>(card)], inRange ? "Meier" : "----------");
        EXPECT_EQ(g.textMatrix(card + 3, 1), inRange ? "Meier" : "----------");
        EXPECT_EQ(g.textMatrix(card + 3, 2), inRange ? "B B B " : "- - - ");
        EXPECT_EQ(g.textMatrix(card + 3, 3), "- - - ");
    }
    EXPECT_TRUE(plant.NamenGeaendert);
}

} // namespace
} // namespace korvant::app::testing
