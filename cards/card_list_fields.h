#pragma once
// Reading back a line of the card list file "sperrl.dat": the pieces between its bars, and
// the card-list row the loader makes of them. Pure functions over one line of text.
#include "cardimage/card_list_line.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvant::cards {

using cardimage::Kartenlistenzellen;

// The loader's field table: a written line fills slots 0 to 10; a hand-edited line with more
// bars leaves the pieces beyond the last slot out.
constexpr std::size_t kFeldplaetze = 15;
using Feldtabelle = std::array<std::string, kFeldplaetze>;

// The pieces of a line (UTF-8), untrimmed. A leading bar is dropped first. Each bar ends a
// piece that starts two characters after the previous bar (the first piece: at the line's
// second character), since the writer puts a blank in front of every cell; two bars next to
// each other give an empty piece. What follows the last bar is the last piece; a line without
// any bar is one piece, all of it.
Feldtabelle zeileZerlegen(std::string_view zeile);

// The row the loader makes of line number zeilennummer (from 1), or nullopt when it skips the
// line (fewer than 10 characters, or its first eight fields empty once trimmed). Nr is the
// line number after a blank; a blocked row ("Nein" in Zugang) has "-" in its three zones.
std::optional<Kartenlistenzellen> kartenlistenSatz(std::string_view zeile, int zeilennummer);
// The same for a line as the file holds it (Windows-1252, one byte a character): only the
// cells are decoded, each on its own, so a line of megabytes is copied once, into its cells.
std::optional<Kartenlistenzellen> kartenlistenSatzAusDatei(std::string_view bytes, int zeilennummer);

} // namespace korvant::cards
