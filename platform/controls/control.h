#pragma once
// The control model: forms and controls are plain objects that hold their state and raise
// the events the program handles. The window layer (gui/) shows them and forwards the
// operator's actions; tests drive them directly. Setting a property from code raises the
// same event an operator's action would (Text -> Change, Value -> Click, ListIndex -> Click),
// because the program relies on it.
#include "resources/window_description.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvant::platform {

class Form;
using resources::Kind;

// Colours as 0x00BBGGRR, the way the program writes them. kDefaultColour means "whatever
// the desktop uses for this kind of control".
using Colour = std::uint32_t;
constexpr Colour kDefaultColour = 0xFFFFFFFFu;

enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11, NoDrop = 12 };

// Which property changed, so the window layer repaints only what it must.
enum class Prop {
    Caption, Text, Enabled, Visible, Geometry, Tag, ToolTip, Pointer, Colours, Font, Value,
    Items, ListIndex, Selection, Picture, Drawing, Grid, Tabs, Panels, Range, Checked,
    WindowState, Focus, Interval
};

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// Listeners for model changes (the window layer). Kept small: a control has at most a few.
class Observers {
public:
    using Fn = std::function<void(Prop)>;
    int add(Fn f);
    void remove(int id);
    void notify(Prop p) const;

private:
    std::vector<std::pair<int, Fn>> list_;
    int next_ = 1;
};

// Keys as the program sees them (virtual key codes).
namespace keys {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Escape = 27, Space = 32;
constexpr int End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46;
} // namespace keys
namespace shiftmask {
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
} // namespace shiftmask
namespace mousebutton {
constexpr int Left = 1, Right = 2, Middle = 4;
} // namespace mousebutton

class Control {
public:
    Control(Kind kind, std::string name, int index);
    virtual ~Control() = default;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; } // -1 when not part of a control array
    Form* form() const { return form_; }
    const std::string& container() const { return container_; }

    // Common properties.
    const std::string& caption() const { return caption_; }
    virtual void setCaption(const std::string& c);
    bool enabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& t);
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(const std::string& t);
    MousePointer mousePointer() const { return pointer_; }
    void setMousePointer(MousePointer p);
    Colour backColour() const { return back_; }
    void setBackColour(Colour c);
    Colour foreColour() const { return fore_; }
    void setForeColour(Colour c);
    const Font& font() const { return font_; }
    void setFont(const Font& f);

    // Geometry in twips, relative to the container. anchors: which edges of the window the
    // control keeps its distance to when the window is resized ("LTRB" letters).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top, int width = -1, int height = -1);
    const std::string& anchors() const { return anchors_; }
    void setAnchors(const std::string& a) { anchors_ = a; }

    // Focus (the form keeps which control holds it).
    void setFocus();
    bool hasFocus() const;

    // Events the program handles. Unset handlers are simply not called.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> Change;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int button, int shift, double x, double y)> MouseDown;
    std::function<void(int button, int shift, double x, double y)> MouseUp;
    std::function<void(int button, int shift, double x, double y)> MouseMove;

    // The operator's actions, as the window layer reports them.
    virtual void operatorClick();
    void operatorDblClick();
    void operatorMouse(int what /*0 down, 1 up, 2 move*/, int button, int shift, double x, double y);

    // What the program's handlers left of a key: the key code after KeyDown and the character
    // after KeyPress. A handler that set either to 0 discarded the key: nothing more acts on it.
    struct KeyOutcome {
        int keyCode = 0;
        int character = 0;
    };
    // A key pressed while this control has the focus: KeyDown, then the control's own reaction
    // to the key (or the window layer's, widgetAction) when KeyDown kept its code, then KeyPress
    // with the character (a KeyDown that sets the key code to 0 does not stop the KeyPress), then
    // the control's own reaction to the character (KeyPress may change or cancel it), then KeyUp.
    KeyOutcome operatorKey(int keyCode, int shift, int character, const std::function<void()>& widgetAction = {});

    // The keys of those the window uses itself (Tab, Enter, Escape) that this control's handlers
    // name: the control gets them first, and the window only when the handlers kept them.
    void takeKeys(std::initializer_list<int> keyCodes) { ownKeys_.assign(keyCodes); }
    bool takesKey(int keyCode) const;

    Observers observers;

protected:
    friend class Form;
    // Copies only for the form's snapshot of its own controls (see Form::restore).
    Control(const Control&) = default;
    Control& operator=(const Control&) = default;
    void changed(Prop p) const { observers.notify(p); }
    void raise(const std::function<void()>& ev) const {
        if (ev) ev();
    }
    // What the control itself does with a key once KeyDown let it through, with a typed
    // character once KeyPress let it through, and with a double-click before its DblClick.
    virtual void acceptKey(int /*keyCode*/, int /*shift*/) {}
    virtual void acceptCharacter(int /*character*/) {}
    virtual void acceptDoubleClick() {}
    // The focus is about to come to this control from elsewhere (before its GotFocus).
    virtual void focusArriving() {}
    virtual void applyDescription(const resources::ControlDescription& d);

private:
    Kind kind_;
    std::string name_;
    int index_;
    Form* form_ = nullptr;
    std::string container_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string tag_;
    std::string toolTip_;
    MousePointer pointer_ = MousePointer::Default;
    Colour back_ = kDefaultColour;
    Colour fore_ = kDefaultColour;
    Font font_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string anchors_ = "LT";
    std::vector<int> ownKeys_;
    // Handed out by its form since the form's snapshot or last restore: only such a control
    // can have changed, so only such a control is restored.
    mutable bool reached_ = false;
};

} // namespace korvant::platform
