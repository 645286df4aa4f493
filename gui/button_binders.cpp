// Command buttons, check boxes, option buttons and scroll bars. The check and option
// widgets never change their own state: a click goes to the model, whose value they show.
#include "gui/binders.h"
#include "gui/convert.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace korvant::gui {
namespace {

// Shows the model's caption on a push button and passes each click to the model.
class CommandButtonBinder : public Binder {
public:
    CommandButtonBinder(platform::CommandButton& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QPushButton(parent), w) {
        auto* b = static_cast<QPushButton*>(widget());
        b->setAutoDefault(true); // Enter on the focused button presses it
        // The weak token expires when the binder is destroyed, so a click signal arriving after
        // that is dropped instead of calling into a dead binder.
        QObject::connect(b, &QPushButton::clicked, [this, alive = lifeToken()] {
            if (!alive.expired()) control().operatorClick();
        });
        // Clicks arrive through the clicked signal above, so Click is left out of the mask.
        forwardInput(b, Mouse | Focus | Keys);
    }

protected:
    void apply(platform::Prop p) override {
        if (p == platform::Prop::Caption) static_cast<QPushButton*>(widget())->setText(qs(control().caption()));
    }
};

// A check box whose click is the model's to carry out.
class ModelCheckBox : public QCheckBox {
public:
    // Tristate lets the box show the model's value 2 as partially checked.
    ModelCheckBox(platform::CheckBox& c, QWidget* parent) : QCheckBox(parent), c_(c) { setTristate(true); }

protected:
    // Qt calls this when the operator toggles the box. The state does not advance here: the click
    // goes to the model, and the shown state changes only when the model reports Value and apply
    // sets it.
    void nextCheckState() override { c_.operatorClick(); }

private:
    platform::CheckBox& c_;
};

class CheckBoxBinder : public Binder {
public:
    CheckBoxBinder(platform::CheckBox& c, QWidget* parent, FormWindow& w)
        : Binder(c, new ModelCheckBox(c, parent), w), box_(c) {
        forwardInput(widget(), Mouse | Focus | Keys);
    }

protected:
    void apply(platform::Prop p) override {
        auto* b = static_cast<QCheckBox*>(widget());
        if (p == platform::Prop::Caption) b->setText(qs(control().caption()));
        if (p == platform::Prop::Value)
            b->setCheckState(box_.value() == 1 ? Qt::Checked : box_.value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }

private:
    platform::CheckBox& box_;
};

class ModelRadioButton : public QRadioButton {
public:
    ModelRadioButton(platform::OptionButton& c, QWidget* parent) : QRadioButton(parent), c_(c) {
        // With Qt's exclusivity, checking one button would uncheck its siblings on the widget
        // side; switched off, the group's state comes only from the model.
        setAutoExclusive(false); // the model clears the other buttons of the container
    }

protected:
    // As for the check box: the model decides, and the button shows the result through apply.
    void nextCheckState() override { c_.operatorClick(); }

private:
    platform::OptionButton& c_;
};

class OptionButtonBinder : public Binder {
public:
    OptionButtonBinder(platform::OptionButton& c, QWidget* parent, FormWindow& w)
        : Binder(c, new ModelRadioButton(c, parent), w), option_(c) {
        forwardInput(widget(), Mouse | Focus | Keys);
    }

protected:
    void apply(platform::Prop p) override {
        auto* b = static_cast<QRadioButton*>(widget());
        if (p == platform::Prop::Caption) b->setText(qs(control().caption()));
        if (p == platform::Prop::Value) b->setChecked(option_.value());
    }

private:
    platform::OptionButton& option_;
};

class ScrollBarBinder : public Binder {
public:
    ScrollBarBinder(platform::ScrollBar& c, QWidget* parent, FormWindow& w)
        : Binder(c, new QScrollBar(c.kind() == platform::Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical, parent), w),
          bar_(c) {
        auto* s = static_cast<QScrollBar*>(widget());
        // valueChanged fires for the operator's scrolling, and also for setRange and setValue in
        // apply. The applying_ flag stops those programmatic changes from being written back to
        // the model.
        QObject::connect(s, &QScrollBar::valueChanged, [this, alive = lifeToken()](int v) {
            if (!alive.expired() && !applying_) bar_.setValue(v);
        });
        forwardInput(s, Focus | Keys);
    }

protected:
    void apply(platform::Prop p) override {
        // Other properties, such as Caption, do not concern a scroll bar here.
        if (p != platform::Prop::Value && p != platform::Prop::Range) return;
        auto* s = static_cast<QScrollBar*>(widget());
        applying_ = true;
        // Ordered so that a model with min above max still gives Qt a valid range: min 100 and max
        // 0 become 0 to 100.
        s->setRange(std::min(bar_.min, bar_.max), std::max(bar_.min, bar_.max));
        s->setSingleStep(bar_.smallChange);
        s->setPageStep(bar_.largeChange);
        // Set after the range, so the new value is not clamped to the old range.
        s->setValue(bar_.value());
        applying_ = false;
    }

private:
    platform::ScrollBar& bar_;
    bool applying_ = false;
};

} // namespace

std::unique_ptr<Binder> makeCommandButtonBinder(platform::CommandButton& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<CommandButtonBinder>(c, parent, w);
}
std::unique_ptr<Binder> makeCheckBoxBinder(platform::CheckBox& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<CheckBoxBinder>(c, parent, w);
}
std::unique_ptr<Binder> makeOptionButtonBinder(platform::OptionButton& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<OptionButtonBinder>(c, parent, w);
}
std::unique_ptr<Binder> makeScrollBarBinder(platform::ScrollBar& c, QWidget* parent, FormWindow& w) {
    return std::make_unique<ScrollBarBinder>(c, parent, w);
}

} // namespace korvant::gui
