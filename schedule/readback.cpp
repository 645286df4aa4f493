/*
 * Reads the module's answer to a switching-time request, compares it with a list row, and turns it
 * into a list row. Each answer field's value starts at its fifth character. gleicherEintrag
 * matches time, weekday, function, zones and the terminal's digit against a row. eintragAusAntwort
 * builds a row for one terminal, taking the day text from the texts passed in.
 */
#include "schedule/readback.h"

#include "platform/text/vbstring.h"

namespace korvant::schedule {

using platform::left;
using platform::mid;

namespace {

std::string wert(const std::string& feld) { return mid(feld, 5); }

// How the day list's texts begin, in the order of the module's day codes.
constexpr const char* kTagAnfang[8] = {"Je", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// A weekday code sorts after the digits of a date.
bool wochentag(const std::string& tag) { return tag > "9"; }

// The list's function text of the code as sent; empty for an unknown code.
std::string funktionAus(const std::string& code) { return code.size() == 1 ? funktionstext(code[0]) : ""; }

std::array<std::string, 3> zonenzellen(const Schaltzeitantwort& a) {
    if (a.funktion != "4") return {"-", "-", "-"};
    std::array<std::string, 3> z;
    // Bit k of the zone number fills cell k, so 5 (binary 101) gives "1", "0", "1".
    for (std::size_t k = 0; k < 3; ++k) z[k].assign(1, (a.zonen >> k) & 1 ? '1' : '0');
    return z;
}

} // namespace

Schaltzeitantwort schaltzeitantwort(const Felder& f) {
    Schaltzeitantwort a;
    const std::string ergebnis = mid(f[3], 5, 1);
    a.ergebnis = ergebnis.empty() ? '\0' : ergebnis[0];
    a.index = platform::valInt(wert(f[2]));
    a.funktion = wert(f[4]);
    a.tag = wert(f[5]);
    a.zeit = wert(f[6]);
    a.zonen = platform::valInt(wert(f[7]));
    // An answer whose time field is shorter than 5 characters is marked empty.
    a.leer = platform::charCount(f[6]) < 5;
    return a;
}

bool gleicherEintrag(const Schaltzeitsatz& s, int terminal, const Schaltzeitantwort& a) {
    // The answer's time has no colons, so its pairs at positions 1, 3 and 5 match the row's pairs
    // at 1, 4 and 7.
    if (mid(s.uhrzeit, 1, 2) != mid(a.zeit, 1, 2) || mid(s.uhrzeit, 4, 2) != mid(a.zeit, 3, 2) ||
        mid(s.uhrzeit, 7, 2) != mid(a.zeit, 5, 2))
        return false;
    // A date answer skips the day comparison. A weekday answer must start with the day code at the
    // index of the row's day text.
    if (wochentag(a.tag)) {
        const std::string anfang = left(s.tag, 2);
        bool gefunden = false;
        for (std::size_t i = 0; i < 8 && !gefunden; ++i)
            if (anfang == kTagAnfang[i]) gefunden = a.tag.rfind(kTagescodes[i], 0) == 0;
        if (!gefunden) return false;
    }
    const std::string funktion = funktionAus(a.funktion);
    // Only the first six characters of the two function texts are compared.
    if (funktion.empty() || left(s.funktion, 6) != left(funktion, 6)) return false;
    if (s.zonen != zonenzellen(a)) return false;
    return s.maske.find(static_cast<char>('0' + terminal)) != std::string::npos;
}

Schaltzeitsatz eintragAusAntwort(int terminal, const Schaltzeitantwort& a, const Tagestexte& tage) {
    Schaltzeitsatz s;
    s.maske = "--------";
    if (terminal >= 1 && terminal <= kTerminals) s.maske[static_cast<std::size_t>(terminal - 1)] = static_cast<char>('0' + terminal);
    s.uhrzeit = gefuegt(mid(a.zeit, 1, 2), ':', mid(a.zeit, 3, 2), mid(a.zeit, 5, 2));
    if (wochentag(a.tag)) {
        for (std::size_t i = 0; i < 8; ++i)
            if (a.tag.rfind(kTagescodes[i], 0) == 0) {
                s.tag = tage[i];
                break;
            }
    } else if (platform::charCount(a.tag) == 6) {
        s.tag = gefuegt(mid(a.tag, 1, 2), '-', mid(a.tag, 3, 2), mid(a.tag, 5, 2));
    }
    s.funktion = funktionAus(a.funktion);
    // Zones are filled only for a known function, so an unknown code leaves the row's zone cells
    // as they were default-built.
    if (!s.funktion.empty()) s.zonen = zonenzellen(a);
    return s;
}

} // namespace korvant::schedule
