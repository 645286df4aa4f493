#pragma once
// The rules of the group authorisation and its dialog, as plain functions: the keys the
// card number box keeps, the length rule of the OK button, the binary card numbers a choice
// stands for, and the card-list row of a decimal group card.
#include <array>
#include <optional>
#include <string>

namespace korvant::cards {

// The card number box Text1 keeps "0" to "9", "=", "#", Backspace and Escape.
bool cardNumberKeyKept(int keyAscii);

// The OK button by the length rule, for the selected track (2 or 3; 0 for none): enabled
// exactly when the text holds the track's number of digits, as long as "Berechtigt" is
// selected and the terminal keeps no block list on that track; otherwise unchanged (nullopt).
struct TrackRule {
    int laenge = 0;          // LaengeSpur2 / LaengeSpur3
    bool sperrliste = false; // SperrlisteSpur2 / SperrlisteSpur3
};
std::optional<bool> okByLengthRule(bool berechtigt, int track, const TrackRule& spur2, const TrackRule& spur3,
                                   std::size_t textLength);

// The binary cards a choice of the dialog stands for: KarteVon to KarteBis with "Bis"
// ticked, else KarteVon alone. Only numbers 0 to 4095 are cards: a range is cut to its part
// inside them, a single number outside them is no card. A text that is no whole number is
// refused (badText names it).
struct BinaryCards {
    int first = 0, last = -1; // no card when first > last
    std::string badText;      // not empty: the choice is refused
    bool refused() const { return !badText.empty(); }
    int count() const { return first > last ? 0 : last - first + 1; }
};
BinaryCards binaryCards(const std::string& von, const std::string& bis, bool bisTicked);

// Track digits of a decimal terminal's list: 2 x Satzlaenge - Laengenparitaet - 1, only when
// the list lies in the image (pointer above 1) and records have a length.
int requiredDigits(int listenzeiger, int satzlaenge, int paritaet);

// The ten cells of the card-list row of a decimal group card: Nr (the row index, four
// digits), mask, "Gruppen Name", the card as typed, the track, Zugang and zones by the
// terminal's type ('1' or '2'), "Kommentar".
std::array<std::string, 10> groupRow(int row, const std::string& mask, const std::string& card,
                                     const std::string& track, const std::string& zones, char type);

} // namespace korvant::cards
