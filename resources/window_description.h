#pragma once
// The windows of the program as data: every window with its controls, control arrays,
// captions, timer intervals and geometry. The control model builds a form from this
// (platform/controls/form.h); nothing here depends on the control model.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::resources {

enum class Kind {
    Form,
    Label,
    TextBox,
    ComboBox,
    ListBox,
    CheckBox,
    OptionButton,
    CommandButton,
    Frame,
    PictureBox,
    FlexGrid,
    TabStrip,
    StatusBar,
    ProgressBar,
    Menu,
    Timer,
    CommonDialog,
    SerialPort,
    HScrollBar,
    VScrollBar,
    Line,  // a drawn line: props "X1","Y1","X2","Y2"
    Shape, // a drawn rectangle or circle
    Image, // a picture without a frame
};

std::string_view kindName(Kind k);

// Kind-specific properties travel in props as text; the control model knows how to read
// the ones it uses. Keys are the property names the program's handlers use, for example:
//   "Interval" "Enabled" "Visible" "MaxLength" "PasswordChar" "Locked" "MultiLine"
//   "ScrollBars" "Style" "Value" "Alignment" "BorderStyle" "Picture" (a bitmap id)
//   "ToolTipText" "Tag" "Rows" "Cols" "FixedRows" "FixedCols" "ColWidth0" ...
//   "Header0" ... (grid headings of row 0) "Tabs" "TabCaption0" ... "Tab"
//   "Panels" "PanelText1" "PanelWidth1" ... (status-bar panels count from 1) "Min" "Max"
//   "Checked" "Shortcut" "Settings" "CommPort" "RThreshold" "InputLen" "Filter"
//   "Items" (lines joined by "\n")
//   "Anchor" (any of "L","T","R","B": which window edges the control keeps its distance to)
//   "FontName" "FontSize" "FontBold" "BackColor" "ForeColor" (colours as 0xBBGGRR numbers)
struct ControlDescription {
    Kind kind = Kind::Label;
    std::string name;      // "MSFlexGrid2", "Picture2"
    int index = -1;        // element of a control array, -1 for a single control
    std::string container; // "" = the window; else a frame/picture name ("Frame8"),
                           // a tab page "SSTab1:2", or for menus the parent menu's name
    std::string caption;   // Caption or Text, as the window shows it first
    int left = 0, top = 0, width = 0, height = 0; // twips, relative to the container
    std::map<std::string, std::string> props;

    std::string prop(const std::string& key, const std::string& fallback = "") const;
};

struct WindowDescription {
    std::string name;    // "Form1", "Dialog", "Geheimzahl"
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0; // twips
    std::map<std::string, std::string> props;     // "BorderStyle", "StartUpPosition",
                                                  // "ClientWidth", "ClientHeight" (twips), ...
    std::vector<ControlDescription> controls;     // menus in menu order, the rest in tab order

    const ControlDescription* find(std::string_view name, int index = -1) const;
};

// Every window of the program, by name.
const std::vector<WindowDescription>& allWindows();
const WindowDescription& window(std::string_view name); // throws std::out_of_range

} // namespace korvant::resources
