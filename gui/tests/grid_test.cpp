// The grid on a table view: cells, headings, colours, clicks and the current cell through
// the grid model, and a grid of 100 000 rows.
#include "gui/grid_table_model.h"
#include "gui/tests/gui_fixture.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace korvant::gui::testing {
namespace {

using resources::Kind;

struct Grid : GuiFixture {
    platform::Form& f = add(window("Raster", 7000, 4000,
                                   {control(Kind::FlexGrid, "MSFlexGrid1", 120, 120, 6600, 3600,
                                            {{"Rows", "4"}, {"Cols", "4"}, {"FixedRows", "1"}, {"FixedCols", "1"},
                                             {"Header1", "Karte"}, {"Header2", "Datum"}, {"Header3", "Uhrzeit"},
                                             {"ColWidth1", "1500"}, {"Anchor", "LTRB"}})}));
    FormWindow& w = show(f);
    platform::FlexGrid& grid = f.get<platform::FlexGrid>("MSFlexGrid1");
    QTableView* view = widget<QTableView>(f, "MSFlexGrid1");
    QAbstractItemModel* model = view->model();

    QString cell(int tableRow, int tableCol) const { return model->index(tableRow, tableCol).data().toString(); }
};

TEST_F(Grid, ScrollingCellsAreTheTableAndFixedOnesTheHeadings) {
    grid.setTextMatrix(1, 0, "1");
    grid.setTextMatrix(1, 1, "0815");
    grid.setTextMatrix(2, 3, "12:00:00");
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "0815");
    EXPECT_EQ(cell(1, 3), "12:00:00");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Karte");
    EXPECT_TRUE(model->index(0, 0).data(Qt::BackgroundRole).isValid()); // the fixed column looks like a heading
    EXPECT_EQ(view->columnWidth(1), 100);
    grid.setTextMatrix(0, 2, "Tag");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Tag");
    grid.setColWidth(2, 3000);
    EXPECT_EQ(view->columnWidth(2), 200);
}

// A cell of megabytes (a damaged data file) is shown cut and painted at once; the grid keeps
// its whole text. Laid out whole, Qt took half a minute and gigabytes for such a cell.
TEST_F(Grid, ACellOfMegabytesIsShownCutAndKeptWhole) {
    const std::string name(8 * 1024 * 1024, 'N');
    const std::string number(8 * 1024 * 1024, '7');
    grid.setTextMatrix(1, 1, name);
    grid.setTextMatrix(1, 2, number);
    grid.setTextMatrix(0, 3, name);
    const QString cut = QString(kShownCellChars, 'N') + QString::fromUtf8("…");
    // Compared, not printed: a failure would print megabytes.
    EXPECT_TRUE(cell(0, 1) == cut);
    EXPECT_TRUE(model->headerData(3, Qt::Horizontal).toString() == cut);
    EXPECT_TRUE(grid.textMatrix(1, 1) == name);
    EXPECT_TRUE(grid.textMatrix(1, 2) == number);
    view->viewport()->repaint(); // painting the cells and the heading ends at once
    view->horizontalHeader()->viewport()->repaint();
}

TEST_F(Grid, RowsAddedRemovedAndSortedShowOnceTheLoopTurns) {
    grid.addItem("\tB\t2");
    grid.addItem("\tA\t1", 1);
    settle();
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(cell(0, 1), "A");
    EXPECT_EQ(cell(4, 1), "B");
    grid.removeItem(1);
    settle();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(cell(3, 1), "B");
    grid.setRows(2);
    settle();
    EXPECT_EQ(model->rowCount(), 1);
}

TEST_F(Grid, CellColoursShow) {
    grid.setRow(2);
    grid.setCol(1);
    grid.setCellBackColour(0x00FF00);
    EXPECT_EQ(model->index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    EXPECT_FALSE(model->index(0, 1).data(Qt::BackgroundRole).isValid());
}

TEST_F(Grid, AClickMakesTheCellCurrentThroughTheModel) {
    std::vector<std::string> events;
    grid.RowColChange = [&] { events.push_back("RowColChange"); };
    grid.Click = [&] { events.push_back("Click " + std::to_string(grid.row()) + "," + std::to_string(grid.col())); };
    grid.MouseDown = [&](int b, int, double, double) {
        events.push_back("MouseDown " + std::to_string(b) + " at " + std::to_string(grid.mouseRow()));
    };
    const QRect target = view->visualRect(model->index(2, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, target.center());
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1 at 3", "RowColChange", "Click 3,2"}));
    EXPECT_EQ(view->currentIndex(), model->index(2, 2));
    EXPECT_TRUE(view->selectionModel()->isSelected(model->index(2, 2)));
    // The right button reports where it was pressed and leaves the current cell alone.
    events.clear();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->visualRect(model->index(0, 1)).center());
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 2 at 1"}));
    EXPECT_EQ(grid.row(), 3);
}

TEST_F(Grid, AHeadingClickSelectsTheColumnAndKeysMoveTheCurrentCell) {
    QHeaderView* headings = view->horizontalHeader();
    QTest::mouseClick(headings->viewport(), Qt::LeftButton, {}, QPoint(headings->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.rowSel(), 3);
    EXPECT_TRUE(view->selectionModel()->isSelected(model->index(2, 2)));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(grid.row(), 2);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(grid.col(), 3);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(grid.col(), 3); // no further than the last column
}

TEST_F(Grid, AGridOfAHundredThousandRowsOpensAndScrolls) {
    constexpr int kRows = 100000;
    grid.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r) grid.setTextMatrix(r, 1, std::to_string(r));
    settle();
    ASSERT_EQ(model->rowCount(), kRows);
    EXPECT_EQ(cell(kRows - 1, 1), QString::number(kRows));
    // The operator scrolls to the end: the grid's top row follows, and the last row shows.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    settle();
    EXPECT_GT(grid.topRow(), kRows - 100);
    const QModelIndex bottom = view->indexAt(QPoint(5, view->viewport()->height() - 5));
    EXPECT_GT(bottom.row(), kRows - 100);
    // The newest row goes in at the top, as a booking does.
    grid.addItem("\tneu", 1);
    settle();
    EXPECT_EQ(model->rowCount(), kRows + 1);
    EXPECT_EQ(cell(0, 1), "neu");
}

} // namespace
} // namespace korvant::gui::testing
