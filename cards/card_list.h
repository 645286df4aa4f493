#pragma once
// The card list: the grid MSFlexGrid2 on the page "Dezimale Karten", one card-list row
// (Kartenlistensatz) per grid row from row 1 on, and its loader Sperrlisteanz, which rebuilds
// the grid from "sperrl.dat" once at start-up. Everything that adds, replaces or removes rows
// goes through here, so that a pending edit of the grid's editors follows its row.
#include "cards/card_list_fields.h"
#include "program/context.h"

#include <string>

namespace korvant::cards {

// The columns of a card-list row.
namespace spalte {
constexpr int Nr = 0, Korvant = 1, Name = 2, Karte = 3, Spur = 4, Zugang = 5, Z1 = 6, Z2 = 7, Z3 = 8, Text = 9;
} // namespace spalte
constexpr int kSpalten = 10;
inline constexpr const char* kKartenlistendatei = "sperrl.dat";

// Nr of a row added while the program runs: at least three digits, "0" in front ("007").
std::string laufendeNummer(int n);

class CardList {
public:
    explicit CardList(program::Context& ctx);

    void Sperrlisteanz();

    platform::FlexGrid& grid() const;
    Kartenlistenzellen zeile(int r) const;
    void zeileSetzen(int r, const Kartenlistenzellen& zellen);
    // Adds a row at the end (index -1) or before row index; returns the new row's index.
    int zeileEinfuegen(const Kartenlistenzellen& zellen, int index = -1);
    // Removes row r. An editor whose pending edit belongs to that row loses it; one that
    // belongs to a row further down moves up with its row.
    void zeileEntfernen(int r);

private:
    void gridZuruecksetzen();
    void anlagenansichtZuruecksetzen();
    void editorZeilenVerschieben(int ab, int um);

    program::Context& ctx_;
};

} // namespace korvant::cards
