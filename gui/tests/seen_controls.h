#pragma once
// What the operator sees of a window's controls, and where a click lands. A control is seen
// where no opaque widget stands above it (stacked later among its siblings, or above one of
// its containers); one wholly under such a widget is not seen at all. Checks for a window as
// it is shown now: no two seen controls overlap unless one lies wholly inside the other, the
// controls found hidden really leave the picture unchanged, and a click reaches what is seen
// there and never what is hidden.
#include "gui/form_window.h"
#include "gui/tests/qt_app.h"

#include <gtest/gtest.h>

#include <QRegion>
#include <QWindow>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace korvant::gui::testing {

struct ShownControl {
    std::string name;
    QWidget* widget = nullptr;
    QRect rect;    // in the client area, cut to its containers
    QRegion seen;  // the part no opaque widget covers
};

// Qt fills the whole rectangle of such a widget before it paints: nothing under it shows.
inline bool paintsOpaque(const QWidget& w) {
    return w.autoFillBackground() || w.testAttribute(Qt::WA_OpaquePaintEvent);
}

inline QRect rectIn(QWidget* w, QWidget* client) { return QRect(w->mapTo(client, QPoint(0, 0)), w->size()); }

// Where a widget and its children hide what lies under them.
inline QRegion opaqueRegion(QWidget* w, QWidget* client) {
    if (w->isWindow() || !w->isVisibleTo(client)) return {};
    const QRect r = rectIn(w, client);
    if (paintsOpaque(*w)) return r;
    QRegion covered;
    for (QObject* o : w->children())
        if (auto* child = qobject_cast<QWidget*>(o)) covered += opaqueRegion(child, client);
    return covered & r;
}

// The widget's rectangle cut to its containers, and the part of it that is seen.
inline std::pair<QRect, QRegion> placeOf(QWidget* w, QWidget* client) {
    QRect rect = rectIn(w, client);
    for (QWidget* p = w->parentWidget(); p && p != client->parentWidget(); p = p->parentWidget())
        rect &= rectIn(p, client);
    QRegion seen(rect);
    for (QWidget* inner = w; inner != client; inner = inner->parentWidget()) {
        const QObjectList siblings = inner->parentWidget()->children(); // in stacking order
        for (qsizetype k = siblings.indexOf(inner) + 1; k < siblings.size(); ++k)
            if (auto* above = qobject_cast<QWidget*>(siblings[k])) seen -= opaqueRegion(above, client);
    }
    return {rect, seen};
}

// Every control of the form that Qt shows now, with a size.
inline std::vector<ShownControl> shownControls(FormWindow& w) {
    std::vector<ShownControl> out;
    QWidget* client = w.clientArea();
    for (const auto& c : w.form().controls()) {
        QWidget* widget = w.widgetOf(*c);
        if (!widget || !widget->isVisibleTo(client)) continue;
        auto [rect, seen] = placeOf(widget, client);
        if (rect.isEmpty()) continue;
        const std::string name = c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
        out.push_back({name, widget, rect, seen});
    }
    return out;
}

inline std::string describe(const ShownControl& c) {
    const QRect& r = c.rect;
    return c.name + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// No two seen controls overlap unless one lies wholly inside the other.
inline void expectNoOverlaps(const std::vector<ShownControl>& shown, const std::string& what) {
    for (std::size_t a = 0; a < shown.size(); ++a) {
        if (shown[a].seen.isEmpty()) continue;
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            const QRect &ra = shown[a].rect, &rb = shown[b].rect;
            if (shown[b].seen.isEmpty() || !ra.intersects(rb) || ra.contains(rb) || rb.contains(ra)) continue;
            ADD_FAILURE() << what << ": " << describe(shown[a]) << " overlaps " << describe(shown[b]);
        }
    }
}

// The controls found wholly hidden leave the picture as it is: taken away, nothing changes.
inline void expectHiddenUnseen(FormWindow& w, const std::vector<ShownControl>& shown, const std::string& what) {
    std::vector<QWidget*> hidden;
    for (const auto& c : shown)
        if (c.seen.isEmpty()) hidden.push_back(c.widget);
    if (hidden.empty()) return;
    const QImage with = w.clientArea()->grab().toImage();
    for (QWidget* h : hidden) h->setVisible(false);
    settle();
    const QImage without = w.clientArea()->grab().toImage();
    for (QWidget* h : hidden) h->setVisible(true);
    settle();
    EXPECT_TRUE(with == without) << what << ": " << hidden.size() << " controls under others show through";
}

// Takes the presses and releases of the probing clicks: notes the widget Qt hands them to and
// keeps them from the program.
class ClickCatcher : public QObject {
public:
    ClickCatcher() { qtApp().installEventFilter(this); }
    ~ClickCatcher() override { qtApp().removeEventFilter(this); }
    QWidget* reached = nullptr;

    bool eventFilter(QObject* o, QEvent* e) override {
        const auto t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return false;
        auto* widget = qobject_cast<QWidget*>(o);
        if (!widget) return false; // the window first, then the widget under the mouse
        if (t == QEvent::MouseButtonPress) reached = widget;
        return true;
    }
};

// The widget a left click at this point of the client area reaches.
inline QWidget* clickAt(FormWindow& w, QPoint inClient) {
    ClickCatcher catcher;
    QWindow* window = w.windowHandle();
    const QPoint at = window->mapFromGlobal(w.clientArea()->mapToGlobal(inClient));
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    settle();
    return catcher.reached;
}

inline bool within(QWidget* reached, QWidget* widget) {
    return reached && (reached == widget || widget->isAncestorOf(reached));
}

// A click where a control is seen reaches it; a click at the middle of a hidden one does not.
inline void expectClicksReachWhatIsSeen(FormWindow& w, const std::vector<ShownControl>& shown,
                                        const std::string& what) {
    for (const auto& c : shown) {
        if (c.seen.isEmpty()) {
            EXPECT_FALSE(within(clickAt(w, c.rect.center()), c.widget)) << what << ": hidden " << describe(c);
            continue;
        }
        // The middle of the largest seen piece; a control seen as a mere line is left out.
        QRect piece;
        for (const QRect& r : c.seen)
            if (r.width() * r.height() > piece.width() * piece.height()) piece = r;
        if (piece.width() < 3 || piece.height() < 3) continue;
        QWidget* reached = clickAt(w, piece.center());
        EXPECT_TRUE(within(reached, c.widget))
            << what << ": a click on " << describe(c) << " reaches "
            << (reached ? reached->objectName().toStdString() + " " + reached->metaObject()->className() : "nothing");
    }
}

} // namespace korvant::gui::testing
