#include "platform/controls/basic_controls.h"

#include "platform/controls/description_props.h"
#include "platform/controls/form.h"

namespace korvant::platform {

void Label::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    alignment_ = static_cast<int>(detail::propInt(d, "Alignment", 0));
    borderStyle_ = static_cast<int>(detail::propInt(d, "BorderStyle", 0));
}

void CheckBox::setValue(int v) {
    if (v == value_) return;
    value_ = v;
    changed(Prop::Value);
    raise(Click);
}
void CheckBox::operatorClick() {
    if (!enabled()) return;
    setValue(value_ == 1 ? 0 : 1);
}
void CheckBox::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    value_ = static_cast<int>(detail::propInt(d, "Value", 0));
}

void OptionButton::setValue(bool v) {
    if (!v) {
        if (value_) {
            value_ = false;
            changed(Prop::Value);
        }
        return;
    }
    value_ = true;
    if (form()) form()->optionChosen(*this);
    changed(Prop::Value);
    raise(Click);
}
void OptionButton::operatorClick() {
    if (!enabled()) return;
    setValue(true);
}
void OptionButton::clearSilently() {
    if (!value_) return;
    value_ = false;
    changed(Prop::Value);
}
void OptionButton::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    value_ = detail::propBool(d, "Value", false);
}

void TextBox::setText(const std::string& t) {
    if (t == caption()) return;
    textComing(t);
    Control::setCaption(t);
    raise(Change);
}
void TextBox::setPasswordChar(const std::string& c) {
    passwordChar_ = c;
    changed(Prop::Text);
}

void TextBox::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    setMaxLength(static_cast<int>(detail::propInt(d, "MaxLength", 0)));
    passwordChar_ = detail::propText(d, "PasswordChar");
    locked_ = detail::propBool(d, "Locked", false);
    multiLine_ = detail::propBool(d, "MultiLine", false);
}

void ScrollBar::setValue(int v) {
    if (v < min) v = min;
    if (v > max) v = max;
    if (v == value_) return;
    value_ = v;
    changed(Prop::Value);
    raise(Change);
}

void Decoration::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    x1 = static_cast<int>(detail::propInt(d, "X1", 0));
    y1 = static_cast<int>(detail::propInt(d, "Y1", 0));
    x2 = static_cast<int>(detail::propInt(d, "X2", 0));
    y2 = static_cast<int>(detail::propInt(d, "Y2", 0));
    picture = static_cast<int>(detail::propInt(d, "Picture", 0));
    shape = static_cast<int>(detail::propInt(d, "Shape", 0));
}

} // namespace korvant::platform
