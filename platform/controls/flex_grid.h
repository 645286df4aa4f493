#pragma once
// The grid control: fixed and scrolling rows and columns of text cells with colours, a
// current cell, a selection, sorting and row insertion/removal. Rows are kept so that
// inserting a row near the top of a large grid stays cheap.
#include "platform/controls/control.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvant::platform {

// What changed in the grid, for the window layer (rows inserted or removed, a cell, or all).
struct GridChange {
    enum Kind { Reset, Cell, RowsInserted, RowsRemoved, Selection, Layout } kind = Reset;
    int row = 0, col = 0, count = 0;
};

// Where a cell lies in its grid: twips from the grid's top left.
struct CellRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

enum class GridSort {
    None = 0,
    GenericAscending = 1,
    GenericDescending = 2,
    NumericAscending = 3,
    NumericDescending = 4,
    StringNoCaseAscending = 5,
    StringNoCaseDescending = 6,
    StringAscending = 7,
    StringDescending = 8,
};

class FlexGrid : public Control {
public:
    FlexGrid(std::string name, int index);

    int rows() const { return static_cast<int>(cells_.size()); }
    int cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    const std::string& textMatrix(int row, int col) const; // "" outside the grid
    void setTextMatrix(int row, int col, const std::string& text);
    // RowData: a number the program keeps with a row, unseen; it moves with its row when rows
    // are inserted, removed or sorted. 0 for a new row and after Clear, and outside the grid.
    long long rowData(int row) const;
    void setRowData(int row, long long value);
    // A text the program keeps with a row in the same way as RowData: unseen, moving with its
    // row, "" for a new row and after Clear, and outside the grid.
    const std::string& rowTag(int row) const;
    void setRowTag(int row, std::string text);
    // The current cell's text (Text property).
    const std::string& text() const { return textMatrix(row_, col_); }
    void setText(const std::string& t); // into every selected cell when fillStyle = 1

    // Current cell and selection. Setting Row or Col also moves RowSel/ColSel there and
    // raises RowColChange and EnterCell, as the grid does for changes from code.
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    int rowSel() const { return rowSel_; }
    int colSel() const { return colSel_; }
    void setRowSel(int r);
    void setColSel(int c);
    int topRow() const { return topRow_; }
    void setTopRow(int r);
    int fillStyle = 0; // 0: cell properties act on the current cell; 1: on the selection

    int colWidth(int c) const;
    void setColWidth(int c, int twips);
    int colAlignment(int c) const;
    void setColAlignment(int c, int a);
    int rowHeight(int r) const;
    void setRowHeight(int r, int twips);
    // Where cell (r, c) lies, for a control laid over it: where the window layer draws it
    // while it shows the grid (cellOnView), else as the column widths and row heights give
    // it, the fixed rows on top and the rows from TopRow on below them.
    CellRect cellRect(int r, int c) const;

    Colour cellBackColour(int r, int c) const;
    Colour cellForeColour(int r, int c) const;
    // CellBackColor / CellForeColor of the current cell (or the selection, see fillStyle).
    void setCellBackColour(Colour c);
    void setCellForeColour(Colour c);
    Colour currentCellBackColour() const { return cellBackColour(row_, col_); }

    // AddItem: a row whose cells are the tab-separated parts of text, at the end or before
    // row index. RemoveItem removes one row. Clear empties every cell (rows stay).
    void addItem(const std::string& text, int index = -1);
    void removeItem(int index);
    void clear();
    // Sorts the rows Row..RowSel (all scrolling rows when the two are equal) by the columns
    // Col..ColSel, in the given mode; whole rows move, rows of equal keys keep their order.
    void sort(GridSort mode);

    bool redraw = true;
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }
    void setMouseCell(int r, int c) { mouseRow_ = r; mouseCol_ = c; }

    std::function<void()> EnterCell;
    std::function<void()> LeaveCell;
    std::function<void()> RowColChange;
    std::function<void()> SelChange;
    // The rows moved under the grid's top edge (the operator scrolled, or TopRow was set).
    std::function<void()> Scroll;

    // The operator clicked a cell: the current cell and selection move there, then Click.
    void operatorClickCell(int r, int c, int shift = 0);

    // Grid-specific change notices for the window layer.
    std::function<void(const GridChange&)> onGridChange;
    // Set by the window layer: where it draws cell (r, c), nothing when it cannot tell.
    std::function<std::optional<CellRect>(int r, int c)> cellOnView;

protected:
    void acceptCharacter(int character) override;
    void applyDescription(const resources::ControlDescription& d) override;

private:
    void notifyGrid(GridChange::Kind k, int row = 0, int col = 0, int count = 0);
    void moveCurrent(int r, int c);
    // Colours live with their row so that they move along when rows are sorted or removed;
    // an uncoloured row keeps its colour vectors empty.
    struct Row {
        std::vector<std::string> cells;
        std::vector<Colour> back, fore;
        long long data = 0;
        std::string tag;
    };
    std::deque<Row> cells_; // rows are often inserted near the top (newest booking first)
    int cols_ = 2;
    int fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, topRow_ = 1;
    int mouseRow_ = 0, mouseCol_ = 0;
    std::vector<int> colWidths_, colAlign_;
    std::map<int, int> rowHeights_;
};

} // namespace korvant::platform
