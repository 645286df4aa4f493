#pragma once
// The dialog "Karten Optionen" (window KartenOption) of a binary card that is being
// authorised from a booking: the card-holder's name and the time zones. The caller sets
// AndereSpur, KartenSpur, KartenNr and KartenName, shows it modally and reads Ergebnis,
// Zeitzonen and KartenName afterwards. A card on the track the plant does not use for
// binary cards (AndereSpur 1) can only be cancelled.
#include "program/context.h"

#include <string>

namespace korvant::cards {

class CardOptionDialog {
public:
    static constexpr int kOk = 1;
    static constexpr int kAbbrechen = 7;

    explicit CardOptionDialog(program::Context& ctx);

    // Shows the dialog modally, freshly loaded from the public variables.
    void zeigen();

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();

    // 1 after OK; 7 after Abbrechen and after any other way of closing the window.
    int Ergebnis = kAbbrechen;
    std::string Zeitzonen = "000"; // "1"/"0" for zones 1 to 3
    std::string KartenName;
    std::string KartenNr;
    std::string KartenSpur;
    int AndereSpur = 0;

private:
    platform::Form& dialog() const;

    program::Context& ctx_;
    int NameNeu = 0;     // the card had no name when the dialog opened
    std::string NameAlt; // the name box as it opened
};

} // namespace korvant::cards
