/*
 * Describes the group authorisation dialog: the terminal label on the left, and on the right a
 * frame for changing card rights. That frame holds sub-frames for the card number, the
 * authorisation, the time zones and the name. Frame7 and Frame3 are given the same box,
 * numberPlace, and Frame7 starts hidden, so whichever of the two is visible occupies the same
 * place.
 */
#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The group authorisation dialog. In decimal mode its load lays "Kartennummer" (Frame7,
// card number and track) in the place of the binary number range (Frame3).
WindowDescription gruppenbdlg() {
    WindowDescription w = window("Gruppenbdlg", "Gruppen Berechtigung (Binäre Karten)", 7200, 4740, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    auto& c = w.controls;
    c.push_back(control(Kind::Frame, "Frame6", "Verändern bei", {120, 120, 2160, 3840}));
    c.push_back(control(Kind::Label, "Label1", "KORVANT 1", {120, 300, 1920, 3360}, "Frame6"));

    c.push_back(control(Kind::Frame, "Frame1", "Kartenberechtigung verändern", {2400, 120, 4680, 3840}));
    // This one box is used by both number frames, so either frame occupies the same 4440 by 1080
    // spot at the top of Frame1.
    const Box numberPlace{120, 300, 4440, 1080};
    c.push_back(control(Kind::Frame, "Frame7", "Kartennummer", numberPlace, "Frame1", {{"Visible", "False"}}));
    c.push_back(control(Kind::TextBox, "Text1", "", {120, 360, 2400, 285}, "Frame7"));
    c.push_back(control(Kind::OptionButton, "Option3", "Spur 2", {120, 720, 1200, 255}, "Frame7"));
    c.push_back(control(Kind::OptionButton, "Option4", "Spur 3", {1440, 720, 1200, 255}, "Frame7"));

    // Frame5 spans x 120 to 2220 and Frame2 spans 2340 to 4560. That is the same right edge as the
    // full-width Frame7, Frame3 and Frame4 (120 + 4440).
    c.push_back(control(Kind::Frame, "Frame5", "Berechtigung", {120, 1500, 2100, 1020}, "Frame1"));
    c.push_back(control(Kind::OptionButton, "Option1", "Berechtigt", {120, 300, 1800, 255}, "Frame5"));
    c.push_back(control(Kind::OptionButton, "Option2", "Gesperrt", {120, 630, 1800, 255}, "Frame5"));

    c.push_back(control(Kind::Frame, "Frame4", "Namen", {120, 2640, 4440, 1080}, "Frame1"));
    c.push_back(control(Kind::CheckBox, "Check5", "Name übernehmen", {120, 300, 2400, 255}, "Frame4"));
    c.push_back(control(Kind::ComboBox, "Combo3", "", {120, 630, 4200, 315}, "Frame4"));

    c.push_back(control(Kind::Frame, "Frame3", "Kartennummer", numberPlace, "Frame1"));
    c.push_back(control(Kind::ComboBox, "Combo1", "", {120, 360, 1200, 315}, "Frame3"));
    c.push_back(control(Kind::CheckBox, "Check6", "Bis", {1440, 390, 720, 255}, "Frame3"));
    c.push_back(control(Kind::ComboBox, "Combo2", "", {2280, 360, 1200, 315}, "Frame3"));

    c.push_back(control(Kind::Frame, "Frame2", "Zeitberechtigung verändern", {2340, 1500, 2220, 1020}, "Frame1"));
    c.push_back(control(Kind::CheckBox, "Check1", "1", {120, 300, 600, 255}, "Frame2"));
    c.push_back(control(Kind::CheckBox, "Check2", "2", {780, 300, 600, 255}, "Frame2"));
    c.push_back(control(Kind::CheckBox, "Check3", "3", {1440, 300, 600, 255}, "Frame2"));
    c.push_back(control(Kind::CheckBox, "Check4", "Alle", {120, 630, 1200, 255}, "Frame2"));

    // The buttons sit below the frames, which end at 3960. OK ends at 7080, which is 120 inside
    // the 7200-wide window.
    c.push_back(control(Kind::CommandButton, "CancelButton", "Abbrechen", {4080, 4200, 1440, 375}));
    c.push_back(control(Kind::CommandButton, "OKButton", "OK", {5640, 4200, 1440, 375}));
    return w;
}

} // namespace korvant::resources::windows
