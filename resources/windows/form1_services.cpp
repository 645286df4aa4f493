#include "resources/windows/build.h"
#include "resources/windows/form1_layout.h"
#include "resources/windows/form1_parts.h"

namespace korvant::resources::windows {

using namespace build;
using namespace form1_layout;

Controls form1Services() {
    Controls c;
    c.push_back(control(Kind::TabStrip, "SSTab1", "", kTabStrip, "",
                        with(tabProps({"Karten einträge", "KORVANT Einstellungen", "Zeiten",
                                       "Berechtigungen / Sperrliste", "Logbuch"}),
                             {{"Anchor", "LTRB"}})));

    // Panels: 1 messages, 2 clock, 3 ring counters, 4 changed terminals, 5 link side.
    c.push_back(control(Kind::StatusBar, "StatusBar1", "",
                        {0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight}, "",
                        {{"Anchor", "LRB"},
                         {"Panels", "5"},
                         {"PanelWidth1", "6240"},
                         {"PanelWidth2", "3600"},
                         {"PanelWidth3", "1800"},
                         {"PanelWidth4", "1800"},
                         {"PanelText4", "Status"},
                         {"PanelWidth5", "1800"}}));

    // The serial control raises its receive event for every character.
    c.push_back(control(Kind::SerialPort, "MSComm1", "", {}, "",
                        {{"CommPort", "1"}, {"Settings", "19200,n,8,1"}, {"RThreshold", "1"},
                         {"InputLen", "1"}}));
    c.push_back(control(Kind::CommonDialog, "CommonDialog1", "", {}, ""));

    // Timers: interval in ms and whether they run when the window loads.
    c.push_back(timer("Timer1", 120, false));        // status poll
    c.push_back(timer("weitertimer1", 1500, true));  // switches polling on again
    c.push_back(timer("Timer2", 100, false));        // module start-up sequence
    c.push_back(timer("Zeitanzeigen", 990, true));   // clock panel
    c.push_back(timer("Timer3", 1000, false));       // start of the version query
    c.push_back(timer("Timer4", 300, false));        // version query step
    c.push_back(timer("TimerMles", 2000, false));    // batch read-out step
    c.push_back(timer("Timer10", 2000, false));      // next terminal to be read out
    c.push_back(timer("Timer8", 10000, false));      // PIN answer time-out
    c.push_back(timer("Timer9", 300, false));        // download start
    c.push_back(timer("Timer5", 100, false));        // switch to 2400 baud
    c.push_back(timer("Timer6", 400, false));        // image block
    c.push_back(timer("Timer7", 1000, false));       // end of one terminal's download
    c.push_back(timer("anlagentimer", 1500, true));  // plant timer
    c.push_back(timer("PWsperre", 10000, false));    // PIN lock-out count-down
    c.push_back(timer("ZrwTimer", 100, false));      // switching-time transfer
    return c;
}

} // namespace korvant::resources::windows
