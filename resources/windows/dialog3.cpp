#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The PIN change dialog "Geheimzahl": the current PIN, then the new one twice.
WindowDescription dialog3() {
    WindowDescription w = window("Dialog3", "Geheimzahl", 4680, 2520, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    const Props pin{{"PasswordChar", "*"}, {"MaxLength", "6"}};
    auto& c = w.controls;
    c.push_back(control(Kind::Frame, "Frame1", "Aktuell", {120, 120, 2880, 720}));
    c.push_back(control(Kind::TextBox, "altPass", "", {120, 300, 2640, 285}, "Frame1", pin));
    c.push_back(control(Kind::Frame, "Frame2", "Neue", {120, 960, 2880, 1380}, "", {{"Enabled", "False"}}));
    c.push_back(control(Kind::TextBox, "neuPass1", "", {120, 300, 2640, 285}, "Frame2",
                        with(pin, {{"Enabled", "False"}})));
    c.push_back(control(Kind::Label, "Label1", "Bestätigung", {120, 660, 2640, 255}, "Frame2"));
    c.push_back(control(Kind::TextBox, "neuPass2", "", {120, 960, 2640, 285}, "Frame2",
                        with(pin, {{"Enabled", "False"}})));
    c.push_back(control(Kind::CommandButton, "OKButton", "OK", {3180, 120, 1380, 375}, "", {{"Enabled", "False"}}));
    c.push_back(control(Kind::CommandButton, "CancelButton", "Abbrechen", {3180, 600, 1380, 375}));
    // Ticks once after the dialog opens to put the focus into the current-PIN field.
    c.push_back(timer("Timer1", 200, true));
    return w;
}

} // namespace korvant::resources::windows
