#pragma once
// A window: its own properties and events, the controls built from its description, found
// by name (and index for control arrays), and the modal run.
#include "platform/controls/basic_controls.h"
#include "platform/controls/containers.h"
#include "platform/controls/draw_surface.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/menu_timer_dialog.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace korvant::platform {

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

class Form;

// Runs a form modally and shows popup menus: the Qt window layer, or a scripted double in
// tests. runModal returns when the form is hidden or unloaded.
class ModalHost {
public:
    virtual ~ModalHost() = default;
    virtual void runModal(Form& form) = 0;
    // Shows a popup menu at a position in twips of the form; the chosen entry's Click has
    // run when this returns.
    virtual void popupMenu(Form& form, Menu& menu, double x, double y) = 0;
    // A form became visible/hidden without a modal run (for the window layer).
    virtual void shown(Form&) {}
    virtual void hidden(Form&) {}
};

// The screen the forms live on: size in twips and the twips-per-pixel factors.
struct ScreenInfo {
    int width = 15360, height = 11520;
    int twipsPerPixelX = 15, twipsPerPixelY = 15;
};

struct UiContext {
    EventLoop* loop = nullptr;
    ModalHost* modal = nullptr;
    ScreenInfo screen;
};

class Form : public Control, public DrawSurface {
public:
    Form(UiContext& ui, const resources::WindowDescription& d);
    ~Form() override;

    UiContext& ui() const { return ui_; }

    // Control lookup. Throws std::out_of_range for a name the window does not have: a
    // misspelt name is a programming error that tests must catch at once.
    Control& control(const std::string& name, int index = -1) const;
    Control* find(const std::string& name, int index = -1) const;
    template <class T> T& get(const std::string& name, int index = -1) const {
        auto* c = dynamic_cast<T*>(&control(name, index));
        if (!c) throw std::out_of_range("control " + name + " is not of the asked kind");
        return *c;
    }
    // The elements of a control array in index order (gaps skipped).
    std::vector<Control*> array(const std::string& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const;
    std::vector<Control*> childrenOf(const std::string& container) const;
    std::vector<Menu*> topMenus() const;

    // Window state and lifecycle.
    WindowState windowState() const { return state_; }
    void setWindowState(WindowState s); // raises Resize
    bool loaded() const { return loaded_; }
    bool isModal() const { return modal_; }
    void load();                      // raises Load once
    void show();                      // loads if needed, shows without waiting
    void showModal();                 // loads if needed, returns when hidden or unloaded
    void hide();
    // Asks the form to close: Unload(cancel) runs first; returns false when it cancelled.
    bool unload();
    void popupMenu(Menu& m, double x, double y);
    // Where a point inside a control lies on the window: the places of the control and of
    // the containers it sits in, added to it.
    struct Place {
        double x = 0, y = 0;
    };
    Place onWindow(const Control& c, double x, double y) const;
    void resizeTo(int width, int height); // the operator resized the window: raises Resize

    Control* focused() const { return reach(focused_); }

    // snapshot() keeps a copy of the window as it stands: every control's properties, items,
    // cells, drawing and event handlers, and the window's own. restore() puts all of it back,
    // its timers counting anew on the window's loop (ui().loop, which may be another loop by
    // now); whoever listens to the window (observers, a grid view) stays and hears nothing.
    // Only the controls the window handed out since (by name, as an array, as children, as
    // the focus, all of them) can have changed, so only those are copied back, as long as
    // nobody keeps a control from before the snapshot or restore. The fuzz targets run many
    // inputs on one set of windows this way.
    void snapshot();
    void restore(); // throws std::logic_error without a snapshot

    std::function<void()> Load;
    std::function<void(bool& cancel)> Unload;
    std::function<void(bool& cancel, int unloadMode)> QueryUnload;
    std::function<void()> Resize;
    // Each time the window is shown after it was hidden (before a modal run begins).
    std::function<void()> Activate;
    std::function<void()> Paint;

    // Enter/Escape on the window press its default/cancel button.
    void operatorEnter();
    void operatorEscape();

protected:
    void drawingChanged() override { changed(Prop::Drawing); }

private:
    friend class Control;
    friend class OptionButton;
    void moveFocus(Control* to);
    void forgetReached();
    Control* reach(Control* c) const {
        if (c) c->reached_ = true;
        return c;
    }
    void optionChosen(OptionButton& chosen);

    UiContext& ui_;
    std::vector<std::unique_ptr<Control>> controls_;
    // By name, then by index (-1 outside a control array). Hashed names: the program looks
    // controls up by name for every byte it receives.
    std::unordered_map<std::string, std::map<int, Control*>> byName_;
    WindowState state_ = WindowState::Normal;
    bool loaded_ = false;
    bool modal_ = false;
    Control* focused_ = nullptr;
    struct Saved;
    std::shared_ptr<const Saved> saved_; // shared_ptr: Saved is complete only where it is made
    mutable bool allReached_ = false;    // every control handed out at once
};

// Builds one control from its description (used by Form; exposed for tests).
std::unique_ptr<Control> makeControl(const resources::ControlDescription& d);

} // namespace korvant::platform
