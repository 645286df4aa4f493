#pragma once
// What the other parts of the program use of the card record conversion.
#include <array>
#include <string>

namespace korvant::shell {
class ShellApi;
}

namespace korvant::cardimage {

class CardImageApi {
public:
    virtual ~CardImageApi() = default;
    // Lays out terminal slot leser's card area from its settings bytes (spur is only traced)
    // and shows the capacities in Label8.
    virtual std::string MaxKarten(int spur, int leser) = 0;
    // Sets or clears one binary card's bits in a binary terminal's zone bitmaps.
    virtual void KartenBerechtigungSetzen(int terminal, int modus, const std::string& gruppencode,
                                          const std::string& kartennummer, const std::string& zonen) = 0;
    // The conversion run "Datensatzumwandlung". False when it did not start: the card list file
    // could not be read at start (a box says so) and is not replaced, or the program ends
    // (also while the box of a card list file that could not be written is open).
    virtual bool mnUmwandl_Click() = 0;

    // Per terminal: [0] track 2, [1] track 3. -1 = track not active.
    std::array<std::array<int, 2>, 8> Satzlaenge{};
    std::array<std::array<int, 2>, 8> Satzlaengenparitaet{};
    // Per terminal: authorisation list track 2, track 3, block list track 2, track 3; -1 absent.
    std::array<std::array<int, 4>, 8> Listenzeiger{};
    // Per terminal and list as Listenzeiger: the list's last byte (-1 absent) and the number
    // of cards the settings page shows for it.
    std::array<std::array<int, 4>, 8> Listenende{};
    std::array<std::array<int, 4>, 8> Listenkapazitaet{};
};

// Hex digits of a card record as the card characters they stand for: every "E" becomes "#"
// and every "B" becomes ";".
std::string cardCharacters(std::string hex);
// The same, as the procedure the authorisation display calls per record: it leaves its line
// in the flow trace like every traced procedure.
std::string Kartensatz(shell::ShellApi& shell, const std::string& alt);

} // namespace korvant::cardimage
