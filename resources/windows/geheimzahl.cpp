#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The PIN prompt before a direct dialogue with a terminal.
WindowDescription geheimzahl() {
    WindowDescription w = window("Geheimzahl", "Geheimzahl eingeben ", 5280, 2095, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    auto& c = w.controls;
    c.push_back(control(Kind::Label, "Label1", "Geheimzahl für ", {120, 120, 3600, 255}));
    c.push_back(control(Kind::TextBox, "Text1", "", {120, 420, 3600, 285}));
    c.push_back(control(Kind::CheckBox, "Check1", "für alle gemeinsam", {120, 840, 3600, 255}));
    c.push_back(control(Kind::CheckBox, "Check2", "nur Änderungen aktualisieren", {120, 1140, 3600, 255}));
    c.push_back(control(Kind::OptionButton, "Option1", "Geheimzahl Speichern", {120, 1440, 3600, 255}));
    c.push_back(control(Kind::OptionButton, "Option2", "Dialog immer anzeigen", {120, 1740, 3600, 255}));
    c.push_back(control(Kind::CommandButton, "OKButton", "OK", {3840, 120, 1320, 375}));
    c.push_back(control(Kind::CommandButton, "CancelButton", "Abbrechen", {3840, 600, 1320, 375}));
    // Keeps the caret at the end of the PIN field; the load switches it on.
    c.push_back(timer("Timer1", 300, false));
    return w;
}

} // namespace korvant::resources::windows
