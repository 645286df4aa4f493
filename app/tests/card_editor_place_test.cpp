// The card list's editors on the Qt window: a double-click on a cell opens its editor exactly
// over the cell as the grid draws it (past the grid's frame and its heading bar, in a column
// widened for its heading, in a row scrolled into view, in the new row of a long list; the
// binary cards' name editor likewise), and the text typed in it goes into the cell.
#include "app/tests/shown_program.h"
#include "gui/tests/gui_fixture.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace korvant::app::testing {
namespace {

constexpr int kRows = 60;

struct CardEditorPlace : ::testing::Test, ShownProgram {
    CardEditorPlace() {
        page(3);
        Form1().get<platform::TabStrip>("SSTab2").setTab(0);
        auto& g = grid();
        g.setRows(kRows + 1);
        for (int r = 1; r <= kRows; ++r) {
            const std::string n = std::to_string(r);
            // Each row names terminal 5 (decimal cards): a click on it marks that terminal.
            const std::vector<std::string> cells{n, "----5---", "Name " + n, "1" + n, "2",
                                                 "Ja", "1", "1", "1", "Text " + n};
            for (int c = 0; c < 10; ++c) g.setTextMatrix(r, c, cells[static_cast<std::size_t>(c)]);
        }
        gui::testing::settle();
    }

    const char* shownGrid = "MSFlexGrid2"; // the card list; "MSFlexGrid4" for the binary cards
    platform::FlexGrid& grid() { return Form1().get<platform::FlexGrid>(shownGrid); }
    QTableView* view() { return qobject_cast<QTableView*>(widget(Form1(), shownGrid)); }

    // The cell as the view draws it, in the view's own coordinates.
    QRect drawnCell(int r, int c) {
        QTableView* v = view();
        const QRect cell = v->visualRect(v->model()->index(r - grid().fixedRows(), c));
        return cell.translated(v->viewport()->mapTo(v, QPoint(0, 0)));
    }
    // The middle of the part of the cell that is seen, on the view's viewport.
    QPoint seenMiddle(int r, int c) {
        QTableView* v = view();
        const QRect cell = v->visualRect(v->model()->index(r - grid().fixedRows(), c));
        return cell.intersected(v->viewport()->rect()).center();
    }
    void clickCell(int r, int c) {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, seenMiddle(r, c));
        gui::testing::settle();
    }
    // The operator double-clicks a cell: a click, the second press (Qt's double-click event)
    // and its release.
    void dblClickCell(int r, int c) {
        QTableView* v = view();
        const QPoint at = seenMiddle(r, c);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        gui::testing::settle();
    }
    // Where the editor stands, in the view's coordinates.
    QRect editorOnGrid(const char* name) {
        QWidget* e = widget(Form1(), name);
        return QRect(view()->mapFromGlobal(e->mapToGlobal(QPoint(0, 0))), e->size());
    }
    static std::string text(const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
};

TEST_F(CardEditorPlace, TheEditorStandsExactlyOverTheCellDoubleClickedAndEnterCommitsItsText) {
    struct Case {
        const char* what;
        int scrollTo; // the view's first row (a table row), -1: as it stands
        int row, col;
        const char* editor;
        const char* typed;
    };
    const Case cases[] = {
        {"the first row's name", -1, 1, 2, "Text11", "Erster"},
        {"a name after scrolling", 20, 25, 2, "Text11", "Mitte"},
        {"the last column's text", -1, 27, 9, "Text12", "Ganz rechts"},
    };
    for (const Case& k : cases) {
        if (k.scrollTo >= 0) {
            view()->verticalScrollBar()->setValue(k.scrollTo);
            gui::testing::settle();
            ASSERT_EQ(grid().topRow(), k.scrollTo + 1) << k.what;
        }
        dblClickCell(k.row, k.col);
        ASSERT_TRUE(widget(Form1(), k.editor)->isVisible()) << k.what;
        ASSERT_EQ(focusedName(Form1()), k.editor) << k.what;
        EXPECT_EQ(text(editorOnGrid(k.editor)), text(drawnCell(k.row, k.col))) << k.what;
        Form1().get<platform::TextBox>(k.editor).selectAll();
        type(k.typed);
        const std::string shot = std::string("Kartenliste-") + k.editor + "-" + std::to_string(k.row);
        gui::testing::savedShot(modal.windowOf(Form1()), shot);
        press(Qt::Key_Return);
        gui::testing::settle();
        EXPECT_FALSE(widget(Form1(), k.editor)->isVisible()) << k.what;
        clickCell(k.row, 4); // the Text editor's text goes into its cell with the next click
        EXPECT_EQ(grid().textMatrix(k.row, k.col), k.typed) << k.what;
    }
}

// "Einträge > Einfügen" on a long list: the new row at the end scrolls into view and its name
// editor opens over it, although the view learns of the row only as the editor opens.
TEST_F(CardEditorPlace, TheNewRowsNameEditorStandsOverTheNewRowScrolledIntoView) {
    Form1().get<platform::Menu>("mnNeu").Click();
    const int r = kRows + 1;
    ASSERT_EQ(grid().rows(), r + 1);
    ASSERT_EQ(focusedName(Form1()), "Text11");
    const QRect seen = view()->viewport()->rect().translated(view()->viewport()->mapTo(view(), QPoint(0, 0)));
    EXPECT_EQ(text(editorOnGrid("Text11")), text(drawnCell(r, 2)));
    EXPECT_TRUE(seen.contains(drawnCell(r, 2))) << text(drawnCell(r, 2)) << " in " << text(seen);
    gui::testing::settle();
    EXPECT_EQ(text(editorOnGrid("Text11")), text(drawnCell(r, 2))) << "once the loop turned";
    type("Neu");
    press(Qt::Key_Return);
    EXPECT_EQ(grid().textMatrix(r, 2), "Neu");
}

// The binary cards' name editor lies over the name cell of the card double-clicked, and Enter
// gives the card that name.
TEST_F(CardEditorPlace, TheBinaryCardsNameEditorStandsOverItsCell) {
    Form1().get<platform::TabStrip>("SSTab2").setTab(1);
    karten.BinaerAnsicht = true;
    karten.BerechtAnz();
    gui::testing::settle();
    shownGrid = "MSFlexGrid4";
    const int r = 3 + 7; // card 7
    dblClickCell(r, 1);
    ASSERT_TRUE(widget(Form1(), "Text8")->isVisible());
    EXPECT_EQ(text(editorOnGrid("Text8")), text(drawnCell(r, 1)));
    Form1().get<platform::TextBox>("Text8").selectAll();
    type("Schulz");
    press(Qt::Key_Return);
    EXPECT_EQ(plant.Namensliste[7], "Schulz");
    EXPECT_EQ(grid().textMatrix(r, 1), "Schulz");
}

} // namespace
} // namespace korvant::app::testing
