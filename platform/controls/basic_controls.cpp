#include "platform/controls/basic_controls.h"

#include "platform/controls/description_props.h"
#include "platform/controls/form.h"
#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

namespace korvant::platform {

namespace {
std::string utf8Of(int codePoint) {
    std::string out;
    appendUtf8(out, static_cast<char32_t>(codePoint));
    return out;
}
} // namespace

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
    Control::setCaption(t);
    int n = static_cast<int>(charCount(t));
    if (selStart_ > n) selStart_ = n;
    selLength_ = 0;
    raise(Change);
}
void TextBox::setPasswordChar(const std::string& c) {
    passwordChar_ = c;
    changed(Prop::Text);
}
void TextBox::setSelStart(int s) {
    int n = static_cast<int>(charCount(text()));
    selStart_ = s < 0 ? 0 : (s > n ? n : s);
    selLength_ = 0;
    changed(Prop::Selection);
}
void TextBox::setSelLength(int len) {
    int n = static_cast<int>(charCount(text()));
    selLength_ = len < 0 ? 0 : (selStart_ + len > n ? n - selStart_ : len);
    changed(Prop::Selection);
}
std::string TextBox::selText() const {
    return mid(text(), static_cast<std::size_t>(selStart_) + 1, static_cast<std::size_t>(selLength_));
}

void TextBox::acceptCharacter(int character) {
    if (locked_) return;
    const std::string& t = text();
    std::string before = platform::left(t, static_cast<std::size_t>(selStart_));
    std::string after = mid(t, static_cast<std::size_t>(selStart_ + selLength_) + 1);
    if (character == keys::Back) {
        if (selLength_ == 0 && selStart_ > 0) {
            before = platform::left(t, static_cast<std::size_t>(selStart_ - 1));
            --selStart_;
        }
        selLength_ = 0;
        int keep = selStart_;
        setText(before + after);
        selStart_ = keep;
        return;
    }
    if (character < 32 && !(multiLine_ && character == keys::Return)) return;
    if (maxLength_ > 0 &&
        static_cast<int>(charCount(t)) - selLength_ >= maxLength_)
        return;
    std::string ins = character == keys::Return ? std::string("\r\n") : utf8Of(character);
    int pos = selStart_ + static_cast<int>(charCount(ins));
    selLength_ = 0;
    setText(before + ins + after);
    selStart_ = pos;
}
void TextBox::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    maxLength_ = static_cast<int>(detail::propInt(d, "MaxLength", 0));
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
