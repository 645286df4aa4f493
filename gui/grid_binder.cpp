// The grid: a table view over the grid's cells. Clicks, keys and scrolling go to the grid
// model, which decides the current cell and the selection; the view shows them. Changes
// that add or remove rows are gathered and shown together once the loop turns, so that a
// load of many rows costs one update, not one per row.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/form_window.h"
#include "gui/grid_table_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>

namespace korvant::gui {
namespace {

class GridBinder;

// Mouse actions on the cells and on the headings, handed to the grid model.
class GridMouse : public QObject {
public:
    enum Area { Cells, ColumnHeadings };
    GridMouse(GridBinder& b, QWidget* on, Area area, std::weak_ptr<int> life)
        : QObject(on), b_(b), area_(area), life_(std::move(life)) {}
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    GridBinder& b_;
    Area area_;
    std::weak_ptr<int> life_; // the binder may go before the view
    bool afterDouble_ = false;
};

class GridBinder : public Binder {
public:
    GridBinder(platform::FlexGrid& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QTableView(parent), w), grid_(c), table_(c) {
        auto* v = view();
        v->setModel(&table_);
        v->setSelectionMode(QAbstractItemView::NoSelection); // the grid model selects
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setWordWrap(false);
        v->setCornerButtonEnabled(false);
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed); // rows of one height: any count is quick
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        v->horizontalHeader()->setHighlightSections(false);
        v->verticalHeader()->hide(); // fixed columns are columns of the table
        v->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        v->horizontalHeader()->setMinimumSectionSize(0);

        std::weak_ptr<int> alive = lifeToken();
        grid_.onGridChange = [this, alive](const platform::GridChange& change) {
            if (!alive.expired()) onGridChange(change);
        };
        grid_.cellOnView = [this, alive](int r, int c) -> std::optional<platform::CellRect> {
            if (alive.expired()) return std::nullopt;
            return drawnCell(r, c);
        };
        QObject::connect(v->verticalScrollBar(), &QScrollBar::valueChanged, [this, alive](int value) {
            if (alive.expired() || applying_ || reloadPending_) return;
            const int top = table_.gridRow(value);
            if (top != grid_.topRow()) grid_.setTopRow(top);
        });
        QObject::connect(v->horizontalHeader(), &QHeaderView::sectionResized, [this, alive](int col, int, int size) {
            if (alive.expired() || applying_ || reloadPending_) return;
            const int c = table_.gridCol(col);
            if (toPixels(grid_.colWidth(c)) != size) grid_.setColWidth(c, static_cast<int>(toTwips(size)));
        });
        v->viewport()->installEventFilter(new GridMouse(*this, v->viewport(), GridMouse::Cells, alive));
        v->horizontalHeader()->viewport()->installEventFilter(
            new GridMouse(*this, v->horizontalHeader()->viewport(), GridMouse::ColumnHeadings, alive));
        forwardInput(v, Focus | Keys);
    }

    platform::FlexGrid& grid() const { return grid_; }
    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    // The grid cell under a point of a part of the view (-1 outside the cells).
    std::pair<int, int> cellAt(GridMouse::Area area, QPoint p) const {
        auto* v = view();
        const int fr = grid_.fixedRows();
        const int row = area == GridMouse::ColumnHeadings ? (fr > 0 ? 0 : -1) : v->rowAt(p.y());
        const int col = v->columnAt(p.x());
        return {area == GridMouse::ColumnHeadings || row < 0 ? row : row + fr, col};
    }

    // Twips from the grid's top left for a point of a part of the view.
    std::pair<double, double> twipsAt(QWidget* part, QPoint p) const {
        const QPoint at = part->mapTo(widget(), p);
        return {toTwips(at.x()), toTwips(at.y())};
    }

    bool operatorKey(QKeyEvent* e) override {
        if (const auto decided = passKey(e)) return *decided;
        const int key = e->key();
        const int fr = grid_.fixedRows(), fc = grid_.fixedCols();
        const int page = std::max(1, view()->viewport()->height() / std::max(1, view()->verticalHeader()->defaultSectionSize()));
        int row = grid_.row(), col = grid_.col();
        switch (key) {
        case Qt::Key_Up: --row; break;
        case Qt::Key_Down: ++row; break;
        case Qt::Key_Left: --col; break;
        case Qt::Key_Right: ++col; break;
        case Qt::Key_PageUp: row -= page; break;
        case Qt::Key_PageDown: row += page; break;
        case Qt::Key_Home: row = fr; break;
        case Qt::Key_End: row = grid_.rows() - 1; break;
        default: return true;
        }
        row = std::clamp(row, fr, std::max(fr, grid_.rows() - 1));
        col = std::clamp(col, fc, std::max(fc, grid_.cols() - 1));
        if (row < grid_.rows() && row != grid_.row()) grid_.setRow(row);
        if (col < grid_.cols() && col != grid_.col()) grid_.setCol(col);
        if (!reloadPending_) view()->scrollTo(table_.index(row - fr, col));
        return true;
    }

protected:
    void apply(platform::Prop p) override {
        // Every grid change also arrives as Prop::Grid after onGridChange has shown it; only
        // the first one, when the binder starts, is looked at here.
        if (p == platform::Prop::Grid && !shownOnce_) {
            shownOnce_ = true;
            table_.reload();
            applyLayout();
            applySelection();
        }
    }

private:
    void onGridChange(const platform::GridChange& change) {
        if (reloadPending_) return; // the reload shows it
        switch (change.kind) {
        case platform::GridChange::Cell:
            if (!table_.inStep()) {
                scheduleReload();
            } else {
                table_.cellChanged(change.row, change.col);
                if (change.row < grid_.fixedRows()) applyLayout(); // a heading may need more room
            }
            break;
        case platform::GridChange::Selection: applySelection(); break;
        case platform::GridChange::Layout:
            if (table_.inStep()) applyLayout();
            else scheduleReload();
            break;
        case platform::GridChange::Reset:
        case platform::GridChange::RowsInserted:
        case platform::GridChange::RowsRemoved: scheduleReload(); break;
        }
    }

    void scheduleReload() {
        reloadPending_ = true;
        QTimer::singleShot(0, widget(), [this, alive = lifeToken()] {
            if (!alive.expired()) reloadNow();
        });
    }
    // The rows gathered since the last reload shown now (nothing when none wait).
    void reloadNow() {
        if (!reloadPending_) return;
        reloadPending_ = false;
        table_.reload();
        applyLayout();
        // Qt would fit its scroll range to the new rows only later: the top row set now must
        // be in range already (a new last row scrolled into view stands whole).
        applying_ = true;
        view()->doItemsLayout();
        applying_ = false;
        applySelection();
    }

    // Where the view draws cell (r, c), in twips from the grid's top left: a heading on the
    // heading bar, a row where it stands scrolled, past the view's frame; nothing while the
    // view is not shown, when Qt has not laid it out.
    std::optional<platform::CellRect> drawnCell(int r, int c) {
        auto* v = view();
        if (!v->isVisible() || c < 0 || c >= grid_.cols()) return std::nullopt;
        reloadNow(); // a row added a moment ago is in the view
        const int fr = grid_.fixedRows();
        QWidget* part = v->viewport();
        QRect cell;
        if (r < fr) {
            QHeaderView* header = v->horizontalHeader();
            if (r != 0 || header->isHidden()) return std::nullopt; // only row 0 is drawn, as the headings
            part = header->viewport();
            cell = QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), part->height());
        } else {
            cell = v->visualRect(table_.index(r - fr, c));
        }
        if (!cell.isValid()) return std::nullopt;
        const QPoint at = part->mapTo(v, cell.topLeft());
        return platform::CellRect{static_cast<int>(toTwips(at.x())), static_cast<int>(toTwips(at.y())),
                                  static_cast<int>(toTwips(cell.width())), static_cast<int>(toTwips(cell.height()))};
    }

    void applyLayout() {
        auto* v = view();
        applying_ = true;
        const int fr = grid_.fixedRows();
        v->horizontalHeader()->setVisible(fr > 0);
        const int rowHeight = std::max(1, toPixels(grid_.rowHeight(fr)));
        v->verticalHeader()->setMinimumSectionSize(1);
        v->verticalHeader()->setDefaultSectionSize(rowHeight);
        if (fr > 0) v->horizontalHeader()->setFixedHeight(std::max(toPixels(grid_.rowHeight(0)), v->fontMetrics().height() + 4));
        for (int c = 0; c < grid_.cols(); ++c) {
            int width = toPixels(grid_.colWidth(c));
            // A heading always shows whole: its column is at least as wide as the heading's
            // text on this screen's font. A column of width 0 stays hidden.
            if (fr > 0 && width > 0) width = std::max(width, headingWidth(c));
            v->setColumnWidth(c, width);
        }
        applying_ = false;
        v->viewport()->update();
    }

    int headingWidth(int c) const {
        QHeaderView* header = view()->horizontalHeader();
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.section = c;
        opt.text = qs(shownInCell(grid_.textMatrix(0, c)));
        return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
    }

    void applySelection() {
        if (reloadPending_) return;
        auto* v = view();
        const int fr = grid_.fixedRows();
        auto* sel = v->selectionModel();
        const QSignalBlocker quiet(sel);
        applying_ = true;
        const int r0 = std::min(grid_.row(), grid_.rowSel()) - fr, r1 = std::max(grid_.row(), grid_.rowSel()) - fr;
        const int c0 = std::min(grid_.col(), grid_.colSel()), c1 = std::max(grid_.col(), grid_.colSel());
        const QModelIndex current = table_.index(grid_.row() - fr, grid_.col());
        QItemSelection selection;
        if (r1 >= 0 && c1 >= 0)
            selection.select(table_.index(std::max(r0, 0), std::max(c0, 0)), table_.index(r1, c1));
        sel->select(selection, QItemSelectionModel::ClearAndSelect);
        if (current.isValid()) sel->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        const int top = grid_.topRow() - fr;
        if (top >= 0 && v->verticalScrollBar()->value() != top) v->verticalScrollBar()->setValue(top);
        applying_ = false;
        v->viewport()->update();
    }

    platform::FlexGrid& grid_;
    GridTableModel table_;
    bool applying_ = false;
    bool reloadPending_ = false;
    bool shownOnce_ = false;
};

bool GridMouse::eventFilter(QObject* watched, QEvent* e) {
    if (life_.expired()) return false;
    auto* part = static_cast<QWidget*>(watched);
    platform::FlexGrid& grid = b_.grid();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        const auto [row, col] = b_.cellAt(area_, p);
        const auto [x, y] = b_.twipsAt(part, p);
        const int shift = modelShift(m->modifiers());
        grid.setMouseCell(row, col);
        if (e->type() == QEvent::MouseButtonPress) {
            b_.view()->setFocus(Qt::MouseFocusReason);
            grid.operatorMouse(0, modelButton(m->button()), shift, x, y);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            grid.operatorMouse(1, modelButton(m->button()), shift, x, y);
            const bool wasDouble = afterDouble_;
            afterDouble_ = false;
            if (m->button() == Qt::LeftButton && !wasDouble) grid.operatorClickCell(row, col, shift);
        } else {
            grid.operatorMouse(2, modelButtons(m->buttons()), shift, x, y);
            // Dragging in the headings would resize columns; in the cells it would select.
            return area_ == Cells && (m->buttons() & Qt::LeftButton);
        }
        // Header presses go on to the header (column resizing); cell presses are the model's.
        return area_ == Cells;
    }
    case QEvent::MouseButtonDblClick:
        afterDouble_ = true;
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) grid.operatorDblClick();
        return area_ == Cells;
    default: return false;
    }
}

} // namespace

std::unique_ptr<Binder> makeGridBinder(platform::FlexGrid& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<GridBinder>(c, parent, w);
}

} // namespace korvant::gui
