#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The progress window of the long runs; its users set the caption and the label.
WindowDescription dialog4() {
    WindowDescription w = window("Dialog4", "", 4800, 1500, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    auto& c = w.controls;
    c.push_back(control(Kind::Label, "Label1", "", {120, 120, 4560, 255}));
    c.push_back(control(Kind::ProgressBar, "ProgressBar1", "", {120, 480, 4560, 315}));
    c.push_back(control(Kind::CommandButton, "OKButton", "OK", {1680, 960, 1440, 375}));
    return w;
}

} // namespace korvant::resources::windows
