// The window by login state: the resize rule of the logged-out window; the log-out, the menu
// sets and the marks of the plant view, which the shell's parts keep.
#include "shell/shell.h"

namespace korvant::shell {

void Shell::mnLauf_Click() { users_.mnLauf_Click(); }

// Nobody logged in: the window stays a strip at the top of the screen.
void Shell::Form_Resize() {
    platform::Form& f = form1();
    if (f.windowState() == platform::WindowState::Minimised || f.tag() == "TRUE") return;
    f.move(f.left(), 0, f.width(), 3350);
    f.setTag("FALSE");
}

void Shell::Menuefrei(bool jn) { tabs_.Menuefrei(jn); }

bool Shell::markiert(int slot) const { return view_.markiert(slot); }
void Shell::markierungSetzen(int slot, bool an) { view_.markieren(slot, an); }
void Shell::symbolFreigeben(int slot, bool frei) { view_.freigeben(slot, frei); }
bool Shell::BenutzerEntfernen(const std::string& name) { return users_.BenutzerEntfernen(name); }

void Shell::BenutzerListeLaden() { users_.BenutzerListeLaden(); }

} // namespace korvant::shell
