/*
 * Describes the card options dialog. It has a frame with an empty label for the current card and a
 * name box, a frame of three zone check boxes, the OK and Abbrechen buttons, and an empty label at
 * the bottom.
 */
#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The card options dialog "Karten Optionen" of a binary card: holder's name and zones.
WindowDescription kartenOption() {
    WindowDescription w = window("KartenOption", "Karten Optionen", 4800, 2880, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    auto& c = w.controls;
    c.push_back(control(Kind::Frame, "Frame2", "Aktuelle Karte", {120, 120, 4560, 1380}));
    c.push_back(control(Kind::Label, "Label3", "", {120, 300, 4320, 480}, "Frame2"));
    c.push_back(control(Kind::Label, "Label1", "Name:", {120, 900, 720, 255}, "Frame2"));
    c.push_back(control(Kind::TextBox, "Text1", "", {900, 870, 3540, 285}, "Frame2"));
    c.push_back(control(Kind::Frame, "Frame1", "Berechtigte Zeitzonen", {120, 1620, 2880, 720}));
    c.push_back(control(Kind::CheckBox, "Check1", "1", {120, 330, 720, 255}, "Frame1"));
    c.push_back(control(Kind::CheckBox, "Check2", "2", {960, 330, 720, 255}, "Frame1"));
    c.push_back(control(Kind::CheckBox, "Check3", "3", {1800, 330, 720, 255}, "Frame1"));
    // The buttons stand to the right of the zone frame, which ends at 3000. OK spans 1620 to 1995
    // and Abbrechen spans 2010 to 2385, and both end at 4680 to line up with Frame2.
    c.push_back(control(Kind::CommandButton, "OKButton", "OK", {3120, 1620, 1560, 375}));
    c.push_back(control(Kind::CommandButton, "CancelButton", "Abbrechen", {3120, 2010, 1560, 375}));
    c.push_back(control(Kind::Label, "Label2", "", {120, 2460, 4560, 255}));
    return w;
}

} // namespace korvant::resources::windows
