#pragma once
// A one-line edit widget that shows a model's editing (platform::LineEditing): the text box
// and the edit part of a combo box. The model edits; the widget shows its text and selection,
// and only the mouse places the caret or selects in the widget, which the model follows. A
// double-click selects as the model does. The clipboard's keys act on the model's text.
#include "platform/controls/line_editing.h"

#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;

namespace korvant::gui {

class LineEditView {
public:
    // Made before the binder's own input filter on the widget, so that it acts after it.
    LineEditView(QLineEdit* edit, platform::LineEditing& model, std::weak_ptr<int> alive);
    LineEditView(const LineEditView&) = delete;
    LineEditView& operator=(const LineEditView&) = delete;

    // Changes the widget from the model (its text, say) without the widget's notices coming
    // back to the model, then shows the model's selection.
    void quietly(const std::function<void()>& change);
    void showSelection();

    // What the widget does with a clipboard key (copy, cut, paste) once the control's KeyDown
    // kept it; nothing for other keys.
    std::function<void()> clipboardAction(const QKeyEvent* e);

private:
    void takeSelection();

    QLineEdit* edit_;
    platform::LineEditing& model_;
    bool applying_ = false;
};

} // namespace korvant::gui
