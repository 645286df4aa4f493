// Every key that a key handler of the program names, pressed on the shown widget: it reaches
// the handler, also where the window would use it itself (Tab in the number box of
// "Türöffnungszeit"); a key a handler discards does nothing more in the widget; Tab still moves
// the focus where no handler takes it, on the main window and in dialogs.
#include "app/tests/shown_program.h"

#include <vector>

namespace korvant::app::testing {
namespace {

struct KeyCase {
    const char* window;
    const char* control;
    int index;
    Qt::Key key;
    const char* seen;  // what the control's key handlers received, in order
    const char* text;  // the control's text afterwards; nullptr: not looked at
    const char* focus; // the control holding its window's focus afterwards; nullptr: not looked at
    int caret = -1;    // the caret placed there (nothing selected) before the key; -1: as opened
};

// The setups (see open()): the number box is opened on the eighth terminal's door-open time
// " 18", all selected; the choice box on "Nein"; the name box on "Tor 1", all selected; the
// card list's name editor on a new row's "NEU", all selected; the time field holds "12:34" and
// the date field "24-12-26", each with the caret at the end; the settings dialog's time
// "17:00" with the caret at the end; the group dialog's card number is empty. A case with a
// caret of its own places it inside the text first, so that Backspace and Delete show they act
// at the caret.
const std::vector<KeyCase> kCases = {
    // The settings page: number box, choice box, name box, display-text lines.
    {"Form1", "Eingabe2", -1, Qt::Key_Tab, "KeyDown 9", " 11", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Return, "KeyDown 13, KeyPress 13", nullptr, "List2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Escape, "KeyDown 27, KeyPress 27", nullptr, "List2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Left, "KeyDown 37", " 18", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Up, "KeyDown 38", " 18", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Right, "KeyDown 39", " 18", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Down, "KeyDown 40", " 18", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Delete, "KeyDown 46", "", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_5, "KeyDown 53, KeyPress 53", "5", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Backspace, "KeyDown 8, KeyPress 8", "", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_A, "KeyDown 65, KeyPress 97", " 18", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Home, "KeyDown 36", " 18", "Eingabe2"},
    {"Form1", "Eingabe2", -1, Qt::Key_Backspace, "KeyDown 8, KeyPress 8", "18", "Eingabe2", 1},
    {"Form1", "Eingabe2", -1, Qt::Key_Delete, "KeyDown 46", " 8", "Eingabe2", 1},
    {"Form1", "Combo2", -1, Qt::Key_Backspace, "KeyPress 8", "Nin", "Combo2", 2},
    {"Form1", "Combo2", -1, Qt::Key_Delete, "", "Nen", "Combo2", 2},
    {"Form1", "Combo2", -1, Qt::Key_Return, "KeyPress 13", "Nein", "List2"},
    {"Form1", "Combo2", -1, Qt::Key_Escape, "KeyPress 27", "Nein", "List2"},
    {"Form1", "Eingabe", -1, Qt::Key_Return, "KeyPress 13", "Tor 1", nullptr},
    {"Form1", "Eingabe", -1, Qt::Key_Escape, "KeyPress 27", "Tor 1", nullptr},
    {"Form1", "Text10", 1, Qt::Key_Return, "KeyPress 13", nullptr, "Text10(1)"},
    // The card pages: the binary cards' name editor, the card list's three editors.
    {"Form1", "Text8", -1, Qt::Key_Return, "KeyPress 13", nullptr, nullptr},
    {"Form1", "Text11", -1, Qt::Key_Return, "KeyPress 13", "NEU", nullptr},
    {"Form1", "Text11", -1, Qt::Key_Bar, "KeyPress 124", "NEU", "Text11"},
    {"Form1", "Text11", -1, Qt::Key_Backspace, "KeyPress 8", "EU", "Text11", 1},
    {"Form1", "Text11", -1, Qt::Key_Delete, "", "NU", "Text11", 1},
    {"Form1", "Text12", -1, Qt::Key_Return, "KeyPress 13", nullptr, nullptr},
    {"Form1", "Text12", -1, Qt::Key_Bar, "KeyPress 124", "", "Text12"},
    {"Form1", "Text13", -1, Qt::Key_Return, "KeyPress 13", nullptr, nullptr},
    // The switching times: Delete is the time field's own, and discarded.
    {"Form1", "Text4", -1, Qt::Key_Delete, "KeyDown 46", "00:00", "Text4"},
    {"Form1", "Text4", -1, Qt::Key_0, "KeyDown 48, KeyPress 48", "02:34", "Text4"},
    {"Form1", "Text4", -1, Qt::Key_Backspace, "KeyDown 8, KeyPress 8", "12:3", "Text4"},
    {"Form1", "Text4", -1, Qt::Key_Tab, "", "12:34", "Combo1"},
    {"Form1", "Text5", -1, Qt::Key_1, "KeyPress 49", "14-12-26", "Text5"},
    {"Form1", "Text5", -1, Qt::Key_Backspace, "KeyPress 8", "24-12-2", "Text5"},
    // The dialogs: login, PIN prompt, settings, group authorisation.
    {"Dialog5", "Text2", -1, Qt::Key_Return, "KeyPress 13", nullptr, nullptr},
    {"Dialog5", "Text2", -1, Qt::Key_Tab, "", "", "OKButton"},
    {"Geheimzahl", "Text1", -1, Qt::Key_Return, "KeyPress 13", "", "Text1"},
    {"Dialog", "Text4", -1, Qt::Key_1, "KeyPress 49", "17:001", "Text4"},
    {"Dialog", "Text4", -1, Qt::Key_Backspace, "KeyPress 8", "17:0", "Text4"},
    {"Dialog", "Text4", -1, Qt::Key_X, "KeyPress 120", "17:00", "Text4"},
    {"Gruppenbdlg", "Text1", -1, Qt::Key_4, "KeyPress 52", "4", "Text1"},
    {"Gruppenbdlg", "Text1", -1, Qt::Key_Equal, "KeyPress 61", "=", "Text1"},
    {"Gruppenbdlg", "Text1", -1, Qt::Key_NumberSign, "KeyPress 35", "#", "Text1"},
    {"Gruppenbdlg", "Text1", -1, Qt::Key_Backspace, "KeyPress 8", "", "Text1"},
    {"Gruppenbdlg", "Text1", -1, Qt::Key_Escape, "KeyPress 27", "", "Text1"},
    {"Gruppenbdlg", "Text1", -1, Qt::Key_A, "KeyPress 97", "", "Text1"},
    {"Gruppenbdlg", "Text1", -1, Qt::Key_Tab, "", "", "Option3"},
};

struct HandlerKeys : ::testing::Test, ShownProgram {
    void click(platform::Form& f, const std::string& name, int index = -1) {
        QTest::mouseClick(widget(f, name, index), Qt::LeftButton);
        gui::testing::settle();
    }
    void row(int r) {
        auto& list = Form1().get<platform::ListBox>("List2");
        if (list.listIndex() == r) settings.page.List2_Click();
        else list.setListIndex(r);
    }
    // The grid's cell made current, then double-clicked.
    void dblClickCell(const char* grid, int r, int c) {
        auto& g = Form1().get<platform::FlexGrid>(grid);
        g.setRow(r);
        g.setCol(c);
        g.operatorDblClick();
        gui::testing::settle();
    }
    void caretToEnd(const std::string& window, const std::string& name) {
        auto& box = windows[window].get<platform::TextBox>(name);
        box.setSelStart(static_cast<int>(box.text().size()));
    }

    // The control of the case open, with the focus, on its shown window.
    platform::Form& open(const KeyCase& c) {
        const std::string window = c.window, name = c.control;
        if (window != "Form1") {
            platform::Form& d = windows[window];
            if (window == "Gruppenbdlg") karten.gruppenberechtigung().dialog().Werte.BinaerKarten = false;
            if (d.loaded()) d.unload();
            show(d);
            // Their timers place the focus or the caret a moment later; the test does that.
            if (window == "Dialog5" || window == "Geheimzahl") d.get<platform::Timer>("Timer1").setEnabled(false);
            if (window == "Geheimzahl") d.get<platform::TextBox>("Text1").setText("");
            if (window == "Dialog") d.get<platform::OptionButton>("Option10").setValue(true); // "um " a time
            d.control(name, c.index).setFocus();
            if (window == "Dialog") caretToEnd(window, name);
            gui::testing::settle();
            return d;
        }
        QApplication::setActiveWindow(&modal.windowOf(Form1()));
        if (name == "Eingabe2" || name == "Combo2") {
            page(1);
            row(name == "Eingabe2" ? 0 : 5);
            click(Form1(), "Label11", name == "Eingabe2" ? 7 : 0);
        } else if (name == "Eingabe") {
            page(1);
            QTest::mouseDClick(widget(Form1(), "Label6", 0), Qt::LeftButton);
        } else if (name == "Text10") {
            page(1);
            mark({0});
            row(16);
            Form1().get<platform::ListBox>("List3").setListIndex(3);
            Form1().control(name, c.index).setFocus();
        } else if (name == "Text8") {
            page(3);
            Form1().get<platform::TabStrip>("SSTab2").setTab(1);
            karten.BinaerAnsicht = true;
            karten.BerechtAnz();
            dblClickCell("MSFlexGrid4", 3 + 5, 1);
        } else if (name == "Text11" || name == "Text12" || name == "Text13") {
            page(3);
            Form1().get<platform::TabStrip>("SSTab2").setTab(0);
            // No edit of an earlier case waits to be committed.
            for (const char* editor : {"Text11", "Text12", "Text13"}) Form1().control(editor).setTag("0");
            Form1().get<platform::Menu>("mnNeu").Click();
            const int newRow = Form1().get<platform::FlexGrid>("MSFlexGrid2").rows() - 1;
            if (name == "Text12") dblClickCell("MSFlexGrid2", newRow, 9);
            if (name == "Text13") dblClickCell("MSFlexGrid2", newRow, 3);
        } else if (name == "Text4" || name == "Text5") {
            page(2);
            auto& box = Form1().get<platform::TextBox>(name);
            box.setEnabled(true);
            box.setText(name == "Text4" ? "12:34" : "24-12-26");
            box.setFocus();
            caretToEnd("Form1", name);
        }
        gui::testing::settle();
        return Form1();
    }
};

TEST_F(HandlerKeys, EveryKeyAHandlerNamesReachesItAndADiscardedKeyDoesNothingMore) {
    std::vector<std::string> got, wanted;
    for (const KeyCase& c : kCases) {
        platform::Form& f = open(c);
        platform::Control& target = f.control(c.control, c.index);
        const std::string name = c.index >= 0 ? std::string(c.control) + "(" + std::to_string(c.index) + ")" : c.control;
        const std::string at = std::string(c.window) + "." + name + " " + QKeySequence(c.key).toString().toStdString();
        if (focusedName(f) != name) {
            ADD_FAILURE() << at << ": the focus is on " << focusedName(f);
            continue;
        }
        if (c.caret >= 0) {
            dynamic_cast<platform::LineEditing&>(target).setSelStart(c.caret);
            gui::testing::settle();
        }
        std::string seen;
        auto note = [&seen](const char* event, int code) {
            seen += (seen.empty() ? "" : ", ") + std::string(event) + " " + std::to_string(code);
        };
        const auto keyDown = target.KeyDown;
        const auto keyPress = target.KeyPress;
        if (keyDown)
            target.KeyDown = [&, keyDown](int& k, int s) {
                note("KeyDown", k);
                keyDown(k, s);
            };
        if (keyPress)
            target.KeyPress = [&, keyPress](int& k) {
                note("KeyPress", k);
                keyPress(k);
            };
        press(c.key);
        gui::testing::settle();
        target.KeyDown = keyDown;
        target.KeyPress = keyPress;

        auto result = [&](const char* s, const char* text, const char* focus) {
            std::string r = at + ": " + s;
            if (text) r += " | text \"" + std::string(text) + "\"";
            if (focus) r += " | focus " + std::string(focus);
            return r;
        };
        const std::string focusNow = focusedName(f);
        got.push_back(result(seen.c_str(), c.text ? target.caption().c_str() : nullptr,
                             c.focus ? focusNow.c_str() : nullptr));
        wanted.push_back(result(c.seen, c.text, c.focus));
        if (&f != &Form1()) f.hide();
    }
    EXPECT_EQ(got, wanted);
}

// Tab in the number box of "Türöffnungszeit" goes from terminal to terminal, from the eighth
// to the first, keeping the focus; Enter then stores the value typed for that terminal.
TEST_F(HandlerKeys, TabMovesTheDoorOpenTimeBoxThroughAllEightTerminals) {
    page(1);
    row(0);
    click(Form1(), "Label11", 2);
    auto& box = Form1().get<platform::TextBox>("Eingabe2");
    std::vector<std::string> steps;
    for (int i = 0; i < 8; ++i) {
        press(Qt::Key_Tab);
        const int t = settings.page.Bearbeitungsindex;
        const auto& cell = Form1().control("Label11", t);
        steps.push_back(std::to_string(t) + " " + box.text() + (box.left() == cell.left() ? "" : " elsewhere") +
                        (box.visible() ? "" : " hidden") + " " + focusedName(Form1()));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"3  14 Eingabe2", "4  15 Eingabe2", "5  16 Eingabe2", "6  17 Eingabe2",
                                               "7  18 Eingabe2", "0  11 Eingabe2", "1  12 Eingabe2",
                                               "2  13 Eingabe2"}));
    // The caret stands before the value taken over; the box keys no caret keys but Delete.
    for (int i = 0; i < 3; ++i) press(Qt::Key_Delete);
    type("42");
    press(Qt::Key_Return);
    EXPECT_EQ(plant.Speicherabbild[2].byte(0), 42);
    EXPECT_EQ(Form1().control("Label11", 2).caption(), "42");
    EXPECT_EQ(plant.Speicherabbild[3].byte(0), 14);
}

// Delete in the time field gives "00:00" with the first digit selected; the time typed then
// is entered as a switching time.
TEST_F(HandlerKeys, DeleteInTheTimeFieldStartsAFreshTimeThatCanBeEntered) {
    page(2);
    mark({0});
    auto& box = Form1().get<platform::TextBox>("Text4");
    box.setText("12:34");
    box.setFocus();
    gui::testing::settle();
    press(Qt::Key_Delete);
    EXPECT_EQ(box.text(), "00:00");
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 1);
    EXPECT_EQ(lineEdit(Form1(), "Text4")->selectedText(), "0");
    type("0815");
    EXPECT_EQ(box.text(), "08:15");
    QTest::mouseClick(widget(Form1(), "Command5"), Qt::LeftButton);
    gui::testing::settle();
    auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid3");
    std::vector<std::string> times;
    for (int r = 1; r < g.rows(); ++r)
        if (!g.textMatrix(r, 2).empty()) times.push_back(g.textMatrix(r, 1) + " " + g.textMatrix(r, 2));
    EXPECT_EQ(times, (std::vector<std::string>{"1------- 08:15:00"}));
}

// "Einträge > Einfügen" on the card page: the new row's name "NEU" stands selected, so the name
// typed replaces it, and Enter puts it into the row.
TEST_F(HandlerKeys, TheNewCardRowsNameIsTypedOverNeu) {
    page(3);
    auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid2");
    const int before = g.rows();
    Form1().get<platform::Menu>("mnNeu").Click();
    gui::testing::settle();
    ASSERT_EQ(g.rows(), before + 1);
    EXPECT_EQ(focusedName(Form1()), "Text11");
    type("Probe");
    press(Qt::Key_Return);
    EXPECT_EQ(g.textMatrix(before, 2), "Probe");
}

} // namespace
} // namespace korvant::app::testing
