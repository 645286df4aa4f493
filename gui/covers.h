#pragma once
// Controls wholly under a frame that the program shows over them (on "Binäre Karten" the
// binary-card frame lies over the card list): the operator sees nothing of them, so their
// widgets are hidden while the cover stands. They take no focus then, and assistive tools do
// not report them as showing. The model keeps its Visible values as the program set them.
#include <QWidget>

#include <functional>
#include <set>
#include <vector>

namespace korvant::gui {

// Whether `upper` is stacked above `lower` in their window: later among the children of the
// widget where their lines of parents meet. Neither may contain the other.
bool stacksAbove(const QWidget* upper, const QWidget* lower);

// The widgets that lie wholly inside a frame shown over them. A frame counts as shown when
// `shown` says so; it never covers what stands on it, nor a frame that stands above it.
std::set<QWidget*> coveredWidgets(const std::vector<QWidget*>& frames, const std::vector<QWidget*>& widgets,
                                  QWidget* root, const std::function<bool(QWidget*)>& shown);

} // namespace korvant::gui
