#pragma once
// The module's answer to a switching-time read, as the message handler split it into its
// fields ("~tt:value", the value from the fifth character):
//   [2] index  [3] result "1" entry or empty slot, "0" no switching times at all
//   [4] function code  [5] day: "t0", "mo".."so" or a date ddmmyy  [6] time hhmmss
//   [7] zone bits 1, 2, 4
// Pure comparison of an answer with a row of the list, and the row a read-back inserts.
#include "schedule/transfer_frames.h"

#include <array>
#include <string>

namespace korvant::schedule {

using Felder = std::array<std::string, 11>;

struct Schaltzeitantwort {
    char ergebnis = '\0';  // '1', '0' or anything else
    int index = 0;
    std::string funktion;  // the function code as sent
    std::string tag;
    std::string zeit;      // hhmmss
    int zonen = 0;
    bool leer = false;     // an empty slot: field 6 shorter than five characters
};

Schaltzeitantwort schaltzeitantwort(const Felder& felder);

// Whether the row holds the answered entry of terminal n: same time, same weekday (a date
// entry leaves the day out of the comparison), same function, the same zones when
// controlled ("-" otherwise), and the terminal's digit in the mask.
bool gleicherEintrag(const Schaltzeitsatz& s, int terminal, const Schaltzeitantwort& a);

// The row a read-back adds for an entry the list lacks: only the answering terminal in the
// mask, the list's own day and function texts, a date written dd-mm-yy.
Schaltzeitsatz eintragAusAntwort(int terminal, const Schaltzeitantwort& a, const Tagestexte& tage);

} // namespace korvant::schedule
