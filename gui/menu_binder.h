#pragma once
// The form's menus on its menu bar: one action per menu entry, following the model's
// captions, check marks, enabled and visible states; choosing an entry raises its Click.
// Popup menus are built afresh from the model each time they are shown.
#include "platform/controls/form.h"

#include <QMenu>
#include <QMenuBar>

#include <map>
#include <memory>

namespace korvant::gui {

class MenuBinder {
public:
    MenuBinder(platform::Form& form, QMenuBar* bar);
    ~MenuBinder();
    MenuBinder(const MenuBinder&) = delete;
    MenuBinder& operator=(const MenuBinder&) = delete;

    QAction* actionOf(const platform::Menu& m) const;

private:
    QAction* build(platform::Menu& m, QWidget* parent);
    void apply(platform::Menu& m);
    void applyBarVisibility();

    platform::Form& form_;
    QMenuBar* bar_;
    std::map<const platform::Menu*, QAction*> actions_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Fills a popup menu with the entries under root, as they are now. Returns the model entry
// each action stands for, so the caller can raise the chosen one's Click.
std::map<QAction*, platform::Menu*> fillPopup(QMenu& popup, const platform::Menu& root);

} // namespace korvant::gui
