// Each kind of control on real widgets: model changes show, and the operator's actions
// (driven with QTest) arrive as the model's events.
#include "gui/convert.h"
#include "gui/status_bar_accessible.h"
#include "gui/tests/gui_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace korvant::gui::testing {
namespace {

using resources::Kind;

// One form holding a control of each kind the tests drive. Positions and sizes are in model units;
// the anchor test's expected geometry shows 15 of them to a pixel. Option1 appears twice as
// indices 0 and 1. Label2 sits on page 1 of SSTab1. The status bar starts with 2 panels, and the
// timer starts disabled.
resources::WindowDescription probe() {
    return window("Probe", 6000, 4500,
                  {
                      menu("mnDatei", "&Datei"),
                      menu("mnOeffnen", "&Öffnen", "mnDatei"),
                      menu("mnStrich", "-", "mnDatei"),
                      menu("mnEnde", "&Beenden", "mnDatei"),
                      menu("mnLogin", "&BEARBEITEN"),
                      control(Kind::Label, "Label1", 120, 120, 2000, 255, {}, "", "Anfang"),
                      control(Kind::TextBox, "Text1", 120, 420, 2000, 285, {{"MaxLength", "5"}}),
                      control(Kind::CommandButton, "Command1", 2400, 120, 1200, 375, {}, "", "Los"),
                      control(Kind::CheckBox, "Check1", 2400, 600, 1800, 255, {}, "", "Prüfen"),
                      control(Kind::Frame, "Frame1", 120, 900, 2400, 1200, {}, "", "Wahl"),
                      control(Kind::OptionButton, "Option1", 120, 240, 1800, 255, {{"Value", "True"}}, "Frame1", "Eins", 0),
                      control(Kind::OptionButton, "Option1", 120, 540, 1800, 255, {}, "Frame1", "Zwei", 1),
                      control(Kind::ComboBox, "Combo1", 2700, 900, 1800, 315, {{"Style", "2"}, {"Items", "Montag\nDienstag"}}),
                      control(Kind::ListBox, "List1", 2700, 1320, 1800, 900),
                      control(Kind::PictureBox, "Picture1", 120, 2220, 600, 600, {{"Picture", "111"}, {"BorderStyle", "0"}}),
                      control(Kind::ProgressBar, "ProgressBar1", 900, 2220, 1500, 255),
                      control(Kind::TabStrip, "SSTab1", 2700, 2340, 3000, 1200,
                              {{"Tabs", "2"}, {"TabCaption0", "Erste"}, {"TabCaption1", "Zweite"}}),
                      control(Kind::Label, "Label2", 120, 600, 1200, 255, {}, "SSTab1:1", "Seite zwei"),
                      control(Kind::CommandButton, "Command2", 4800, 120, 1080, 375, {{"Anchor", "TR"}}, "", "Rechts"),
                      control(Kind::ListBox, "List2", 120, 3000, 2400, 1200, {{"Anchor", "LTRB"}}),
                      control(Kind::StatusBar, "StatusBar1", 0, 4200, 6000, 300, {{"Anchor", "LRB"}, {"Panels", "2"}}),
                      control(Kind::Timer, "Timer1", 0, 0, 0, 0, {{"Interval", "10"}, {"Enabled", "False"}}),
                  });
}

// Each test gets a freshly added probe form shown in its own window. events collects
// "control.event" strings in the order they arrive.
struct Binders : GuiFixture {
    platform::Form& f = add(probe());
    FormWindow& w = show(f);
    std::vector<std::string> events;
    void record(const std::string& control, const std::string& event) { events.push_back(control + "." + event); }
};

// Opening the top menu raises its own Click before the entry's Click. That is why mnDatei comes
// first in the expected order.
TEST_F(Binders, AClickOnAMenuEntryRaisesItsClick) {
    f.control("mnOeffnen").Click = [&] { record("mnOeffnen", "Click"); };
    f.control("mnDatei").Click = [&] { record("mnDatei", "Click"); };
    QMenuBar* bar = w.menuBar();
    QAction* datei = bar->actions().at(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(datei).center());
    // Lets the drop-down actually open before it is inspected.
    settle();
    QMenu* drop = datei->menu();
    ASSERT_TRUE(drop && drop->isVisible());
    QAction* oeffnen = drop->actions().at(0);
    EXPECT_EQ(oeffnen->text(), QString::fromUtf8("&Öffnen"));
    // The entry captioned "-" becomes a separator in second place.
    EXPECT_TRUE(drop->actions().at(1)->isSeparator());
    QTest::mouseClick(drop, Qt::LeftButton, {}, drop->actionGeometry(oeffnen).center());
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"mnDatei.Click", "mnOeffnen.Click"}));
}

TEST_F(Binders, MenusFollowTheModel) {
    auto& oeffnen = f.get<platform::Menu>("mnOeffnen");
    QMenuBar* bar = w.menuBar();
    QAction* action = bar->actions().at(0)->menu()->actions().at(0);
    oeffnen.setCaption("&Laden");
    oeffnen.setChecked(true);
    oeffnen.setEnabled(false);
    EXPECT_EQ(action->text(), "&Laden");
    EXPECT_TRUE(action->isChecked());
    EXPECT_FALSE(action->isEnabled());
    bool clicked = false;
    oeffnen.Click = [&] { clicked = true; };
    action->trigger(); // a disabled entry's click does not reach the program
    EXPECT_FALSE(clicked);
    // Hiding every top menu hides the bar; the client area keeps its size.
    const QSize client = w.clientArea()->size();
    // mnDatei and mnLogin are the only top-level menus of the probe.
    f.control("mnDatei").setVisible(false);
    f.control("mnLogin").setVisible(false);
    settle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(w.clientArea()->size(), client);
}

TEST_F(Binders, CaptionChangesShow) {
    f.setCaption("Neuer Titel");
    // A doubled ampersand in the model shows as one on a label. The button's caption keeps
    // "&Weiter" as it is.
    f.control("Label1").setCaption("Zeile && mehr");
    f.control("Command1").setCaption("&Weiter");
    f.control("Frame1").setCaption("Auswahl");
    EXPECT_EQ(w.windowTitle(), "Neuer Titel");
    EXPECT_EQ(widget<QLabel>(f, "Label1")->text(), "Zeile & mehr");
    EXPECT_EQ(widget<QPushButton>(f, "Command1")->text(), "&Weiter");
    EXPECT_EQ(widget<QGroupBox>(f, "Frame1")->title(), "Auswahl");
}

TEST_F(Binders, VisibleEnabledAndPointerFollowTheModel) {
    auto* label = widget<QLabel>(f, "Label1");
    f.control("Label1").setVisible(false);
    EXPECT_FALSE(label->isVisible());
    f.control("Label1").setVisible(true);
    EXPECT_TRUE(label->isVisible());
    f.control("Command1").setEnabled(false);
    EXPECT_FALSE(widget(f, "Command1")->isEnabled());
    // MousePointer values map to Qt shapes: Hourglass to WaitCursor, NoDrop to ForbiddenCursor,
    // Arrow to ArrowCursor.
    f.setMousePointer(platform::MousePointer::Hourglass);
    EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
    f.control("List1").setMousePointer(platform::MousePointer::NoDrop);
    EXPECT_EQ(widget(f, "List1")->cursor().shape(), Qt::ForbiddenCursor);
    f.setMousePointer(platform::MousePointer::Arrow);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

// A frame shown over others hides what lies wholly under it, and only while it stands: what
// it covers in part, what stands on it, and what lies over it stay; the program's Visible
// values stay as it set them, and a control it shows under the cover stays hidden.
TEST_F(Binders, WhatAFrameShownOverCoversWhollyIsHiddenWhileTheCoverStands) {
    // Oben spans y 1500 to 4000. Drunter (y 2000 to 2375) lies wholly inside it. Halb (y 1300 to
    // 1675) crosses its top edge, so it is only partly covered. Darueber is declared after Oben
    // and lies over it. Spaeter starts hidden by the program.
    platform::Form& g = add(window("Seiten", 6000, 4000,
                                   {control(Kind::Frame, "Unten", 0, 0, 6000, 4000),
                                    control(Kind::CommandButton, "Drunter", 120, 2000, 1200, 375, {}, "Unten"),
                                    control(Kind::CommandButton, "Halb", 120, 1300, 1200, 375, {}, "Unten"),
                                    control(Kind::TextBox, "Spaeter", 1500, 2000, 1200, 285, {{"Visible", "False"}}, "Unten"),
                                    control(Kind::Frame, "Oben", 0, 1500, 6000, 2500, {{"Visible", "False"}}),
                                    control(Kind::CommandButton, "Drauf", 120, 200, 1200, 375, {}, "Oben"),
                                    control(Kind::CommandButton, "Darueber", 3000, 2500, 1200, 375)}));
    show(g);
    auto shown = [&](const char* name) { return widget(g, name)->isVisible(); };
    const char* names[] = {"Unten", "Drunter", "Halb", "Oben", "Drauf", "Darueber"};
    auto all = [&] {
        std::string out;
        for (const char* n : names) out += std::string(n) + (shown(n) ? "+ " : "- ");
        return out;
    };
    // Oben starts hidden, so it covers nothing. Drauf, which stands on it, is hidden with it.
    EXPECT_EQ(all(), "Unten+ Drunter+ Halb+ Oben- Drauf- Darueber+ ");
    g.control("Oben").setVisible(true);
    EXPECT_EQ(all(), "Unten+ Drunter- Halb+ Oben+ Drauf+ Darueber+ ");
    // The widget was hidden by the cover, yet the model's Visible stays true.
    EXPECT_TRUE(g.control("Drunter").visible());
    g.control("Spaeter").setVisible(true); // shown by the program under the cover
    EXPECT_FALSE(shown("Spaeter"));
    EXPECT_TRUE(g.control("Spaeter").visible());
    // Shrunk to y 1500 to 1700, Oben no longer holds Drunter at y 2000. Halb still crosses it only
    // in part.
    g.control("Oben").move(0, 1500, 6000, 200); // the cover shrinks: nothing lies wholly under it
    settle();
    EXPECT_EQ(all(), "Unten+ Drunter+ Halb+ Oben+ Drauf+ Darueber+ ");
    g.control("Oben").move(0, 1500, 6000, 2500);
    settle();
    EXPECT_FALSE(shown("Drunter"));
    g.control("Oben").setVisible(false); // the cover goes
    // Once the cover goes, Spaeter appears because the program had set it visible.
    EXPECT_EQ(all(), "Unten+ Drunter+ Halb+ Oben- Drauf- Darueber+ ");
    EXPECT_TRUE(shown("Spaeter"));
}

TEST_F(Binders, AButtonClickIsTheModelsClickAndADisabledButtonRaisesNone) {
    f.control("Command1").Click = [&] { record("Command1", "Click"); };
    // Button 1 is the left button. MouseDown is recorded before Click.
    f.control("Command1").MouseDown = [&](int b, int, double, double) { record("Command1", "MouseDown" + std::to_string(b)); };
    QTest::mouseClick(widget(f, "Command1"), Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"Command1.MouseDown1", "Command1.Click"}));
    f.control("Command1").setEnabled(false);
    QTest::mouseClick(widget(f, "Command1"), Qt::LeftButton);
    // The disabled button adds nothing, so events still holds the two entries from the first
    // click.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Binders, ACheckBoxShowsTheModelsValue) {
    auto& check = f.get<platform::CheckBox>("Check1");
    int clicks = 0;
    check.Click = [&] { ++clicks; };
    auto* box = widget<QCheckBox>(f, "Check1");
    // Clicking at x 5 hits the check indicator at the left of the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(check.value(), 1);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(clicks, 1);
    // Value 2 is shown as the partially checked state.
    check.setValue(2);
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    // A program that puts the value back in its Click handler wins.
    check.Click = [&] { check.setValue(0); };
    check.setValue(0);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

TEST_F(Binders, OptionButtonsExcludeEachOtherThroughTheModel) {
    auto* one = widget<QRadioButton>(f, "Option1", 0);
    auto* two = widget<QRadioButton>(f, "Option1", 1);
    EXPECT_TRUE(one->isChecked());
    // The model clears the other member of the group. The widgets only follow it.
    QTest::mouseClick(two, Qt::LeftButton, {}, QPoint(5, two->height() / 2));
    EXPECT_TRUE(f.get<platform::OptionButton>("Option1", 1).value());
    EXPECT_FALSE(f.get<platform::OptionButton>("Option1", 0).value());
    EXPECT_TRUE(two->isChecked());
    EXPECT_FALSE(one->isChecked());
}

TEST_F(Binders, TypingGoesThroughKeyDownAndKeyPress) {
    auto& text = f.get<platform::TextBox>("Text1");
    text.KeyDown = [&](int& code, int shift) { record("Text1", "KeyDown" + std::to_string(code) + "/" + std::to_string(shift)); };
    // The program turns letters into capitals and refuses digits.
    text.KeyPress = [&](int& ch) {
        if (ch >= 'a' && ch <= 'z') ch -= 32;
        if (ch >= '0' && ch <= '9') ch = 0;
    };
    int changes = 0;
    text.Change = [&] { ++changes; };
    auto* edit = widget<QLineEdit>(f, "Text1");
    edit->setFocus();
    // "ab1c" becomes "ABC". The refused '1' changes nothing, so Change fires three times, not
    // four.
    QTest::keyClicks(edit, "ab1c");
    EXPECT_EQ(text.text(), "ABC");
    EXPECT_EQ(edit->text(), "ABC");
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_EQ(changes, 3);
    // KeyDown sees the key code of A (65) with shift 0. KeyPress had not yet altered anything.
    EXPECT_EQ(events.front(), "Text1.KeyDown65/0");
    // MaxLength limits typing; Backspace and Delete edit through the model.
    QTest::keyClicks(edit, "defg");
    EXPECT_EQ(text.text(), "ABCDE");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(text.text(), "ABCD");
    QTest::keyClick(edit, Qt::Key_Home);
    EXPECT_EQ(text.selStart(), 0);
    // Home puts the caret before A, so Delete removes A and leaves "BCD".
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(text.text(), "BCD");
    EXPECT_EQ(edit->text(), "BCD");
}

TEST_F(Binders, TextSetByTheProgramShowsAndAPasswordIsHidden) {
    auto& text = f.get<platform::TextBox>("Text1");
    auto* edit = widget<QLineEdit>(f, "Text1");
    text.setText("1234");
    // selStart 1 with length 2 selects "23" of "1234".
    text.setSelStart(1);
    text.setSelLength(2);
    EXPECT_EQ(edit->text(), "1234");
    EXPECT_EQ(edit->selectedText(), "23");
    // Setting any password character switches the edit to password echo.
    text.setPasswordChar("*");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
}

TEST_F(Binders, FocusFollowsBothWays) {
    auto& text = f.get<platform::TextBox>("Text1");
    auto& list = f.get<platform::ListBox>("List1");
    // The window must be active before a focus request can take effect.
    QApplication::setActiveWindow(&w);
    list.setFocus(); // the program moves the focus: the widget follows
    settle();
    EXPECT_TRUE(widget(f, "List1")->hasFocus());
    std::vector<std::string> order;
    list.LostFocus = [&] { order.push_back("List1.LostFocus"); };
    text.GotFocus = [&] { order.push_back("Text1.GotFocus"); };
    QTest::mouseClick(widget(f, "Text1"), Qt::LeftButton); // the operator moves it: the model follows
    settle();
    EXPECT_TRUE(text.hasFocus());
    // The old control's LostFocus comes before the new one's GotFocus.
    EXPECT_EQ(order, (std::vector<std::string>{"List1.LostFocus", "Text1.GotFocus"}));
}

TEST_F(Binders, EnterPressesTheDefaultButton) {
    auto& ok = f.get<platform::CommandButton>("Command1");
    // With a default button, Return raises its Click once and types nothing into the text box.
    ok.isDefault = true;
    int clicks = 0;
    ok.Click = [&] { ++clicks; };
    auto* edit = widget<QLineEdit>(f, "Text1");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.get<platform::TextBox>("Text1").text(), "");
}

TEST_F(Binders, ComboBoxesAndListBoxesShowTheModelsItemsAndChoice) {
    auto& combo = f.get<platform::ComboBox>("Combo1");
    auto* box = widget<QComboBox>(f, "Combo1");
    ASSERT_EQ(box->count(), 2);
    combo.addItem("Mittwoch");
    combo.setListIndex(2);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "Mittwoch");
    int clicks = 0;
    combo.Click = [&] { ++clicks; };
    // Emitting activated stands for the operator's pick without opening the popup.
    Q_EMIT box->activated(0); // the operator picks the first entry
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_EQ(combo.text(), "Montag");
    EXPECT_EQ(clicks, 1);

    auto& list = f.get<platform::ListBox>("List1");
    auto* view = widget<QListView>(f, "List1");
    // List1 starts empty in the probe, so these five rows are all it holds.
    for (int i = 0; i < 5; ++i) list.addItem("Zeile " + std::to_string(i));
    EXPECT_EQ(view->model()->rowCount(), 5);
    list.Click = [&] { record("List1", "Click"); };
    list.DblClick = [&] { record("List1", "DblClick"); };
    // The third row's rectangle gives a point to click and double-click on.
    const QRect third = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_EQ(view->currentIndex().row(), 2);
    // The double-click adds only DblClick after the first click's Click.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(events, (std::vector<std::string>{"List1.Click", "List1.DblClick"}));
    // Removing the selected row leaves nothing selected.
    list.removeItem(2);
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_FALSE(view->selectionModel()->hasSelection());
}

// A list row is one line high: an entry holding a line break shows whole, the break as a
// blank; the model keeps the entry as it was added.
TEST_F(Binders, AListEntryWithALineBreakShowsWholeOnItsRow) {
    auto& list = f.get<platform::ListBox>("List1");
    auto* view = widget<QListView>(f, "List1");
    // "\r\n" shows as a single blank. In "a\rb\nc" each break becomes its own blank.
    list.addItem("Datei nicht gefunden!\r\n/daten/Tor1.S2D");
    list.addItem("a\rb\nc");
    const int n = view->model()->rowCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(view->model()->index(n - 2, 0).data().toString(), "Datei nicht gefunden! /daten/Tor1.S2D");
    EXPECT_EQ(view->model()->index(n - 1, 0).data().toString(), "a b c");
    // The model returns the entry unchanged, line breaks included.
    EXPECT_EQ(list.list(n - 2), "Datei nicht gefunden!\r\n/daten/Tor1.S2D");
}

TEST_F(Binders, AComboBoxFilledItemByItemWhileShownKeepsEveryItemInItsPlace) {
    auto& combo = f.get<platform::ComboBox>("Combo1");
    auto* box = widget<QComboBox>(f, "Combo1");
    combo.clear();
    // Filled one item at a time while the box is shown. The inserts at 0 and 2000, the replacement
    // and the removal are then checked item by item against the model.
    for (int i = 0; i < 4096; ++i) combo.addItem(std::to_string(i));
    ASSERT_EQ(box->count(), 4096);
    EXPECT_EQ(box->itemText(4095), "4095");
    combo.addItem("vorn", 0);
    combo.addItem("mitten", 2000);
    combo.setList(3, "drei");
    combo.removeItem(1);
    ASSERT_EQ(box->count(), combo.listCount());
    for (int i = 0; i < combo.listCount(); ++i) ASSERT_EQ(box->itemText(i).toStdString(), combo.list(i)) << i;
    combo.clear();
    EXPECT_EQ(box->count(), 0);
}

TEST_F(Binders, TabStripsAskTheModelAndShowTheirPages) {
    auto& tabs = f.get<platform::TabStrip>("SSTab1");
    // The tab row is the QTabBar inside the strip's widget.
    auto* bar = widget(f, "SSTab1")->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tabText(1), "Zweite");
    auto* pageTwoLabel = widget(f, "Label2");
    // Label2 stands on page 1, which is hidden while tab 0 is current.
    EXPECT_FALSE(pageTwoLabel->isVisible());
    int previous = -1;
    tabs.TabClick = [&](int p) { previous = p; };
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs.tab(), 1);
    // TabClick receives the tab that was current before the click.
    EXPECT_EQ(previous, 0);
    EXPECT_TRUE(pageTwoLabel->isVisible());
    tabs.setTabEnabled(0, false);
    // Tab 0 is disabled, so the model refuses the click and the bar stays on tab 1.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(tabs.tab(), 1);
    EXPECT_EQ(bar->currentIndex(), 1);
    tabs.setTabCaption(0, "Andere");
    EXPECT_EQ(bar->tabText(0), "Andere");
}

TEST_F(Binders, ProgressPictureAndDrawing) {
    auto& progress = f.get<platform::ProgressBar>("ProgressBar1");
    // With min at 0, 50 of 200 is a quarter, shown as 250 of the bar's 1000 steps.
    progress.setMax(200);
    progress.setValue(50);
    EXPECT_EQ(widget<QProgressBar>(f, "ProgressBar1")->value(), 250);

    auto& pic = f.get<platform::PictureBox>("Picture1");
    // 300 units is 20 px, so pixel (30, 30) lies inside the filled box.
    pic.filledBox(300, 300, 600, 600, 0x0000FF); // red in the program's colours
    QWidget* picture = widget(f, "Picture1");
    const QImage shot = picture->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(30, 30)), QColor(255, 0, 0));
    const QImage icon = w.grab().toImage(); // the icon itself stands at the top left
    EXPECT_FALSE(icon.isNull());

    // The outline's corner at 60 units falls on pixel (4, 4).
    f.box(60, 60, 1500, 150, 0xFF0000); // an outline on the window, in blue
    settle();
    const QImage client = w.clientArea()->grab().toImage();
    EXPECT_EQ(QColor(client.pixel(4, 4)), QColor(0, 0, 255));
}

TEST_F(Binders, TheWindowKeepsItsDrawingUntilTheProgramClearsIt) {
    // The corner left of and above every control.
    f.filledBox(0, 0, 105, 105, 0x00FF00); // green
    settle();
    const auto at = [&](int x, int y) { return QColor(w.clientArea()->grab().toImage().pixel(x, y)); };
    EXPECT_EQ(at(3, 3), QColor(0, 255, 0));
    // Painted again from what was drawn: after a resize, and when covered and uncovered.
    f.resizeTo(f.width() + 300, f.height() + 300);
    settle();
    EXPECT_EQ(at(3, 3), QColor(0, 255, 0));
    w.clientArea()->repaint();
    EXPECT_EQ(at(3, 3), QColor(0, 255, 0));
    f.cls();
    // The red box starts at 4 px. Pixel (1, 1) must have lost the green that cls cleared, while
    // (5, 5) is red.
    f.filledBox(60, 60, 105, 105, 0x0000FF); // red, after the surface was cleared
    settle();
    EXPECT_NE(at(1, 1), QColor(0, 255, 0));
    EXPECT_EQ(at(5, 5), QColor(255, 0, 0));
}

TEST_F(Binders, AMaximisedWindowTellsTheProgramItsSizeAndRestoresItsOwn) {
    const int width = f.width(), height = f.height();
    std::vector<std::pair<int, int>> resized;
    f.Resize = [&] { resized.emplace_back(f.width(), f.height()); };
    // Maximising sends the new size back to the model, and Resize sees it.
    f.setWindowState(platform::WindowState::Maximised);
    settle();
    ASSERT_TRUE(w.isMaximized());
    EXPECT_GT(f.width(), width);
    EXPECT_GT(f.height(), height);
    // The form's width exceeds its client area by 120 units.
    EXPECT_EQ(toPixels(f.width() - 120), w.clientArea()->width());
    ASSERT_FALSE(resized.empty());
    EXPECT_EQ(resized.back(), std::make_pair(f.width(), f.height())); // the program drew for that size
    f.setWindowState(platform::WindowState::Normal);
    // Restoring sets the model's size at once, before any events are processed.
    EXPECT_EQ(f.width(), width); // at once, for the program's next step
    EXPECT_EQ(f.height(), height);
    EXPECT_EQ(resized.back(), std::make_pair(width, height));
    settle();
    EXPECT_EQ(f.width(), width);
    EXPECT_FALSE(w.isMaximized());
}

TEST_F(Binders, AnchoredControlsFollowTheWindowsSize) {
    QWidget* right = widget(f, "Command2");
    QWidget* stretch = widget(f, "List2");
    QWidget* status = widget(f, "StatusBar1");
    const QRect r0 = right->geometry(), s0 = stretch->geometry(), b0 = status->geometry();
    // 120, 3000, 2400 and 1200 units divided by 15 give 8, 200, 160 and 80 px.
    EXPECT_EQ(s0, QRect(8, 200, 160, 80));
    // The form grows by 1500 by 750 units, which is 100 by 50 px. TR moves Command2 right by 100.
    // LTRB grows List2 by 100 by 50. LRB moves the status bar down 50 and widens it by 100.
    f.resizeTo(f.width() + 1500, f.height() + 750);
    settle();
    EXPECT_EQ(right->geometry(), r0.translated(100, 0));
    EXPECT_EQ(stretch->geometry(), s0.adjusted(0, 0, 100, 50));
    EXPECT_EQ(status->geometry(), b0.adjusted(0, 50, 100, 50));
}

TEST_F(Binders, ClosingTheWindowAsksTheForm) {
    bool allow = false;
    // cancel is set while allow is false, so the first close is refused and the window stays.
    f.QueryUnload = [&](bool& cancel, int) { cancel = !allow; };
    w.close();
    settle();
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(w.isVisible());
    allow = true;
    w.close();
    settle();
    // Once allowed, closing unloads the form and hides the window.
    EXPECT_FALSE(f.loaded());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Binders, ModelTimersTickOnTheQtLoop) {
    auto& timer = f.get<platform::Timer>("Timer1");
    int ticks = 0;
    // The handler disables the timer itself on the third tick. That is the condition runUntil
    // waits for.
    timer.TimerEvent = [&] {
        if (++ticks == 3) timer.setEnabled(false);
    };
    timer.setEnabled(true);
    bool timedOut = false;
    // A 5 s guard ends the loop if the ticks never come.
    loop.callLater(5000, [&] { timedOut = true; });
    loop.runUntil([&] { return !timer.enabled() || timedOut; });
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timedOut) << "the timer did not tick three times within 5 s";
}

TEST_F(Binders, TheStatusBarIsReadOutPanelByPanelAndFollowsItsTexts) {
    auto& bar = f.get<platform::StatusBar>("StatusBar1");
    bar.setPanelText(1, "Bereit");
    bar.setPanelText(2, "19200,n,8,1");
    settle();
    QWidget* shown = widget(f, "StatusBar1");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(shown);
    ASSERT_TRUE(a);
    // The bar reports the StatusBar role, with one StaticText child per panel, named by its text.
    EXPECT_EQ(a->role(), QAccessible::StatusBar);
    ASSERT_EQ(a->childCount(), 2);
    const QString texts[] = {"Bereit", "19200,n,8,1"};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* box = a->child(i);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->role(), QAccessible::StaticText);
        EXPECT_EQ(box->text(QAccessible::Name), texts[i]);
        EXPECT_EQ(box->parent(), a);
        EXPECT_EQ(a->indexOfChild(box), i);
        // Each box lies inside the bar, and hit-testing its centre finds the same box.
        EXPECT_TRUE(a->rect().contains(box->rect())) << i;
        EXPECT_EQ(a->childAt(box->rect().center().x(), box->rect().center().y()), box);
    }
    // The first panel ends at or before the second begins.
    EXPECT_LE(a->child(0)->rect().right(), a->child(1)->rect().left());

    bar.setPanelText(1, "Verbindung unterbrochen");
    settle();
    EXPECT_EQ(a->child(0)->text(QAccessible::Name), "Verbindung unterbrochen");
    EXPECT_EQ(a->child(1)->text(QAccessible::Name), "19200,n,8,1");

    // Raising the count to 3 adds a third child, with no need to query the interface again.
    bar.setPanelCount(3);
    bar.setPanelText(3, "Monitor");
    settle();
    ASSERT_EQ(a->childCount(), 3);
    EXPECT_EQ(a->child(2)->text(QAccessible::Name), "Monitor");
}

// Which boxes a screen reader is told of (NameChanged) after a change of the bar's texts.
TEST(StatusBarNews, TheBoxesWhoseTextChangedAndTheNewOnes) {
    // Each case gives the texts before and after and the boxes expected to be reported.
    const struct {
        std::vector<QString> before, now;
        std::vector<int> told;
    } cases[] = {
        {{"Bereit", "19200,n,8,1"}, {"Bereit", "19200,n,8,1"}, {}},
        {{"Bereit", "19200,n,8,1"}, {"Senden", "19200,n,8,1"}, {0}},
        {{"Bereit", "19200,n,8,1"}, {"Bereit", "2400,n,8,1"}, {1}},
        {{"Bereit"}, {"Bereit", "", "Monitor"}, {1, 2}},
        {{"Bereit", "19200,n,8,1"}, {"Drucken..."}, {0}},
        {{}, {""}, {0}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(changedBoxes(cases[i].before, cases[i].now), cases[i].told) << i;
}

TEST_F(Binders, AStatusBarWithoutPanelsIsReadOutByItsSimpleText) {
    auto& bar = f.get<platform::StatusBar>("StatusBar1");
    // With no panels, the bar reports one child carrying its simple text.
    bar.setPanelCount(0);
    bar.setSimpleText("Drucken...");
    settle();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget(f, "StatusBar1"));
    ASSERT_TRUE(a);
    ASSERT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->child(0)->text(QAccessible::Name), "Drucken...");
}

} // namespace
} // namespace korvant::gui::testing
