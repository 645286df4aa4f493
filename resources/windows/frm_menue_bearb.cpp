#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The window that carries the two popup menus of the grids; it is never shown itself. The
// card list pops up the first menu, the bookings grid the second.
WindowDescription frmMenueBearb() {
    WindowDescription w = window("frmMenueBearb", "", 2400, 600, true, {{"Visible", "False"}});
    w.controls = {
        menu("mnM2Bearbeiten", "Bearbeiten"),
        menu("mnM2Löschen", "Löschen", "mnM2Bearbeiten"),
        menu("mnM2Eintragen", "Eintragen", "mnM2Bearbeiten"),
        menu("mnM2Strich1", "-", "mnM2Bearbeiten"),
        menu("mnM2Drucken", "Drucken", "mnM2Bearbeiten"),
        menu("mnM2Berechtigungen", "Berechtigungen"),
        menu("mnM2Berechtigen", "Berechtigen", "mnM2Berechtigungen"),
        menu("mnM2Sperren", "Sperren", "mnM2Berechtigungen"),
        menu("mnM2Strich2", "-", "mnM2Berechtigungen"),
        menu("mnM2ListeDrucken", "Liste Drucken", "mnM2Berechtigungen"),
    };
    return w;
}

} // namespace korvant::resources::windows
