/*
 * Describes the fixed-size about window: a bold title label and a version label that both start
 * empty, two fixed texts, and the OK and system-info buttons.
 */
#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The about box; its load puts the title and the version in.
WindowDescription frmAbout() {
    // The window is 5760 by 3240. Each label below starts at x 120, and the three full-width ones
    // are 5520 wide, which leaves a 120 margin on the right.
    WindowDescription w = window("frmAbout", "Info", 5760, 3240, false,
                                 {{"BorderStyle", "3"}, {"StartUpPosition", "1"}});
    auto& c = w.controls;
    c.push_back(control(Kind::Label, "lblTitle", "", {120, 120, 5520, 480}, "",
                        {{"FontSize", "12"}, {"FontBold", "True"}}));
    c.push_back(control(Kind::Label, "lblVersion", "", {120, 660, 5520, 255}));
    c.push_back(control(Kind::Label, "lblDescription",
                        "Verwaltung der KORVANT Zutrittsterminals am VAVEDE Modul: Einstellungen, "
                        "Karten, Schaltzeiten und Buchungen.",
                        {120, 1020, 5520, 900}));
    // At 3960 wide this label ends at 4080, clear of the button column that starts at 4320.
    c.push_back(control(Kind::Label, "lblDisclaimer",
                        "Fragen zur Anlage beantwortet der Betreuer Ihrer Installation.",
                        {120, 2040, 3960, 900}));
    c.push_back(control(Kind::CommandButton, "cmdOK", "OK", {4320, 2160, 1320, 375}));
    c.push_back(control(Kind::CommandButton, "cmdSysInfo", "&Systeminfo...", {4320, 2640, 1320, 375}));
    return w;
}

} // namespace korvant::resources::windows
