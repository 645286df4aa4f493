#pragma once
// "Zeiten.dat": one line of 37 characters per switching time, in the list's order.
//
//   pos  1  8  terminal mask, digit i at position i or "-"     "1-3-----"
//   pos  9  1  ";"
//   pos 10  8  time "hh:mm:ss"                                  "07:30:00"
//   pos 18  1  ";"
//   pos 19 12  day text or date dd-mm-yy, blank-padded          "Montag      "
//   pos 31  1  ";"
//   pos 32  1  function code "1" closed, "2" open, "4" controlled
//   pos 33  1  ";"
//   pos 34  3  zones 1 to 3: "1"/"0" when controlled, else "-"  "101"
//   pos 37  1  ";"
//
// Pure functions over the decoded (UTF-8) lines; each Windows-1252 byte of the file is one
// character here, so positions are those of the file's bytes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::schedule {

// One switching time as a row of the list holds it (columns 1 to 7 of MSFlexGrid3).
struct Schaltzeitsatz {
    std::string maske;    // eight characters: digit i where the time applies to terminal i
    std::string uhrzeit;  // "hh:mm:ss"
    std::string tag;      // a day text of the day list or a date dd-mm-yy
    std::string funktion; // "Geschlossen", "Geöffnet", "Kontrolliert" (or empty)
    std::array<std::string, 3> zonen; // "1" / "0" when controlled, else "-"
    friend bool operator==(const Schaltzeitsatz&, const Schaltzeitsatz&) = default;
};

inline constexpr std::size_t kZeilenlaenge = 37;
// The columns of the ";" separators.
inline constexpr std::array<std::size_t, 5> kTrennspalten = {9, 18, 31, 33, 37};
inline constexpr std::size_t kTagbreite = 12;
inline constexpr int kTerminals = 8;
// At most this many switching times per terminal can be downloaded.
inline constexpr int kZeitenGrenze = 50;

// The day list's choice for an entry on the date in the date box; never stored in a row.
inline constexpr std::string_view kDatumTag = "Datum     ";

inline constexpr std::string_view kGeschlossen = "Geschlossen";
inline constexpr std::string_view kGeoeffnet = "Geöffnet";
inline constexpr std::string_view kKontrolliert = "Kontrolliert";

// The code of a function text: "1", "2", "4"; any other text (empty included) is "1".
char funktionscode(std::string_view funktion);
// The function text of a code; empty for a code other than 1, 2 or 4.
std::string funktionstext(char code);

// The file line of a row. Every field gets its width whatever the cell holds (a day cell
// past twelve characters is cut), so every line has 37 characters and loads again.
std::string zeitenZeile(const Schaltzeitsatz& s);
// A file line read back: nullopt for a line shorter than 37 characters or without a ";" at
// each of the separator columns (a damaged line). A mask position that is not its own digit
// reads "-"; an unknown function code leaves the function empty; the zones are read only for
// a controlled time. Characters after column 37 are left alone.
std::optional<Schaltzeitsatz> zeitenZeileLesen(std::string_view zeile);

// Three parts of a time or a date joined by a separator: "07" ':' "30" "00" is "07:30:00".
std::string gefuegt(std::string_view a, char trenner, std::string_view b, std::string_view c);

// The running number of row n as column 0 shows it: "001" ... "999", then unpadded.
std::string laufnummer(int n);

// How many of the masks hold each terminal's digit (terminals 1 to 8 in slots 0 to 7).
std::array<int, kTerminals> zeitenJeTerminal(const std::vector<std::string>& masken);

} // namespace korvant::schedule
