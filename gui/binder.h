#pragma once
// A binder shows one model control as a Qt widget. It applies every property of the model
// when it starts and again whenever the model reports a change, and hands the operator's
// actions to the model as its operator calls. It keeps no copy of the model's state: what
// the widget shows is always read from the model.
#include "platform/controls/form.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QKeyEvent;
class QMouseEvent;

namespace korvant::gui {

class FormWindow;

class Binder {
public:
    Binder(platform::Control& control, QWidget* widget, FormWindow& window);
    virtual ~Binder();
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    platform::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    FormWindow& window() const { return window_; }

    // Subscribes to the model and applies every property once. Called once the widget has
    // its place in the window.
    void start();

    // The widget that controls of the named container are placed on, when this control is
    // a container ("Frame1" for a frame, "SSTab1:2" for a tab page); null otherwise.
    virtual QWidget* childHost(const std::string& container);

    // Forwards a key the operator pressed on the widget: true when the key is used up.
    virtual bool operatorKey(QKeyEvent* event);

    // The widget lies wholly under a frame shown over it: hidden while that lasts, whatever
    // the model's Visible says (the window decides: FormWindow::updateCovers).
    void setCovered(bool covered);

protected:
    // Applies one property of the model to the widget (all of them on start).
    virtual void apply(platform::Prop p);
    // Properties every kind shares: enabled, visible, tooltip, pointer, colours, font.
    void applyCommon(platform::Prop p);

    // Which operator actions an input filter forwards to the model (Click brings the
    // double-clicks along; DoubleClick alone forwards those without the clicks).
    enum Input { Mouse = 1, Click = 2, Focus = 4, Keys = 8, All = 15, DoubleClick = 16 };
    void forwardInput(QWidget* w, int inputs);

    // The keys that belong to the window, not the control: Tab moves the focus (left to the
    // widget: false), Return/Enter press the default button unless a button has the focus (it
    // presses itself), Escape the cancel button (true when one was pressed). Nothing when the
    // key is the control's to handle.
    std::optional<bool> windowKey(QKeyEvent* e);

    // A key on its way: to the window first (windowKey) unless the control's handlers name it,
    // then to the model (its handlers and its own reaction, or widgetAction when KeyDown keeps
    // the key), then, for a key the handlers name and kept, to the window. A key the handlers
    // discarded goes no further. The decision (true: used up, false: Qt's) once the key is
    // settled; nothing when the widget's own use of the key may follow.
    std::optional<bool> passKey(QKeyEvent* e, const std::function<void()>& widgetAction = {});

    // A guard for callbacks that may outlive this binder (model observers).
    std::weak_ptr<int> lifeToken() const { return life_; }

private:
    friend class InputFilter;
    void onModelChange(platform::Prop p);

    platform::Control& control_;
    QPointer<QWidget> widget_;
    FormWindow& window_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool started_ = false;
    bool covered_ = false;
};

// Mouse buttons and shift state of a Qt event in the program's codes.
int modelButton(Qt::MouseButton b);
int modelButtons(Qt::MouseButtons b);
int modelShift(Qt::KeyboardModifiers m);

} // namespace korvant::gui
