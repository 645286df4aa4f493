#include "link/door_states.h"

#include <array>

namespace korvant::link {

const DoorState* doorState(char code) {
    // The log text of "2" is spelt as the activity log has always had it.
    static constexpr std::array<DoorState, 6> kStates{{
        {'4', " Kontrolliert ", " Kontrolliert ", 115, " Kontrolliert", false},
        {'1', " Geschlossen ", " Geschlossen ", 110, " Geschlossen", false},
        {'2', " Geöffnet ", " Geffönet ", 116, " Offen", false},
        {'7', " Entfernt ", " Entfernt ", 111, " Entfernt", false},
        {'8', " Störung ", " Störung ", 112, " Störung !!! ", true},
        {'9', " Nicht vorhanden ", " Nicht vorhanden ", 111, " nicht da", false},
    }};
    for (const DoorState& s : kStates)
        if (s.code == code) return &s;
    return nullptr;
}

} // namespace korvant::link
