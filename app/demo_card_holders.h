#pragma once
// The people of the --simulate demo: everybody in the card list with the card as the list
// holds it (a whole track, where a terminal's record keeps one character less), blocked
// cards included, so that bookings show the cards the operator entered.
#include "sim/card_reader.h"

#include <string>
#include <vector>

namespace korvant::app {

// One holder per track a line of "sperrl.dat" names, as the conversion run reads the line;
// lines without a card are left out.
std::vector<sim::CardHolder> cardListHolders(const std::vector<std::string>& cardListLines);
// The same for one line, added to holders.
void addCardListHolders(const std::string& cardListLine, std::vector<sim::CardHolder>& holders);

} // namespace korvant::app
