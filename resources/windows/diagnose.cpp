#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The resizable diagnostics window: its resize keeps the list 1500 twips shorter than the
// window, which leaves the boxes and buttons below it.
WindowDescription diagnose() {
    WindowDescription w = window("Diagnose", "Diagnose", 6000, 4500, false,
                                 {{"BorderStyle", "2"}, {"StartUpPosition", "1"}});
    const Props bottom{{"Anchor", "LB"}};
    auto& c = w.controls;
    c.push_back(control(Kind::ListBox, "List1", "", {120, 120, 5760, w.height - 1500}, "", {{"Anchor", "LTR"}}));
    c.push_back(control(Kind::CheckBox, "Check1", "Funktionen", {120, 3645, 1320, 255}, "", bottom));
    c.push_back(control(Kind::CheckBox, "Check2", "Variablen", {1500, 3645, 1320, 255}, "", bottom));
    c.push_back(control(Kind::CheckBox, "Check3", "Fehler", {2880, 3645, 1080, 255}, "", bottom));
    c.push_back(control(Kind::CheckBox, "Check4", "Documentieren", {4020, 3645, 1860, 255}, "", bottom));
    c.push_back(control(Kind::CommandButton, "Command1", "Löschen", {120, 4020, 1320, 375}, "", bottom));
    c.push_back(control(Kind::CommandButton, "Command2", "Drucken", {1560, 4020, 1320, 375}, "", bottom));
    return w;
}

} // namespace korvant::resources::windows
