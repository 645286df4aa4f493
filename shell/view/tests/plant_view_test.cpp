// The plant view: marks and their boxes, the type filter, the clicks by page, the card
// assignment with its refusals, the door-control popup and the drawing on the window.
#include "shell/view/tests/view_fixture.h"

using namespace korvant;
using namespace korvant::shell::testing;
using namespace korvant::shell::plantview;
using platform::Answer;

namespace {

struct Plant : ViewFixture {
    // box() is empty when no mark box is drawn around the icon.
    void click(int t) { icon(t).operatorClick(); }
    std::optional<platform::Colour> box(int t) { return outlineAt(Form1(), markBox(icon(t))); }
};

} // namespace

// A mark sets Tag "1", border style 1 and a highlighted mark box, and unmarking undoes all three.
// The trace shows that each icon click runs bildclick.
TEST_F(Plant, AClickMarksAndASecondClickUnmarks) {
    click(2);
    EXPECT_EQ(icon(2).tag(), "1");
    EXPECT_EQ(icon(2).borderStyle(), 1);
    EXPECT_EQ(box(2), kHighlight);
    EXPECT_TRUE(view.markiert(2));
    click(2);
    EXPECT_EQ(icon(2).tag(), "0");
    EXPECT_EQ(icon(2).borderStyle(), 0);
    EXPECT_FALSE(box(2).has_value());
    EXPECT_FALSE(view.markiert(2));
    EXPECT_EQ(shell.trace, (std::vector<std::string>{"Picture2_Click", "bildclick", "Picture2_Click", "bildclick"}));
    // The mark box lies 50 twips out on the left and top and 25 on the right and bottom.
    const auto& i = icon(2);
    EXPECT_EQ(markBox(i), (Rect{i.left() - 50.0, i.top() - 50.0, i.left() + i.width() + 25.0,
                               i.top() + i.height() + 25.0}));
}

// Terminal 5 is absent, so its click changes nothing. markiert answers false for 8 and -1, which
// are outside 0 to 7.
TEST_F(Plant, AnAbsentTerminalIsNeverMarked) {
    click(4); // Betriebsart "0"
    EXPECT_EQ(mask(), "--------");
    EXPECT_FALSE(box(4).has_value());
    EXPECT_FALSE(view.markiert(8));
    EXPECT_FALSE(view.markiert(-1));
}

TEST_F(Plant, OnceATerminalIsMarkedOnlyItsKindCanBeAdded) {
    // 3 3 2 4 0 1 0 3: terminals 1, 2 and 8 keep single decimal cards.
    click(0);
    // Marking terminal 1 (type 3) leaves only the type-3 terminals 1, 2 and 8 enabled.
    EXPECT_EQ(enabledIcons(), "12-----8");
    click(7);
    EXPECT_EQ(mask(), "1------8");
    click(0);
    click(7);
    EXPECT_EQ(enabledIcons(), "12345678"); // nothing marked, logged in
    // The logged-out window keeps every icon disabled once the last mark goes.
    click(1);
    // A window that is not maximised stands for the logged-out state.
    Form1().setWindowState(platform::WindowState::Normal);
    click(1);
    EXPECT_EQ(enabledIcons(), "--------");
}

// 400 repaints leave one drawing per present terminal, so each paint replaces the icon's earlier
// drawing. A mark set and cleared adds nothing either.
TEST_F(Plant, RepaintsDoNotPileUpOnTheWindow) {
    for (int k = 0; k < 50; ++k)
        for (int t = 0; t < 8; ++t) view.Picture2_Paint(t);
    // Six present terminals: a green state bar each, no mark boxes.
    EXPECT_EQ(Form1().drawing().size(), 6u);
    click(0);
    click(0);
    EXPECT_EQ(Form1().drawing().size(), 6u);
}

// On page 1, a click leaves only the clicked terminal marked. It refreshes the settings list when
// index 18 is selected and the text list when settings index 3 is selected.
TEST_F(Plant, OnTheSettingsPageTheCapacityRowAndTheDisplayTextsTakeOneTerminal) {
    auto& settings = Form1().get<platform::ListBox>("List2");
    auto& texts = Form1().get<platform::ListBox>("List3");
    for (int r = 0; r < 19; ++r) settings.addItem("Zeile");
    texts.addItem("Text");
    int settingsShown = 0, textsShown = 0;
    settings.Click = [&] { ++settingsShown; };
    texts.Click = [&] { ++textsShown; };
    strip("SSTab1").setTab(1);

    settings.setListIndex(18);
    // Reset after the setup, so that only the refresh caused by the click is counted.
    settingsShown = 0;
    mark({0, 1});
    click(7);
    EXPECT_EQ(mask(), "-------8");
    EXPECT_EQ(settingsShown, 1);

    settings.setListIndex(3);
    texts.setListIndex(0);
    textsShown = 0;
    click(0);
    EXPECT_EQ(mask(), "1-------");
    EXPECT_EQ(textsShown, 1);

    // Unmarking the last one stops there.
    click(0);
    EXPECT_EQ(mask(), "--------");
    EXPECT_EQ(textsShown, 1);
}

namespace {

// Card page (tab 3) with row 2 as the card row, whose column 1 holds the mask, column 3 the card
// and column 4 the track. Each terminal has track 2 of length 8 and track 3 off, except terminal
// 4, which has both. The default card of sixteen '4's on track 2 fits.
struct CardAssignment : Plant {
    platform::FlexGrid& grid() { return Form1().get<platform::FlexGrid>("MSFlexGrid2"); }
    CardAssignment() {
        strip("SSTab1").setTab(3);
        grid().setRows(3);
        for (int t = 0; t < 8; ++t) {
            cardimage.Satzlaenge[static_cast<std::size_t>(t)] = {8, -1};
            cardimage.Satzlaengenparitaet[static_cast<std::size_t>(t)] = {0, 0};
        }
        cardimage.Satzlaenge[3] = {8, 8};
        grid().setRow(2);
        setCard(std::string(16, '4'), "2");
    }
    void setCard(const std::string& karte, const std::string& spur) {
        grid().setTextMatrix(2, 1, "--------");
        grid().setTextMatrix(2, 3, karte);
        grid().setTextMatrix(2, 4, spur);
    }
};

} // namespace

// Each mark writes its terminal number at its own position of the row's mask, and no message is
// shown.
TEST_F(CardAssignment, MarkedTerminalsBecomeTheCardRowsMask) {
    click(0);
    EXPECT_EQ(grid().textMatrix(2, 1), "1-------");
    click(7);
    EXPECT_EQ(grid().textMatrix(2, 1), "1------8");
    click(1);
    EXPECT_EQ(grid().textMatrix(2, 1), "12-----8");
    click(1);
    EXPECT_EQ(grid().textMatrix(2, 1), "1------8");
    EXPECT_TRUE(messages.shown().empty());
}

// A click changes only the clicked terminal's position of the current row's mask: the other
// marks may be left from another row, or set to prepare something else, and are not the row's.
// A mask that changes is a change of the card list, kept for the next conversion run; the same
// mask again is none.
TEST_F(CardAssignment, AClickChangesOnlyTheClickedTerminalOfTheRow) {
    struct Case {
        const char* what;
        const char* before;
        std::initializer_list<int> marked; // before the click
        int clicked;
        const char* after;
    };
    const Case cases[] = {
        {"nothing marked: the row keeps the terminal it has", "12------", {}, 1, "12------"},
        {"marked for another row: only the clicked one is added", "--------", {0, 7}, 1, "-2------"},
        {"the row's own marks: the click takes it from one", "12------", {0, 1}, 1, "1-------"},
        {"the row's own marks: the click adds one", "12------", {0, 1}, 7, "12-----8"},
        {"an empty mask is filled up", "", {}, 2, "--3-----"},
        {"a short mask keeps its positions", "1", {}, 7, "1------8"},
        {"the last mark taken: nothing is written", "-2------", {1}, 1, "-2------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All terminals of type 3, so the type filter never refuses a click.
        setPlant("33333333");
        // Marks are cleared directly so that the grid is not touched before the click.
        for (int t = 0; t < 8; ++t) setMark(icon(t), false);
        mark(c.marked);
        grid().setTextMatrix(2, 1, c.before);
        // Reset so that the flags show only what this click changed.
        shell.DatenGeaendert = shell.KartenlisteUngesichert = false;
        click(c.clicked);
        EXPECT_EQ(grid().textMatrix(2, 1), c.after);
        const bool changed = std::string(c.before) != c.after;
        EXPECT_EQ(shell.KartenlisteUngesichert, changed);
        EXPECT_EQ(shell.DatenGeaendert, changed);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CardAssignment, TerminalsOneThreeAndEightGiveTheirMask) {
    setPlant("33333333");
    for (int t : {0, 2, 7}) click(t);
    EXPECT_EQ(grid().textMatrix(2, 1), "1-3----8");
    // After the assignment the focus goes back to the card grid.
    EXPECT_TRUE(grid().hasFocus());
}

TEST_F(CardAssignment, ACardOfTheWrongLengthIsRefusedAndTheTerminalUnmarked) {
    click(0);
    setCard(std::string(15, '4'), "2");
    // The warning names the terminal as "Tür8" and asks for 16 characters where the card has 15.
    messages.expect("Für Spur 2 Karteneintrag zu kurz! \r444444444444444\rAm KORVANT Tür8 muss Datensatz  16 lang sein.",
                    Answer::OK);
    click(7);
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(messages.shown().back().icon, platform::Icon::Exclamation);
    EXPECT_EQ(mask(), "1-------"); // the others keep their marks
    // The refused terminal is not written, so the mask stays as setCard left it.
    EXPECT_EQ(grid().textMatrix(2, 1), "--------");
    EXPECT_EQ(enabledIcons(), "12345678"); // and the filter starts over
}

// Terminal 1 has track 3 off, so a card on track 3 is refused and terminal 1 stays unmarked.
TEST_F(CardAssignment, TrackThreeNotActiveIsRefused) {
    setCard(std::string(16, '4'), "3");
    messages.expect("Am KORVANT Tür1 Spur3 nicht aktiviert! ", Answer::OK);
    click(0);
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(mask(), "--------");
}

TEST_F(CardAssignment, BinSkipsTheChecksAndAMissingTrackAsksForOne) {
    // A "BIN" card of 2 characters is accepted without a length check.
    setCard("12", "BIN");
    click(0);
    EXPECT_EQ(grid().textMatrix(2, 1), "1-------");
    // With an empty track, the mark stays but the mask is not written.
    setCard(std::string(16, '4'), "");
    messages.expect("Spur auswählen!", Answer::OK);
    click(1);
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(mask(), "12------"); // kept: nothing is undone
    EXPECT_EQ(grid().textMatrix(2, 1), "--------");
}

// On the binary sub-page only the binary terminal 4 can be marked, and the card row's mask is left
// alone.
TEST_F(CardAssignment, TheBinaryPageOnlyMarks) {
    strip("SSTab2").setTab(1);
    click(3);
    EXPECT_EQ(mask(), "---4----");
    EXPECT_EQ(grid().textMatrix(2, 1), "--------");
}

namespace {

struct Popup : Plant {
    platform::Form& menu() { return windows["frmMenue"]; }
    bool checked(const char* item) { return menu().get<platform::Menu>(item).checked(); }
    // A right-button mouse-down at 30, 40 on the icon.
    void rightClick(int t) { icon(t).operatorMouse(0, platform::mousebutton::Right, 0, 30, 40); }
};

// Code k + 1 checks kItems[k], so the order of this list must match codes 1 to 6.
const char* const kItems[] = {"mn2Closed", "mn2Kontrolled", "mn2Opned", "mn2tClosed", "mn2tKontrolliert", "mn2tOffen"};

} // namespace

// mn2Opned is checked beforehand, so a check left from an earlier popup must be cleared each time.
// Codes 0 and 7 check nothing and are reset to 0. Each of the 8 right clicks opens "mn2index1" for
// terminal 6 (index 5).
TEST_F(Popup, TheRightButtonOpensTheDoorControlWithTheLastCodeChecked) {
    for (int code = 0; code <= 7; ++code) {
        schedule.ManuelleSteuerung[5] = code;
        menu().get<platform::Menu>("mn2Opned").setChecked(true);
        rightClick(5);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(checked(kItems[k]), code == k + 1) << code << " " << kItems[k];
        EXPECT_EQ(schedule.ManuelleSteuerung[5], code >= 1 && code <= 6 ? code : 0);
        EXPECT_EQ(schedule.MenueTerminal, 5);
    }
    EXPECT_EQ(modal.popups, std::vector<std::string>(8, "mn2index1"));
}

// Neither a left button press nor the absent terminal 5 opens a popup.
TEST_F(Popup, TheLeftButtonAndAbsentTerminalsOpenNothing) {
    icon(0).operatorMouse(0, platform::mousebutton::Left, 0, 30, 40);
    rightClick(4);
    EXPECT_TRUE(modal.popups.empty());
}

// The item is clicked from inside the popup, and its handler already sees MenueTerminal set to the
// right-clicked terminal 8 (index 7).
TEST_F(Popup, TheChosenItemRunsWhileThePopupIsOpen) {
    std::string chosen;
    menu().get<platform::Menu>("mn2tOffen").Click = [&] { chosen = "mn2tOffen " + std::to_string(schedule.MenueTerminal); };
    modal.popupResponder = [&](platform::Form&, platform::Menu&) { menu().get<platform::Menu>("mn2tOffen").operatorClick(); };
    rightClick(7);
    EXPECT_EQ(chosen, "mn2tOffen 7");
}

// This mouse event over terminal 2 writes the help text into status panel 1.
TEST_F(Plant, TheMouseOverAnIconExplainsTheButtons) {
    icon(1).operatorMouse(2, 0, 0, 10, 10);
    EXPECT_EQ(panel(1), "Linke Maustaste : markieren. Rechte Maustaste : Handsteuerung");
}
