// Single module commands of the log page and the test buttons, the notice that the system
// time was changed, and the monitor switch.
#include "link/frames.h"
#include "link/link.h"
#include "platform/text/codec.h"

namespace korvant::link {

// A module frame sent while a terminal job runs would go into its exchange with the terminal.
void Link::Command7_Click() {
    trace("Command7_Click");
    // After the program's end the query would not go out: it is not logged as asked either.
    if (beendet_ || terminalBelegt()) return;
    const std::string frame = moduleFrame(radioStatusRequest());
    if (ctx_.port.isOpen()) senden(frame);
    if (monitorAn()) listeOben(stamp() + " " + frame);
    listeOben(stamp() + " Funkuhr Status?");
    logbuch(" Funkuhr Status?");
}

void Link::Command8_Click() {
    trace("Command8_Click");
    if (terminalBelegt()) return;
    listeOben("DUMMY Eintrag");
    if (!Schnittstellenfehler) senden(moduleFrame(testEntryCommand()));
}

void Link::Command15_Click() {
    trace("Command15_Click");
    listeOben(stamp() + " Modul anhalten");
    logbuch(" Modul anhalten");
    senden(moduleFrame(kStopSingle));
}

void Link::SysInfo1_TimeChanged() {
    trace("SysInfo1_TimeChanged");
    if (!FunkuhrSynchron) {
        // Not the program's own change: report it and ask the radio clock.
        listeOben(stamp() + " Zeit geändert!");
        logbuch("  Zeit geändert!");
        Zeitaenderung = true;
        FunkuhrSynchron = false;
        Command7_Click();
    }
    if (Zeitaenderung && FunkuhrSynchron) FunkuhrSynchron = false;
    if (!Zeitaenderung && FunkuhrSynchron) {
        // The program has just set the clock from the radio clock: one more query.
        FunkuhrSynchron = false;
        Command7_Click();
    }
}

void Link::Text14_Change() { form_.get<platform::ListBox>("List4").clear(); }

void Link::Monitor_Click() {
    auto& monitor = form_.get<platform::Menu>("Monitor");
    const bool on = !monitor.checked();
    form_.get<platform::TextBox>("Text1").setVisible(on);
    form_.get<platform::TextBox>("Text2").setVisible(on);
    form_.get<platform::ListBox>("List4").setVisible(on);
    monitor.setChecked(on);
    auto& diagnose = ctx_.windows["Diagnose"];
    if (on) diagnose.show();
    else diagnose.hide();
}

} // namespace korvant::link
