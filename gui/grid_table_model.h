#pragma once
// The grid's cells as a Qt table model: the scrolling rows are the table's rows, every
// column is a column (fixed columns look like headings), and the first fixed row gives the
// column headings, so they stay in place while the rows scroll. Every request is answered
// from the grid itself; the only thing kept here is the row and column count Qt was last
// told, as Qt's item models require.
#include "platform/controls/flex_grid.h"

#include <QAbstractTableModel>

namespace korvant::gui {

class GridTableModel : public QAbstractTableModel {
public:
    explicit GridTableModel(platform::FlexGrid& grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A cell (in grid coordinates) changed its text or colours.
    void cellChanged(int row, int col);
    // Rows, columns or fixed rows changed: Qt is told everything anew.
    void reload();
    // Whether Qt's picture of the counts is the grid's.
    bool inStep() const;

    // Grid coordinates of a table index and back.
    int gridRow(int tableRow) const { return tableRow + grid_.fixedRows(); }
    int gridCol(int tableCol) const { return tableCol; }

private:
    platform::FlexGrid& grid_;
    int rows_ = 0, cols_ = 0, fixedRows_ = 0;
};

// The grid's column alignment (0-8 by thirds, 9 general) for a cell text.
Qt::Alignment cellAlignment(int flexAlignment, const std::string& text);

// What a cell or heading shows of its text: all of it up to kShownCellChars characters, else
// the first kShownCellChars and "…". Qt lays out the whole text it is given at every paint, so
// a cell of megabytes (a damaged data file) would take many seconds and gigabytes each time;
// no screen shows more of one cell than this. The grid keeps the whole text.
inline constexpr std::size_t kShownCellChars = 1000;
std::string shownInCell(const std::string& text);

} // namespace korvant::gui
