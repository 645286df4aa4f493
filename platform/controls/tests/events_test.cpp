// The event semantics the program relies on: a property set from code raises the same event
// as the operator's action; key strokes arrive as KeyDown, then KeyPress, which may change
// or cancel the character.
#include "platform/controls/tests/test_form.h"

#include <gtest/gtest.h>

using namespace korvant::platform;
using namespace korvant::platform::testing;

namespace {

// One row of the event table: an action on the fixture form, the control whose events are counted,
// the event expected and how often it should come.
struct EventCase {
    const char* what;
    std::function<void(Form&)> act;
    const char* control;
    int index;
    const char* event; // "Click" or "Change"
    int expectedCount;
};

class EventSemantics : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventSemantics, RaisesTheEventTheProgramExpects) {
    FormFixture fx;
    const EventCase& c = GetParam();
    int clicks = 0, changes = 0;
    Control& ctl = fx.form->control(c.control, c.index);
    ctl.Click = [&] { ++clicks; };
    ctl.Change = [&] { ++changes; };
    c.act(*fx.form);
    // The expected event must come the given number of times and the other event never, so a
    // Change raised in place of a Click fails.
    EXPECT_EQ(std::string(c.event) == "Click" ? clicks : changes, c.expectedCount) << c.what;
    EXPECT_EQ(std::string(c.event) == "Click" ? changes : clicks, 0) << c.what;
}

// Each setter appears with a repeat of the same value, which adds no event, so the count stays 1.
// A disabled button and a menu entry under a disabled parent refuse the operator's click and count
// 0.
INSTANTIATE_TEST_SUITE_P(
    Table, EventSemantics,
    ::testing::Values(
        EventCase{"Text from code", [](Form& f) { f.get<TextBox>("Text1").setText("ab"); }, "Text1", -1, "Change", 1},
        EventCase{"same Text again", [](Form& f) { auto& t = f.get<TextBox>("Text1"); t.setText("ab"); t.setText("ab"); }, "Text1", -1, "Change", 1},
        EventCase{"typed character", [](Form& f) { f.get<TextBox>("Text1").operatorKey('A', 0, 'a'); }, "Text1", -1, "Change", 1},
        EventCase{"Value of a check box", [](Form& f) { f.get<CheckBox>("Check1").setValue(1); }, "Check1", -1, "Click", 1},
        EventCase{"same Value again", [](Form& f) { auto& c = f.get<CheckBox>("Check1"); c.setValue(1); c.setValue(1); }, "Check1", -1, "Click", 1},
        EventCase{"check box clicked", [](Form& f) { f.get<CheckBox>("Check1").operatorClick(); }, "Check1", -1, "Click", 1},
        EventCase{"option Value true", [](Form& f) { f.get<OptionButton>("Option2").setValue(true); }, "Option2", -1, "Click", 1},
        EventCase{"ListIndex of a combo", [](Form& f) { f.get<ComboBox>("Combo1").setListIndex(2); }, "Combo1", -1, "Click", 1},
        EventCase{"ListIndex of a list", [](Form& f) { auto& l = f.get<ListBox>("List1"); l.addItem("x"); l.setListIndex(0); }, "List1", -1, "Click", 1},
        EventCase{"combo Text from code", [](Form& f) { f.get<ComboBox>("Combo1").setText("Montag"); }, "Combo1", -1, "Change", 1},
        EventCase{"disabled button clicked", [](Form& f) { auto& b = f.get<CommandButton>("Command1"); b.setEnabled(false); b.operatorClick(); }, "Command1", -1, "Click", 0},
        EventCase{"menu of a disabled parent", [](Form& f) { f.get<Menu>("mnDatei").setEnabled(false); f.get<Menu>("mnOeffnen").operatorClick(); }, "mnOeffnen", -1, "Click", 0},
        EventCase{"menu entry", [](Form& f) { f.get<Menu>("mnOeffnen").operatorClick(); }, "mnOeffnen", -1, "Click", 1}));

TEST(KeyStrokes, KeyDownComesFirstAndZeroingTheKeyCodeDoesNotStopKeyPress) {
    FormFixture fx;
    auto& t = fx.form->get<TextBox>("Text1");
    std::vector<std::string> seen;
    t.KeyDown = [&](int& code, int shift) {
        seen.push_back("down " + std::to_string(code) + "/" + std::to_string(shift));
        code = 0;
    };
    t.KeyPress = [&](int& ch) { seen.push_back("press " + std::to_string(ch)); };
    // KeyDown sets the code to 0, yet KeyPress still receives the character, and it goes into the
    // text.
    t.operatorKey('X', shiftmask::Shift, 'X');
    // 88 is 'X' and 1 is the Shift mask, as passed to operatorKey.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 88/1", "press 88"}));
    EXPECT_EQ(t.text(), "X");
}

TEST(KeyStrokes, KeyPressMayChangeOrCancelTheCharacter) {
    FormFixture fx;
    auto& t = fx.form->get<TextBox>("Text1");
    // A character set to 0 is dropped; the second test then sees 0 and leaves it alone.
    t.KeyPress = [](int& ch) {
        if (ch == 'x') ch = 0;                   // cancelled
        if (ch >= 'a' && ch <= 'z') ch -= 32;     // changed to upper case
    };
    // 'a' becomes 'A', 'x' is cancelled and 'b' becomes 'B', giving "AB".
    for (int ch : {'a', 'x', 'b'}) t.operatorKey(ch, 0, ch);
    EXPECT_EQ(t.text(), "AB");
}

TEST(KeyStrokes, MaxLengthLimitsTypingButNotCode) {
    FormFixture fx;
    auto& t = fx.form->get<TextBox>("Text1"); // MaxLength 4
    // The fifth character finds the text full and is ignored.
    for (int ch : {'1', '2', '3', '4', '5'}) t.operatorKey(ch, 0, ch);
    EXPECT_EQ(t.text(), "1234");
    // Backspace deletes the character before the caret at the end.
    t.operatorKey(keys::Back, 0, keys::Back);
    EXPECT_EQ(t.text(), "123");
    // Code sets the text past MaxLength.
    t.setText("123456");
    EXPECT_EQ(t.text(), "123456");
}

TEST(KeyStrokes, TypingReplacesTheSelectionAndCountsCharactersNotBytes) {
    FormFixture fx;
    auto& t = fx.form->get<TextBox>("Text1");
    t.setText("Tür");
    t.setSelStart(1);
    t.setSelLength(1);
    EXPECT_EQ(t.selText(), "ü");
    // Key code 0 with character 0xE4: the two-byte ä replaces the one selected character. The
    // caret then lands after it at 2, a character position.
    t.operatorKey(0, 0, 0xE4); // ä
    EXPECT_EQ(t.text(), "Tär");
    EXPECT_EQ(t.selStart(), 2);
}

TEST(Options, ChoosingOneClearsTheOthersOfItsContainerOnly) {
    FormFixture fx;
    auto& a = fx.form->get<OptionButton>("Option1", 0);
    auto& b = fx.form->get<OptionButton>("Option1", 1);
    auto& other = fx.form->get<OptionButton>("Option2");
    // Option2 stands chosen in the fixture form. Clicking Option1(1) clears only Option1(0), its
    // neighbour in the same container.
    a.setValue(true);
    b.operatorClick();
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value());
    EXPECT_TRUE(other.value());
}

TEST(Lists, AddItemAtAnIndexKeepsTheChosenItemChosen) {
    FormFixture fx;
    auto& l = fx.form->get<ListBox>("List1");
    l.addItem("b");
    l.addItem("c");
    l.setListIndex(1);
    // Inserting before the chosen item moves the choice with it, from 1 to 2, so the text is still
    // "c".
    l.addItem("a", 0);
    EXPECT_EQ(l.listCount(), 3);
    EXPECT_EQ(l.list(0), "a");
    EXPECT_EQ(l.listIndex(), 2);
    EXPECT_EQ(l.text(), "c");
    // Removing the chosen item clears the choice; an index outside the list reads as "".
    l.removeItem(2);
    EXPECT_EQ(l.listIndex(), -1);
    EXPECT_EQ(l.list(7), "");
}

TEST(Lists, ComboTextFollowsTheChoice) {
    FormFixture fx;
    auto& c = fx.form->get<ComboBox>("Combo1");
    // The fixture's combo holds three items, and item 1 is "Montag".
    ASSERT_EQ(c.listCount(), 3);
    c.setListIndex(1);
    EXPECT_EQ(c.text(), "Montag");
}

// An editable combo box that gets the focus shows its whole text selected, before its
// GotFocus runs: typing replaces the text. The focus it already holds moves no caret; a text
// box keeps its caret.
TEST(Lists, AnEditableComboGivenTheFocusHasItsWholeTextSelected) {
    FormFixture fx;
    auto& c = fx.form->get<ComboBox>("Combo1");
    auto& t = fx.form->get<TextBox>("Text1");
    c.setText("Nein");
    c.setSelStart(4);
    std::string seenOnFocus;
    c.GotFocus = [&] { seenOnFocus = c.selText(); };
    // The focus moves elsewhere first, so that the combo's setFocus is an arrival that selects the
    // whole text.
    t.setFocus();
    c.setFocus();
    EXPECT_EQ(seenOnFocus, "Nein");
    EXPECT_EQ(c.selStart(), 0);
    EXPECT_EQ(c.selLength(), 4);
    // Typed characters replace the selected "Nein".
    for (char ch : std::string("Ja")) c.operatorKey(0, 0, ch);
    EXPECT_EQ(c.text(), "Ja");
    c.setSelStart(1);
    // The combo already holds the focus, so its caret stays at 1.
    c.setFocus();
    EXPECT_EQ(c.selStart(), 1);
    EXPECT_EQ(c.selLength(), 0);

    t.setText("12");
    t.setSelStart(2);
    // A text box given the focus keeps its caret at 2.
    t.setFocus();
    EXPECT_EQ(t.selStart(), 2);
    EXPECT_EQ(t.selLength(), 0);
}

TEST(Tabs, SelectingAPageReportsThePreviousOneAndDisabledPagesRefuseTheOperator) {
    FormFixture fx;
    auto& s = fx.form->get<TabStrip>("SSTab1");
    std::vector<int> previous;
    s.TabClick = [&](int p) { previous.push_back(p); };
    // Selecting page 2 from code reports page 0, the page before.
    s.setTab(2);
    s.setTabEnabled(1, false);
    // Page 1 is disabled, so the operator's choice is refused and no TabClick comes. Choosing page
    // 0 then reports 2.
    s.operatorSelectTab(1);
    s.operatorSelectTab(0);
    EXPECT_EQ(previous, (std::vector<int>{0, 2}));
    EXPECT_EQ(s.tabCaption(2), "C");
}

TEST(StatusBar, PanelsCountFromOne) {
    FormFixture fx;
    auto& sb = fx.form->get<StatusBar>("StatusBar1");
    // Panel 4 exists in the fixture. Setting panel 5 changes nothing, and reading it gives an
    // empty text.
    sb.setPanelText(4, " 3 D!");
    sb.setPanelText(5, "nowhere");
    EXPECT_EQ(sb.panel(4).text, " 3 D!");
    EXPECT_EQ(sb.panel(5).text, "");
}

} // namespace
