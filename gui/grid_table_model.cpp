/*
 * Answers Qt's table-model calls by mapping each table index to grid coordinates and reading text,
 * alignment and colours from the grid on every call. All displayed text passes through shownInCell
 * first, and alignment is judged on that shortened text. The counts stored at construction or in
 * reload let cellChanged choose between a narrow notice and a full reset by asking inStep.
 */
#include "gui/grid_table_model.h"

#include "gui/convert.h"
#include "platform/text/vbstring.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include <cstdlib>

namespace korvant::gui {

Qt::Alignment cellAlignment(int a, const std::string& text) {
    // The whole text must parse as a number: "12.5" goes right, while "12 kg" stops strtod at the
    // blank and goes left, as does an empty text.
    if (a == 9) { // general: numbers to the right, texts to the left
        char* end = nullptr;
        std::strtod(text.c_str(), &end);
        const bool number = !text.empty() && end && *end == '\0';
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // Values outside 0-9 are treated as 0, which is left aligned.
    if (a < 0 || a > 8) a = 0;
    // Each group of three values shares one horizontal alignment: 0-2 left, 3-5 centred, 6-8
    // right, so 4 centres. Vertical alignment is always centred.
    const Qt::Alignment h = a / 3 == 0 ? Qt::AlignLeft : a / 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    return h | Qt::AlignVCenter;
}

std::string shownInCell(const std::string& text) {
    // Only the head is counted (at most four bytes a character), so a long text costs no more
    // than a short one.
    const std::string_view head = std::string_view(text).substr(0, 4 * (kShownCellChars + 1));
    // A text longer than the head was cut by substr and always gets shortened. For example, 1000
    // characters of three bytes each make 3000 bytes, which fit in the 4004-byte head and come
    // back whole.
    if (head.size() == text.size() && platform::charCount(head) <= kShownCellChars) return text;
    return platform::left(head, kShownCellChars) + "…";
}

GridTableModel::GridTableModel(platform::FlexGrid& grid) : grid_(grid) {
    // Clamped to zero when the grid reports fewer rows than fixed rows.
    rows_ = std::max(0, grid_.rows() - grid_.fixedRows());
    cols_ = grid_.cols();
    fixedRows_ = grid_.fixedRows();
}

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Table row 0 is the first grid row after the fixed rows.
    const int r = gridRow(index.row()), c = gridCol(index.column());
    switch (role) {
    case Qt::DisplayRole: return qs(shownInCell(grid_.textMatrix(r, c)));
    case Qt::TextAlignmentRole:
        // The text is shortened before it is tested, so a shortened number ends in "…" and aligns
        // as text.
        return QVariant::fromValue(cellAlignment(grid_.colAlignment(c), shownInCell(grid_.textMatrix(r, c))));
    case Qt::BackgroundRole:
        if (const QColor back = toQColor(grid_.cellBackColour(r, c)); back.isValid()) return QBrush(back);
        // Used only when the cell has no colour of its own.
        if (c < grid_.fixedCols()) return QGuiApplication::palette().button(); // a fixed column
        return {};
    case Qt::ForegroundRole:
        if (const QColor fore = toQColor(grid_.cellForeColour(r, c)); fore.isValid()) return QBrush(fore);
        return {};
    default: return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole) return {};
    // Only grid row 0 supplies headings, and vertical headers stay empty.
    if (orientation == Qt::Horizontal && grid_.fixedRows() > 0) return qs(shownInCell(grid_.textMatrix(0, gridCol(section))));
    return {};
}

void GridTableModel::cellChanged(int row, int col) {
    // When the counts Qt holds no longer match the grid, row and column notices would point at the
    // wrong cells, so the whole model is reset instead.
    if (!inStep()) return reload();
    if (row < fixedRows_) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else if (rows_ > 0 && cols_ > 0) {
        // Colours are set for a whole stretch of a row at once: the row is repainted.
        Q_EMIT dataChanged(index(row - fixedRows_, 0), index(row - fixedRows_, cols_ - 1));
    }
}

void GridTableModel::reload() {
    beginResetModel();
    rows_ = std::max(0, grid_.rows() - grid_.fixedRows());
    cols_ = grid_.cols();
    fixedRows_ = grid_.fixedRows();
    endResetModel();
}

bool GridTableModel::inStep() const {
    return rows_ == std::max(0, grid_.rows() - grid_.fixedRows()) && cols_ == grid_.cols() &&
           fixedRows_ == grid_.fixedRows();
}

} // namespace korvant::gui
