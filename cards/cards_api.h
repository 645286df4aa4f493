#pragma once
// What the other parts of the program use of the card lists and authorisation.
namespace korvant::cards {

class CardsApi {
public:
    virtual ~CardsApi() = default;
    virtual void Sperrlisteanz() = 0;       // loads "sperrl.dat" into MSFlexGrid2
    virtual void BerechtAnz() = 0;          // fills the authorisation grid MSFlexGrid4
    virtual void MSFlexGrid4_EnterCell() = 0;
    virtual void mnLöschen_Click() = 0;     // removes a program user (through the login dialog)
    // Writes what the grid's editors hold and have not yet written into their cells, so that
    // the conversion run writes it to "sperrl.dat"; an emptied editor waits for the next click,
    // which asks before it empties its cell.
    virtual void offeneEingabenEintragen() = 0;
    // Ends the Name editor's pending edit, so that the next click writes nothing into its row:
    // for the page change that empties the editor.
    virtual void nameEingabeBeenden() = 0;

    bool BinaerAnsicht = false;
    int Listenauswahl = 15;
    // "sperrl.dat" was not read whole at start-up (it could not be read, or a stop ended the
    // load): the grid is not the file's content, so the conversion run does not write it over.
    bool KartenlisteUngelesen = false;
};

} // namespace korvant::cards
