#pragma once
// Tab strips, status bars, progress bars.
#include "platform/controls/control.h"

#include <string>
#include <vector>

namespace korvant::platform {

// A tab strip whose pages hold controls (their container is "<name>:<tab>").
class TabStrip : public Control {
public:
    TabStrip(std::string name, int index) : Control(Kind::TabStrip, std::move(name), index) {}
    int tabs() const { return static_cast<int>(captions_.size()); }
    void setTabs(int n);
    int tab() const { return tab_; }
    // Selecting another page raises Click with the page shown before.
    void setTab(int t);
    const std::string& tabCaption(int t) const;
    void setTabCaption(int t, const std::string& c);
    bool tabEnabled(int t) const;
    void setTabEnabled(int t, bool e);
    bool tabVisible(int t) const;
    void setTabVisible(int t, bool v);
    std::function<void(int previousTab)> TabClick;
    void operatorSelectTab(int t); // refused while the strip or the page is disabled

protected:
    void applyDescription(const resources::ControlDescription& d) override;

private:
    std::vector<std::string> captions_;
    std::vector<bool> enabled_, visible_;
    int tab_ = 0;
};

struct Panel {
    std::string text;
    int width = 1440; // twips
    bool autoSize = false; // takes the room left over
    friend bool operator==(const Panel&, const Panel&) = default;
};

// Status bar panels are numbered from 1, as the program addresses them.
class StatusBar : public Control {
public:
    StatusBar(std::string name, int index) : Control(Kind::StatusBar, std::move(name), index) {}
    int panelCount() const { return static_cast<int>(panels_.size()); }
    const Panel& panel(int i) const;
    void setPanelText(int i, const std::string& text);
    void setPanelWidth(int i, int twips);
    void setPanelCount(int n);
    // The simple text shown when there are no panels (or style simple).
    void setSimpleText(const std::string& t) { setCaption(t); }

protected:
    void applyDescription(const resources::ControlDescription& d) override;

private:
    std::vector<Panel> panels_;
};

class ProgressBar : public Control {
public:
    ProgressBar(std::string name, int index) : Control(Kind::ProgressBar, std::move(name), index) {}
    double min() const { return min_; }
    double max() const { return max_; }
    double value() const { return value_; }
    void setMin(double v);
    void setMax(double v);
    // A value outside min..max is refused and the bar stays where it was; returns false then,
    // so a caller can tell that its step went past the end of the bar.
    bool setValue(double v);

protected:
    void applyDescription(const resources::ControlDescription& d) override;

private:
    double min_ = 0, max_ = 100, value_ = 0;
};

} // namespace korvant::platform
