#pragma once
// One line of the card list file "sperrl.dat": the ten cells of a card-list row, the first
// as it stands, every further one after " | " and one blank, and " | " at the end. The
// conversion run writes the file with it; the card list's loader reads it back.
#include <array>
#include <string>
#include <string_view>

namespace korvant::cardimage {

using Kartenlistenzellen = std::array<std::string, 10>;

// A "|" in a cell would split the row in "sperrl.dat" and move its later fields: the card
// list's edit fields take none, and the line writer drops any that is still there.
std::string ohneTrenner(std::string text);

std::string kartenlistenZeile(const Kartenlistenzellen& zellen);
// The same line as the file holds it (Windows-1252) with its CR LF, appended to out; cellen
// are the cells in UTF-8. Each cell is copied once on its way, so a cell of megabytes costs
// no more than itself beside the file's text.
void kartenlistenZeileAnhaengen(std::string& out, const std::array<const std::string*, 10>& zellen);
// What such a line adds to its cells: nine " |  ", the last " | " and CR LF.
inline constexpr std::size_t kZeilenrahmen = 9 * 4 + 3 + 2;

} // namespace korvant::cardimage
