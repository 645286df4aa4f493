/*
 * Binds one model control to one Qt widget in both directions. start() subscribes to the control's
 * property changes and applies every property once; each change then goes through applyCommon and
 * the subclass's apply. InputFilter objects placed on widgets turn the operator's mouse, focus and
 * key events into operator calls on the control. The binder's life token is watched through weak
 * pointers, because an operator call can destroy the binder, and every callback stops once the
 * token has expired.
 */
#include "gui/binder.h"

#include "gui/convert.h"
#include "gui/form_window.h"
#include "gui/keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace korvant::gui {

// Buttons other than left, right and middle map to 0.
int modelButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return platform::mousebutton::Left;
    case Qt::RightButton: return platform::mousebutton::Right;
    case Qt::MiddleButton: return platform::mousebutton::Middle;
    default: return 0;
    }
}
// Builds the set of held buttons, which is what move events report instead of a single button.
int modelButtons(Qt::MouseButtons b) {
    int out = 0;
    if (b & Qt::LeftButton) out |= platform::mousebutton::Left;
    if (b & Qt::RightButton) out |= platform::mousebutton::Right;
    if (b & Qt::MiddleButton) out |= platform::mousebutton::Middle;
    return out;
}
int modelShift(Qt::KeyboardModifiers m) {
    int out = 0;
    if (m & Qt::ShiftModifier) out |= platform::shiftmask::Shift;
    if (m & Qt::ControlModifier) out |= platform::shiftmask::Ctrl;
    if (m & Qt::AltModifier) out |= platform::shiftmask::Alt;
    return out;
}

// Hands the operator's mouse, focus and key actions on one widget to the binder's control.
class InputFilter : public QObject {
public:
    InputFilter(Binder& binder, QWidget* w, int inputs)
        : QObject(w), binder_(&binder), life_(binder.lifeToken()), inputs_(inputs) {}

    // The filter belongs to the widget and can outlive the binder; once the token has expired,
    // events pass through untouched.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (life_.expired()) return false;
        auto* w = static_cast<QWidget*>(watched);
        platform::Control& c = binder_->control();
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            if (!(inputs_ & (Binder::Mouse | Binder::Click))) return false;
            auto* m = static_cast<QMouseEvent*>(e);
            // Positions from child widgets are mapped into the binder's own widget, so every
            // control sees coordinates relative to itself, in twips.
            const QPoint at = w->mapTo(binder_->widget(), m->position().toPoint());
            const double x = toTwips(at.x()), y = toTwips(at.y());
            const int shift = modelShift(m->modifiers());
            if (e->type() == QEvent::MouseButtonPress) {
                // The first argument of operatorMouse is 0 for press, 1 for release and 2 for
                // move.
                if (inputs_ & Binder::Mouse) c.operatorMouse(0, modelButton(m->button()), shift, x, y);
            } else if (e->type() == QEvent::MouseButtonRelease) {
                if (inputs_ & Binder::Mouse) c.operatorMouse(1, modelButton(m->button()), shift, x, y);
                // The release that ends a double click is no click of its own.
                if (life_.expired()) return true;
                const bool wasDouble = afterDouble_;
                afterDouble_ = false;
                // A click needs a left release inside the widget. The release right after a double
                // click is skipped, and the flag is cleared on every release, so only that one
                // release is lost.
                if ((inputs_ & Binder::Click) && !wasDouble && m->button() == Qt::LeftButton &&
                    w->rect().contains(m->position().toPoint()))
                    c.operatorClick();
            } else if (inputs_ & Binder::Mouse) {
                c.operatorMouse(2, modelButtons(m->buttons()), shift, x, y);
            }
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (!(inputs_ & (Binder::Click | Binder::DoubleClick))) return false;
            afterDouble_ = true;
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) c.operatorDblClick();
            return false;
        case QEvent::FocusIn:
            if (inputs_ & Binder::Focus) c.setFocus();
            return false;
        case QEvent::KeyPress:
            if (!(inputs_ & Binder::Keys)) return false;
            // Whether the key is consumed comes from the binder's key handling.
            return binder_->operatorKey(static_cast<QKeyEvent*>(e));
        default:
            return false;
        }
    }

private:
    Binder* binder_;
    std::weak_ptr<int> life_;
    int inputs_;
    bool afterDouble_ = false;
};

Binder::Binder(platform::Control& control, QWidget* widget, FormWindow& window)
    : control_(control), widget_(widget), window_(window) {
    // Controls that belong to an array get their index in the object name, for example "Text1(2)".
    const std::string name = control.index() >= 0
                                 ? control.name() + "(" + std::to_string(control.index()) + ")"
                                 : control.name();
    if (widget_) widget_->setObjectName(qs(name));
}

Binder::~Binder() = default; // the model may be gone already: nothing of it is touched here

void Binder::start() {
    if (started_) return;
    started_ = true;
    // The observer captures a weak copy of the token, so it does nothing once the binder is gone;
    // it is never removed from the control.
    std::weak_ptr<int> alive = life_;
    control_.observers.add([alive, this](platform::Prop p) {
        if (!alive.expired()) onModelChange(p);
    });
    // Applies each listed property once so the widget starts out matching the model; Geometry is
    // not applied here.
    for (auto p : {platform::Prop::Caption, platform::Prop::Text, platform::Prop::Enabled, platform::Prop::Visible,
                   platform::Prop::ToolTip, platform::Prop::Pointer, platform::Prop::Colours, platform::Prop::Font,
                   platform::Prop::Value, platform::Prop::Items, platform::Prop::ListIndex,
                   platform::Prop::Selection, platform::Prop::Picture, platform::Prop::Drawing,
                   platform::Prop::Grid, platform::Prop::Tabs, platform::Prop::Panels, platform::Prop::Range,
                   platform::Prop::Checked, platform::Prop::Focus})
        onModelChange(p);
}

void Binder::onModelChange(platform::Prop p) {
    if (!widget_) return;
    // A geometry change lays out the whole window again instead of moving only this widget.
    if (p == platform::Prop::Geometry) {
        window_.relayout();
        return;
    }
    applyCommon(p);
    apply(p);
}

QWidget* Binder::childHost(const std::string&) { return nullptr; }

void Binder::setCovered(bool covered) {
    if (covered == covered_) return;
    covered_ = covered;
    // The widget shows only while the model says it is visible and nothing covers it.
    if (widget_) widget_->setVisible(control_.visible() && !covered_);
}

void Binder::apply(platform::Prop) {}

void Binder::applyCommon(platform::Prop p) {
    QWidget* w = widget_;
    const platform::Control& c = control_;
    switch (p) {
    case platform::Prop::Enabled: w->setEnabled(c.enabled()); break;
    case platform::Prop::Visible:
        w->setVisible(c.visible() && !covered_);
        window_.updateCovers(); // what this control covers, or what covers it, changed
        break;
    case platform::Prop::ToolTip: w->setToolTip(qs(c.toolTip())); break;
    case platform::Prop::Pointer:
        if (c.mousePointer() == platform::MousePointer::Default) w->unsetCursor();
        else w->setCursor(cursorShape(c.mousePointer()));
        break;
    case platform::Prop::Font: w->setFont(toQFont(c.font())); break;
    case platform::Prop::Colours: {
        // The palette starts from the parent's, so a colour left invalid keeps the inherited role;
        // the background is filled only when a valid back colour is set.
        QPalette pal = w->parentWidget() ? w->parentWidget()->palette() : w->palette();
        const QColor back = toQColor(c.backColour()), fore = toQColor(c.foreColour());
        if (back.isValid()) {
            pal.setColor(QPalette::Window, back);
            pal.setColor(QPalette::Base, back);
            pal.setColor(QPalette::Button, back);
        }
        if (fore.isValid()) {
            pal.setColor(QPalette::WindowText, fore);
            pal.setColor(QPalette::Text, fore);
            pal.setColor(QPalette::ButtonText, fore);
        }
        w->setPalette(pal);
        w->setAutoFillBackground(back.isValid());
        break;
    }
    case platform::Prop::Focus:
        // The focus is moved only onto a visible widget that lacks it, so echoing the model's
        // focus does not set it again.
        if (c.hasFocus() && !w->hasFocus() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
        break;
    default: break;
    }
}

// Tab and Backtab return false (not consumed, so Qt moves the focus). Enter and Escape return true
// when the window handles them as dialog keys. Enter on a command button is left to the button
// itself.
std::optional<bool> Binder::windowKey(QKeyEvent* e) {
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false; // moves the focus
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (((enter && control_.kind() != platform::Kind::CommandButton) || e->key() == Qt::Key_Escape) &&
        window_.handleDialogKey(e->key()))
        return true;
    return std::nullopt;
}

// For a key the control does not name, window keys come first; for a named key, the control
// handles it first and the window only afterwards. Returns nullopt when neither consumes it.
std::optional<bool> Binder::passKey(QKeyEvent* e, const std::function<void()>& widgetAction) {
    const ModelKey k = modelKey(e->key(), e->modifiers(), e->text());
    const bool named = control_.takesKey(k.keyCode);
    if (!named)
        if (const auto taken = windowKey(e)) return taken;
    if (k.keyCode == 0 && k.character == 0) return std::nullopt;
    const std::weak_ptr<int> alive = life_;
    const auto out = control_.operatorKey(k.keyCode, k.shift, k.character, widgetAction);
    // The control's key handler can destroy the binder; the key then counts as consumed.
    if (alive.expired()) return true;
    // A handler that zeroes the code or the character swallows the key: key code 13 coming back as
    // 0 stops it here.
    const bool discarded = (k.keyCode != 0 && out.keyCode == 0) || (k.character != 0 && out.character == 0);
    if (discarded) return true;
    if (named)
        if (const auto taken = windowKey(e)) return taken;
    return std::nullopt;
}

// When nothing consumed the key, Qt goes on with the widget's own handling.
bool Binder::operatorKey(QKeyEvent* e) { return passKey(e).value_or(false); }

void Binder::forwardInput(QWidget* w, int inputs) {
    // The filter is parented to the widget, so Qt deletes it together with the widget.
    w->installEventFilter(new InputFilter(*this, w, inputs));
}

} // namespace korvant::gui
