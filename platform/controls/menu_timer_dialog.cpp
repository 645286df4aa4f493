#include "platform/controls/menu_timer_dialog.h"

#include "platform/controls/description_props.h"

namespace korvant::platform {

void Menu::setChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    changed(Prop::Checked);
}
void Menu::operatorClick() {
    for (const Menu* m = this; m; m = m->parent)
        if (!m->enabled() || !m->visible()) return;
    raise(Click);
}
void Menu::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    checked_ = detail::propBool(d, "Checked", false);
}

Timer::~Timer() {
    if (loop_ && pending_) loop_->cancel(pending_);
}
void Timer::attach(EventLoop* loop) {
    // A pending tick belongs to the loop it was scheduled on: a timer taken off its loop
    // (a window going away) leaves no call behind that would tick a timer long gone.
    if (loop_ && pending_) loop_->cancel(pending_);
    pending_ = 0;
    loop_ = loop;
    rearm();
}
void Timer::setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    changed(Prop::Interval);
    rearm();
}
void Timer::setEnabled(bool e) {
    bool was = enabled();
    Control::setEnabled(e);
    // Switching on restarts the count; switching off stops it. Setting the same value
    // again changes nothing: a timer that is on and is switched on again keeps its count, so
    // its next tick is not pushed back.
    if (e != was) rearm();
}
void Timer::rearm() {
    ++generation_;
    if (loop_ && pending_) loop_->cancel(pending_);
    pending_ = 0;
    if (!loop_ || !enabled() || interval_ <= 0) return;
    unsigned long g = generation_;
    pending_ = loop_->callLater(interval_, [this, g] { tick(g); });
}
void Timer::tick(unsigned long generation) {
    if (generation != generation_) return;
    pending_ = 0;
    // The next tick is scheduled before the handler runs, so that a handler that switches
    // the timer off (or on again) decides what happens next.
    unsigned long g = generation_;
    pending_ = loop_->callLater(interval_, [this, g] { tick(g); });
    if (TimerEvent) TimerEvent();
}
void Timer::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    interval_ = static_cast<int>(detail::propInt(d, "Interval", 0));
}

bool CommonDialog::showOpen() { return run(false); }
bool CommonDialog::showSave() { return run(true); }
bool CommonDialog::run(bool save) {
    if (!host) return false;
    FileDialogAnswer a = host(FileDialogRequestModel{save, filter, initDir, fileName, dialogTitle});
    if (a.cancelled) return false;
    fileName = a.fileName;
    fileTitle = a.fileTitle;
    return true;
}

} // namespace korvant::platform
