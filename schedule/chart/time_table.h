#pragma once
// The week of one terminal as the chart reads it: the switching times taken from the list and
// the interval table built from them (`ZeitenSammeln`). Pure work over plain rows.
//
// One interval text: begin "hh:mm:ss", ";", end, " T ", the day the interval ends on
// (" 0" Monday to " 6" Sunday), the state it was in ("warGE", "warOF", "warKO", or "warLE"
// before the first switching time of the week), "M", the terminal number (" 3"), " Zz" and
// the zone flags it had ("101", "---"). The begin of each interval is the end of the one
// before; the last one closes the week at "23:59:00" on Sunday.
#include "schedule/times_file.h"

#include <array>
#include <string>
#include <vector>

namespace korvant::schedule {

constexpr int kGenommeneZeiten = 51;  // switching times the chart takes per terminal
constexpr int kAbschnitte = 401;      // room of the interval table

struct Zeitentabelle {
    std::array<std::string, kGenommeneZeiten> ZeitUhrzeit, ZeitTag, ZeitFunktion, ZeitZonen;
    std::array<std::string, kAbschnitte> Zeitabschnitt;
    int Abschnittzahl = 0;
};

// The terminal a field names: 1 to 8 when its text reads as that whole number, else 0 (an
// empty field, "0", "9", "-" name no terminal).
int terminalImFeld(const std::string& text);

// Whether a row applies to terminal t: its mask holds the digit t at position t.
bool giltFuer(const std::string& maske, int terminal);

// Collects the week of the terminal named by the field text from the rows of the list on
// the "Zeiten" page in list order. A field naming no terminal takes no rows; of a
// terminal's rows the first 51 are taken.
Zeitentabelle ZeitenSammeln(const std::string& feld, const std::vector<Schaltzeitsatz>& zeilen);

} // namespace korvant::schedule
