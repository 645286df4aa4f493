#pragma once
// One line of the card list file "sperrl.dat": the ten cells of a card-list row, the first
// as it stands, every further one after " | " and one blank, and " | " at the end. The
// conversion run writes the file with it; the card list's loader reads it back.
#include <array>
#include <string>

namespace korvant::cardimage {

using Kartenlistenzellen = std::array<std::string, 10>;

std::string kartenlistenZeile(const Kartenlistenzellen& zellen);

} // namespace korvant::cardimage
