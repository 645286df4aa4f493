/*
 * Turns a window description into a live Form and runs it: makeControl builds each control by its
 * kind, and the constructor applies the window's own properties, then each control's, indexes the
 * controls by name and index, links menus to their parent menus and attaches timers to the loop.
 * Every lookup passes the control through reach, while controls() and topMenus() set allReached_,
 * so that restore knows which controls may have changed since the snapshot. Load, show, showModal,
 * hide and unload raise the window's events in a fixed order and tell the ModalHost; focus moves,
 * option groups and the Enter/Escape buttons are handled here too.
 */
#include "platform/controls/form.h"

#include "platform/controls/description_props.h"

#include <algorithm>

namespace korvant::platform {

// ScrollBar and Decoration receive the kind as well, since one class serves several kinds;
// SerialPort and Form leave the switch and get a plain Control of their kind.
std::unique_ptr<Control> makeControl(const resources::ControlDescription& d) {
    const std::string& n = d.name;
    int i = d.index;
    switch (d.kind) {
    case Kind::Label: return std::make_unique<Label>(n, i);
    case Kind::TextBox: return std::make_unique<TextBox>(n, i);
    case Kind::ComboBox: return std::make_unique<ComboBox>(n, i);
    case Kind::ListBox: return std::make_unique<ListBox>(n, i);
    case Kind::CheckBox: return std::make_unique<CheckBox>(n, i);
    case Kind::OptionButton: return std::make_unique<OptionButton>(n, i);
    case Kind::CommandButton: return std::make_unique<CommandButton>(n, i);
    case Kind::Frame: return std::make_unique<Frame>(n, i);
    case Kind::PictureBox: return std::make_unique<PictureBox>(n, i);
    case Kind::FlexGrid: return std::make_unique<FlexGrid>(n, i);
    case Kind::TabStrip: return std::make_unique<TabStrip>(n, i);
    case Kind::StatusBar: return std::make_unique<StatusBar>(n, i);
    case Kind::ProgressBar: return std::make_unique<ProgressBar>(n, i);
    case Kind::Menu: return std::make_unique<Menu>(n, i);
    case Kind::Timer: return std::make_unique<Timer>(n, i);
    case Kind::CommonDialog: return std::make_unique<CommonDialog>(n, i);
    case Kind::HScrollBar:
    case Kind::VScrollBar: return std::make_unique<ScrollBar>(d.kind, n, i);
    case Kind::Line:
    case Kind::Shape:
    case Kind::Image: return std::make_unique<Decoration>(d.kind, n, i);
    case Kind::SerialPort:
    case Kind::Form: break;
    }
    // The serial control is a plain placeholder: the program talks to platform/serial.
    return std::make_unique<Control>(d.kind, n, i);
}

Form::Form(UiContext& ui, const resources::WindowDescription& d)
    : Control(Kind::Form, d.name, -1), ui_(ui) {
    resources::ControlDescription self;
    self.kind = Kind::Form;
    self.name = d.name;
    self.caption = d.caption;
    self.left = d.left;
    self.top = d.top;
    self.width = d.width;
    self.height = d.height;
    self.props = d.props;
    self.props["Visible"] = "False"; // a window shows only when the program shows it
    // The window's own properties go through the base Control with Visible forced to False;
    // WindowState is then read from the same props, 0 (Normal) when absent.
    Control::applyDescription(self);
    state_ = static_cast<WindowState>(detail::propInt(self, "WindowState", 0));

    // form_ is set before applyDescription runs; a later control with the same name and index
    // replaces the earlier one in byName_, though both stay owned in controls_.
    for (const auto& cd : d.controls) {
        auto c = makeControl(cd);
        c->form_ = this;
        c->applyDescription(cd);
        byName_[cd.name][cd.index] = c.get();
        controls_.push_back(std::move(c));
    }
    // A second pass, once every control exists: a menu whose container names a menu becomes the
    // child of the first such menu in controls_, in description order; any other menu stays a top
    // menu.
    for (auto& c : controls_) {
        if (auto* m = dynamic_cast<Menu*>(c.get())) {
            auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& p) {
                return p->kind() == Kind::Menu && p->name() == m->container();
            });
            if (it != controls_.end()) {
                m->parent = static_cast<Menu*>(it->get());
                m->parent->children.push_back(m);
            }
        }
        if (auto* t = dynamic_cast<Timer*>(c.get())) t->attach(ui_.loop);
    }
}

Form::~Form() {
    // Timers first, so that no tick reaches a half-destroyed window.
    for (auto& c : controls_)
        if (auto* t = dynamic_cast<Timer*>(c.get())) t->attach(nullptr);
}

// An unknown name or index gives nullptr; index -1 is the control outside any array.
Control* Form::find(const std::string& name, int index) const {
    auto named = byName_.find(name);
    if (named == byName_.end()) return nullptr;
    auto it = named->second.find(index);
    return it == named->second.end() ? nullptr : reach(it->second);
}
const std::vector<std::unique_ptr<Control>>& Form::controls() const {
    // Handing out the whole list means any control may be changed, so restore must copy every one
    // back.
    allReached_ = true;
    return controls_;
}
Control& Form::control(const std::string& name, int index) const {
    if (Control* c = find(name, index)) return *c;
    // For example, control("cmdOk", 2) on window frmMain throws "window frmMain has no control
    // cmdOk(2)"; index -1 adds no brackets.
    throw std::out_of_range("window " + this->name() + " has no control " + name +
                            (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
}
std::vector<Control*> Form::array(const std::string& name) const {
    std::vector<Control*> out;
    auto named = byName_.find(name);
    if (named == byName_.end()) return out;
    // lower_bound(0) skips the -1 entry of a same-named plain control, so only array elements come
    // back, in ascending index.
    for (auto it = named->second.lower_bound(0); it != named->second.end(); ++it) out.push_back(reach(it->second));
    return out;
}
std::vector<Control*> Form::childrenOf(const std::string& container) const {
    std::vector<Control*> out;
    for (const auto& c : controls_)
        if (c->container() == container) out.push_back(reach(c.get()));
    return out;
}
std::vector<Menu*> Form::topMenus() const {
    allReached_ = true; // their entries are reached through them
    std::vector<Menu*> out;
    for (const auto& c : controls_)
        if (auto* m = dynamic_cast<Menu*>(c.get()); m && !m->parent) out.push_back(m);
    return out;
}

void Form::setWindowState(WindowState s) {
    // Setting the current state again raises nothing; Resize runs only on a loaded window.
    if (s == state_) return;
    state_ = s;
    changed(Prop::WindowState);
    if (loaded_ && Resize) Resize();
}
void Form::resizeTo(int width, int height) {
    move(left(), top(), width, height);
    if (loaded_ && Resize) Resize();
}

void Form::load() {
    // Load runs once until unload clears loaded_.
    if (loaded_) return;
    loaded_ = true;
    if (Load) Load();
}
void Form::show() {
    load();
    if (!loaded_) return; // Load may have unloaded the window again
    // Only a window that was hidden raises Activate; showing a visible window again raises
    // nothing.
    const bool opening = !visible();
    setVisible(true);
    if (opening) raise(Activate);
    // loaded_ and visible() are checked again because Activate may have unloaded or hidden the
    // window.
    if (ui_.modal && loaded_ && visible()) ui_.modal->shown(*this);
}
void Form::showModal() {
    load();
    if (!loaded_) return;
    modal_ = true;
    const bool opening = !visible();
    setVisible(true);
    // Activate runs before the modal run, so that what it sets up (the focus, a selection)
    // is there from the moment the window shows.
    if (opening) raise(Activate);
    // runModal blocks until the form is hidden or unloaded; modal_ is cleared afterwards, and
    // right away when there is no ModalHost.
    if (ui_.modal && loaded_ && visible()) ui_.modal->runModal(*this);
    modal_ = false;
}
void Form::hide() {
    if (!visible()) return;
    setVisible(false);
    if (ui_.modal) ui_.modal->hidden(*this);
}
// QueryUnload gets unloadMode 1; cancel set by either handler stops the close and leaves the
// window loaded and shown.
bool Form::unload() {
    if (!loaded_) return true;
    bool cancel = false;
    if (QueryUnload) QueryUnload(cancel, 1);
    if (cancel) return false;
    if (Unload) Unload(cancel);
    if (cancel) return false;
    loaded_ = false;
    hide();
    return true;
}
void Form::popupMenu(Menu& m, double x, double y) {
    if (ui_.modal) ui_.modal->popupMenu(*this, m, x, y);
}

Form::Place Form::onWindow(const Control& c, double x, double y) const {
    Place p{x, y};
    // Adds the left/top of the control and of each container up the chain: a point (10, 20) in a
    // control at (100, 200) inside a frame at (300, 400) gives (410, 620). A container name that
    // find cannot resolve ends the walk.
    for (const Control* at = &c; at; at = at->container().empty() ? nullptr : find(at->container())) {
        p.x += at->left();
        p.y += at->top();
    }
    return p;
}

void Form::moveFocus(Control* to) {
    if (to == focused_) return;
    Control* from = focused_;
    focused_ = to;
    // The window shows the new focus before LostFocus runs: a handler that hides the control
    // losing it would otherwise leave the window to pass the focus on by itself.
    if (from) from->changed(Prop::Focus);
    if (to) to->changed(Prop::Focus);
    // LostFocus of the old control always runs before GotFocus of the new one.
    if (from) from->raise(from->LostFocus);
    if (to) to->raise(to->GotFocus);
}
void Form::optionChosen(OptionButton& chosen) {
    // Every other option button with the same container name is cleared through clearSilently and
    // marked reached, so that restore copies it back too.
    for (auto& c : controls_)
        if (auto* o = dynamic_cast<OptionButton*>(c.get());
            o && o != &chosen && o->container() == chosen.container()) {
            reach(o);
            o->clearSilently();
        }
}

void Form::operatorEnter() {
    // The first enabled, visible default button in controls_ order is clicked; with none, Enter
    // does nothing.
    for (auto& c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->isDefault && b->enabled() && b->visible()) {
            b->operatorClick();
            return;
        }
}
void Form::operatorEscape() {
    // The same for the cancel button: the first enabled, visible one in controls_ order is
    // clicked; with none, Escape does nothing.
    for (auto& c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->isCancel && b->enabled() && b->visible()) {
            b->operatorClick();
            return;
        }
}

} // namespace korvant::platform
