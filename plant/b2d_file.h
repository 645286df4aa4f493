#pragma once
// The card-name file ".B2D" of a terminal: 5001 lines. Lines 0 to 4095 hold the names of
// binary cards 0 to 4095 ("----------" for a free number; all free for a terminal that is
// not binary), lines 4096 to 5000 hold "-".
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::plant {

constexpr int kKarten = 4096;
constexpr int kB2dZeilen = 5001;
inline const std::string kFreieKarte = "----------";

using Namenstabelle = std::array<std::string, kKarten>;

// Whether a name entry marks a free number.
inline bool kartennummerFrei(const std::string& name) { return name.empty() || name == kFreieKarte; }

// The file's lines (UTF-8) for a terminal. For a binary terminal every empty entry of the
// table becomes "----------" in the table itself, as the file shows it.
std::vector<std::string> b2dZeilen(Namenstabelle& namen, bool binaer);

// The names of a name file: one per line (a name may hold commas), leading and trailing
// blanks removed, at most the first 4096 lines.
std::vector<std::string> b2dNamen(const std::vector<std::string>& zeilen);

// A name that a further terminal's file gives differently from the one already held.
struct Namenskonflikt {
    int karte = 0;
    std::string behalten;
    std::string verworfen;
    friend bool operator==(const Namenskonflikt&, const Namenskonflikt&) = default;
};

// Merges one terminal's names into the table: a free entry takes the name; an equal name
// stays; a free mark never frees a held name; a different name keeps the one held first
// and is returned as a conflict.
std::vector<Namenskonflikt> namenMischen(Namenstabelle& namen, const std::vector<std::string>& neue);

} // namespace korvant::plant
