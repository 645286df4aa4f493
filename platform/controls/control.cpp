/*
 * Implements the common control. Typed properties are read from a description through the detail
 * helpers, and observers are kept in a small id-keyed list. Property setters store a value and
 * notify with the matching Prop, mostly only when the value actually changes. The operator methods
 * turn the window layer's reports into the program's events and do nothing while the control is
 * disabled. applyDescription sets the common fields directly, without notifying anyone.
 */
#include "platform/controls/control.h"

#include "platform/controls/description_props.h"
#include "platform/controls/form.h"

#include <algorithm>
#include <cstdlib>

namespace korvant::platform {

namespace detail {
long long propInt(const resources::ControlDescription& d, const std::string& k, long long fallback) {
    auto it = d.props.find(k);
    if (it == d.props.end() || it->second.empty()) return fallback;
    const std::string& v = it->second;
    char* end = nullptr;
    // The value is read as hexadecimal only when at least one character follows 0x, e.g. "0x1F"
    // gives 31. "0x" alone is read in decimal, stops at the x, and so yields the fallback.
    long long n = (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
                      ? std::strtoll(v.c_str() + 2, &end, 16)
                      : std::strtoll(v.c_str(), &end, 10);
    // Any trailing text makes the whole value fail, e.g. "12px" gives the fallback rather than 12.
    // A missing or empty value also gives the fallback.
    return end && *end == '\0' ? n : fallback;
}
bool propBool(const resources::ControlDescription& d, const std::string& k, bool fallback) {
    auto it = d.props.find(k);
    if (it == d.props.end()) return fallback;
    const std::string& v = it->second;
    // "-1" counts as true alongside "1". Any other spelling, including an empty value, gives the
    // fallback.
    if (v == "True" || v == "true" || v == "1" || v == "-1") return true;
    if (v == "False" || v == "false" || v == "0") return false;
    return fallback;
}
std::string propText(const resources::ControlDescription& d, const std::string& k,
                     const std::string& fallback) {
    auto it = d.props.find(k);
    // Unlike propInt, a key that is present but empty yields the empty string, not the fallback.
    return it == d.props.end() ? fallback : it->second;
}
} // namespace detail

int Observers::add(Fn f) {
    // Ids start at 1 and only grow, so remove with an id never handed out does nothing.
    list_.emplace_back(next_, std::move(f));
    return next_++;
}
void Observers::remove(int id) {
    list_.erase(std::remove_if(list_.begin(), list_.end(), [id](auto& e) { return e.first == id; }),
                list_.end());
}
void Observers::notify(Prop p) const {
    // Listeners run in the order they were added.
    for (const auto& e : list_) e.second(p);
}

Control::Control(Kind kind, std::string name, int index)
    : kind_(kind), name_(std::move(name)), index_(index) {}

void Control::setCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    changed(Prop::Caption);
}
void Control::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    changed(Prop::Enabled);
}
void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    changed(Prop::Visible);
}
void Control::setTag(const std::string& t) {
    if (t == tag_) return;
    tag_ = t;
    changed(Prop::Tag);
}
void Control::setToolTip(const std::string& t) {
    if (t == toolTip_) return;
    toolTip_ = t;
    changed(Prop::ToolTip);
}
void Control::setMousePointer(MousePointer p) {
    if (p == pointer_) return;
    pointer_ = p;
    changed(Prop::Pointer);
}
void Control::setBackColour(Colour c) {
    if (c == back_) return;
    back_ = c;
    changed(Prop::Colours);
}
void Control::setForeColour(Colour c) {
    if (c == fore_) return;
    fore_ = c;
    changed(Prop::Colours);
}
void Control::setFont(const Font& f) {
    // Notifies on every call, even when the new font equals the current one.
    font_ = f;
    changed(Prop::Font);
}
void Control::move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    // A negative width or height, which is the default, keeps the current size, so move(x, y) only
    // repositions the control.
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    changed(Prop::Geometry);
}

void Control::setFocus() {
    if (!form_) return;
    // focusArriving runs only when the focus is coming from elsewhere, and always before the form
    // is asked to move it.
    if (!hasFocus()) focusArriving();
    form_->moveFocus(this);
}
bool Control::hasFocus() const { return form_ && form_->focused() == this; }

void Control::operatorClick() {
    if (!enabled_) return;
    raise(Click);
}
void Control::operatorDblClick() {
    if (!enabled_) return;
    acceptDoubleClick();
    raise(DblClick);
}
void Control::operatorMouse(int what, int button, int shift, double x, double y) {
    if (!enabled_) return;
    // A what of 0 selects MouseDown, 1 selects MouseUp, and any other value selects MouseMove.
    const auto& ev = what == 0 ? MouseDown : what == 1 ? MouseUp : MouseMove;
    if (ev) ev(button, shift, x, y);
}
Control::KeyOutcome Control::operatorKey(int keyCode, int shift, int character,
                                         const std::function<void()>& widgetAction) {
    // While disabled, the codes come back unchanged and no handler runs.
    if (!enabled_) return {keyCode, character};
    KeyOutcome out{keyCode, character};
    if (KeyDown) KeyDown(out.keyCode, shift);
    // KeyDown may set the code to 0, which skips both the window layer's action and acceptKey.
    if (out.keyCode != 0) {
        if (widgetAction) widgetAction();
        else acceptKey(out.keyCode, shift);
    }
    if (out.character != 0) {
        if (KeyPress) KeyPress(out.character);
        if (out.character != 0) acceptCharacter(out.character);
    }
    // KeyUp gets the key code as it was pressed, not what KeyDown left, and its changes are not
    // returned.
    int up = keyCode;
    if (KeyUp) KeyUp(up, shift);
    return out;
}

bool Control::takesKey(int keyCode) const {
    return keyCode != 0 && std::find(ownKeys_.begin(), ownKeys_.end(), keyCode) != ownKeys_.end();
}

void Control::applyDescription(const resources::ControlDescription& d) {
    using namespace detail;
    container_ = d.container;
    caption_ = d.caption;
    left_ = d.left;
    top_ = d.top;
    width_ = d.width;
    height_ = d.height;
    enabled_ = propBool(d, "Enabled", true);
    visible_ = propBool(d, "Visible", true);
    tag_ = propText(d, "Tag");
    toolTip_ = propText(d, "ToolTipText");
    anchors_ = propText(d, "Anchor", "LT");
    pointer_ = static_cast<MousePointer>(propInt(d, "MousePointer", 0));
    back_ = static_cast<Colour>(propInt(d, "BackColor", kDefaultColour));
    fore_ = static_cast<Colour>(propInt(d, "ForeColor", kDefaultColour));
    // A description without FontName keeps the current name. FontSize is read only when present,
    // and text that is not a number gives size 0 through atof.
    font_.name = propText(d, "FontName", font_.name);
    if (hasProp(d, "FontSize")) font_.size = std::atof(propText(d, "FontSize").c_str());
    font_.bold = propBool(d, "FontBold", false);
}

} // namespace korvant::platform
