// Combo boxes and list boxes. A list box shows its items through an item model over the
// model's list, so that long lists (the event list, the byte monitor) stay quick.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/form_window.h"
#include "gui/line_edit_view.h"
#include "platform/text/vbstring.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

namespace korvant::gui {
namespace {

// An editable combo box edits as a text box does (LineEditView); Up and Down choose the item
// before or after in the model; F4 and Alt with the arrows open the list, which is Qt's.
class ComboBoxBinder : public Binder {
public:
    ComboBoxBinder(platform::ComboBox& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QComboBox(parent), w), combo_(c) {
        auto* b = box();
        b->setEditable(c.style == 0);
        b->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(b, &QComboBox::activated, [this, alive = lifeToken()](int i) {
            if (alive.expired()) return;
            combo_.setListIndex(i);
            if (!alive.expired()) apply(platform::Prop::ListIndex);
        });
        if (b->lineEdit()) {
            view_ = std::make_unique<LineEditView>(b->lineEdit(), c, lifeToken());
            // Qt would choose the item whose text was typed once the box loses the focus, as if
            // the operator had picked it from the list; the typed text stays text.
            QObject::disconnect(b->lineEdit(), &QLineEdit::editingFinished, b, nullptr);
        }
        forwardInput(b, Mouse | Focus | Keys);
        if (b->lineEdit()) forwardInput(b->lineEdit(), Keys | Focus | DoubleClick);
    }

    bool operatorKey(QKeyEvent* e) override {
        if (const auto decided = passKey(e, view_ ? view_->clipboardAction(e) : nullptr)) return *decided;
        return e->key() != Qt::Key_F4 && !(e->modifiers() & Qt::AltModifier);
    }

protected:
    void apply(platform::Prop p) override {
        auto* b = box();
        const QSignalBlocker quiet(b);
        switch (p) {
        case platform::Prop::Items:
            showItems();
            [[fallthrough]];
        case platform::Prop::ListIndex:
        case platform::Prop::Caption:
        case platform::Prop::Text: {
            auto show = [&] {
                b->setCurrentIndex(combo_.listIndex());
                if (b->isEditable() && b->currentText() != qs(combo_.text())) b->setEditText(qs(combo_.text()));
            };
            if (view_) view_->quietly(show);
            else show();
            break;
        }
        case platform::Prop::Selection:
            if (view_) view_->showSelection();
            break;
        default: break;
        }
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    // Every change of the list arrives here at once. Lists of thousands are filled item by
    // item, so an added item is inserted alone; anything else rebuilds the list.
    void showItems() {
        auto* b = box();
        const int added = combo_.newIndex();
        if (b->count() + 1 == combo_.listCount() && added >= 0 && added <= b->count()) {
            b->insertItem(added, qs(combo_.list(added)));
            return;
        }
        QStringList items;
        items.reserve(combo_.listCount());
        for (int i = 0; i < combo_.listCount(); ++i) items.append(qs(combo_.list(i)));
        b->clear();
        b->addItems(items);
    }
    platform::ComboBox& combo_;
    std::unique_ptr<LineEditView> view_; // the edit part of an editable combo box
};

// The items of a list box as Qt sees them; read from the model on every request.
class ListItems : public QAbstractListModel {
public:
    explicit ListItems(platform::ListBox& list) : list_(list) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : list_.listCount(); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // A row is one line high: an entry's line breaks are shown as blanks, not cut off.
        return qs(platform::oneLine(list_.list(index.row())));
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    platform::ListBox& list_;
};

class ListBoxBinder : public Binder {
public:
    ListBoxBinder(platform::ListBox& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QListView(parent), w), list_(c), items_(c) {
        auto* v = view();
        v->setUniformItemSizes(true);
        v->setModel(&items_);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(v, &QListView::pressed, [this, alive = lifeToken()](const QModelIndex& i) {
            if (alive.expired()) return;
            list_.setListIndex(i.row());
            if (!alive.expired()) apply(platform::Prop::ListIndex);
        });
        QObject::connect(v, &QListView::doubleClicked, [this, alive = lifeToken()](const QModelIndex&) {
            if (!alive.expired()) list_.operatorDblClick();
        });
        forwardInput(v->viewport(), Mouse);
        forwardInput(v, Focus | Keys);
    }

    bool operatorKey(QKeyEvent* e) override {
        if (const auto decided = passKey(e)) return *decided;
        int next = list_.listIndex();
        switch (e->key()) {
        case Qt::Key_Up: --next; break;
        case Qt::Key_Down: ++next; break;
        case Qt::Key_Home: next = 0; break;
        case Qt::Key_End: next = list_.listCount() - 1; break;
        default: return true;
        }
        if (next >= 0 && next < list_.listCount()) list_.setListIndex(next);
        return true;
    }

protected:
    void apply(platform::Prop p) override {
        auto* v = view();
        if (p == platform::Prop::Items) items_.reset();
        if (p == platform::Prop::Items || p == platform::Prop::ListIndex) {
            const QModelIndex current = items_.index(list_.listIndex(), 0);
            const QSignalBlocker quiet(v->selectionModel());
            if (current.isValid()) {
                v->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
                v->scrollTo(current);
            } else {
                v->selectionModel()->clear();
            }
            v->viewport()->update();
        }
    }

private:
    QListView* view() const { return static_cast<QListView*>(widget()); }
    platform::ListBox& list_;
    ListItems items_;
};

} // namespace

std::unique_ptr<Binder> makeComboBoxBinder(platform::ComboBox& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<ComboBoxBinder>(c, parent, w);
}
std::unique_ptr<Binder> makeListBoxBinder(platform::ListBox& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<ListBoxBinder>(c, parent, w);
}

} // namespace korvant::gui
