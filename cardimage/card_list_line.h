#pragma once
// One line of the card list file "sperrl.dat": the ten cells of a card-list row, the first
// as it stands, every further one after " | " and one blank, and " | " at the end. The
// conversion run writes the file with it; the card list's loader reads it back.
#include <array>
#include <string>

namespace korvant::cardimage {

using Kartenlistenzellen = std::array<std::string, 10>;

// A "|" in a cell would split the row in "sperrl.dat" and move its later fields: the card
// list's edit fields take none, and the line writer drops any that is still there.
std::string ohneTrenner(std::string text);

std::string kartenlistenZeile(const Kartenlistenzellen& zellen);

} // namespace korvant::cardimage
