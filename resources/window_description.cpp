/*
 * Holds the out-of-line members of the description types. These are the readable name of each
 * Kind, the property lookup with a default, and the search for a control by name and array index.
 */
#include "resources/window_description.h"

namespace korvant::resources {

std::string_view kindName(Kind k) {
    switch (k) {
    case Kind::Form: return "Form";
    case Kind::Label: return "Label";
    case Kind::TextBox: return "TextBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::ListBox: return "ListBox";
    case Kind::CheckBox: return "CheckBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::CommandButton: return "CommandButton";
    case Kind::Frame: return "Frame";
    case Kind::PictureBox: return "PictureBox";
    case Kind::FlexGrid: return "FlexGrid";
    case Kind::TabStrip: return "TabStrip";
    case Kind::StatusBar: return "StatusBar";
    case Kind::ProgressBar: return "ProgressBar";
    case Kind::Menu: return "Menu";
    case Kind::Timer: return "Timer";
    case Kind::CommonDialog: return "CommonDialog";
    case Kind::SerialPort: return "SerialPort";
    case Kind::HScrollBar: return "HScrollBar";
    case Kind::VScrollBar: return "VScrollBar";
    case Kind::Line: return "Line";
    case Kind::Shape: return "Shape";
    case Kind::Image: return "Image";
    }
    // This is reached only for a value that matches no enumerator, for example an integer cast to
    // Kind.
    return "?";
}

std::string ControlDescription::prop(const std::string& key, const std::string& fallback) const {
    auto it = props.find(key);
    // A key that is present returns its stored text even when that text is empty. Only a missing
    // key yields the fallback.
    return it == props.end() ? fallback : it->second;
}

// This is a linear scan in description order that returns the first match. With the default index
// -1 it finds only single controls, never array elements.
const ControlDescription* WindowDescription::find(std::string_view name, int index) const {
    for (const auto& c : controls)
        if (c.name == name && c.index == index) return &c;
    return nullptr;
}

} // namespace korvant::resources
