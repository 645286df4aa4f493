/*
 * Builds the binder for a control by switching on its kind, casting the control to that kind's
 * model class and calling that kind's factory with the same parent and window. Line, Shape and
 * Image share the decoration factory, and both scroll bar kinds share one factory. Form, Menu,
 * Timer, CommonDialog and SerialPort get no binder, and neither would a kind value outside the
 * listed cases.
 */
#include "gui/binders.h"

namespace korvant::gui {

std::unique_ptr<Binder> makeBinder(platform::Control& c, QWidget* parent, FormWindow& w) {
    using platform::Kind;
    // Each cast relies on the kind: a control that reports a kind must really be of that kind's
    // model class.
    switch (c.kind()) {
    case Kind::Label: return makeLabelBinder(static_cast<platform::Label&>(c), parent, w);
    case Kind::Frame: return makeFrameBinder(static_cast<platform::Frame&>(c), parent, w);
    case Kind::Line:
    case Kind::Shape:
    case Kind::Image: return makeDecorationBinder(static_cast<platform::Decoration&>(c), parent, w);
    case Kind::HScrollBar:
    case Kind::VScrollBar: return makeScrollBarBinder(static_cast<platform::ScrollBar&>(c), parent, w);
    case Kind::CommandButton: return makeCommandButtonBinder(static_cast<platform::CommandButton&>(c), parent, w);
    case Kind::CheckBox: return makeCheckBoxBinder(static_cast<platform::CheckBox&>(c), parent, w);
    case Kind::OptionButton: return makeOptionButtonBinder(static_cast<platform::OptionButton&>(c), parent, w);
    case Kind::TextBox: return makeTextBoxBinder(static_cast<platform::TextBox&>(c), parent, w);
    case Kind::ComboBox: return makeComboBoxBinder(static_cast<platform::ComboBox&>(c), parent, w);
    case Kind::ListBox: return makeListBoxBinder(static_cast<platform::ListBox&>(c), parent, w);
    case Kind::PictureBox: return makePictureBoxBinder(static_cast<platform::PictureBox&>(c), parent, w);
    case Kind::FlexGrid: return makeGridBinder(static_cast<platform::FlexGrid&>(c), parent, w);
    case Kind::TabStrip: return makeTabStripBinder(static_cast<platform::TabStrip&>(c), parent, w);
    case Kind::StatusBar: return makeStatusBarBinder(static_cast<platform::StatusBar&>(c), parent, w);
    case Kind::ProgressBar: return makeProgressBarBinder(static_cast<platform::ProgressBar&>(c), parent, w);
    // These kinds have no widget, so the caller gets null and must skip the control, as
    // FormWindow::buildControls does.
    case Kind::Form:
    case Kind::Menu:
    case Kind::Timer:
    case Kind::CommonDialog:
    case Kind::SerialPort: break;
    }
    // Also reached for a kind value that no case names.
    return nullptr;
}

} // namespace korvant::gui
