/*
 * Keeps a QLineEdit's caret and selection in step with a LineEditing model in both directions. The
 * applying_ flag marks changes made from the model, so the widget's notices about them do not feed
 * back into the model. The alive token stops callbacks from running once the owner is gone.
 */
#include "gui/line_edit_view.h"

#include "gui/convert.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace korvant::gui {
namespace {

// The double-click has made the model's selection already (the binder's filter comes first):
// Qt's own word selection, which parts "----------" at every dash, is left out.
class DoubleClickSelection : public QObject {
public:
    // Parented to the edit, so it is deleted with it.
    DoubleClickSelection(QLineEdit* edit, std::function<void()> show) : QObject(edit), show_(std::move(show)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        show_();
        // The double-click is consumed, so Qt never makes its own word selection.
        return true;
    }

private:
    std::function<void()> show_;
};

} // namespace

LineEditView::LineEditView(QLineEdit* edit, platform::LineEditing& model, std::weak_ptr<int> alive)
    : edit_(edit), model_(model) {
    edit->setContextMenuPolicy(Qt::NoContextMenu); // its edits would bypass the model
    auto follow = [this, alive] {
        // Skipped while the widget is changed from the model and after the owner's lifetime ends.
        if (!alive.expired() && !applying_) takeSelection();
    };
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, follow);
    QObject::connect(edit, &QLineEdit::selectionChanged, follow);
    edit->installEventFilter(new DoubleClickSelection(edit, [this, alive] {
        if (!alive.expired()) showSelection();
    }));
}

void LineEditView::quietly(const std::function<void()>& change) {
    applying_ = true;
    change();
    applying_ = false;
    // The change can move the widget's caret, so the model's selection is shown again afterwards.
    showSelection();
}

void LineEditView::showSelection() {
    applying_ = true;
    const int start = model_.selStart(), length = model_.selLength();
    if (length == 0) edit_->setCursorPosition(start);
    else if (model_.caretFirst()) edit_->setSelection(start + length, -length);
    else edit_->setSelection(start, length);
    applying_ = false;
}

void LineEditView::takeSelection() {
    const int caret = edit_->cursorPosition();
    if (!edit_->hasSelectedText()) {
        // The model is written only when it differs, which avoids redundant changes from repeated
        // notices.
        if (model_.selLength() != 0 || model_.selStart() != caret) model_.setSelStart(caret);
        return;
    }
    const int start = edit_->selectionStart(), end = edit_->selectionEnd();
    // The anchor is the end of the selection that the caret is not on.
    const int anchor = caret == start ? end : start;
    if (model_.selStart() == start && model_.selLength() == end - start && model_.caretFirst() == (caret == start))
        return;
    model_.select(anchor, caret);
}

std::function<void()> LineEditView::clipboardAction(const QKeyEvent* e) {
    // Without Ctrl there is no action, and the caller handles the key.
    if (!(e->modifiers() & Qt::ControlModifier)) return {};
    // A hidden text (a password) is not given away.
    const bool shown = edit_->echoMode() == QLineEdit::Normal;
    switch (e->key()) {
    case Qt::Key_C:
    case Qt::Key_Insert:
        return [this, shown] {
            // With hidden text the key is still taken, but nothing is copied.
            if (shown) QApplication::clipboard()->setText(qs(model_.selText()));
        };
    case Qt::Key_X:
        return [this, shown] {
            if (!shown) return;
            QApplication::clipboard()->setText(qs(model_.selText()));
            model_.replaceSelection({});
        };
    // Pasting works even into hidden text.
    case Qt::Key_V: return [this] { model_.replaceSelection(ss(QApplication::clipboard()->text())); };
    default: return {};
    }
}

} // namespace korvant::gui
