#pragma once
// Whether a decimal card of the card list fits a terminal: the card text must have exactly
// the length of the terminal's records on the card's track (a binary terminal also takes a
// shorter track-2 text). Pure: the caller shows the warning and takes the mark back.
#include <string>

namespace korvant::shell {

struct TrackLength {
    int satzlaenge = -1; // record length in bytes; -1 when the track is not active
    int paritaet = 0;    // 1 when the track's digit count is even
    // The card text length the terminal requires: two digits a byte, one less for an even count.
    int required() const { return 2 * satzlaenge - paritaet; }
};

struct CardFit {
    enum Outcome {
        Fits,        // the mask may be written
        Refused,     // warning shown, the clicked terminal loses its mark
        ChooseTrack, // "Spur auswählen!": nothing more happens
    } outcome = Fits;
    std::string warning;
};

// karte: column "Karte" of the card row; spur: its column "Spur" ("2", "3", "BIN" or other);
// name: the terminal's name; binary: the terminal keeps single binary cards.
CardFit checkCardLength(const std::string& karte, const std::string& spur, const TrackLength& track2,
                        const TrackLength& track3, const std::string& name, bool binary);

} // namespace korvant::shell
