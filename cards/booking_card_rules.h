#pragma once
// The checks and cuts the card buttons of the bookings page apply to a booking's card before
// it enters the card list. Pure functions over text.
#include <array>
#include <string>

namespace korvant::cards {

// Only what a card reader delivers: the digits, "-" and "=". An empty card passes.
bool kartenzeichenErlaubt(const std::string& karte);

// Eight characters: the digit t + 1 where terminal t is marked, "-" elsewhere.
std::string terminalmaske(const std::array<bool, 8>& markiert);

// A card as long as the track's digits or longer keeps one character more than the digits
// (2 × satzlaenge − paritaet), which the conversion run packs into satzlaenge bytes. A
// terminal without that track (satzlaenge below 1) leaves the card as it is.
std::string aufSatzlaengeGekuerzt(const std::string& karte, int satzlaenge, int paritaet);

// What the removal searches for: the card up to (without) its last "-".
std::string suchtextZumAufheben(const std::string& karte);
// A card-list row's Karte cell is the searched card: once trimmed, it is the search text, or
// the search text followed by "-" and more. An empty search text finds nothing.
bool karteGefunden(const std::string& zelle, const std::string& suchtext);

} // namespace korvant::cards
