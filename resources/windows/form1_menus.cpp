/*
 * Lists the main window's menu entries as one flat sequence. Each top-level entry is given without
 * a parent and is followed by its items, and every item names its top-level entry as the third
 * argument. There are five top-level entries. The "&" in a caption marks the access-key letter,
 * following the usual Windows convention.
 */
#include "resources/windows/build.h"
#include "resources/windows/form1_parts.h"

namespace korvant::resources::windows {

using namespace build;

// The menu bar in menu order. Logged out, the program shows only "&BEARBEITEN"; logged in,
// it hides that one and shows the others. Separators ("-") part the groups of a menu.
Controls form1Menus() {
    // Every separator has its own name, mnStrich1 to mnStrich8, because no two entries in the list
    // share a name. The parent argument has to repeat a top-level entry's name exactly: for
    // example, "Option" is used for the "Ein&stellungen" menu and "mnKorvant" for "&KORVANT".
    return {
        menu("mnPasswortein", "&BEARBEITEN"),

        menu("Option", "Ein&stellungen"),
        menu("Bearbeiten", "Bearbeite&n", "Option"),
        menu("mnStrich1", "-", "Option"),
        menu("mnopen", "&Öffnen", "Option"),
        menu("mnSave", "&Speichern", "Option"),
        menu("mnStrich2", "-", "Option"),
        menu("mnNeuBenutzer", "Neuer Benutzer", "Option"),
        menu("mnNewpass", "&Benutzer löschen", "Option"),
        menu("mnStrich3", "-", "Option"),
        menu("Drucken", "&Drucken", "Option"),
        menu("mnStrich4", "-", "Option"),
        menu("mnLauf", "Be&arbeiten beenden", "Option"),
        menu("Beenden", "&Beenden", "Option"),

        menu("Daten", "&Einträge"),
        menu("mnNeu", "&Einfügen", "Daten"),
        menu("mnLöschen", "&Löschen", "Daten"),
        menu("mnStrich5", "-", "Daten"),
        menu("mnGruppenBerechtigung", "Gruppenberechtigung", "Daten"),
        menu("mnStrich6", "-", "Daten"),
        menu("Export", "Exportieren", "Daten"),

        menu("mnKorvant", "&KORVANT"),
        menu("mnAuslesen", "&Auslesen", "mnKorvant"),
        menu("mnDownload", "&Download", "mnKorvant"),
        menu("mnStrich7", "-", "mnKorvant"),
        menu("Monitor", "Monitor", "mnKorvant"),

        menu("mnFrage", "?"),
        menu("mnOnlineHilfe", "Hilfe", "mnFrage"),
        menu("mnHilfeIndex", "Hilfe Index", "mnFrage"),
        menu("mnHilfeInstall", "Hilfe zu Installation", "mnFrage"),
        menu("mnStrich8", "-", "mnFrage"),
        menu("Info", "Info", "mnFrage"),
    };
}

} // namespace korvant::resources::windows
