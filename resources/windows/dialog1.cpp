/*
 * Builds the export window. Three option buttons sit directly on the window and form one group.
 * Beside them are two frames that share the caption "Auswahl", so the tests name them Frame2 and
 * Frame1. Frame1 holds a second option group of its own.
 */
#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The export dialog "Exportieren": which bookings to copy, by date or by number.
WindowDescription dialog1() {
    WindowDescription w = window("Dialog1", "Exportieren", 6240, 3900, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    auto& c = w.controls;
    // With no container, these three buttons group on the window itself, apart from Option4 and
    // Option5.
    c.push_back(control(Kind::OptionButton, "Option1", "Alles", {120, 120, 1800, 255}));
    c.push_back(control(Kind::OptionButton, "Option2", "Datum", {120, 480, 1800, 255}));
    c.push_back(control(Kind::OptionButton, "Option3", "Kartennummer", {120, 840, 1800, 255}));

    c.push_back(control(Kind::Frame, "Frame2", "Auswahl", {2040, 120, 4080, 1080}));
    c.push_back(control(Kind::Label, "Label1", "Von :", {120, 330, 600, 255}, "Frame2"));
    // The text boxes start filled with the texts shown here, which are the first Text values the
    // window displays.
    c.push_back(control(Kind::TextBox, "Text1", "01-01-2001", {780, 300, 1200, 285}, "Frame2"));
    c.push_back(control(Kind::Label, "Label2", "Bis :", {2100, 330, 600, 255}, "Frame2"));
    c.push_back(control(Kind::TextBox, "Text2", "02-01-2001", {2760, 300, 1200, 285}, "Frame2"));

    // Frame1 is placed below Frame2 although it comes later in the list. The list order sets the
    // tab order, not the position.
    c.push_back(control(Kind::Frame, "Frame1", "Auswahl", {2040, 1320, 4080, 1920}));
    c.push_back(control(Kind::Label, "Label3", "BLZ", {120, 330, 1200, 255}, "Frame1"));
    c.push_back(control(Kind::TextBox, "Text3", "12345678", {1440, 300, 2520, 285}, "Frame1"));
    c.push_back(control(Kind::Label, "Label4", "KNT/KKNR", {120, 675, 1200, 255}, "Frame1"));
    c.push_back(control(Kind::TextBox, "Text4", "1234567890123456", {1440, 645, 2520, 285}, "Frame1"));
    c.push_back(control(Kind::Label, "Label5", "Nummer", {120, 1020, 1200, 255}, "Frame1"));
    c.push_back(control(Kind::TextBox, "Text5", "0001", {1440, 990, 1200, 285}, "Frame1"));
    // These buttons belong to Frame1, so choosing one does not clear Option1, Option2 or Option3.
    c.push_back(control(Kind::OptionButton, "Option4", "Dezimale ", {120, 1440, 1500, 255}, "Frame1"));
    c.push_back(control(Kind::OptionButton, "Option5", "Binäre", {1740, 1440, 1500, 255}, "Frame1"));

    // The two buttons share the columns of the frames above. They start at 2040 like the frames,
    // and the second ends at 6120, the right edge of the frames.
    c.push_back(control(Kind::CommandButton, "Command1", "Exportieren", {2040, 3360, 1920, 375}));
    c.push_back(control(Kind::CommandButton, "CancelButton", "Abbrechen", {4200, 3360, 1920, 375}));
    return w;
}

} // namespace korvant::resources::windows
