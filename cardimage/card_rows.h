#pragma once
// One line of the card list as the conversion run reads it back, and what it makes of the
// line for one decimal terminal: the records it writes into the terminal's lists and the
// messages for the conversion list.
#include "plant/image.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::cardimage {

// Fields 0 to 10 of a line: what stands between two bars, less the character right after
// the first bar (a blank in the file's format). Text after the last bar and fields after
// the tenth are not used.
inline constexpr std::size_t kLineFields = 11;
using LineFields = std::array<std::string, kLineFields>;
namespace field {
inline constexpr std::size_t Mask = 1, Card = 3, Track = 4, Access = 5, Zone1 = 6, Zone2 = 7, Zone3 = 8;
}

LineFields lineFields(std::string_view line);
// The fields the run uses (the mask, the card, the track, Zugang and the zones) of a line as
// the file holds it (Windows-1252, one byte a character), each decoded to UTF-8; the others
// (0, the name, the text, 10) stay empty, so a name of megabytes is not copied.
LineFields runFields(std::string_view fileLine);
// Zeitzonenbits: 1, 2 and 4 for a "1" in the fields of zone 1, 2 and 3.
int zoneBits(const LineFields& f);

// One decimal terminal's record lists while a run fills them.
struct TerminalLists {
    char mode = '0';                          // Betriebsart character
    std::string name;                         // the terminal's name for the messages
    std::array<int, 4> pointer{-1, -1, -1, -1}; // Listenzeiger: where the next record goes
    std::array<int, 4> end{-1, -1, -1, -1};     // Listenende
    std::array<int, 2> recordLength{-1, -1};    // Satzlaenge of track 2, track 3
    std::array<int, 2> dataLength{0, 0};        // the settings bytes 3 and 4
};

// The line's records for one terminal of mode "1", "2" or "3" (the run has checked that
// the line names it): records stored in image, list pointers advanced, messages appended.
// n is the line's number. The card field is trimmed at the first record attempt and stays
// trimmed for the rest of the line.
void convertForTerminal(TerminalLists& t, plant::Image& image, LineFields& f, int n,
                        std::vector<std::string>& messages);

} // namespace korvant::cardimage
