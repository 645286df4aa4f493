#pragma once
// The plant file ("Anlage.ini" or a chosen "*.anl"): the section "[Optionen]" with one line
// per option (two blanks, the key, " =" and the value) and the section "[KORVANT Dateien]"
// with one line per terminal image file. The reading of one line and the writers' texts.
#include "plant/plant_api.h"
#include "plant/settings/group_code.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvant::plant {

// The three writers, each with its own order of the option lines.
enum class Schreiber { IniSpeichern, AnlageIniSchreiben, Anlagespeichern };

// The option lines of a writer, in its order.
std::vector<std::string> optionsZeilen(const Anlageoptionen& o, Schreiber s);
// The whole file: the options, then one "  KORVANT =" line per image file path given.
std::vector<std::string> anlageDateiZeilen(const Anlageoptionen& o, Schreiber s,
                                           const std::vector<std::string>& bildDateien);

// One line as the reader sees it, after its outer blanks are removed.
struct Anlagezeile {
    enum Art { Sonstige, Option, Korvant, Firstrun } art = Sonstige;
    std::string schluessel; // the key with its blank and "=", as "TAKT ="
    std::string wert;       // everything after the "="
};
Anlagezeile anlagezeileLesen(std::string_view zeile);

// Stores the value of an option key into the options, cut to the width the key reads. A
// value that cannot be taken (a TAKT that is not a whole number) leaves the option as it
// was and returns false.
bool optionSetzen(Anlageoptionen& o, const std::string& schluessel, const std::string& wert);


// An entry that waits for the read-out of its terminal: the address code two places after
// "AUSLESEN" and the 16-character name after "NAME". slot is -1 when the code does not name
// a terminal 1 to 8.
struct AuslesenEintrag {
    int slot = -1;
    std::string name;
};
bool istAuslesenEintrag(const std::string& wert);

// The position of the last folder separator ("\\" or "/") in a name, or npos. A damaged plant
// file's name may be megabytes long: each separator is looked for on its own, not every byte
// against both.
std::size_t letzterTrenner(std::string_view name);

// Where the terminal's name stands in an image file name: after the last folder separator,
// up to the extension ".S2D" in any case. Empty when there is none.
std::string terminalnameAus(const std::string& name);
AuslesenEintrag auslesenEintrag(const std::string& wert);

} // namespace korvant::plant
