/*
 * Keeps a grid of cell texts row by row; each row also holds a data value, a tag, and per-cell
 * colour vectors that stay empty until a colour is set. The current cell (row_, col_) and a
 * selection corner (rowSel_, colSel_) bound the range that fills, colours and sorting act on.
 * Every change goes through notifyGrid, which passes a typed GridChange to onGridChange and then a
 * Grid notice to the observers. Moving the current cell also raises LeaveCell, RowColChange and
 * EnterCell around the move.
 */
#include "platform/controls/flex_grid.h"

#include "platform/controls/description_props.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace korvant::platform {

namespace {
const std::string kEmpty;

bool asNumber(const std::string& s, double& out) {
    // The whole text must be a number apart from spaces at either end. " 12 " gives 12, while
    // "12a", "" and all-space text are refused.
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    const char* start = s.c_str() + b;
    char* end = nullptr;
    out = std::strtod(start, &end);
    if (end == start) return false;
    while (*end == ' ') ++end;
    return *end == '\0';
}
double leadingNumber(const std::string& s) {
    double v = 0;
    const char* p = s.c_str();
    while (*p == ' ') ++p;
    // Reads only the number at the front and gives 0 when there is none: "12abc" is 12 and "abc"
    // is 0.
    v = std::strtod(p, nullptr);
    return v;
}
int compareNoCase(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first, so "ab" comes before "Abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
// Compares two cell texts in one of the grid's sort modes, ascending.
int compareCells(const std::string& a, const std::string& b, GridSort mode) {
    switch (mode) {
    case GridSort::NumericAscending:
    case GridSort::NumericDescending: {
        double x = leadingNumber(a), y = leadingNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case GridSort::StringNoCaseAscending:
    case GridSort::StringNoCaseDescending:
        return compareNoCase(a, b);
    case GridSort::GenericAscending:
    case GridSort::GenericDescending: {
        double x, y;
        // Compared as numbers only when both texts are numbers, so "9" sorts before "10".
        // Otherwise both are compared as text without case, so "10" sorts before "x".
        if (asNumber(a, x) && asNumber(b, y)) return x < y ? -1 : (x > y ? 1 : 0);
        return compareNoCase(a, b);
    }
    default:
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
}
bool descending(GridSort m) {
    return m == GridSort::GenericDescending || m == GridSort::NumericDescending ||
           m == GridSort::StringNoCaseDescending || m == GridSort::StringDescending;
}
} // namespace

FlexGrid::FlexGrid(std::string name, int index) : Control(Kind::FlexGrid, std::move(name), index) {
    // setCols runs second and resizes every row, so both starting rows get two columns.
    setRows(2);
    setCols(2);
}

void FlexGrid::notifyGrid(GridChange::Kind k, int row, int col, int count) {
    if (onGridChange) onGridChange(GridChange{k, row, col, count});
    changed(Prop::Grid);
}

void FlexGrid::setRows(int n) {
    if (n < 0) n = 0;
    // The same count returns without a Reset. Shrinking drops rows from the end.
    if (n == rows()) return;
    const std::size_t before = cells_.size();
    cells_.resize(static_cast<std::size_t>(n));
    // Rows kept have their columns already; only new rows get them, so growing a grid row by
    // row costs no more than the rows added.
    for (std::size_t r = before; r < cells_.size(); ++r) cells_[r].cells.resize(static_cast<std::size_t>(cols_));
    if (fixedRows_ > n) fixedRows_ = n;
    // The current row, the selection corner and the top row are pulled into range. With no rows
    // they all become 0.
    int last = n > 0 ? n - 1 : 0;
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    topRow_ = std::min(topRow_, last);
    notifyGrid(GridChange::Reset);
}
void FlexGrid::setCols(int n) {
    if (n < 0) n = 0;
    cols_ = n;
    for (auto& r : cells_) {
        r.cells.resize(static_cast<std::size_t>(n));
        // Colour vectors are resized only when a row already has them, since an empty vector
        // stands for all-default colours. New columns get kDefaultColour.
        if (!r.back.empty()) r.back.resize(static_cast<std::size_t>(n), kDefaultColour);
        if (!r.fore.empty()) r.fore.resize(static_cast<std::size_t>(n), kDefaultColour);
    }
    // -1 marks a width never set, which colWidth reads as 960 twips.
    colWidths_.resize(static_cast<std::size_t>(n), -1);
    colAlign_.resize(static_cast<std::size_t>(n), 0);
    if (fixedCols_ > n) fixedCols_ = n;
    int last = n > 0 ? n - 1 : 0;
    col_ = std::min(col_, last);
    colSel_ = std::min(colSel_, last);
    notifyGrid(GridChange::Reset);
}
void FlexGrid::setFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, rows());
    notifyGrid(GridChange::Layout);
}
void FlexGrid::setFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, cols_);
    notifyGrid(GridChange::Layout);
}

const std::string& FlexGrid::textMatrix(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_) return kEmpty;
    return cells_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
}
void FlexGrid::setTextMatrix(int row, int col, const std::string& text) {
    if (row < 0 || row >= rows() || col < 0 || col >= cols_) return;
    auto& cell = cells_[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
    if (cell == text) return;
    cell = text;
    notifyGrid(GridChange::Cell, row, col);
}
long long FlexGrid::rowData(int row) const {
    return row < 0 || row >= rows() ? 0 : cells_[static_cast<std::size_t>(row)].data;
}
void FlexGrid::setRowData(int row, long long value) {
    if (row >= 0 && row < rows()) cells_[static_cast<std::size_t>(row)].data = value;
}
const std::string& FlexGrid::rowTag(int row) const {
    return row < 0 || row >= rows() ? kEmpty : cells_[static_cast<std::size_t>(row)].tag;
}
void FlexGrid::setRowTag(int row, std::string text) {
    if (row >= 0 && row < rows()) cells_[static_cast<std::size_t>(row)].tag = std::move(text);
}
void FlexGrid::setText(const std::string& t) {
    // fillStyle 0 writes only the current cell. Any other value writes every cell between the
    // current cell and the selection corner, e.g. row 3 with rowSel 1 covers rows 1 to 3, and each
    // changed cell is notified on its own.
    if (fillStyle == 0) {
        setTextMatrix(row_, col_, t);
        return;
    }
    for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
        for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) setTextMatrix(r, c, t);
}

void FlexGrid::moveCurrent(int r, int c) {
    // Moving to the cell that is already current only collapses the selection onto it, with no
    // events and no notice.
    if (r == row_ && c == col_) {
        rowSel_ = r;
        colSel_ = c;
        return;
    }
    // LeaveCell runs before row_ and col_ change, so its handler still sees the cell being left.
    if (LeaveCell) LeaveCell();
    row_ = r;
    col_ = c;
    rowSel_ = r;
    colSel_ = c;
    notifyGrid(GridChange::Selection);
    if (RowColChange) RowColChange();
    if (EnterCell) EnterCell();
}
void FlexGrid::setRow(int r) {
    // A row the grid does not have is refused: the current row stays where it is.
    if (r < 0 || r >= rows()) return;
    moveCurrent(r, col_);
}
void FlexGrid::setCol(int c) {
    if (c < 0 || c >= cols_) return;
    moveCurrent(row_, c);
}
void FlexGrid::setRowSel(int r) {
    if (r < 0 || r >= rows()) return;
    // Moves only the selection corner. SelChange is raised even when the corner was already there.
    rowSel_ = r;
    notifyGrid(GridChange::Selection);
    if (SelChange) SelChange();
}
void FlexGrid::setColSel(int c) {
    if (c < 0 || c >= cols_) return;
    colSel_ = c;
    notifyGrid(GridChange::Selection);
    if (SelChange) SelChange();
}
void FlexGrid::setTopRow(int r) {
    // A fixed row cannot become the top row. The notice is sent either way, but Scroll is raised
    // only when the top row actually moves.
    if (r < fixedRows_ || r >= rows()) return;
    const bool moved = r != topRow_;
    topRow_ = r;
    notifyGrid(GridChange::Selection);
    if (moved && Scroll) Scroll();
}

int FlexGrid::colWidth(int c) const {
    if (c < 0 || c >= cols_) return 0;
    int w = colWidths_[static_cast<std::size_t>(c)];
    return w < 0 ? 960 : w;
}
void FlexGrid::setColWidth(int c, int twips) {
    if (c < 0 || c >= cols_) return;
    colWidths_[static_cast<std::size_t>(c)] = twips;
    notifyGrid(GridChange::Layout);
}
int FlexGrid::colAlignment(int c) const {
    return c >= 0 && c < cols_ ? colAlign_[static_cast<std::size_t>(c)] : 0;
}
void FlexGrid::setColAlignment(int c, int a) {
    if (c < 0 || c >= cols_) return;
    colAlign_[static_cast<std::size_t>(c)] = a;
    notifyGrid(GridChange::Layout);
}
int FlexGrid::rowHeight(int r) const {
    auto it = rowHeights_.find(r);
    // Heights are kept by row index. Any row not set, whether in range or not, is 240 twips.
    return it == rowHeights_.end() ? 240 : it->second;
}
void FlexGrid::setRowHeight(int r, int twips) {
    rowHeights_[r] = twips;
    notifyGrid(GridChange::Layout);
}
CellRect FlexGrid::cellRect(int r, int c) const {
    // A rectangle reported by cellOnView takes precedence; otherwise the rectangle is worked out
    // from the column widths and row heights.
    if (cellOnView)
        if (const auto drawn = cellOnView(r, c)) return *drawn;
    CellRect cell{0, 0, colWidth(c), rowHeight(r)};
    // Columns are summed from 0 with no horizontal scroll, so with default widths column 2 starts
    // at 1920.
    for (int i = 0; i < c; ++i) cell.left += colWidth(i);
    if (r < fixedRows_) {
        for (int i = 0; i < r; ++i) cell.top += rowHeight(i);
        return cell;
    }
    for (int i = 0; i < fixedRows_; ++i) cell.top += rowHeight(i);
    // Scrolling rows start below the fixed rows and are counted from topRow_, so a row above the
    // top comes out negative. E.g. one fixed row, topRow_ 5 and r 3 at default heights give 240 -
    // 480 = -240.
    for (int i = topRow_; i < r; ++i) cell.top += rowHeight(i);
    for (int i = r; i < topRow_; ++i) cell.top -= rowHeight(i);
    return cell;
}

Colour FlexGrid::cellBackColour(int r, int c) const {
    if (r < 0 || r >= rows() || c < 0 || c >= cols_) return kDefaultColour;
    const auto& v = cells_[static_cast<std::size_t>(r)].back;
    return v.empty() ? kDefaultColour : v[static_cast<std::size_t>(c)];
}
Colour FlexGrid::cellForeColour(int r, int c) const {
    if (r < 0 || r >= rows() || c < 0 || c >= cols_) return kDefaultColour;
    const auto& v = cells_[static_cast<std::size_t>(r)].fore;
    return v.empty() ? kDefaultColour : v[static_cast<std::size_t>(c)];
}
void FlexGrid::setCellBackColour(Colour colour) {
    int r0 = row_, r1 = row_, c0 = col_, c1 = col_;
    // Only fillStyle 1 colours the selected rectangle; any other value colours the current cell
    // alone.
    if (fillStyle == 1) {
        r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
        c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    }
    for (int r = r0; r <= r1 && r < rows(); ++r) {
        auto& v = cells_[static_cast<std::size_t>(r)].back;
        // The row's colour vector is created at full width on first use, with every other cell
        // left at the default.
        if (v.empty()) v.assign(static_cast<std::size_t>(cols_), kDefaultColour);
        for (int c = c0; c <= c1 && c < cols_; ++c) v[static_cast<std::size_t>(c)] = colour;
        // Sends one Cell notice per row, carrying the first column of the range.
        notifyGrid(GridChange::Cell, r, c0);
    }
}
void FlexGrid::setCellForeColour(Colour colour) {
    int r0 = row_, r1 = row_, c0 = col_, c1 = col_;
    if (fillStyle == 1) {
        r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
        c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    }
    for (int r = r0; r <= r1 && r < rows(); ++r) {
        auto& v = cells_[static_cast<std::size_t>(r)].fore;
        if (v.empty()) v.assign(static_cast<std::size_t>(cols_), kDefaultColour);
        for (int c = c0; c <= c1 && c < cols_; ++c) v[static_cast<std::size_t>(c)] = colour;
        notifyGrid(GridChange::Cell, r, c0);
    }
}

void FlexGrid::addItem(const std::string& text, int index) {
    // An index below 0 or past the end appends the row.
    if (index < 0 || index > rows()) index = rows();
    Row row;
    row.cells.resize(static_cast<std::size_t>(cols_));
    std::size_t start = 0;
    // Tab-separated fields fill the columns from the left. "a\tb\tc" in two columns gives "a" and
    // "b" and drops "c"; fewer fields leave the remaining cells empty.
    for (int c = 0; c < cols_; ++c) {
        std::size_t tab = text.find('\t', start);
        row.cells[static_cast<std::size_t>(c)] =
            text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    cells_.insert(cells_.begin() + index, std::move(row));
    notifyGrid(GridChange::RowsInserted, index, 0, 1);
}
void FlexGrid::removeItem(int index) {
    if (index < 0 || index >= rows()) return;
    cells_.erase(cells_.begin() + index);
    int last = rows() > 0 ? rows() - 1 : 0;
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    // E.g. shrinking to 3 rows with topRow_ 7 and one fixed row leaves topRow_ at 2.
    topRow_ = std::clamp(topRow_, std::min(fixedRows_, last), last);
    notifyGrid(GridChange::RowsRemoved, index, 0, 1);
}
void FlexGrid::clear() {
    // Clears contents only: the row and column counts, fixed counts, widths, alignments and row
    // heights stay as they were.
    for (auto& r : cells_) {
        for (auto& c : r.cells) c.clear();
        r.back.clear();
        r.fore.clear();
        r.data = 0;
        r.tag.clear();
    }
    notifyGrid(GridChange::Reset);
}

void FlexGrid::sort(GridSort mode) {
    if (mode == GridSort::None || rows() <= fixedRows_) return;
    int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    // A selection within one row sorts every scrolling row instead, e.g. 10 rows with one fixed
    // row sorts rows 1 to 9. Otherwise only the selected rows are sorted.
    if (r0 == r1) {
        r0 = fixedRows_;
        r1 = rows() - 1;
    }
    r0 = std::max(r0, 0);
    int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    bool desc = descending(mode);
    // The selected columns are compared left to right, and the first difference decides. The sort
    // is stable, so rows equal in every key keep their order, and whole rows move along with their
    // data, tag and colours.
    std::stable_sort(cells_.begin() + r0, cells_.begin() + r1 + 1, [&](const Row& a, const Row& b) {
        for (int c = c0; c <= c1; ++c) {
            int k = compareCells(a.cells[static_cast<std::size_t>(c)], b.cells[static_cast<std::size_t>(c)], mode);
            if (k != 0) return desc ? k > 0 : k < 0;
        }
        return false;
    });
    notifyGrid(GridChange::Reset);
}

void FlexGrid::operatorClickCell(int r, int c, int shift) {
    if (!enabled()) return;
    mouseRow_ = r;
    // The clicked position is recorded before the range check, even when it lies outside the grid.
    mouseCol_ = c;
    if (r >= 0 && r < rows() && c >= 0 && c < cols_) {
        if (r < fixedRows_ && c >= fixedCols_ && rows() > fixedRows_) {
            // A heading click selects the whole column below it.
            moveCurrent(fixedRows_, c);
            // E.g. with one fixed row and 10 rows, a click on the heading of column 3 makes (1, 3)
            // current and selects rows 1 to 9 of that column.
            rowSel_ = rows() - 1;
        } else if (c < fixedCols_ && r >= fixedRows_ && cols_ > fixedCols_) {
            moveCurrent(r, fixedCols_);
            colSel_ = cols_ - 1;
        } else if (r >= fixedRows_ && c >= fixedCols_) {
            if (shift & shiftmask::Shift) {
                // Shift extends the selection to the clicked cell without moving the current cell
                // or raising its move events.
                rowSel_ = r;
                colSel_ = c;
            } else {
                moveCurrent(r, c);
            }
        }
        // Reached for any cell inside the grid, including fixed cells whose click selects nothing.
        notifyGrid(GridChange::Selection);
        if (SelChange) SelChange();
    }
    // Click is raised whether or not the cell was inside the grid.
    raise(Click);
}

void FlexGrid::acceptCharacter(int) {}

void FlexGrid::applyDescription(const resources::ControlDescription& d) {
    using namespace detail;
    Control::applyDescription(d);
    setCols(static_cast<int>(propInt(d, "Cols", 2)));
    // Columns are set first, so the rows added next get the described column count.
    setRows(static_cast<int>(propInt(d, "Rows", 2)));
    fixedRows_ = std::clamp(static_cast<int>(propInt(d, "FixedRows", 1)), 0, rows());
    fixedCols_ = std::clamp(static_cast<int>(propInt(d, "FixedCols", 1)), 0, cols_);
    // The current cell starts on the first scrolling cell, kept within the last row and column.
    // E.g. Rows 1 with FixedRows 1 gives row 0.
    row_ = rowSel_ = topRow_ = std::min(fixedRows_, std::max(rows() - 1, 0));
    col_ = colSel_ = std::min(fixedCols_, std::max(cols_ - 1, 0));
    for (int c = 0; c < cols_; ++c) {
        std::string k = std::to_string(c);
        if (hasProp(d, "ColWidth" + k)) colWidths_[static_cast<std::size_t>(c)] = static_cast<int>(propInt(d, "ColWidth" + k, 960));
        if (hasProp(d, "ColAlignment" + k)) colAlign_[static_cast<std::size_t>(c)] = static_cast<int>(propInt(d, "ColAlignment" + k, 0));
        // Header texts are written into row 0 directly, without a Cell notice.
        if (hasProp(d, "Header" + k) && rows() > 0) cells_[0].cells[static_cast<std::size_t>(c)] = propText(d, "Header" + k);
    }
    fillStyle = static_cast<int>(propInt(d, "FillStyle", 0));
}

} // namespace korvant::platform
