#include "gui/form_window.h"

#include "gui/binders.h"
#include "gui/convert.h"
#include "gui/covers.h"
#include "gui/drawing.h"
#include "gui/menu_binder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <set>
#include <unordered_map>

namespace korvant::gui {

// The form's own surface: what the program drew on the window, under the controls; mouse
// actions on free space are the form's. The drawing is kept as an image, made again only
// when the program draws or the window changes size, so that uncovering the window paints
// it back at once however much was drawn.
class ClientArea : public QWidget {
public:
    ClientArea(platform::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
        setAutoFillBackground(true);
    }
    void drawingChanged() {
        stale_ = true;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = size() * ratio;
        if (stale_ || backing_.size() != pixels) {
            backing_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            backing_.setDevicePixelRatio(ratio);
            backing_.fill(Qt::transparent);
            QPainter onImage(&backing_);
            paintDrawing(onImage, form_.drawing());
            stale_ = false;
        }
        QPainter p(this);
        p.drawImage(0, 0, backing_);
    }
    void mousePressEvent(QMouseEvent* m) override { mouse(0, m, modelButton(m->button())); }
    void mouseReleaseEvent(QMouseEvent* m) override {
        mouse(1, m, modelButton(m->button()));
        if (m->button() == Qt::LeftButton && !afterDouble_) form_.operatorClick();
        afterDouble_ = false;
    }
    void mouseMoveEvent(QMouseEvent* m) override { mouse(2, m, modelButtons(m->buttons())); }
    void mouseDoubleClickEvent(QMouseEvent* m) override {
        afterDouble_ = true;
        if (m->button() == Qt::LeftButton) form_.operatorDblClick();
    }

private:
    void mouse(int what, QMouseEvent* m, int button) {
        form_.operatorMouse(what, button, modelShift(m->modifiers()), toTwips(m->position().x()),
                            toTwips(m->position().y()));
    }
    platform::Form& form_;
    bool afterDouble_ = false;
    QImage backing_;
    bool stale_ = true;
};

namespace {

int propNumber(const resources::WindowDescription& d, const char* key, int fallback) {
    auto it = d.props.find(key);
    if (it == d.props.end() || it->second.empty()) return fallback;
    return std::atoi(it->second.c_str());
}

// Watches the menu bar showing and hiding: the client area keeps its size meanwhile.
class BarWatch : public QObject {
public:
    BarWatch(FormWindow& w, QObject* parent) : QObject(parent), w_(w) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) w_.keepClientSize();
        return false;
    }

private:
    FormWindow& w_;
};

} // namespace

WindowFrame frameOf(const resources::WindowDescription& d) {
    WindowFrame f;
    f.designClientWidth = propNumber(d, "ClientWidth", std::max(0, d.width - 120));
    f.designClientHeight = propNumber(d, "ClientHeight", std::max(0, d.height - 405));
    f.nonClientWidth = std::max(0, d.width - f.designClientWidth);
    f.nonClientHeight = std::max(0, d.height - f.designClientHeight);
    f.startUpPosition = propNumber(d, "StartUpPosition", 0);
    f.sizable = propNumber(d, "BorderStyle", 2) == 2;
    return f;
}

MinimumSizes minimumSizes(QSize designClient, int programClientHeight, bool maximised, int menuBarHeight,
                          QSize available) {
    MinimumSizes m;
    const int height = maximised ? designClient.height() : std::min(designClient.height(), programClientHeight);
    m.client = QSize(designClient.width(), std::max(0, height));
    m.window = QSize(std::min(m.client.width(), available.width()),
                     std::min(m.client.height() + menuBarHeight, available.height()));
    return m;
}

WindowFrame defaultFrame(const platform::Form& form, bool hasMenuBar) {
    WindowFrame f;
    f.nonClientHeight = 405 + (hasMenuBar ? 300 : 0);
    f.designClientWidth = std::max(0, form.width() - f.nonClientWidth);
    f.designClientHeight = std::max(0, form.height() - f.nonClientHeight);
    return f;
}

namespace {
std::optional<bool> hidesWaitSetting;
int mapWaitBound = FormWindow::kMapWaitMs;
} // namespace

void FormWindow::setHidesWaitForMap(bool wait, int boundMs) {
    hidesWaitSetting = wait;
    mapWaitBound = boundMs;
}

bool FormWindow::hidesWaitForMap() {
    if (hidesWaitSetting) return *hidesWaitSetting;
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

FormWindow::FormWindow(platform::Form& form, const WindowFrame& frame) : form_(form), frame_(frame) {
    mapWait_ = new QTimer(this);
    mapWait_->setSingleShot(true);
    QObject::connect(mapWait_, &QTimer::timeout, this, [this] { finishHide(); });
    // The client area stands in a scroll area that shows scroll bars only when the window is
    // smaller than the client area's minimum (a screen smaller than the window's content).
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // A click on a label or on free space leaves the keys with the control that has them,
    // as in any dialog: no part of the window around the controls takes the focus.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    client_ = new ClientArea(form, nullptr);
    scroll_->setWidget(client_);
    setCentralWidget(scroll_);
    programClientHeight_ = toPixels(std::max(0, form.height() - frame_.nonClientHeight));
    menus_ = std::make_unique<MenuBinder>(form, menuBar());
    barWatch_ = new BarWatch(*this, menuBar());
    menuBar()->installEventFilter(barWatch_);
    buildControls();

    std::weak_ptr<int> alive = life_;
    form_.observers.add([this, alive](platform::Prop p) {
        if (!alive.expired()) applyForm(p);
    });
    for (auto p : {platform::Prop::Caption, platform::Prop::Enabled, platform::Prop::Pointer, platform::Prop::Colours,
                   platform::Prop::Font, platform::Prop::Geometry})
        applyForm(p);
}

FormWindow::~FormWindow() {
    destroying_ = true;
    delete barWatch_;
    binders_.clear(); // before the widgets; neither touches the model
    life_.reset();
    menus_.reset();
}

QWidget* FormWindow::clientArea() const { return client_; }

QWidget* FormWindow::widgetOf(const platform::Control& c) const {
    Binder* b = binderOf(c);
    return b ? b->widget() : nullptr;
}

Binder* FormWindow::binderOf(const platform::Control& c) const {
    auto it = byControl_.find(&c);
    return it == byControl_.end() ? nullptr : it->second;
}

QWidget* FormWindow::hostFor(const std::string& container) const {
    if (container.empty()) return client_;
    for (const auto& b : binders_)
        if (QWidget* host = b->childHost(container)) return host;
    return client_; // a container the window does not have: the client area
}

void FormWindow::buildControls() {
    // Containers come before their controls in the descriptions; a control whose container
    // is built later is moved onto it in a second round.
    std::vector<std::pair<Binder*, std::string>> orphans;
    for (const auto& c : form_.controls()) {
        if (c->kind() == platform::Kind::Menu) continue;
        QWidget* parent = hostFor(c->container());
        auto b = makeBinder(*c, parent, *this);
        if (!b) continue;
        if (!c->container().empty() && parent == client_) orphans.emplace_back(b.get(), c->container());
        byControl_[c.get()] = b.get();
        binders_.push_back(std::move(b));
    }
    for (auto& [b, container] : orphans)
        if (QWidget* host = hostFor(container); host != client_) b->widget()->setParent(host);
    building_ = true;
    relayout();
    for (auto& b : binders_) b->start();
    building_ = false;
    updateCovers();
}

std::pair<int, int> FormWindow::grownOf(const std::string& container, int depth) const {
    if (container.empty() || depth > 16) {
        const int clientW = static_cast<int>(toTwips(client_->width()));
        const int clientH = static_cast<int>(toTwips(client_->height()));
        const int designW = form_.width() - frame_.nonClientWidth;
        const int designH = form_.height() - frame_.nonClientHeight;
        // Before the window has its size, the client area is as designed.
        if (!placedOnce_) return {0, 0};
        (void)designW;
        (void)designH;
        return {clientW - frame_.designClientWidth, clientH - frame_.designClientHeight};
    }
    // A tab page grows with its tab strip.
    const std::string name = container.substr(0, container.find(':'));
    const platform::Control* c = form_.find(name);
    if (!c) {
        for (const auto& ctl : form_.controls())
            if (ctl->name() == name) c = ctl.get();
    }
    if (!c) return {0, 0};
    const TwipsRect placed = placedRect(*c, depth + 1);
    return {placed.width - c->width(), placed.height - c->height()};
}

TwipsRect FormWindow::placedRect(const platform::Control& c, int depth) const {
    TwipsRect designed{c.left(), c.top(), c.width(), c.height()};
    if (c.kind() == platform::Kind::Line) {
        // A line stands in the box its two ends span.
        const auto& d = static_cast<const platform::Decoration&>(c);
        designed = {std::min(d.x1, d.x2), std::min(d.y1, d.y2), std::abs(d.x2 - d.x1) + kTwipsPerPixel,
                    std::abs(d.y2 - d.y1) + kTwipsPerPixel};
    }
    const auto [w, h] = grownOf(c.container(), depth);
    return anchoredRect(designed, c.anchors(), w, h);
}

void FormWindow::relayout() {
    if (destroying_) return;
    for (const auto& b : binders_) {
        const TwipsRect r = placedRect(b->control());
        QRect px = toPixels(r.left, r.top, r.width, r.height);
        px.setHeight(std::max(px.height(), b->widget()->minimumHeight()));
        b->widget()->setGeometry(px);
    }
    updateCovers();
}

void FormWindow::updateCovers() {
    if (destroying_ || building_ || covering_) return;
    covering_ = true;
    std::unordered_map<const QWidget*, const platform::Control*> controlOf;
    std::vector<QWidget*> frames, widgets;
    for (const auto& b : binders_) {
        QWidget* w = b->widget();
        if (!w) continue;
        controlOf[w] = &b->control();
        widgets.push_back(w);
        if (b->control().kind() == platform::Kind::Frame) frames.push_back(w);
    }
    // A frame covers when it is shown but for covers: a frame covered in turn covers nothing,
    // and what it covered comes back (a few rounds settle any stack of frames).
    std::set<QWidget*> covered;
    for (int round = 0; round < 4; ++round) {
        auto shown = [&](QWidget* w) {
            for (QWidget* at = w; at && at != client_; at = at->parentWidget()) {
                auto it = controlOf.find(at);
                const bool hidden = it != controlOf.end() ? !it->second->visible() || covered.count(at) : at->isHidden();
                if (hidden) return false;
            }
            return true;
        };
        std::set<QWidget*> next = coveredWidgets(frames, widgets, client_, shown);
        if (next == covered) break;
        covered = std::move(next);
    }
    for (const auto& b : binders_) b->setCovered(covered.count(b->widget()) > 0);
    covering_ = false;
}

void FormWindow::keepClientSize() {
    applyWindowSize();
    relayout();
}

void FormWindow::applyWindowSize() {
    const int clientW = toPixels(std::max(0, form_.width() - frame_.nonClientWidth));
    const int clientH = toPixels(std::max(0, form_.height() - frame_.nonClientHeight));
    const int barH = menuBarHeight();
    if (!operatorResize_) programClientHeight_ = clientH;
    applyMinimum();
    applying_ = true;
    if (!isMaximized() && !isMinimized()) resize(clientW, clientH + barH);
    applying_ = false;
}

int FormWindow::menuBarHeight() const {
    return menuBar()->isVisibleTo(this) ? menuBar()->sizeHint().height() : 0;
}

void FormWindow::applyMinimum() {
    if (!frame_.sizable) return;
    const QSize design(toPixels(frame_.designClientWidth), toPixels(frame_.designClientHeight));
    const bool maximised = isMaximized() || form_.windowState() == platform::WindowState::Maximised;
    const int barH = menuBarHeight();
    QSize available(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QScreen* s = screen()) {
        // What the window system puts around the window comes off the screen's room.
        const QSize around = frameGeometry().size() - geometry().size();
        available = s->availableGeometry().size() - around;
    }
    const MinimumSizes m = minimumSizes(design, programClientHeight_, maximised, barH, available);
    client_->setMinimumSize(m.client);
    // A maximised window has the size the window system gives it. A minimum above the size
    // it has at that moment would make Qt ask for a size, and a window manager takes that
    // as the end of the maximise.
    if (!maximised) setMinimumSize(m.window);
}

void FormWindow::showAsModel() {
    if (!form_.visible()) return;
    // A window is mapped once, with the modality it keeps until it is hidden: changing it on a
    // shown window means unmapping and mapping again, and a window manager that is still
    // handling the first map can lose the window between the two, leaving a modal run that
    // nobody can see or end.
    const Qt::WindowModality modality = form_.isModal() ? Qt::ApplicationModal : Qt::NonModal;
    if (isVisible()) {
        if (windowModality() != modality) {
            hideAsModel(); // shown again once hidden (finishHide)
        } else if (hidePending_) {
            hidePending_ = false; // shown again before its hide was due: it stays
            mapWait_->stop();
        }
        return;
    }
    setWindowModality(modality);
    applyWindowState();
    // The keys go where the program has put the focus, not back to the widget that had them
    // when the window was hidden.
    if (const platform::Control* c = form_.focused())
        if (QWidget* w = widgetOf(*c); w && w->isVisible() && w->isEnabled() && !w->hasFocus())
            w->setFocus(Qt::OtherFocusReason);
}

void FormWindow::hideAsModel() {
    if (!isVisible() || hidePending_) return;
    if (hidesWaitForMap() && !mappedSinceShown_ && !isMinimized()) {
        hidePending_ = true;
        mapWait_->start(mapWaitBound);
        return;
    }
    finishHide();
}

void FormWindow::finishHide() {
    hidePending_ = false;
    mapWait_->stop();
    if (destroying_ || !isVisible()) return;
    hide();
    setWindowModality(Qt::NonModal); // a hidden window's modality is set at its next showing
    // Shown again meanwhile with another modality: it is mapped anew with it.
    if (form_.visible()) showAsModel();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == watchedHandle_ && e->type() == QEvent::Expose && watchedHandle_->isExposed()) {
        mappedSinceShown_ = true;
        // Not in the middle of the window system's event: once it is handled.
        if (hidePending_) {
            std::weak_ptr<int> alive = life_;
            QTimer::singleShot(0, this, [this, alive] {
                if (!alive.expired() && hidePending_) finishHide();
            });
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void FormWindow::applyWindowState() {
    if (!form_.visible()) return; // applied when shown
    applying_ = true;
    switch (form_.windowState()) {
    case platform::WindowState::Maximised: showMaximized(); break;
    case platform::WindowState::Minimised: showMinimized(); break;
    case platform::WindowState::Normal:
        showNormal();
        if (normalSize_) {
            const QSize normal = *normalSize_;
            form_.move(form_.left(), form_.top(), normal.width(), normal.height());
        }
        break;
    }
    applying_ = false;
    applyWindowSize();
}

void FormWindow::applyForm(platform::Prop p) {
    switch (p) {
    case platform::Prop::Caption: setWindowTitle(qs(form_.caption())); break;
    case platform::Prop::Enabled: setEnabled(form_.enabled()); break;
    case platform::Prop::Pointer:
        if (form_.mousePointer() == platform::MousePointer::Default) unsetCursor();
        else setCursor(cursorShape(form_.mousePointer()));
        break;
    case platform::Prop::Colours: {
        QPalette pal = client_->palette();
        if (const QColor back = toQColor(form_.backColour()); back.isValid()) pal.setColor(QPalette::Window, back);
        client_->setPalette(pal);
        break;
    }
    case platform::Prop::Geometry:
        if (!operatorResize_) normalSize_.reset(); // the program's own size is the normal one
        applyWindowSize();
        break;
    case platform::Prop::WindowState: applyWindowState(); break;
    case platform::Prop::Drawing: client_->drawingChanged(); break;
    case platform::Prop::Visible:
        if (form_.visible()) {
            showAsModel();
        } else {
            hideAsModel();
        }
        break;
    default: break;
    }
}

bool FormWindow::handleDialogKey(int qtKey) {
    const bool enter = qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
    for (const auto& c : form_.controls()) {
        auto* b = dynamic_cast<platform::CommandButton*>(c.get());
        if (!b || !b->enabled() || !b->visible()) continue;
        if (enter && b->isDefault) {
            form_.operatorEnter();
            return true;
        }
        if (!enter && qtKey == Qt::Key_Escape && b->isCancel) {
            form_.operatorEscape();
            return true;
        }
    }
    return false;
}

QPoint FormWindow::clientToGlobal(double xTwips, double yTwips) const {
    return client_->mapToGlobal(QPoint(toPixels(xTwips), toPixels(yTwips)));
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The form decides: its QueryUnload and Unload may keep it open.
    e->ignore();
    if (!destroying_) form_.unload();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (destroying_) return;
    placedOnce_ = true;
    // Only a resize by the operator (through the window system) changes the model's size, and
    // maximising: the program sees the size the window has, and its own size again when the
    // window is restored.
    const bool byOperator = e->spontaneous() && positioned_ && !applying_ && !isMaximized() && !isMinimized();
    const bool maximised = positioned_ && isMaximized();
    if (byOperator || maximised) {
        if (maximised && !normalSize_) normalSize_ = QSize(form_.width(), form_.height());
        const int w = static_cast<int>(toTwips(client_->width())) + frame_.nonClientWidth;
        const int h = static_cast<int>(toTwips(client_->height())) + frame_.nonClientHeight;
        if (toPixels(w) != toPixels(form_.width()) || toPixels(h) != toPixels(form_.height())) {
            operatorResize_ = true;
            form_.resizeTo(w, h);
            operatorResize_ = false;
        }
    }
    relayout();
}

void FormWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !destroying_) applyMinimum();
    if (e->type() != QEvent::WindowStateChange || applying_ || destroying_) return;
    const platform::WindowState s = isMaximized()   ? platform::WindowState::Maximised
                                    : isMinimized() ? platform::WindowState::Minimised
                                                    : platform::WindowState::Normal;
    if (s != form_.windowState()) form_.setWindowState(s);
}

void FormWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The window system maps the window after this; it is exposed once it has.
    mappedSinceShown_ = false;
    if (QWindow* handle = windowHandle(); handle && handle != watchedHandle_) {
        watchedHandle_ = handle;
        handle->installEventFilter(this);
    }
    placedOnce_ = true;
    if (!positioned_) {
        positioned_ = true;
        applyWindowSize();
        if (isMaximized() || isMinimized()) {
            // placed by the window system
        } else if (frame_.startUpPosition == 1 || frame_.startUpPosition == 2) {
            if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        } else {
            move(toPixels(form_.left()), toPixels(form_.top()));
        }
    }
    relayout();
}

} // namespace korvant::gui
