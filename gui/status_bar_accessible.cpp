/*
 * Presents widgets that implement StatusBoxes to accessibility clients as a status bar with one
 * read-only static text child per box. exposeStatusBars installs the factory once, and the factory
 * wraps only widgets that cast to StatusBoxes. The bar's interface creates its box children
 * lazily, registers them with QAccessible by id and deletes them in its destructor. changedBoxes,
 * announceStatusBoxText and announceStatusBoxes let the caller report changed texts or a changed
 * set of boxes.
 */
#include "gui/status_bar_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace korvant::gui {
namespace {

// Null when the widget does not implement StatusBoxes.
const StatusBoxes* boxesOf(const QWidget* w) { return dynamic_cast<const StatusBoxes*>(w); }

// Box rectangles are local to the widget, but accessibility wants screen coordinates.
QRect onScreen(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

// One box of the bar: read-only text, always the text shown now.
class StatusBoxAccessible : public QAccessibleInterface {
public:
    StatusBoxAccessible(QWidget* bar, int box) : bar_(bar), box_(box) {}

    // Invalid once the bar is destroyed (the QPointer is null) or once the bar has fewer boxes
    // than this one's index.
    bool isValid() const override { return bar_ && box_ < boxesOf(bar_)->boxCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // Only the name carries text, read from the bar each time it is asked for.
        return t == QAccessible::Name && isValid() ? boxesOf(bar_)->boxText(box_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? onScreen(bar_, boxesOf(bar_)->boxRect(box_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        // The box counts as invisible whenever the bar is gone or hidden.
        s.invisible = !bar_ || !bar_->isVisible();
        return s;
    }

private:
    QPointer<QWidget> bar_;
    int box_;
};

class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}
    ~StatusBarAccessible() override {
        for (QAccessible::Id id : boxes_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return boxesOf(widget())->boxCount(); }
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        // Made when first asked for and kept, as Qt expects of an interface it hands out.
        while (static_cast<int>(boxes_.size()) <= i)
            boxes_.push_back(QAccessible::registerAccessibleInterface(
                new StatusBoxAccessible(widget(), static_cast<int>(boxes_.size()))));
        return QAccessible::accessibleInterface(boxes_[static_cast<std::size_t>(i)]);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            if (QAccessible::accessibleInterface(boxes_[i]) == c) return c->isValid() ? static_cast<int>(i) : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (onScreen(widget(), boxesOf(widget())->boxRect(i)).contains(x, y)) return child(i);
        return nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> boxes_;
};

QAccessibleInterface* statusBarFactory(const QString&, QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w && boxesOf(w) ? new StatusBarAccessible(w) : nullptr;
}

} // namespace

void exposeStatusBars() {
    // The static is initialised only once, so later calls install nothing.
    static const bool installed = (QAccessible::installFactory(statusBarFactory), true);
    (void)installed;
}

std::vector<int> changedBoxes(const std::vector<QString>& before, const std::vector<QString>& now) {
    std::vector<int> out;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (i >= before.size() || now[i] != before[i]) out.push_back(static_cast<int>(i));
    return out;
}

void announceStatusBoxText(QWidget* bar, int box) {
    QAccessibleEvent e(bar, QAccessible::NameChanged);
    // The child index is the box number, as child() hands them out.
    e.setChild(box);
    QAccessible::updateAccessibility(&e);
}

void announceStatusBoxes(QWidget* bar) {
    // ObjectReorder tells clients that the children have changed, for example the number of boxes.
    QAccessibleEvent e(bar, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&e);
}

} // namespace korvant::gui
