#pragma once
// Switching-time rows for the chart's tests, written as the list on the "Zeiten" page holds
// them.
#include "schedule/chart/time_table.h"

#include <string>

namespace korvant::schedule::testing {

inline Schaltzeitsatz zeile(std::string maske, std::string uhrzeit, std::string tag, std::string funktion,
                            std::string zonen = "---") {
    return {std::move(maske), std::move(uhrzeit), std::move(tag), std::move(funktion),
            {zonen.substr(0, 1), zonen.substr(1, 1), zonen.substr(2, 1)}};
}

// The day texts as the list stores them: ten characters.
inline const std::string kJeden = "Jeden     ";
inline const std::string kMontag = "Montag    ";
inline const std::string kDienstag = "Dienstag  ";
inline const std::string kMittwoch = "Mittwoch  ";
inline const std::string kDonnerstag = "Donnerstag";
inline const std::string kFreitag = "Freitag   ";
inline const std::string kSamstag = "Samstag   ";
inline const std::string kSonntag = "Sonntag   ";

} // namespace korvant::schedule::testing
