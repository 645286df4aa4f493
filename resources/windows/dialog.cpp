/*
 * Builds the settings window as a list of frames, each followed by its own controls. Positions
 * inside a frame are relative to that frame. Option buttons are split across Frame1, Frame4,
 * Frame5 and Frame6, so each frame forms its own group. The tests rely on the eight-element arrays
 * Combo1, Label7, Check5 and Check6 and on the captions built here.
 */
#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

#include <string>

namespace korvant::resources::windows {

using namespace build;

// The settings dialog "Einstellungen": port, operating modes, recording, poll pace, days of
// bookings, time zones, binary cards and the module's numbers.
WindowDescription dialog() {
    WindowDescription w = window("Dialog", "Einstellungen", 9000, 7755, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    auto& c = w.controls;

    c.push_back(control(Kind::Frame, "Frame1", "Verbindungsart", {120, 120, 4320, 1800}));
    // p from 0 to 3 gives Option4 to Option7 with captions "COM 1" to "COM 4". Each button is
    // placed 1020 twips further right: 120, 1140, 2160 and 3180.
    for (int p = 0; p < 4; ++p)
        c.push_back(control(Kind::OptionButton, "Option" + std::to_string(4 + p), "COM " + std::to_string(p + 1),
                            {120 + 1020 * p, 300, 960, 255}, "Frame1"));
    c.push_back(control(Kind::CheckBox, "Check2", "Modem Betrieb", {120, 660, 2000, 255}, "Frame1"));
    c.push_back(control(Kind::CheckBox, "Check3", "Amtsholung", {120, 1005, 1500, 255}, "Frame1"));
    c.push_back(control(Kind::TextBox, "Text2", "", {1740, 975, 2460, 285}, "Frame1"));
    c.push_back(control(Kind::Label, "Label8", "Telefon NR", {120, 1395, 1500, 255}, "Frame1"));
    c.push_back(control(Kind::TextBox, "Text3", "", {1740, 1365, 2460, 285}, "Frame1"));

    c.push_back(control(Kind::Frame, "Frame2", "Betriebsart", {120, 2040, 4320, 3060}));
    // The rows step 330 twips apart. Element 7 has its top at 2610 and its bottom at 2925, which
    // stays inside the frame's height of 3060.
    for (int t = 0; t < 8; ++t)
        c.push_back(element(Kind::ComboBox, "Combo1", t, "", {120, 300 + 330 * t, 4080, 315}, "Frame2"));

    c.push_back(control(Kind::Frame, "Frame3", "Aufzeichnung der Daten", {4560, 120, 4320, 3060}));
    // Each row shares one top for its label and its two check boxes. Row t therefore holds
    // Label7(t), Check5(t) and Check6(t) side by side.
    for (int t = 0; t < 8; ++t) {
        const int top = 300 + 330 * t;
        c.push_back(element(Kind::Label, "Label7", t, "KORVANT " + std::to_string(t + 1), {120, top, 1320, 255},
                            "Frame3"));
        c.push_back(element(Kind::CheckBox, "Check5", t, "Berechtigt", {1500, top, 1320, 255}, "Frame3"));
        c.push_back(element(Kind::CheckBox, "Check6", t, "Abgelehnt", {2880, top, 1320, 255}, "Frame3"));
    }

    c.push_back(control(Kind::Frame, "Frame4", "Aufzeichnung aktualisieren", {4560, 3300, 4320, 1320}));
    c.push_back(control(Kind::OptionButton, "Option8", "Minuten takt", {120, 300, 2000, 255}, "Frame4"));
    c.push_back(control(Kind::OptionButton, "Option9", "Stündlich", {120, 615, 2000, 255}, "Frame4"));
    // Option10 is narrow so that Text4 sits right after its caption, on the same line.
    c.push_back(control(Kind::OptionButton, "Option10", "um ", {120, 930, 800, 255}, "Frame4"));
    c.push_back(control(Kind::TextBox, "Text4", "17:00", {960, 900, 900, 285}, "Frame4"));

    c.push_back(control(Kind::Frame, "Frame5", "Zeitzonen", {4560, 4740, 2100, 1200}));
    c.push_back(control(Kind::OptionButton, "Option11", "ein", {120, 300, 900, 255}, "Frame5"));
    c.push_back(control(Kind::OptionButton, "Option12", "aus", {1080, 300, 900, 255}, "Frame5"));
    c.push_back(control(Kind::CheckBox, "Check1", "Funkuhr", {120, 690, 1800, 255}, "Frame5"));

    c.push_back(control(Kind::Frame, "Frame6", "Binäre KORVANT", {6780, 4740, 2100, 1200}));
    c.push_back(control(Kind::OptionButton, "Option1", "Spur 2", {120, 300, 900, 255}, "Frame6"));
    c.push_back(control(Kind::OptionButton, "Option2", "Spur 3", {1080, 300, 900, 255}, "Frame6"));
    c.push_back(control(Kind::Label, "Label2", "Schließschein", {120, 690, 1140, 255}, "Frame6"));
    c.push_back(control(Kind::TextBox, "Text6", "", {1320, 660, 660, 285}, "Frame6"));

    // Label1 and Text1 have no container and sit directly on the window, between the frames above
    // and Frame7.
    c.push_back(control(Kind::Label, "Label1", "Verfügbare Tage", {120, 5280, 1800, 255}));
    c.push_back(control(Kind::TextBox, "Text1", "", {2040, 5250, 900, 285}));

    c.push_back(control(Kind::Frame, "Frame7", "Anlagennummern", {120, 6060, 8760, 1020}));
    c.push_back(control(Kind::Label, "Label3", "VADIDODORIROR Version:", {120, 300, 2400, 255}, "Frame7"));
    // Text7 is wider than Text5 and carries Locked "True".
    c.push_back(control(Kind::TextBox, "Text7", "", {2640, 270, 5980, 285}, "Frame7", {{"Locked", "True"}}));
    c.push_back(control(Kind::Label, "Label9", "VADIDODORIROR ID-Nummer", {120, 645, 2400, 255}, "Frame7"));
    c.push_back(control(Kind::TextBox, "Text5", "", {2640, 615, 2400, 285}, "Frame7"));

    c.push_back(control(Kind::CommandButton, "Command1", "Hilfe", {120, 7260, 1500, 375}));
    c.push_back(control(Kind::CommandButton, "Command2", "Installation", {1740, 7260, 1500, 375}));
    // OK and Cancel sit at the right edge of the 9000-twip client area: 7380 plus 1500 ends at
    // 8880.
    c.push_back(control(Kind::CommandButton, "OKButton", "OK", {5760, 7260, 1500, 375}));
    c.push_back(control(Kind::CommandButton, "CancelButton", "Abbrechen", {7380, 7260, 1500, 375}));
    return w;
}

} // namespace korvant::resources::windows
