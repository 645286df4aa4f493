/*
 * Holds the string table as a constexpr array sorted by id and looks entries up by binary search.
 * loadString picks the English text when English is asked for and one exists, and the German text
 * otherwise. The language comes from setLanguage once that has been called, and until then from
 * the environment, read afresh on every currentLanguage() call.
 */
#include "resources/strings.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace korvant::resources {

namespace {

// Views into string literals, so rows need no storage of their own and the table can be constexpr.
struct Entry {
    int id;
    std::string_view german;
    std::string_view english; // empty: the English table has no text of its own
};

// The string table, sorted by id. Ids without an entry have no text in either language.
// Spelling and spacing are the program's own and are kept as they are, blanks included.
constexpr Entry kTable[] = {
    {104, "KORVANT", "KORVANT"},
    {115, "Buchungen", {}},
    {122, "Türöffnungszeit", "Interval tone"},
    {123, "Summer", "Sumer"},
    {124, "Interval", "Interval"},
    {125, "Alarmmeldemodul", "Monitoring module"},
    {126, "Geheimzahl", "Password"},
    {127, "Meldung Chipkarte", {}},
    {128, "Startbit", {}},
    {129, "Daten auf Display", "Data on display"},
    {130, "Spur 2", "Track 2"},
    {131, "Datenlänge Spur 2", "Data Lenght on track 2"},
    {132, "Spur 3", "Track 3"},
    {133, "Datenlänge Spur 3", "Data lenght on track 3"},
    {134, "Bei Störung", "On fault"},
    {135, "Protokoll", {}},
    {136, "Adresse", "Adress"},
    {137, "Sperrliste", "Block list/s"},
    {138, "Display Texte", "Display text"},
    {139, "Version", "Version"},
    {140,
     "Relais ist die eingestellte Zeit angezogen bei einer gültigen Buchung  "
     "( Relaiskontakt je nach Jumperstellung auf oder zu )",
     {}},
    {141, "Akustisches Signal an oder aus?", {}},
    {142, "Auswahl vom Summer Intervallton oder Dauerton", {}},
    {143,
     "Betrieb mit Alarm Meldemodul Das Alarm Meldemodul verhindert Sabotage "
     "am KORVANT und uberwacht den KORVANT Prozessor.",
     {}},
    {144, "Zum Ändern des Passwortes brauchen Sie das alte Passwort.", {}},
    {145, "Chipkarte auswerten ja oder nein ?", {}},
    {146,
     "Steuert die Ausgabe des Startbits auf Display und Datenkommunikation. "
     "aktiv = Startbit wird gesendet ; unterdrückt = kein Startbit.Binäre "
     "Karten:Aktiv!",
     {}},
    {147,
     "Daten auf Display Ja oder Nein                   Hinweis : Wählen Sie "
     "diesen Zustand nur dann, wenn der Karteninhalt der aktuellen Buchung am "
     "Display dargestellt werden soll.",
     {}},
    {148,
     "Aktiviert die Auswertung der Spur 2 und / oder verändert die Länge der "
     "Spur 2 Daten die verglichen werden.                        Vorsicht! "
     "Bei Veränderung gehen alle Kartendaten verloren.",
     {}},
    {149,
     "Aktiviert die Auswertung der Spur 2 und / oder verändert die Länge der "
     "Spur 2 Daten die verglichen werden.                     Vorsicht! Bei "
     "Veränderung gehen alle Kartendaten verloren.",
     {}},
    {150,
     "Aktiviert die Auswertung der Spur 3 und / oder verändert die Länge der "
     "Spur 2 Daten die verglichen werden.                     Vorsicht! Bei "
     "Veränderung gehen alle Kartendaten verloren.",
     {}},
    {151,
     "Aktiviert die Auswertung der Spur 3 und / oder verändert die Länge der "
     "Spur 2 Daten die verglichen werden.                Vorsicht! Bei "
     "Veränderung gehen alle Kartendaten verloren.",
     {}},
    {152,
     "Ja     = Tür wird bei Störung aufgesteuert,      Nein = Tür wird bei "
     "Störung geschlossen.",
     "Yes =  The dor is opned on fault,   No = The dor is closed on fault"},
    {153, "Infotext zu Protokoll", {}},
    {154, "Adresse", {}},
    {155, "Infotext zu Sperliste", {}},
    {156, "KORVANT markieren", {}},
    {157, "Version für KORVANT mit Name.", {}},
    {158, "Normalbetrieb", {}},
    {168, "BIN", {}},
    {178, "Montag", {}},
    {179, "Dienstag", {}},
    {180, "Mittwoch", {}},
    {181, "Donnerstag", {}},
    {182, "Freitag", {}},
    {183, "Samstag", {}},
    {184, "Sonntag", {}},
    {185, "Datum", "Date"},
    {190, "Uhrzeit", "Time"},
    {191, "Tag", "Day"},
    {199, "Ja", {}},
    {200, "Nein", {}},
    {210, "Seite", {}},
};

const Entry* entry(int id) {
    // Relies on kTable staying sorted by id, since a row out of order can make lower_bound miss
    // it. An id such as 160, between 158 and 168, lands on 168 and is rejected by the id check,
    // giving nullptr.
    auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                               [](const Entry& e, int v) { return e.id < v; });
    return it != std::end(kTable) && it->id == id ? it : nullptr;
}

std::optional<Language>& chosenLanguage() {
    // Empty until setLanguage is called; a later call replaces the earlier choice.
    static std::optional<Language> chosen;
    return chosen;
}

} // namespace

Language languageFromEnvironment() {
    // The usual locale precedence: LC_ALL wins over LC_MESSAGES, which wins over LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An unset or empty variable falls through to the next one; the first set one decides
        // alone, so LC_ALL=de_DE gives German even with LANG=en_US.
        if (!value || !*value) continue;
        // Only the first two characters count: "en_GB.UTF-8" and "en" give English, while "C" or
        // "POSIX" give German.
        return std::string_view(value).substr(0, 2) == "en" ? Language::English
                                                             : Language::German;
    }
    // No variable set, or all of them empty: German.
    return Language::German;
}

void setLanguage(Language l) { chosenLanguage() = l; }

Language currentLanguage() {
    const auto& chosen = chosenLanguage();
    // Without a choice, the environment is read on each call, so a change to it takes effect on
    // the next load.
    return chosen ? *chosen : languageFromEnvironment();
}

std::string loadString(int id) { return loadString(id, currentLanguage()); }

std::string loadString(int id, Language l) {
    const Entry* e = entry(id);
    // Unknown id: an empty string in either language.
    if (!e) return {};
    // An empty English text falls back to German, so id 115 gives "Buchungen" in English too.
    if (l == Language::English && !e->english.empty()) return std::string(e->english);
    return std::string(e->german);
}

} // namespace korvant::resources
