#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The time-overview chart "Zeiten übersicht". Its resize places the terminal field and the
// arrow buttons at the lower left and the print and close buttons at the lower right,
// measured from the outer size; the description puts them where that first layout will.
WindowDescription diagramm() {
    WindowDescription w = window("Diagramm", "Zeiten übersicht", 9600, 6945, false,
                                 {{"BorderStyle", "2"}, {"StartUpPosition", "1"}});
    const int W = w.width;
    const int H = w.height;
    auto& c = w.controls;
    c.push_back(control(Kind::TextBox, "Text1", "1", {150, H - 1000, 800, 285}));
    c.push_back(control(Kind::CommandButton, "Command2", "<<", {150, H - 700, 400, 225}));
    c.push_back(control(Kind::CommandButton, "Command1", ">>", {550, H - 700, 400, 225}));
    c.push_back(control(Kind::CommandButton, "Command3", "Ausdrucken", {W - 3050, H - 1000, 1400, 375}));
    c.push_back(control(Kind::CommandButton, "OKButton", "Beenden", {W - 1550, H - 1000, 1400, 375}));
    // The hourglass at the current time in the chart's left margin.
    c.push_back(control(Kind::PictureBox, "Picture1", "", {290, 500, 150, 240}, "",
                        {{"Picture", "127"}, {"BorderStyle", "0"}}));
    return w;
}

} // namespace korvant::resources::windows
