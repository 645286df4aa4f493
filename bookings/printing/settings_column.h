#pragma once
// The settings printout's rows: the 36 setting names, and the column of one terminal's
// values read from its memory image, its mode text, its version text and its state label.
// Pure.
#include "plant/image.h"

#include <array>
#include <string>

namespace korvant::bookings {

inline constexpr int kSettingRows = 36;

// "Betriebsart", "Türöffnungszeit", ... "Display Text 8.2", "Version", "Und Verknüpfung",
// "Zustand".
const std::array<std::string, kSettingRows>& settingLabels();

struct SettingValue {
    std::string text;
    int offset = 120;    // from the column's left edge
    double fontSize = 8; // points
};

struct TerminalFacts {
    const plant::Image* image = nullptr;
    std::string modeTip; // the tooltip of the terminal's icon ("Einzelkarten Binär")
    std::string version; // "" when none was recorded
    std::string state;   // the state label: " 3 Geschlossen"
};

// The terminal's column. The PIN is never printed: "Geheimzahl" only says whether the image
// holds one (any of its three bytes not 0).
std::array<SettingValue, kSettingRows> settingsColumn(const TerminalFacts& t);

// A line of a display text as the terminal shows it: 16 cells from start, its umlaut codes
// (225, 226, 239, 245) as "ä", "ß", "ö", "ü"; empty cells add nothing.
std::string displayLine(const plant::Image& image, int start);

} // namespace korvant::bookings
