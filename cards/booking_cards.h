#pragma once
// The card buttons beside the bookings grid MSFlexGrid1, acting on the selected booking:
// "Berechtigen" enters its card as authorised on the marked terminals (a card-list row, or a
// binary card's zone bits with the card options dialog), "Sperren" enters it as blocked
// (a binary card is cleared on every binary terminal), "Berechtigung aufheben" removes it
// from the card list (a binary card is cleared on the marked binary terminals). The bookings
// grid's popup menu offers the first two as well.
#include "cards/card_list.h"
#include "cards/card_option_dialog.h"
#include "program/context.h"

#include <string>

namespace korvant::cards {

class BookingCards {
public:
    BookingCards(program::Context& ctx, CardList& list);

    void ButBerechtigen_Click();
    void ButSperren_Click();
    void ButBerechtigungAufheben_Click();

    CardOptionDialog& KartenOption() { return option_; }

private:
    // The selected booking's cells (each starts with a blank, as the grid shows them), and what
    // its row keeps of its line (link::keepBookingCard): the binary card its line names (RowData,
    // 0 for none), found by this number, never by slicing the card cell, which may show a
    // holder's name; and any other card's cell without its prefix (the row's tag).
    struct Buchung {
        int zeile = 0;
        std::string terminal, karte, status;
        long long nummer = 0;
        std::string ohnePraefix;
        bool binaer() const; // the status names a binary card
        bool art(const char* kuerzel) const; // characters 2 to 4 of the status
        // A card that is not binary as the questions name it: its card field alone, never with
        // the prefix (the terminal does not look at that); a row that keeps nothing of a line,
        // as its cell shows it.
        const std::string& dezimalkarte() const { return ohnePraefix.empty() ? karte : ohnePraefix; }
        // The card itself, as it enters or leaves the card list: dezimalkarte without its blanks.
        std::string eigeneKarte() const;
    };
    bool gewaehlteBuchung(Buchung& b) const;
    platform::Form& form1() const { return ctx_.Form1(); }
    // Panel 1 of the status bar, and with beidenMelden the caption of Label12 as well.
    void melden(const std::string& text, bool beiden = true);
    std::string markierteTerminals(bool geaendertSetzen);
    bool gruppencodeStimmt(const Buchung& b);
    bool abschliessen(); // conversion run, then Testaktuel; false when the run did not start
    std::string gekuerzt(const std::string& karte, int terminal, int spur) const;
    int neueZeile(const std::string& nr, const std::string& maske, const std::string& karte, const Buchung& b,
                  bool gesperrt, int index);

    // Sets the card's bits (modus 1: authorised) on every binary terminal, or only on the
    // marked ones; false when no terminal took it.
    bool binaerSetzen(bool nurMarkierte, int modus, const std::string& gruppencode, const std::string& nummer,
                      const std::string& zonen);
    void binaerBerechtigen(const Buchung& b, const std::string& zonen, const std::string& name);
    void binaerSperren(const Buchung& b);
    void binaerAufheben(const Buchung& b);

    program::Context& ctx_;
    CardList& list_;
    CardOptionDialog option_;
};

} // namespace korvant::cards
