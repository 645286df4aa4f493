#include "gui/window_host.h"

#include "gui/menu_binder.h"
#include "resources/window_description.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace korvant::gui {
namespace {

QPointer<QMenu> currentPopup;

// The design of a window of the program, or the classic frame for a form built from a
// description of its own.
WindowFrame frameFor(const platform::Form& form) {
    for (const auto& d : resources::allWindows())
        if (d.name == form.name() && d.width == form.width()) return frameOf(d);
    return defaultFrame(form, !form.topMenus().empty());
}

} // namespace

WindowHost::WindowHost(platform::EventLoop& loop) : loop_(loop) {}

WindowHost::~WindowHost() = default;

FormWindow& WindowHost::windowOf(platform::Form& form) {
    auto& w = windows_[&form];
    if (!w) w = std::make_unique<FormWindow>(form, frameFor(form));
    return *w;
}

FormWindow* WindowHost::existingWindow(const platform::Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

void WindowHost::forget(const platform::Form& form) { windows_.erase(&form); }

void WindowHost::shown(platform::Form& form) {
    FormWindow& w = windowOf(form);
    w.showAsModel();
    w.raise();
    w.activateWindow();
}

void WindowHost::hidden(platform::Form& form) {
    if (FormWindow* w = existingWindow(form)) w->hideAsModel();
}

void WindowHost::runModal(platform::Form& form) {
    // A window shown before without a modal run is hidden and mapped again as a modal one
    // (FormWindow::showAsModel); a hidden one is mapped once, already modal.
    FormWindow& w = windowOf(form);
    w.showAsModel();
    w.raise();
    w.activateWindow();
    const bool ended = loop_.runUntil([&form] { return !form.visible() || !form.loaded(); });
    if (!ended) form.hide(); // the program is ending: the caller goes on as after a close
    if (FormWindow* still = existingWindow(form)) still->hideAsModel();
}

void WindowHost::popupMenu(platform::Form& form, platform::Menu& menu, double x, double y) {
    QMenu popup;
    const auto entries = fillPopup(popup, menu);
    FormWindow* w = existingWindow(form);
    const QPoint at = w && w->isVisible() ? w->clientToGlobal(x, y) : QPoint(static_cast<int>(x / 15), static_cast<int>(y / 15));
    QAction* chosen = nullptr;
    QObject::connect(&popup, &QMenu::triggered, [&chosen, &popup](QAction* a) {
        chosen = a;
        popup.close();
    });
    const QPointer<QMenu> outer = currentPopup;
    currentPopup = &popup;
    QAction* returned = popup.exec(at);
    currentPopup = outer;
    if (!chosen) chosen = returned;
    if (!chosen) return;
    auto it = entries.find(chosen);
    // The entry may have been hidden or disabled meanwhile: Menu::operatorClick checks.
    if (it != entries.end()) it->second->operatorClick();
}

QMenu* WindowHost::activePopup() { return currentPopup; }

} // namespace korvant::gui
