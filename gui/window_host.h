#pragma once
// The Qt side of the forms: a window per form, made when the form is first shown; modal
// runs in nested event loops that end when the form is hidden or unloaded; popup menus.
//
// Lifetime: the host must be destroyed (or forget() the form) before a form it has shown
// is destroyed, and no events may be handled in between.
#include "gui/form_window.h"
#include "gui/qt_loop.h"
#include "platform/controls/form.h"

#include <map>
#include <memory>

namespace korvant::gui {

class WindowHost : public platform::ModalHost {
public:
    explicit WindowHost(platform::EventLoop& loop);
    ~WindowHost() override;

    void runModal(platform::Form& form) override;
    void popupMenu(platform::Form& form, platform::Menu& menu, double x, double y) override;
    void shown(platform::Form& form) override;
    void hidden(platform::Form& form) override;

    // The window of a form, made now if it has none yet.
    FormWindow& windowOf(platform::Form& form);
    FormWindow* existingWindow(const platform::Form& form) const;
    // Closes and removes the form's window (before the form itself goes).
    void forget(const platform::Form& form);

    // The popup menu being shown, if any (for tests that play the operator).
    static QMenu* activePopup();

private:
    platform::EventLoop& loop_;
    std::map<const platform::Form*, std::unique_ptr<FormWindow>> windows_;
};

} // namespace korvant::gui
