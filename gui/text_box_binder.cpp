// The text box. Typing goes through the model: KeyDown, KeyPress (which may change or
// cancel the character), then the model's own editing; the widget only shows the result.
// Moving the caret is the widget's, and the model's selection follows it.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/form_window.h"
#include "gui/keys.h"
#include "platform/text/vbstring.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace korvant::gui {
namespace {

bool isCaretKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

class TextBoxBinder : public Binder {
public:
    TextBoxBinder(platform::TextBox& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QLineEdit(parent), w), box_(c) {
        auto* e = edit();
        e->setContextMenuPolicy(Qt::NoContextMenu); // its edits would bypass the model
        e->setFrame(true);
        auto follow = [this, alive = lifeToken()] {
            if (!alive.expired() && !applying_) takeSelection();
        };
        QObject::connect(e, &QLineEdit::cursorPositionChanged, follow);
        QObject::connect(e, &QLineEdit::selectionChanged, follow);
        forwardInput(e, All);
    }

    bool operatorKey(QKeyEvent* e) override {
        if (const auto taken = windowKey(e)) return *taken;
        const int key = e->key();
        const ModelKey k = modelKey(key, e->modifiers(), e->text());
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        if (isCaretKey(key)) {
            box_.operatorKey(k.keyCode, k.shift, 0);
            return false; // the widget moves the caret; the model follows
        }
        if (ctrl && (key == Qt::Key_C || key == Qt::Key_A || key == Qt::Key_Insert)) {
            box_.operatorKey(k.keyCode, k.shift, 0);
            return false; // copying and selecting change nothing
        }
        if (ctrl && (key == Qt::Key_V || key == Qt::Key_X)) {
            box_.operatorKey(k.keyCode, k.shift, 0);
            if (key == Qt::Key_X) QApplication::clipboard()->setText(qs(box_.selText()));
            replaceSelection(key == Qt::Key_V ? ss(QApplication::clipboard()->text()) : std::string());
            return true;
        }
        if (key == Qt::Key_Delete) {
            box_.operatorKey(k.keyCode, k.shift, 0);
            if (box_.selLength() == 0) box_.setSelLength(1);
            replaceSelection({});
            return true;
        }
        if (k.keyCode != 0 || k.character != 0) box_.operatorKey(k.keyCode, k.shift, k.character);
        // The model placed the caret after the typed character without a notice of its own.
        applySelection();
        return true;
    }

protected:
    void apply(platform::Prop p) override {
        auto* e = edit();
        switch (p) {
        case platform::Prop::Caption:
        case platform::Prop::Text:
            applying_ = true;
            e->setEchoMode(box_.passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
            e->setReadOnly(box_.locked());
            if (e->text() != qs(box_.text())) e->setText(qs(box_.text()));
            applying_ = false;
            applySelection();
            break;
        case platform::Prop::Selection: applySelection(); break;
        default: break;
        }
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    void applySelection() {
        auto* e = edit();
        applying_ = true;
        if (box_.selLength() > 0) e->setSelection(box_.selStart(), box_.selLength());
        else e->setCursorPosition(box_.selStart());
        applying_ = false;
    }

    void takeSelection() {
        auto* e = edit();
        const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        const int length = e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
        if (start == box_.selStart() && length == box_.selLength()) return;
        box_.setSelStart(start);
        box_.setSelLength(length);
    }

    // Pasting, cutting and deleting, done to the model's text (typing limits apply).
    void replaceSelection(std::string insert) {
        if (box_.locked()) return;
        if (auto nl = insert.find_first_of("\r\n"); nl != std::string::npos) insert.resize(nl);
        const std::string& t = box_.text();
        const int start = box_.selStart(), length = box_.selLength();
        if (box_.maxLength() > 0) {
            const int room = box_.maxLength() - (static_cast<int>(platform::charCount(t)) - length);
            insert = platform::left(insert, static_cast<std::size_t>(std::max(room, 0)));
        }
        const std::string before = platform::left(t, static_cast<std::size_t>(start));
        const std::string after = platform::mid(t, static_cast<std::size_t>(start + length) + 1);
        box_.setText(before + insert + after);
        box_.setSelStart(start + static_cast<int>(platform::charCount(insert)));
    }

    platform::TextBox& box_;
    bool applying_ = false;
};

} // namespace

std::unique_ptr<Binder> makeTextBoxBinder(platform::TextBox& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<TextBoxBinder>(c, parent, w);
}

} // namespace korvant::gui
