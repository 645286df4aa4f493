#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The login dialog "Passwort". It opens 2000 twips high for a login, which leaves the
// new-password rows and "Speichern" below the visible part, and 2500 twips high when a
// password is to be set.
WindowDescription dialog5() {
    WindowDescription w = window("Dialog5", "Passwort", 4680, 2095, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    const Props stars{{"PasswordChar", "*"}};
    auto& c = w.controls;
    c.push_back(control(Kind::Label, "Label1", "Name :", {120, 240, 1200, 255}));
    c.push_back(control(Kind::TextBox, "Text1", "", {1380, 210, 1800, 285}));
    c.push_back(control(Kind::Label, "Label2", "Passwort :", {120, 600, 1200, 255}));
    c.push_back(control(Kind::TextBox, "Text2", "", {1380, 570, 1800, 285}, "", stars));
    c.push_back(control(Kind::Label, "Label3", "Neu :", {120, 1200, 1200, 255}));
    c.push_back(control(Kind::TextBox, "Text3", "", {1380, 1170, 1800, 285}, "", stars));
    c.push_back(control(Kind::Label, "Label4", "Bestätigung:", {120, 1560, 1200, 255}));
    c.push_back(control(Kind::TextBox, "Text4", "", {1380, 1530, 1800, 285}, "", stars));
    c.push_back(control(Kind::CommandButton, "OKButton", "OK", {3300, 180, 1260, 375}));
    c.push_back(control(Kind::CommandButton, "CancelButton", "Abbrechen", {3300, 600, 1260, 375}));
    c.push_back(control(Kind::CommandButton, "Command1", "Ändern", {3300, 1020, 1260, 375}));
    c.push_back(control(Kind::CommandButton, "Command2", "Speichern", {3300, 1620, 1260, 375}));
    // Puts the focus into the name or the password field.
    c.push_back(timer("Timer1", 100, false));
    return w;
}

} // namespace korvant::resources::windows
