/*
 * Mirrors the form's menu model on a Qt menu bar. The constructor builds one action per entry,
 * recursively, making a submenu for each entry that has children, and records every action in
 * actions_ under the entry's address. Each built action passes the operator's choice, or the
 * opening of its submenu, to operatorClick. It applies the entry's caption, enabled, visible and
 * checked states again whenever the entry's observers report one of those props. Every callback
 * holds life_ only weakly, so it does nothing once the binder is gone. fillPopup instead builds a
 * one-off popup from the current state and returns the map from each action to its entry.
 */
#include "gui/menu_binder.h"

#include "gui/convert.h"

namespace korvant::gui {
namespace {

void applyAction(QAction* a, const platform::Menu& m) {
    a->setSeparator(m.separator());
    // A separator keeps no text; only real entries get their caption.
    if (!m.separator()) a->setText(qs(m.caption()));
    a->setEnabled(m.enabled());
    a->setVisible(m.visible());
    // Checkable follows the check mark, so an unchecked entry shows no check box; apply makes it
    // checkable again once it is checked.
    a->setCheckable(m.checked());
    a->setChecked(m.checked());
}

void fillInto(QMenu& popup, const platform::Menu& root, std::map<QAction*, platform::Menu*>& out) {
    for (platform::Menu* child : root.children) {
        QAction* a = nullptr;
        // An entry with children becomes a submenu, and its menuAction carries its state; a leaf
        // gets an empty action that applyAction fills in.
        if (!child->children.empty()) {
            QMenu* sub = popup.addMenu(qs(child->caption()));
            fillInto(*sub, *child, out);
            a = sub->menuAction();
        } else {
            a = popup.addAction(QString());
        }
        applyAction(a, *child);
        // A submenu's own action is entered after all of its children.
        out[a] = child;
    }
}

} // namespace

std::map<QAction*, platform::Menu*> fillPopup(QMenu& popup, const platform::Menu& root) {
    std::map<QAction*, platform::Menu*> out;
    fillInto(popup, root, out);
    return out;
}

MenuBinder::MenuBinder(platform::Form& form, QMenuBar* bar) : form_(form), bar_(bar) {
    for (platform::Menu* top : form.topMenus()) bar_->addAction(build(*top, bar_));
    applyBarVisibility();
}

MenuBinder::~MenuBinder() = default; // the model may be gone: nothing of it is touched here

QAction* MenuBinder::actionOf(const platform::Menu& m) const {
    auto it = actions_.find(&m);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* MenuBinder::build(platform::Menu& m, QWidget* parent) {
    QAction* a = nullptr;
    // This copy expires when the binder and its life_ are destroyed. From then on, the lambdas
    // left with Qt and the model touch neither this nor m.
    std::weak_ptr<int> alive = life_;
    if (!m.children.empty()) {
        auto* sub = new QMenu(parent);
        for (platform::Menu* child : m.children) sub->addAction(build(*child, sub));
        // Opening a menu is a click on its title, as the program knows it.
        QObject::connect(sub, &QMenu::aboutToShow, [&m, alive] {
            if (!alive.expired()) m.operatorClick();
        });
        a = sub->menuAction();
    } else {
        a = new QAction(parent);
        QObject::connect(a, &QAction::triggered, [&m, alive] {
            if (!alive.expired()) m.operatorClick();
        });
    }
    // Keyed by the model entry's address; actionOf gives null for any entry not built here.
    actions_[&m] = a;
    apply(m);
    m.observers.add([this, &m, alive](platform::Prop p) {
        if (alive.expired()) return;
        if (p == platform::Prop::Caption || p == platform::Prop::Enabled || p == platform::Prop::Visible ||
            p == platform::Prop::Checked)
            apply(m);
    });
    return a;
}

void MenuBinder::apply(platform::Menu& m) {
    if (QAction* a = actionOf(m)) applyAction(a, m);
    // Only top-level entries (no parent) decide whether the bar shows.
    if (!m.parent) applyBarVisibility();
}

void MenuBinder::applyBarVisibility() {
    bool any = false;
    // For example, with three top menus all hidden, any stays false and the bar is hidden; one
    // visible top menu shows it.
    for (platform::Menu* top : form_.topMenus()) any = any || top->visible();
    bar_->setVisible(any);
}

} // namespace korvant::gui
