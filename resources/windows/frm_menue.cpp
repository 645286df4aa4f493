#include "resources/windows/all_windows.h"
#include "resources/windows/build.h"

namespace korvant::resources::windows {

using namespace build;

// The window of manual door control. It is never shown itself: the plant view pops up the
// drop-down of its one menu "KORVANTbef" over a terminal icon.
WindowDescription frmMenue() {
    WindowDescription w = window("frmMenue", "", 2400, 600, true, {{"Visible", "False"}});
    w.controls = {
        menu("mn2index1", "KORVANTbef"),
        menu("mn2gr1", "Sofort", "mn2index1"),
        menu("mnNormal", "Steuerung Rücksetzen", "mn2gr1"),
        menu("mn2Validate", "Für x Sekunden Öffnen", "mn2gr1"),
        menu("mn2KORVANT1", "Dauer Steuerung", "mn2index1"),
        menu("mn2Closed", "Geschlossen", "mn2KORVANT1"),
        menu("mn2Kontrolled", "Kontrolliert", "mn2KORVANT1"),
        menu("mn2Opned", "Offen", "mn2KORVANT1"),
        menu("mn2temp", "bis zum nächsten Schaltbefehl", "mn2index1"),
        menu("mn2tClosed", "Geschlossen", "mn2temp"),
        menu("mn2tKontrolliert", "Kontrolliert", "mn2temp"),
        menu("mn2tOffen", "Offen", "mn2temp"),
    };
    return w;
}

} // namespace korvant::resources::windows
