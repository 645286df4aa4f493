/*
 * Finds the widgets that lie wholly behind a shown frame. lineOfParents lists a widget's ancestors
 * from the top-level widget down. stacksAbove compares two such lines at the first point where
 * they differ, using the child order of their last shared parent. coveredWidgets tests each shown
 * frame against every widget, using rectangles mapped into root.
 */
#include "gui/covers.h"

namespace korvant::gui {
namespace {

std::vector<const QWidget*> lineOfParents(const QWidget* w) {
    std::vector<const QWidget*> line;
    for (; w; w = w->parentWidget()) line.insert(line.begin(), w);
    return line;
}

QRect rectIn(const QWidget* w, QWidget* root) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); }

} // namespace

bool stacksAbove(const QWidget* upper, const QWidget* lower) {
    const auto a = lineOfParents(upper), b = lineOfParents(lower);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // i == 0 means different top-level windows; i at the end of either line means one widget
    // contains the other.
    if (i == 0 || i == a.size() || i == b.size()) return false; // other windows, or one holds the other
    const QObjectList& siblings = a[i - 1]->children(); // in stacking order, lowest first
    return siblings.indexOf(a[i]) > siblings.indexOf(b[i]);
}

std::set<QWidget*> coveredWidgets(const std::vector<QWidget*>& frames, const std::vector<QWidget*>& widgets,
                                  QWidget* root, const std::function<bool(QWidget*)>& shown) {
    std::set<QWidget*> covered;
    for (QWidget* frame : frames) {
        if (!shown(frame)) continue;
        const QRect cover = rectIn(frame, root);
        for (QWidget* w : widgets) {
            // A frame does not cover itself, anything inside it, or a widget that contains it.
            if (w == frame || frame->isAncestorOf(w) || w->isAncestorOf(frame)) continue;
            const QRect r = rectIn(w, root);
            // An empty rectangle is never counted as covered.
            if (!r.isEmpty() && cover.contains(r) && stacksAbove(frame, w)) covered.insert(w);
        }
    }
    return covered;
}

} // namespace korvant::gui
