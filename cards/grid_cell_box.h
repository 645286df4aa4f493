#pragma once
// Where an in-cell editor lies over a grid cell: 50 twips in from the cell's left and top
// edges, as wide as the column less 10 twips and as high as the row less 50, in the
// coordinates of the grid's container (the editor and the grid share it).
#include "platform/controls/flex_grid.h"

namespace korvant::cards {

struct CellBox {
    int left, top, width, height;
};

inline CellBox editorOverCell(const platform::FlexGrid& g, int r, int c) {
    int left = 0;
    for (int i = 0; i < c; ++i) left += g.colWidth(i);
    int top = 0;
    for (int i = 0; i < g.fixedRows(); ++i) top += g.rowHeight(i);
    for (int i = g.topRow(); i < r; ++i) top += g.rowHeight(i);
    for (int i = r; i < g.topRow(); ++i) top -= g.rowHeight(i);
    return {g.left() + left + 50, g.top() + top + 50, g.colWidth(c) - 10, g.rowHeight(r) - 50};
}

} // namespace korvant::cards
