#pragma once
// Which boxes the week chart paints for an interval table: each interval in the column of
// every day it covers, from its begin on the day the one before ended to its end on its own
// day. A day without switching times of its own so shows the state carried over from the
// day before. The first interval of the week (no function yet) is painted again at the end
// in the state the week ends with, as the week runs on into the next Monday.
#include "platform/services/printer.h"
#include "schedule/chart/time_table.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvant::schedule {

namespace farbe {
using platform::Colour;
constexpr Colour kBlau = platform::rgb(0, 0, 255);         // frame, first hour grid
constexpr Colour kHellblau = platform::rgb(0, 240, 255);   // day column background
constexpr Colour kGelb = platform::rgb(255, 255, 0);       // Kontrolliert
constexpr Colour kRot = platform::rgb(255, 0, 0);          // Geschlossen; zone off
constexpr Colour kGruen = platform::rgb(0, 255, 0);        // Geöffnet; zone on
constexpr Colour kWeiss = platform::rgb(255, 255, 255);    // no function; current time
constexpr Colour kSchwarz = platform::rgb(0, 0, 0);        // final hour grid
} // namespace farbe

// One interval text as the chart reads it. Minutes after midnight; text that does not read
// as a number counts as 0, so an empty entry runs from 0 to 0.
struct Abschnitt {
    int beginn = 0, ende = 0;
    int tag = 0;                                   // the day it ends on, 0 Monday
    std::optional<platform::Colour> funktion;      // none before the first switching time
    std::array<platform::Colour, 3> zonen{};       // zone 1 to 3: green on, red off
};
Abschnitt abschnittAus(const std::string& text);

// A box of the chart: a day column, the minutes it spans (top and bottom), its colour and
// the colours of its three zone strips.
struct Kasten {
    int spalte = 0;
    int von = 0, bis = 0;
    platform::Colour farbe = 0;
    std::array<platform::Colour, 3> zonen{};
    friend bool operator==(const Kasten&, const Kasten&) = default;
};

// The boxes of the first Abschnittzahl intervals, in drawing order.
std::vector<Kasten> kaestenDerWoche(const Zeitentabelle& t);

} // namespace korvant::schedule
