// The text box. Its editing is the model's: every key goes through KeyDown and KeyPress to the
// model's editing, and the widget shows the result; the mouse places the caret and selects in
// the widget, and the model follows.
#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/form_window.h"
#include "gui/line_edit_view.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace korvant::gui {
namespace {

class TextBoxBinder : public Binder {
public:
    TextBoxBinder(platform::TextBox& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QLineEdit(parent), w), box_(c), view_(edit(), c, lifeToken()) {
        edit()->setFrame(true);
        forwardInput(edit(), All);
    }

    // A key the program kept has been acted on by the model; the widget acts on none itself
    // (Tab, which moves the focus, is Qt's).
    bool operatorKey(QKeyEvent* e) override { return passKey(e, view_.clipboardAction(e)).value_or(true); }

protected:
    void apply(platform::Prop p) override {
        auto* e = edit();
        switch (p) {
        case platform::Prop::Caption:
        case platform::Prop::Text:
            view_.quietly([&] {
                e->setEchoMode(box_.passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
                e->setReadOnly(box_.locked());
                if (e->text() != qs(box_.text())) e->setText(qs(box_.text()));
            });
            break;
        case platform::Prop::Selection: view_.showSelection(); break;
        default: break;
        }
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    platform::TextBox& box_;
    LineEditView view_;
};

} // namespace

std::unique_ptr<Binder> makeTextBoxBinder(platform::TextBox& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<TextBoxBinder>(c, parent, w);
}

} // namespace korvant::gui
