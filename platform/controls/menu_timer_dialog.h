#pragma once
// Menus, timers and the common file dialog.
#include "platform/controls/control.h"
#include "platform/loop/event_loop.h"

#include <string>
#include <vector>

namespace korvant::platform {

// A menu entry; children are the entries whose container is this menu's name.
class Menu : public Control {
public:
    Menu(std::string name, int index) : Control(Kind::Menu, std::move(name), index) {}
    bool checked() const { return checked_; }
    void setChecked(bool c);
    std::vector<Menu*> children;
    Menu* parent = nullptr;
    bool separator() const { return caption() == "-"; }
    // A click reaches the entry only while it and its parents are enabled.
    void operatorClick() override;

protected:
    void applyDescription(const resources::ControlDescription& d) override;

private:
    bool checked_ = false;
};

// A timer raises Timer every Interval ms while Enabled. Switching it on, or changing the
// interval, starts the count anew; switching it off inside its own tick stops it there.
class Timer : public Control {
public:
    Timer(std::string name, int index) : Control(Kind::Timer, std::move(name), index) {}
    ~Timer() override;
    int interval() const { return interval_; }
    void setInterval(int ms);
    void setEnabled(bool e) override;
    std::function<void()> TimerEvent;

    // Wired once, when the form is built: the loop that carries the ticks.
    void attach(EventLoop* loop);

protected:
    void applyDescription(const resources::ControlDescription& d) override;

private:
    friend class Form;
    void rearm();
    void tick(unsigned long generation);
    EventLoop* loop_ = nullptr;
    int interval_ = 0;
    CallId pending_ = 0;
    unsigned long generation_ = 0;
};

struct FileDialogRequestModel {
    bool save = false;
    std::string filter, initDir, fileName, dialogTitle;
};
struct FileDialogAnswer {
    bool cancelled = true;
    std::string fileName; // full path
    std::string fileTitle; // name only
};

// The common file dialog; the application wires `host` to the file-dialog service.
class CommonDialog : public Control {
public:
    CommonDialog(std::string name, int index) : Control(Kind::CommonDialog, std::move(name), index) {}
    std::string filter, initDir, fileName, fileTitle, dialogTitle;
    int filterIndex = 1;
    // Returns false when the operator cancelled; fileName and fileTitle are set otherwise.
    bool showOpen();
    bool showSave();
    std::function<FileDialogAnswer(const FileDialogRequestModel&)> host;

private:
    bool run(bool save);
};

} // namespace korvant::platform
