#pragma once
// The status bar for assistive technology. Its panels are painted, so a screen reader would
// find nothing there: the bar reports itself as a status bar and each box it shows (each
// panel, or the simple text when it has none) as a child named by its text.
#include <QRect>
#include <QString>

#include <vector>

class QWidget;

namespace korvant::gui {

// What a status bar widget shows, box by box from 0, in the widget's own pixels.
class StatusBoxes {
public:
    virtual ~StatusBoxes() = default;
    virtual int boxCount() const = 0;
    virtual QString boxText(int box) const = 0;
    virtual QRect boxRect(int box) const = 0;
};

// Lets Qt's accessibility find the status bar in every widget that is also StatusBoxes.
void exposeStatusBars();

// The boxes whose text differs from before, new boxes among them.
std::vector<int> changedBoxes(const std::vector<QString>& before, const std::vector<QString>& now);

// Tells an accessibility client that a box of the bar shows another text now.
void announceStatusBoxText(QWidget* bar, int box);
// ... or that boxes came or went.
void announceStatusBoxes(QWidget* bar);

} // namespace korvant::gui
