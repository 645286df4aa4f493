/*
 * Builds the description of the fixed-size print-choice window. A frame holds a column of five
 * option buttons, and the OK and Cancel buttons sit to the frame's right.
 */
#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

#include <string>

namespace korvant::resources::windows {

using namespace build;

// The print choice "Drucken".
WindowDescription druckenA() {
    WindowDescription w = window("DruckenA", "Drucken", 4560, 2280, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    auto& c = w.controls;
    c.push_back(control(Kind::Frame, "Frame1", "Auswahl", {120, 120, 3000, 2040}));
    const char* choices[5] = {"Bewegungen", "Berechtigungen / Sperrliste", "Schaltzeiten", "Alles",
                              "Einstellungen"};
    // The options are named Option1 to Option5 in the order of the captions and spaced 330 twips
    // apart. Their tops are 300, 630, 960, 1290 and 1620, and the last one ends at 1875, inside
    // the 2040-high frame.
    for (int k = 0; k < 5; ++k)
        c.push_back(control(Kind::OptionButton, "Option" + std::to_string(k + 1), choices[k],
                            {120, 300 + 330 * k, 2760, 255}, "Frame1"));
    c.push_back(control(Kind::CommandButton, "OKButton", "OK", {3240, 180, 1200, 375}));
    c.push_back(control(Kind::CommandButton, "CancelButton", "Abbrechen", {3240, 660, 1200, 375}));
    return w;
}

} // namespace korvant::resources::windows
