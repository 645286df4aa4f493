#pragma once
// The rows of the settings list List2 and what each row reads from and writes to a
// terminal's image: the value-cell texts, the choices of the choice box, the data-length
// encoding, the hints over a value cell and the frozen tracks. Plain data in, plain data out.
#include "plant/image.h"

#include <optional>
#include <string>
#include <vector>

namespace korvant::plant {

// Row numbers of List2.
namespace row {
constexpr int Tueroeffnungszeit = 0, Summer = 1, Interval = 2, Alarmmeldemodul = 3, Geheimzahl = 4,
              MeldungChipkarte = 5, Startbit = 6, DatenAufDisplay = 7, Spur2 = 8, DatenlaengeSpur2 = 9,
              Spur3 = 10, DatenlaengeSpur3 = 11, BeiStoerung = 12, Protokoll = 13, Adresse = 14,
              Sperrliste = 15, DisplayTexte = 16, Version = 17, KartenMax = 18;
constexpr int Count = 19;
} // namespace row

// A row that shows one bit of the image as one of two words.
struct ChoiceBit {
    int row;
    int byte;
    int mask;
    const char* whenSet;
    const char* whenClear;
};
// The bit of rows 1, 2, 3, 5, 6, 7, 8, 10, 12 and 15; nullptr for any other row.
const ChoiceBit* choiceBit(int r);

// What a row selection does with the choice box Combo2.
struct ComboSetup {
    enum Kind { Unchanged, Hide, EmptyAndHide, Fill } kind = Unchanged;
    std::vector<std::string> items; // for Fill
};
ComboSetup comboSetup(int r);

// The text of the help label Label9 for a row ("" for none). Resource texts are looked up
// in the user interface's language.
std::string helpText(int r);

// The value cell of one terminal for the rows that read the image (0 to 3, 5 to 15): blank
// for a slot that holds no image. betriebsart is the terminal's mode character.
std::string cellText(int r, const Image& image, char betriebsart, const std::string& groupcode);

// Track 2 or 3: the data length as the list shows it (card digits), or "unterdrückt".
std::string dataLengthText(const Image& image, int track, char betriebsart);

// The image bytes of one track's data length: record length in bytes (the leading
// time-zone digit included) and whether the digit count is even.
struct DataLength {
    int lengthByte = 0;
    bool even = false;
};
// The entry's numeric value n (card digits) with m = n + 1 at most maxWithZone; nullopt for
// an entry that is refused (over the limit, or a length below 1).
std::optional<DataLength> encodeDataLength(double entry, int maxWithZone);
// Image positions of one track's data length.
struct TrackBytes {
    int presentMask; // byte 2
    int lengthByte;  // 3 or 4
    int parityMask;  // in byte 9
};
TrackBytes trackBytes(int track);
// Writes a data length into the image; true when a byte changed.
bool storeDataLength(Image& image, int track, const DataLength& d);

// Sets or clears one bit; true when the byte changed.
bool setBit(Image& image, int byte, int mask, bool on);

// The hint over value cell t (Label11_MouseMove): the status-bar text and the pointer style
// (1 arrow, 12 "no" sign, 0 leave it as it is).
struct CellHint {
    std::string text;
    int pointer = 1;
};
CellHint cellHint(int r, char betriebsart, const std::string& typtext, bool frozen2, bool frozen3);

// One card-list row as the freeze test reads it: the terminal mask and the track.
struct CardListEntry {
    std::string mask;
    std::string track;
};
struct Frozen {
    bool track2 = false;
    bool track3 = false;
};
// Terminal t (1 to 8): frozen when absent or binary, or per track when the card list holds
// an entry of that track for it.
Frozen frozenTracks(int t, char betriebsart, const std::vector<CardListEntry>& cards);

} // namespace korvant::plant
