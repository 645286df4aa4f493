#pragma once
// Where an in-cell editor lies over a grid cell: exactly over the cell as the grid shows it,
// in the coordinates of the grid's container (the editor and the grid share it).
#include "platform/controls/flex_grid.h"

namespace korvant::cards {

struct CellBox {
    int left, top, width, height;
};

inline CellBox editorOverCell(const platform::FlexGrid& g, int r, int c) {
    const platform::CellRect cell = g.cellRect(r, c);
    return {g.left() + cell.left, g.top() + cell.top, cell.width, cell.height};
}

} // namespace korvant::cards
