#pragma once
// The window of one form: a top-level Qt window with the form's menu bar and a client area
// on which the controls stand, each shown by its binder. Geometry comes from the model in
// twips; anchored controls follow the client area when the window is larger or smaller
// than designed. Closing the window asks the form to unload; the form decides.
#include "gui/anchors.h"
#include "gui/binder.h"
#include "platform/controls/form.h"

#include <QMainWindow>
#include <QSize>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;
class QTimer;
class QWindow;

namespace korvant::gui {

class MenuBinder;
class ClientArea;

// The parts of the outer window size that are not client area, and the client size the
// window was designed for, in twips.
struct WindowFrame {
    int nonClientWidth = 120;
    int nonClientHeight = 405;
    int designClientWidth = 0;
    int designClientHeight = 0;
    int startUpPosition = 0; // 0 manual, 1 centre on owner, 2 centre on screen
    // A sizable window (border style 2) never becomes smaller than its content: see
    // minimumSizes().
    bool sizable = false;
};

// The smallest sizes of a sizable window, in pixels: the client area is never narrower than
// designed, and never lower than designed while maximised (in the normal state the program
// sets the height: the logged-out look of the main window is a strip along the top, and the
// operator may not shrink it further). The window itself is held to that plus its menu bar,
// but never beyond the screen: there the client area scrolls.
struct MinimumSizes {
    QSize client;
    QSize window;
};
MinimumSizes minimumSizes(QSize designClient, int programClientHeight, bool maximised, int menuBarHeight,
                          QSize available);

// From a window description: its ClientWidth/ClientHeight and outer size.
WindowFrame frameOf(const resources::WindowDescription& d);
// For a form without a description: the classic frame around the form's current size.
WindowFrame defaultFrame(const platform::Form& form, bool hasMenuBar);

class FormWindow : public QMainWindow {
public:
    FormWindow(platform::Form& form, const WindowFrame& frame);
    ~FormWindow() override;

    platform::Form& form() const { return form_; }
    QWidget* clientArea() const;
    // The widget of a control (null for controls without one: timers, menus, the serial port).
    QWidget* widgetOf(const platform::Control& c) const;
    Binder* binderOf(const platform::Control& c) const;

    // Places every control again: after the window or a control moved or changed size.
    void relayout();
    // Hides the widgets wholly under a frame shown over them, and shows them again when the
    // cover goes (see gui/covers.h): after a control was shown or hidden, or moved.
    void updateCovers();
    // Shows a hidden window in the form's window state (normal, maximised, minimised), modal
    // while the form runs modally. A shown window stays as it is, unless its modality must
    // change: that takes a hide and a new showing.
    void showAsModel();
    static constexpr int kMapWaitMs = 10000;
    // Hides the window. Where a window manager maps the windows (X11), a window shown and not
    // yet mapped is hidden only once it is, kMapWaitMs at the most: an unmap sent before the
    // window manager has handled the map is lost, and the window would stay on the screen.
    void hideAsModel();
    // Whether hides wait for the map, and for how long at the most; by default only on X11,
    // kMapWaitMs (tests set both).
    static void setHidesWaitForMap(bool wait, int boundMs = kMapWaitMs);
    static bool hidesWaitForMap();
    bool hidePending() const { return hidePending_; }
    // The menu bar came or went: the window changes its height, not the client area.
    void keepClientSize();
    // Enter and Escape go to the default and cancel buttons when the form has them.
    bool handleDialogKey(int qtKey);

    // Twips of the client area <-> global screen pixels.
    QPoint clientToGlobal(double xTwips, double yTwips) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void finishHide();
    bool eventFilter(QObject* watched, QEvent* e) override;
    void buildControls();
    QWidget* hostFor(const std::string& container) const;
    // How much the container is larger than its model size after anchoring (twips).
    std::pair<int, int> grownOf(const std::string& container, int depth = 0) const;
    TwipsRect placedRect(const platform::Control& c, int depth = 0) const;
    void applyForm(platform::Prop p);
    void applyWindowSize();
    void applyWindowState();
    void applyMinimum();
    int menuBarHeight() const; // pixels; 0 while the window shows no menu bar

    platform::Form& form_;
    WindowFrame frame_;
    QScrollArea* scroll_ = nullptr;
    ClientArea* client_ = nullptr;
    std::unique_ptr<MenuBinder> menus_;
    std::vector<std::unique_ptr<Binder>> binders_;
    std::map<const platform::Control*, Binder*> byControl_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    QObject* barWatch_ = nullptr;
    bool destroying_ = false; // the model may be gone: nothing of it is touched
    bool building_ = false; // the controls are being made: covers are worked out once at the end
    bool covering_ = false; // updateCovers is at work: the visibility it changes asks nothing more
    bool applying_ = false; // the window is being set from the model: no echo back
    bool placedOnce_ = false; // the client area has its real size
    bool positioned_ = false; // placed on the screen at its first showing
    bool operatorResize_ = false; // the model takes the size the operator gave the window
    std::optional<QSize> normalSize_; // the model's size before the window was maximised
    int programClientHeight_ = 0; // pixels: the client height the program last set
    bool mappedSinceShown_ = false; // the window system has shown (exposed) it since show()
    bool hidePending_ = false;      // hidden in the model, waiting for the map to hide it
    QTimer* mapWait_ = nullptr;     // the bound of that wait
    QWindow* watchedHandle_ = nullptr;
};

} // namespace korvant::gui
