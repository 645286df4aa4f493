// Editing the card list in its grid as the operator does it: clicks that show the row's
// terminals, double-clicks on each column, the three editors with Enter, focus loss and the
// questions of an emptied editor, the bar that never reaches a cell, and the popup menu.
#include "cards/tests/cards_fixture.h"

using namespace korvant;
using namespace korvant::cards::testing;
using platform::Answer;

namespace {

// 3 3 2 4 0 1 0 3: terminals 1, 2 and 8 keep single decimal cards, 3 group cards without
// chip, 4 binary cards, 6 group cards with chip.
struct Editing : CardsFixture {
    Editing() {
        // Row 2 names terminals 2 and 8, row 3 the group terminal 3, and row 4 no terminal at all.
        setRows({
            {" 1", "1-------", "Meier", "1111", "2", "Ja", "1", "1", "-", "----"},
            {" 2", "-2-----8", "Huber", "2222", "3", "Nein", "-", "-", "-", "Notiz"},
            {" 3", "--3-----", "Gruppe", "3333", "2", "Ja", "1", "-", "1", "Kommentar"},
            {" 4", "--------", "Niemand", "4444", "2", "Ja", "1", "1", "1", ""},
        });
    }
};

TEST_F(Editing, AClickShowsTheRowsTerminalsAndKeepsOnlyTheirKindClickable) {
    // Row 2's mask marks its terminals, and only terminals of their kind (1, 2 and 8, which all
    // keep single decimal cards) stay clickable; row 3 leaves only terminal 3.
    click(2, 3);
    EXPECT_EQ(mask(), "-2-----8");
    EXPECT_EQ(enabledIcons(), "12-----8");
    EXPECT_EQ(count(shellView, "Testaktuel"), 1);
    click(3, 2);
    EXPECT_EQ(mask(), "--3-----");
    EXPECT_EQ(enabledIcons(), "--3-----");
    // Two clicks give four entries: each click and the cell it enters are traced.
    EXPECT_EQ(shellView.trace, (std::vector<std::string>{"MSFlexGrid2_Click", "MSFlexGrid2_Click", "MSFlexGrid2_Click",
                                                          "MSFlexGrid2_Click"}))
        << "each click is traced, and so is the cell it enters";
}

TEST_F(Editing, ARowThatNamesNoTerminalClearsTheMarksAsksForOneAndCommitsNothing) {
    // A pending name "MeierX" for row 1; the click on row 4, which names no terminal, stops before
    // the commit, so Meier stays and the tag still holds row 1.
    dblClick(1, 2);
    type(editor("Text11"), "X");
    messages.expect("KORVANT Markieren!!", Answer::OK);
    click(4, 2);
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(mask(), "--------");
    EXPECT_EQ(enabledIcons(), "12345678");
    EXPECT_EQ(grid().textMatrix(1, 2), "Meier");
    EXPECT_EQ(editor("Text11").tag(), "1");
    EXPECT_EQ(count(shellView, "Testaktuel"), 1) << "only the first click got as far";
    // The logged-out window keeps the icons disabled.
    Form1().setWindowState(platform::WindowState::Normal);
    messages.expect("KORVANT Markieren!!", Answer::OK);
    click(4, 2);
    EXPECT_EQ(enabledIcons(), "--------");
}

TEST_F(Editing, AClickOnAnEmptyCellKeepsTheMarksButCommitsAsEver) {
    grid().setTextMatrix(1, 9, "");
    // Mark index 0 is terminal 1; a click on an empty cell keeps that mark and still reaches
    // "Testaktuel".
    mark({0});
    click(1, 9);
    EXPECT_EQ(mask(), "1-------");
    EXPECT_EQ(count(shellView, "Testaktuel"), 1);
}

TEST_F(Editing, MaskPositionsBeyondTheEighthAreIgnored) {
    // Only the first eight places count, so "9x" is dropped. " 1 3" is trimmed to "1 3": place 1
    // marks terminal 1, the blank leaves terminal 2 as it was ("-"), and place 3 marks terminal 3.
    grid().setTextMatrix(1, 1, "1-------9x");
    click(1, 3);
    EXPECT_EQ(mask(), "1-------");
    grid().setTextMatrix(1, 1, " 1 3");
    click(1, 3);
    EXPECT_EQ(mask(), "1-3-----") << "a blank leaves its terminal as it was; the mask is trimmed first";
}

TEST_F(Editing, DoubleClickOnZugangTogglesAccessWithItsColourAndZones) {
    // Ja to Nein sets every zone to "-" and the colour 0x6464FF; Nein to Ja sets the zones to "1"
    // and green. Each toggle runs one conversion.
    dblClick(1, 5);
    EXPECT_EQ(row(1), " 1|1-------|Meier|1111|2|Nein|-|-|-|----");
    EXPECT_EQ(grid().cellBackColour(1, 5), 0x6464FFu);
    EXPECT_EQ(conversions(), 1);
    dblClick(1, 5);
    EXPECT_EQ(row(1), " 1|1-------|Meier|1111|2|Ja|1|1|1|----");
    EXPECT_EQ(grid().cellBackColour(1, 5), 0x00FF00u);
    EXPECT_EQ(conversions(), 2);
    // Only the exact text "Nein" turns into "Ja"; an empty cell, "nein" or "Nein " all become
    // "Nein".
    for (const char* other : {"", "nein", "Nein "}) {
        grid().setTextMatrix(3, 5, other);
        dblClick(3, 5);
        EXPECT_EQ(grid().textMatrix(3, 5), "Nein") << '"' << other << '"';
    }
}

TEST_F(Editing, DoubleClickOnAZoneTogglesItUnlessTheCardIsBlocked) {
    struct Case {
        int row, col;
        std::string before, after;
        int conversions;
    };
    // Only "-" becomes "1"; any other text, even "x" or "", becomes "-". Row 2 has access "Nein",
    // so its zone stays "-" and no conversion is run.
    const std::vector<Case> cases = {
        {1, 6, "1", "-", 1}, {1, 8, "-", "1", 1}, {3, 7, "x", "-", 1}, {3, 8, "", "-", 1}, {2, 7, "-", "-", 0},
    };
    for (const auto& c : cases) {
        grid().setTextMatrix(c.row, c.col, c.before);
        const int before = conversions();
        dblClick(c.row, c.col);
        EXPECT_EQ(grid().textMatrix(c.row, c.col), c.after) << c.row << "," << c.col << " " << c.before;
        EXPECT_EQ(conversions() - before, c.conversions) << c.row << "," << c.col;
    }
}

TEST_F(Editing, DoubleClickOnNrMaskOrSpurChangesNothing) {
    const auto before = rows();
    // Columns 0, 1 and 4 open no editor and change no cell.
    for (int c : {0, 1, 4}) dblClick(1, c);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(conversions(), 0);
    for (const char* e : {"Text11", "Text12", "Text13"}) EXPECT_FALSE(editor(e).visible()) << e;
}

TEST_F(Editing, TheNameEditorLiesOverItsCellAndEnterWritesTheName) {
    // With top row 2, row 1 is scrolled away, so the editor sits below the 240 high heading and
    // row 2: top plus 480. To its left are column 0, 500 wide, and column 1, 900 wide.
    grid().setTopRow(2);
    dblClick(3, 2);
    auto& e = editor("Text11");
    const auto& g = grid();
    EXPECT_TRUE(e.visible());
    EXPECT_TRUE(e.hasFocus());
    EXPECT_EQ(e.text(), "Gruppe");
    EXPECT_EQ(e.tag(), "3");
    // Left of column 2 is Nr and KORVANT; above row 3 lie the heading and row 2 (row 1 is scrolled away).
    EXPECT_EQ(e.left(), g.left() + 500 + 900);
    EXPECT_EQ(e.top(), g.top() + 240 + 240);
    EXPECT_EQ(e.width(), 2200);
    EXPECT_EQ(e.height(), 240);

    e.setSelStart(0);
    e.setSelLength(6);
    type(e, "Gruppe Nord");
    enter(e);
    EXPECT_FALSE(e.visible());
    EXPECT_EQ(grid().textMatrix(3, 2), "Gruppe Nord");
    EXPECT_TRUE(shellView.DatenGeaendert);
    // Enter writes the name and sets the data as changed, but keeps the tag at 3, so the next
    // click writes it once more.
    EXPECT_EQ(e.tag(), "3") << "the next click commits the same text again";
    EXPECT_EQ(conversions(), 0) << "a name needs no conversion run";
}

TEST_F(Editing, AnEmptiedEditorAsksBeforeItEmptiesTheCell) {
    struct Case {
        int col;
        const char* editor;
        const char* question;
        Answer answer;
        std::string after;
        bool dataChanged;
    };
    // Each case gets a fresh program. Clicking elsewhere with an empty editor asks first; No keeps
    // the old text. Text12 marks the data as changed on its Change event, so its case stays
    // changed even on No.
    const std::vector<Case> cases = {
        {2, "Text11", "Name löschen?", Answer::Yes, "", true}, // the emptied cell is a change
        {2, "Text11", "Name löschen?", Answer::No, "Meier", false},
        {9, "Text12", "Info löschen?", Answer::Yes, "", true}, // the Text editor's Change marks it
        {9, "Text12", "Info löschen?", Answer::No, "----", true},
        {3, "Text13", "Karte löschen?", Answer::Yes, "", true},
        {3, "Text13", "Karte löschen?", Answer::No, "1111", false},
    };
    for (const auto& c : cases) {
        CardsProgram fx;
        fx.setRows({{" 1", "1-------", "Meier", "1111", "2", "Ja", "1", "1", "-", "----"}});
        fx.dblClick(1, c.col);
        fx.editor(c.editor).setText("");
        fx.messages.expect(c.question, c.answer);
        fx.click(1, 1);
        EXPECT_TRUE(fx.messages.allExpectationsMet()) << c.question << fx.messages.report();
        EXPECT_EQ(fx.grid().textMatrix(1, c.col), c.after) << c.question;
        EXPECT_EQ(fx.shellView.DatenGeaendert, c.dataChanged) << c.question;
        EXPECT_EQ(fx.editor(c.editor).tag(), "0") << c.question;
        EXPECT_FALSE(fx.editor(c.editor).visible()) << c.question;
    }
}

// A click that writes an editor's text into its cell changes the card list when the cell held
// another text: " D!" shows and the log-out and the end ask for it. The same text written
// again (the click after Enter in the Name editor, an editor left as it opened) is no change.
TEST_F(Editing, ACommitIsAChangeOnlyWhenItChangesTheCell) {
    struct Case {
        const char* what;
        int col;
        const char* editor;
        const char* typed;
        bool enter;
        bool changed;
    };
    // The Enter case stores "-Sohn" first and then clears both flags; the following click writes
    // the same text again, which is no change.
    const std::vector<Case> cases = {
        {"a name typed", 2, "Text11", "-Sohn", false, true},
        {"a name left as it was", 2, "Text11", "", false, false},
        {"a name stored with Enter before", 2, "Text11", "-Sohn", true, false},
        {"a card number typed", 3, "Text13", "9", false, true},
        {"a card number left as it was", 3, "Text13", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CardsProgram fx;
        fx.setRows({{" 1", "1-------", "Meier", "1111", "2", "Ja", "1", "1", "-", "----"}});
        fx.dblClick(1, c.col);
        auto& e = fx.editor(c.editor);
        fx.append(e, c.typed);
        if (c.enter) {
            fx.enter(e);
            // Saved meanwhile, as a conversion run saves it.
            fx.shellView.DatenGeaendert = fx.shellView.KartenlisteUngesichert = false;
        }
        fx.click(1, 1);
        EXPECT_EQ(fx.grid().textMatrix(1, c.col), e.text());
        EXPECT_EQ(fx.shellView.KartenlisteUngesichert, c.changed);
        EXPECT_EQ(fx.shellView.DatenGeaendert, c.changed);
    }
}

TEST_F(Editing, TheTextEditorsEnterOnlyHidesItTheNextClickWritesTheText) {
    // Typing in Text12 already marks the data as changed; Enter only hides it, and the next click
    // writes "Notiz neu" and frees the tag.
    dblClick(2, 9);
    auto& e = editor("Text12");
    append(e, " neu");
    EXPECT_TRUE(shellView.DatenGeaendert);
    enter(e);
    EXPECT_FALSE(e.visible());
    EXPECT_EQ(grid().textMatrix(2, 9), "Notiz");
    click(2, 3);
    EXPECT_EQ(grid().textMatrix(2, 9), "Notiz neu");
    EXPECT_EQ(e.tag(), "0");
}

TEST_F(Editing, ADoubleClickOnAnotherTextCellCommitsThePendingTextFirst) {
    // Opening row 3's Text cell writes row 2's pending text first and then loads "Kommentar" with
    // tag 3.
    dblClick(2, 9);
    editor("Text12").setText("Für Zeile 2");
    dblClick(3, 9);
    EXPECT_EQ(grid().textMatrix(2, 9), "Für Zeile 2");
    EXPECT_EQ(editor("Text12").text(), "Kommentar");
    EXPECT_EQ(editor("Text12").tag(), "3");
}

TEST_F(Editing, TheKarteEditorWritesTheCardAndRunsTheConversion) {
    dblClick(1, 3);
    auto& e = editor("Text13");
    EXPECT_TRUE(e.visible());
    EXPECT_EQ(e.text(), "1111");
    // The Karte editor lies after column 2, which is 2200 wide. Its Enter writes the card and runs
    // one conversion, unlike the name.
    EXPECT_EQ(e.left(), grid().left() + 500 + 900 + 2200);
    append(e, "-2");
    enter(e);
    EXPECT_FALSE(e.visible());
    EXPECT_EQ(grid().textMatrix(1, 3), "1111-2");
    EXPECT_TRUE(shellView.DatenGeaendert);
    EXPECT_EQ(conversions(), 1);
}

TEST_F(Editing, LosingTheFocusHidesTheNameEditorAndWritesNothing) {
    dblClick(1, 2);
    auto& e = editor("Text11");
    append(e, "X");
    // Losing focus hides the editor but keeps its text pending; the next click writes "MeierX".
    grid().setFocus();
    EXPECT_FALSE(e.visible());
    EXPECT_EQ(grid().textMatrix(1, 2), "Meier");
    click(1, 3);
    EXPECT_EQ(grid().textMatrix(1, 2), "MeierX");
}

TEST_F(Editing, ABarNeverReachesACell) {
    // The bar separates the columns in the card list file's rows; it is dropped when typed or
    // pasted into any of the three editors, so "xyz" reaches the cell.
    for (const auto& [col, name] : std::vector<std::pair<int, const char*>>{{2, "Text11"}, {9, "Text12"}, {3, "Text13"}}) {
        CardsProgram fx;
        fx.setRows({{" 1", "1-------", "Meier", "1111", "2", "Ja", "1", "1", "-", "----"}});
        fx.dblClick(1, col);
        auto& e = fx.editor(name);
        e.setSelStart(0);
        e.setSelLength(100);
        fx.type(e, "a|b");
        EXPECT_EQ(e.text(), "ab") << name << ": typed";
        e.setText("x|y||z"); // pasted
        EXPECT_EQ(e.text(), "xyz") << name << ": pasted";
        fx.click(1, 1);
        EXPECT_EQ(fx.grid().textMatrix(1, col), "xyz") << name;
    }
    // A cell that already holds a bar (a damaged file) opens without it.
    grid().setTextMatrix(1, 2, "Mei|er");
    dblClick(1, 2);
    EXPECT_EQ(editor("Text11").text(), "Meier");
}

TEST_F(Editing, ANameOnABinaryCardsRowNamesItsNumberInTheNameListWithinItsRange) {
    struct Case {
        std::string karte;
        int index; // -1: no entry is named
    };
    // A number that is no decimal number is no card: it names no entry, not card 0 nor the card
    // that Val or a leading number would read from it.
    const std::vector<Case> cases = {{"BIN 0012", 12}, {" BIN 4095", 4095}, {"BIN 0000", 0}, {"BIN 9999", -1},
                                     {"BIN -001", -1}, {"1234 BIN", -1}, {"BIN 0x1F", -1}, {"BIN &H10", -1},
                                     {"BIN 1E2", -1},  {"BIN 12ab", -1}, {"BIN abcd", -1}, {"BIN", -1}};
    for (const auto& c : cases) {
        CardsProgram fx;
        fx.setRows({{" 1", "1-------", "alt", c.karte, "2", "Ja", "1", "1", "-", ""}});
        fx.dblClick(1, 2);
        fx.editor("Text11").setText("Neuer Name");
        fx.enter(fx.editor("Text11"));
        EXPECT_EQ(fx.grid().textMatrix(1, 2), "Neuer Name") << c.karte;
        int named = -1;
        // The scan keeps the last matching entry of the 4096, so a second entry with the name
        // would also show.
        for (int n = 0; n < 4096; ++n)
            if (fx.plant.Namensliste[static_cast<std::size_t>(n)] == "Neuer Name") named = n;
        EXPECT_EQ(named, c.index) << c.karte;
        EXPECT_EQ(fx.plant.NamenGeaendert, c.index >= 0) << c.karte;
    }
}

TEST_F(Editing, APendingEditFollowsItsRowWhenRowsAboveGoAndIsDroppedWithItsRow) {
    dblClick(3, 2);
    editor("Text11").setText("Für Gruppe");
    // Row 2 goes: the pending edit now belongs to row 2, where "Gruppe" moved.
    grid().setRow(2);
    messages.expect("Eintrag löschen?", Answer::Yes);
    Form1().get<platform::CommandButton>("Command2").press();
    EXPECT_EQ(editor("Text11").tag(), "2");
    click(2, 3);
    EXPECT_EQ(row(2), " 3|--3-----|Für Gruppe|3333|2|Ja|1|-|1|Kommentar");
    EXPECT_EQ(grid().textMatrix(1, 2), "Meier");

    // Its own row goes: nothing is written anywhere.
    dblClick(2, 9);
    editor("Text12").setText("verloren");
    // Deleting the edit's own row sets its tag to 0, and "verloren" is written to no row.
    grid().setRow(2);
    messages.expect("Eintrag löschen?", Answer::Yes);
    Form1().get<platform::CommandButton>("Command2").press();
    EXPECT_EQ(editor("Text12").tag(), "0");
    click(1, 3);
    for (const auto& r : rows()) EXPECT_EQ(r.find("verloren"), std::string::npos) << r;
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
}

TEST_F(Editing, ACommitNeverWritesToARowThatIsNoLongerThere) {
    dblClick(3, 2);
    editor("Text11").setText("weg");
    // Only rows 1 and 2 remain, so tag 3 names no row; the commit drops it, frees the tag and adds
    // no row.
    grid().setRows(3); // rows dropped behind the editors' back
    click(1, 3);
    EXPECT_EQ(grid().rows(), 3);
    EXPECT_EQ(editor("Text11").tag(), "0");
}

TEST_F(Editing, TheRightButtonOpensTheEditMenuAtTheMouse) {
    std::vector<std::pair<double, double>> at;
    // The responder does nothing, so the test only records which menu is popped up.
    modal.popupResponder = [](platform::Form&, platform::Menu&) {};
    grid().operatorMouse(0, platform::mousebutton::Left, 0, 100, 100);
    EXPECT_TRUE(modal.popups.empty());
    grid().operatorMouse(0, platform::mousebutton::Right, 0, 100, 100);
    EXPECT_EQ(modal.popups, std::vector<std::string>{"mnM2Bearbeiten"});
}

TEST_F(Editing, ThePopupsLoeschenDeletesTheSelectedRow) {
    Form1().get<platform::TabStrip>("SSTab1").setTab(3);
    // The responder clicks "mnM2Löschen", which asks the menu deletion's question for row 3 and
    // removes it, so "Niemand" moves up and five rows become four.
    modal.popupResponder = [](platform::Form&, platform::Menu& menu) {
        for (platform::Menu* item : menu.children)
            if (item->name() == "mnM2Löschen") item->operatorClick();
    };
    grid().setRow(3);
    messages.expect("Soll die  3 Zeile gelöscht werden?\r\n\r\nName  : Gruppe\r\nKarte : 3333", Answer::Yes);
    grid().operatorMouse(0, platform::mousebutton::Right, 0, 10, 10);
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(grid().rows(), 4);
    EXPECT_EQ(grid().textMatrix(3, 2), "Niemand");
}

} // namespace
