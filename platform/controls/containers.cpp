/*
 * Implements the tab strip, status bar and progress bar models. Each setter checks its index or
 * range, stores the value and reports a Prop to the observers. Each applyDescription first lets
 * Control read the common properties, then fills its own state straight from the description. Tabs
 * count from 0 and panels from 1; a setter given an index out of range ignores it, and a getter
 * answers with a shared empty value.
 */
#include "platform/controls/containers.h"

#include "platform/controls/description_props.h"

namespace korvant::platform {

namespace {
// Returned by reference for a tab out of range. An out-of-range panel reads as a default panel:
// empty text, width 1440 and no auto-size.
const std::string kEmpty;
const Panel kNoPanel;
} // namespace

void TabStrip::setTabs(int n) {
    // Added tabs get empty captions and start enabled and visible. The current tab is pulled back
    // into range, e.g. tab 4 with n = 3 becomes 2, and n = 0 leaves 0.
    if (n < 0) n = 0;
    captions_.resize(static_cast<std::size_t>(n));
    enabled_.resize(static_cast<std::size_t>(n), true);
    visible_.resize(static_cast<std::size_t>(n), true);
    if (tab_ >= n) tab_ = n > 0 ? n - 1 : 0;
    changed(Prop::Tabs);
}
void TabStrip::setTab(int t) {
    // An index out of range, or the tab already shown, changes nothing and raises no TabClick. The
    // handler runs after the observers, with tab() already returning the new tab.
    if (t < 0 || t >= tabs() || t == tab_) return;
    int previous = tab_;
    tab_ = t;
    changed(Prop::Tabs);
    if (TabClick) TabClick(previous);
}
const std::string& TabStrip::tabCaption(int t) const {
    return t >= 0 && t < tabs() ? captions_[static_cast<std::size_t>(t)] : kEmpty;
}
void TabStrip::setTabCaption(int t, const std::string& c) {
    if (t < 0 || t >= tabs()) return;
    captions_[static_cast<std::size_t>(t)] = c;
    changed(Prop::Tabs);
}
bool TabStrip::tabEnabled(int t) const {
    return t >= 0 && t < tabs() && enabled_[static_cast<std::size_t>(t)];
}
void TabStrip::setTabEnabled(int t, bool e) {
    if (t < 0 || t >= tabs()) return;
    enabled_[static_cast<std::size_t>(t)] = e;
    changed(Prop::Tabs);
}
bool TabStrip::tabVisible(int t) const {
    return t >= 0 && t < tabs() && visible_[static_cast<std::size_t>(t)];
}
void TabStrip::setTabVisible(int t, bool v) {
    if (t < 0 || t >= tabs()) return;
    visible_[static_cast<std::size_t>(t)] = v;
    changed(Prop::Tabs);
}
void TabStrip::operatorSelectTab(int t) {
    // A tab out of range fails tabEnabled, so it is refused here as well.
    if (!enabled() || !tabEnabled(t) || !tabVisible(t)) return;
    setTab(t);
}
void TabStrip::applyDescription(const resources::ControlDescription& d) {
    using namespace detail;
    Control::applyDescription(d);
    setTabs(static_cast<int>(propInt(d, "Tabs", 0)));
    // Caption keys count from 0, so the first tab reads TabCaption0.
    for (int t = 0; t < tabs(); ++t) captions_[static_cast<std::size_t>(t)] = propText(d, "TabCaption" + std::to_string(t));
    tab_ = static_cast<int>(propInt(d, "Tab", 0));
}

const Panel& StatusBar::panel(int i) const {
    return i >= 1 && i <= panelCount() ? panels_[static_cast<std::size_t>(i - 1)] : kNoPanel;
}
void StatusBar::setPanelText(int i, const std::string& text) {
    if (i < 1 || i > panelCount()) return;
    auto& p = panels_[static_cast<std::size_t>(i - 1)];
    if (p.text == text) return;
    p.text = text;
    changed(Prop::Panels);
}
void StatusBar::setPanelWidth(int i, int twips) {
    if (i < 1 || i > panelCount()) return;
    panels_[static_cast<std::size_t>(i - 1)].width = twips;
    changed(Prop::Panels);
}
void StatusBar::setPanelCount(int n) {
    panels_.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    changed(Prop::Panels);
}
void StatusBar::applyDescription(const resources::ControlDescription& d) {
    using namespace detail;
    Control::applyDescription(d);
    int n = static_cast<int>(propInt(d, "Panels", 0));
    panels_.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    for (int i = 0; i < n; ++i) {
        // Panel keys count from 1, as the program numbers the panels.
        std::string k = std::to_string(i + 1);
        auto& p = panels_[static_cast<std::size_t>(i)];
        p.text = propText(d, "PanelText" + k);
        // A panel without a PanelWidth key gets 1440 twips.
        p.width = static_cast<int>(propInt(d, "PanelWidth" + k, 1440));
        p.autoSize = propBool(d, "PanelAutoSize" + k, false);
    }
}

void ProgressBar::setMin(double v) {
    min_ = v;
    // The value is pulled up to the new minimum without a Value notice, e.g. value 5 after
    // setMin(10) becomes 10.
    if (value_ < min_) value_ = min_;
    changed(Prop::Range);
}
void ProgressBar::setMax(double v) {
    max_ = v;
    if (value_ > max_) value_ = max_;
    changed(Prop::Range);
}
bool ProgressBar::setValue(double v) {
    if (v < min_ || v > max_) return false;
    value_ = v;
    changed(Prop::Value);
    return true;
}
void ProgressBar::applyDescription(const resources::ControlDescription& d) {
    using namespace detail;
    Control::applyDescription(d);
    min_ = static_cast<double>(propInt(d, "Min", 0));
    max_ = static_cast<double>(propInt(d, "Max", 100));
    value_ = min_;
}

} // namespace korvant::platform
