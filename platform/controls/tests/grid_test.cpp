// The grid: cells, current cell and selection, row insertion and removal with colours that
// move along, and the sort modes the program uses.
#include "platform/controls/tests/test_form.h"

#include <gtest/gtest.h>

using namespace korvant::platform;
using namespace korvant::platform::testing;

namespace {

// Data rows only: rows below fixedRows hold headings and are skipped.
std::vector<std::string> column(const FlexGrid& g, int c) {
    std::vector<std::string> out;
    for (int r = g.fixedRows(); r < g.rows(); ++r) out.push_back(g.textMatrix(r, c));
    return out;
}

// setRows(1) keeps just the heading row. Each line starts with a tab, so the fixed column 0 stays
// empty, a goes to column 1 and b to column 2. addItem without an index appends at the end.
FlexGrid& filled(FormFixture& fx, const std::vector<std::pair<std::string, std::string>>& rows) {
    auto& g = fx.form->get<FlexGrid>("MSFlexGrid1");
    g.setRows(1);
    for (auto& [a, b] : rows) g.addItem("\t" + a + "\t" + b);
    return g;
}

TEST(Grid, DescriptionGivesSizeAndHeadings) {
    FormFixture fx;
    auto& g = fx.form->get<FlexGrid>("MSFlexGrid1");
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.textMatrix(0, 1), "Karte");
    // Reading a cell outside the grid gives an empty string instead of throwing.
    EXPECT_EQ(g.textMatrix(9, 9), "");
}

TEST(Grid, AddItemSplitsAtTabsAndInsertsBeforeTheIndex) {
    FormFixture fx;
    auto& g = filled(fx, {{"a", "1"}, {"b", "2"}});
    // Index 1 inserts before the current row 1, so a and b move down to rows 2 and 3.
    g.addItem("\tnew\t0", 1);
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"new", "a", "b"}));
    EXPECT_EQ(g.textMatrix(1, 2), "0");
}

TEST(Grid, ColoursMoveWithTheirRow) {
    FormFixture fx;
    auto& g = filled(fx, {{"a", "1"}, {"b", "2"}});
    g.setRow(2);
    g.setCol(1);
    // The colour goes to the current cell, row 2 column 1, which holds b.
    g.setCellBackColour(0x0000FF);
    // Inserting at row 1 pushes b to row 3, taking its colour along. The a row now at 2 keeps the
    // default colour.
    g.addItem("\ttop\t", 1);
    EXPECT_EQ(g.cellBackColour(3, 1), 0x0000FFu);
    EXPECT_EQ(g.cellBackColour(2, 1), kDefaultColour);
    // Removing row 1 brings b back to row 2 with its colour.
    g.removeItem(1);
    EXPECT_EQ(g.cellBackColour(2, 1), 0x0000FFu);
}

TEST(Grid, RowDataAndTagMoveWithTheirRowAndGoWithClear) {
    FormFixture fx;
    auto& g = filled(fx, {{"a", "2"}, {"b", "1"}, {"c", "3"}});
    for (int r = 1; r <= 3; ++r) {
        g.setRowData(r, 100 + r);
        g.setRowTag(r, "t" + std::to_string(r));
    }
    // After the insert, the rows are neu, a (101, t1), b (102, t2), c (103, t3). removeItem(3)
    // then drops b.
    g.addItem("\tneu\t0", 1);
    EXPECT_EQ(g.rowData(1), 0) << "a new row";
    EXPECT_EQ(g.rowTag(1), "") << "a new row";
    g.removeItem(3);
    g.setRow(1);
    // Column 2 is the sort key, holding 0, 2 and 3. The data and tags travel with their rows.
    g.setCol(2);
    g.sort(GridSort::NumericAscending); // 0 neu, 2 a, 3 c
    std::vector<long long> data;
    std::vector<std::string> tags;
    for (int r = 1; r < g.rows(); ++r) {
        data.push_back(g.rowData(r));
        tags.push_back(g.rowTag(r));
    }
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"neu", "a", "c"}));
    EXPECT_EQ(data, (std::vector<long long>{0, 101, 103}));
    EXPECT_EQ(tags, (std::vector<std::string>{"", "t1", "t3"}));
    // Reads outside the rows give 0 and an empty tag. The writes just below change nothing.
    EXPECT_EQ(g.rowData(-1), 0);
    EXPECT_EQ(g.rowData(99), 0);
    EXPECT_EQ(g.rowTag(-1), "");
    EXPECT_EQ(g.rowTag(99), "");
    g.setRowData(99, 5); // outside: nothing
    g.setRowTag(99, "x");
    // clear resets every row's data and tag.
    g.clear();
    EXPECT_EQ(g.rowData(2), 0);
    EXPECT_EQ(g.rowTag(2), "");
}

TEST(Grid, SettingRowMovesTheSelectionAndRaisesEnterCell) {
    FormFixture fx;
    auto& g = filled(fx, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    g.setRow(1);
    int entered = 0;
    g.EnterCell = [&] { ++entered; };
    // Setting the row that is already current raises no EnterCell and leaves the selection alone.
    g.setRow(1); // already current: nothing happens
    g.setRowSel(3);
    EXPECT_EQ(g.rowSel(), 3);
    // Moving the row shrinks the selection back to the new row, 2, and raises EnterCell once.
    g.setRow(2);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(entered, 1);
}

// Each input value goes into column 1 and the same value plus "!" into column 2, so the test can
// check that whole rows moved.
struct SortCase {
    const char* what;
    GridSort mode;
    std::vector<std::string> input, expected;
};

class GridSortModes : public ::testing::TestWithParam<SortCase> {};

TEST_P(GridSortModes, SortsAllDataRowsByTheCurrentColumn) {
    FormFixture fx;
    const auto& c = GetParam();
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto& s : c.input) rows.push_back({s, s + "!"});
    auto& g = filled(fx, rows);
    // With the selection a single row, the sort still covers every data row, as the test name
    // says.
    g.setRow(1);
    g.setCol(1);
    g.sort(c.mode);
    EXPECT_EQ(column(g, 1), c.expected) << c.what;
    for (int r = 1; r < g.rows(); ++r) EXPECT_EQ(g.textMatrix(r, 2), g.textMatrix(r, 1) + "!") << "rows stay whole";
}

// Numeric order puts -1, 9, 10, 100 where text order would not. Without case, A and a compare
// equal and keep their input order. Generic puts numbers before text. Zero-padded times sort
// correctly as plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, GridSortModes,
    ::testing::Values(
        SortCase{"numeric ascending", GridSort::NumericAscending, {"10", "9", "100", "-1"}, {"-1", "9", "10", "100"}},
        SortCase{"numeric descending", GridSort::NumericDescending, {"10", "9", "100"}, {"100", "10", "9"}},
        SortCase{"text ignoring case", GridSort::StringNoCaseAscending, {"b", "A", "a", "C"}, {"A", "a", "b", "C"}},
        SortCase{"generic: numbers as numbers", GridSort::GenericAscending, {"10", "9", "x", "B"}, {"9", "10", "B", "x"}},
        SortCase{"times as text", GridSort::StringNoCaseAscending, {"12:00:00", "08:30:00", "23:59:59"}, {"08:30:00", "12:00:00", "23:59:59"}}));

TEST(Grid, SortLimitedToTheSelectedRowsAndKeyColumns) {
    FormFixture fx;
    auto& g = filled(fx, {{"b", "2"}, {"a", "2"}, {"z", "1"}, {"c", "0"}});
    g.setCol(2); // setting Row or Col drops the selection, so the column comes first
    g.setRow(1);
    // Column 2 holds 2, 2, 1 in rows 1 to 3. The sort gives z (1), then b and a (both 2, input
    // order kept), and c stays in row 4.
    g.setRowSel(3); // rows 1..3 only; row 4 stays
    g.sort(GridSort::GenericAscending);
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"z", "b", "a", "c"}));
}

TEST(Grid, HeadingClickSelectsTheColumnAndRecordsTheMouseCell) {
    FormFixture fx;
    auto& g = filled(fx, {{"a", "1"}, {"b", "2"}});
    int clicks = 0;
    g.Click = [&] { ++clicks; };
    // A click on heading row 0, column 2 selects that column from the first data row 1 down to the
    // last row 2. mouseRow records the clicked row 0.
    g.operatorClickCell(0, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.mouseRow(), 0);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.rowSel(), 2);
}

// Without a view a cell lies as the widths and heights give it, the rows from TopRow on
// under the fixed row; a view that draws the grid answers for it, unless it cannot tell.
TEST(Grid, ACellLiesWhereItsViewDrawsItElseAsItsSizesGiveIt) {
    FormFixture fx;
    auto& g = filled(fx, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}});
    g.setColWidth(0, 500);
    g.setColWidth(1, 900);
    g.setColWidth(2, 2000);
    g.setRowHeight(0, 300);
    // Rows default to height 240 here. Row 3 is the top row and sits right under the 300-high
    // fixed row at y 300. Row 5 is at 300 + 2 × 240 = 780, and row 1 at 300 − 2 × 240 = −180.
    // Column x positions are 0, 500 and 1400.
    g.setTopRow(3);
    struct Case {
        int r, c;
        CellRect at;
    };
    for (const Case& k : {Case{0, 1, {500, 0, 900, 300}}, Case{3, 0, {0, 300, 500, 240}},
                          Case{5, 2, {1400, 780, 2000, 240}}, Case{1, 1, {500, -180, 900, 240}}})
        EXPECT_EQ(g.cellRect(k.r, k.c), k.at) << k.r << "," << k.c;
    g.cellOnView = [](int r, int c) -> std::optional<CellRect> {
        // When the view cannot tell, as for row 4, the computed place is used: y = 300 + 240 =
        // 540.
        if (r == 4) return std::nullopt;
        return CellRect{15 * c, 15 * r, 30, 45};
    };
    EXPECT_EQ(g.cellRect(3, 2), (CellRect{30, 45, 30, 45}));
    EXPECT_EQ(g.cellRect(4, 1), (CellRect{500, 540, 900, 240}));
}

TEST(Grid, HundredThousandRowsStayWhole) {
    FormFixture fx;
    auto& g = fx.form->get<FlexGrid>("MSFlexGrid1");
    g.setRows(1);
    // Each value is inserted at row 1, so the last one, 99999, ends on top and the first, 0, ends
    // at the bottom.
    for (int i = 0; i < 100000; ++i) g.addItem("\t" + std::to_string(i), 1);
    EXPECT_EQ(g.rows(), 100001);
    EXPECT_EQ(g.textMatrix(1, 1), "99999");
    EXPECT_EQ(g.textMatrix(100000, 1), "0");
}

} // namespace
