/*
 * Builds one terminal's week of intervals from the list's switching-time rows. The field text
 * becomes a terminal number, and only rows whose mask carries that terminal's digit at its
 * position are copied, up to kGenommeneZeiten of them, into the four arrays in list order. Those
 * copies are then walked once per day from Monday to Sunday. Each row that applies on that day and
 * has a known function ends the running interval and starts the next. The running begin, zones and
 * state carry across days, and a closing entry ends the week on Sunday at 23:59:00.
 */
#include "schedule/chart/time_table.h"

#include "platform/text/vbstring.h"

#include <cmath>

namespace korvant::schedule {
namespace {

// The state of the running interval: the function codes of the switching-time file, and 5
// before the first switching time of the week.
constexpr int kZuGeschlossen = 1, kZuGeoeffnet = 2, kZuKontrolliert = 4, kNochKeine = 5;

const char* marke(int zustand) {
    switch (zustand) {
    case kZuGeschlossen: return "warGE";
    case kZuGeoeffnet: return "warOF";
    case kZuKontrolliert: return "warKO";
    // kNochKeine also lands here, so the leading interval of the week reads "warLE".
    default: return "warLE";
    }
}

int zustandAus(const std::string& funktion) {
    if (funktion == kGeoeffnet) return kZuGeoeffnet;
    if (funktion == kGeschlossen) return kZuGeschlossen;
    if (funktion == kKontrolliert) return kZuKontrolliert;
    // A return of 0 marks an unknown function text, and ZeitenSammeln skips such rows.
    return 0;
}

// Whether a day cell counts for day d (0 Monday .. 6 Sunday): "Jeden" every day, a weekday
// name on its own day; a date never.
bool giltAmTag(const std::string& tag, int d) {
    static const char* const kNamen[7] = {"Mont", "Dien", "Mitt", "Donn", "Frei", "Sams", "Sonn"};
    const std::string p = platform::left(tag, 4);
    return p == "Jede" || p == kNamen[d];
}

} // namespace

int terminalImFeld(const std::string& text) {
    const double v = platform::val(text);
    // The check against floor rejects fractions such as 2.5, and the range check rejects 0, 9 and
    // negative values.
    if (v >= 1 && v <= 8 && v == std::floor(v)) return static_cast<int>(v);
    return 0;
}

bool giltFuer(const std::string& maske, int terminal) {
    if (terminal < 1 || terminal > 8 || maske.size() < static_cast<std::size_t>(terminal)) return false;
    // Terminal 3 needs the character '3' at index 2.
    return maske[static_cast<std::size_t>(terminal - 1)] == static_cast<char>('0' + terminal);
}

Zeitentabelle ZeitenSammeln(const std::string& feld, const std::vector<Schaltzeitsatz>& zeilen) {
    Zeitentabelle t;
    const int terminal = terminalImFeld(feld);
    int k = 0;
    for (const auto& z : zeilen) {
        // Rows past the 51st of this terminal are dropped, and rows of other terminals do not
        // count toward the limit.
        if (k == kGenommeneZeiten) break;
        if (!giltFuer(z.maske, terminal)) continue;
        t.ZeitUhrzeit[k] = z.uhrzeit;
        t.ZeitTag[k] = z.tag;
        t.ZeitFunktion[k] = z.funktion;
        t.ZeitZonen[k] = z.zonen[0] + z.zonen[1] + z.zonen[2];
        ++k;
    }

    std::string beginn = "00:00:00";
    std::string zonen = "---";
    int zustand = kNochKeine;
    int n = 0;
    const std::string nummer = platform::str(terminal);
    for (int d = 0; d < 7; ++d) {
        for (int r = 0; r < k; ++r) {
            if (!giltAmTag(t.ZeitTag[r], d)) continue;
            const int neu = zustandAus(t.ZeitFunktion[r]);
            if (neu == 0) continue;
            t.Zeitabschnitt[n] = beginn + ";" + t.ZeitUhrzeit[r] + " T " + platform::str(d) + marke(zustand) +
                                 "M" + nummer + " Zz" + zonen;
            beginn = t.ZeitUhrzeit[r];
            zonen = t.ZeitZonen[r];
            ++n;
            zustand = neu;
        }
    }
    // When no row applied, the state is still kNochKeine and no closing entry is written. The
    // count below is still 1, over an empty entry 0.
    if (zustand != kNochKeine)
        t.Zeitabschnitt[n] = beginn + ";23:59:00 T " + platform::str(6) + marke(zustand) + "M" + nummer + " Zz---";
    t.Abschnittzahl = n + 1;
    return t;
}

} // namespace korvant::schedule
