#pragma once
// The card record conversion: the layout and capacities of every terminal's card area
// (MaxKarten), the binary card bits (KartenBerechtigungSetzen) and the conversion run that
// writes "sperrl.dat" and turns the card list into the records of every decimal terminal
// (mnUmwandl_Click, also behind the button Command24).
#include "cardimage/card_rows.h"
#include "cardimage/cardimage_api.h"
#include "program/context.h"

#include <string>
#include <vector>

namespace korvant::cardimage {

class CardImage : public CardImageApi {
public:
    explicit CardImage(program::Context& ctx);

    // CardImageApi
    std::string MaxKarten(int spur, int leser) override;
    void KartenBerechtigungSetzen(int terminal, int modus, const std::string& gruppencode,
                                  const std::string& kartennummer, const std::string& zonen) override;
    bool mnUmwandl_Click() override;

    // The record bytes of a card; a byte past 255 is reported in a message box.
    std::string KartenNrPacken(int lead, const std::string& karte);
    void Command24_Click();

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    shell::ShellApi& shell() const { return *ctx_.sub.shell; }
    plant::PlantApi& plant() const { return *ctx_.sub.plant; }
    std::string stempel() const;

    // The run's steps (conversion_run.cpp).
    std::string kartenliste() const; // the grid as "sperrl.dat" holds it
    void kartenlisteSchreiben(const std::string& inhalt);
    void kartenbereicheLoeschen();
    // A decimal terminal whose image is held: one whose image file could not be read gets no
    // card records, so it is never counted as changed nor sent with an image half empty.
    bool mitKartenbereich(int slot) const;
    TerminalLists listen(int slot) const;
    void stempeln();

    program::Context& ctx_;
};

} // namespace korvant::cardimage
