// The window by login state: the resize rule of the logged-out window, the menu and control
// sets of both states, the log-out, and the marks of the plant view as the other parts read.
#include "shell/shell.h"

#include "platform/text/vbstring.h"

namespace korvant::shell {

namespace {
// The one user who may remove users.
const std::string kVerwalter = "Verwalterchef";
} // namespace

void Shell::mnLauf_Click() { users_.mnLauf_Click(); }

// Nobody logged in: the window stays a strip at the top of the screen.
void Shell::Form_Resize() {
    platform::Form& f = form1();
    if (f.windowState() == platform::WindowState::Minimised || f.tag() == "TRUE") return;
    f.move(f.left(), 0, f.width(), 3350);
    f.setTag("FALSE");
}

void Shell::Menuefrei(bool jn) {
    Ablaufprotokoll("Menuefrei", "jn", jn ? "-1" : "0");
    platform::Form& f = form1();
    const bool bereit = ctx_.sub.link->Modulbereit;
    if (jn) {
        for (const char* m : {"Option", "Daten", "mnFrage", "mnKorvant"}) f.control(m).setVisible(true);
        f.control("Monitor").setVisible(false);
        f.control("mnPasswortein").setVisible(false);
        f.control("mnNewpass").setEnabled(AngemeldeterBenutzer == kVerwalter);
        f.control("Command24").setVisible(false);
        if (bereit)
            for (const char* c : {"SSTab1", "ButBerechtigen", "ButSperren", "ButBerechtigungAufheben"})
                f.control(c).setEnabled(true);
    } else {
        for (const char* m : {"Option", "Daten", "Monitor", "mnFrage", "mnKorvant"}) f.control(m).setVisible(false);
        f.control("mnPasswortein").setVisible(true);
        for (const char* c : {"SSTab1", "ButBerechtigen", "ButSperren", "ButBerechtigungAufheben"})
            f.control(c).setEnabled(false);
        f.control("Eingabe").setVisible(false);
    }
    for (int i = 0; i < 8; ++i) {
        f.control("Picture2", i).setEnabled(jn);
        f.control("Label6", i).setEnabled(jn);
    }
}

bool Shell::markiert(int slot) const {
    if (slot < 0 || slot > 7) return false;
    return platform::val(form1().control("Picture2", slot).tag()) == 1;
}

void Shell::BenutzerListeLaden() { users_.BenutzerListeLaden(); }

} // namespace korvant::shell
