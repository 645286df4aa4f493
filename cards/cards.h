#pragma once
// The card lists and authorisation: the card list grid with its loader, editors and
// commands, the card buttons of the bookings page with the card options dialog, the
// authorisation display with the group authorisation, and the block-list transfer.
//
// What app/ uses: construct it with the program's context (it wires itself onto the
// controls and menus it handles) and put it into the context's subsystems.
#include "cards/authorisation/authorisation_display.h"
#include "cards/authorisation/group_authorisation.h"
#include "cards/booking_cards.h"
#include "cards/card_list.h"
#include "cards/card_list_commands.h"
#include "cards/card_list_editing.h"
#include "cards/cards_api.h"
#include "cards/transfer/block_list_transfer.h"
#include "program/context.h"

namespace korvant::cards {

class Cards : public CardsApi {
public:
    explicit Cards(program::Context& ctx);

    // CardsApi
    void Sperrlisteanz() override;
    void BerechtAnz() override;
    void MSFlexGrid4_EnterCell() override;
    void mnLöschen_Click() override;
    void offeneEingabenEintragen() override;
    void nameEingabeBeenden() override;

    CardList& kartenliste() { return list_; }
    CardListEditing& bearbeitung() { return editing_; }
    CardListCommands& befehle() { return commands_; }
    BookingCards& buchungskarten() { return bookingCards_; }
    BlockListTransfer& uebertragung() { return uebertragung_; }
    AuthorisationDisplay& berechtigungen() { return anzeige_; }
    GroupAuthorisation& gruppenberechtigung() { return gruppe_; }

private:
    CardList list_;             // MSFlexGrid2 and "sperrl.dat"
    CardListEditing editing_;   // clicks, double-clicks and editors of MSFlexGrid2
    CardListCommands commands_; // "&Einfügen", "&Löschen", Command2, the grid's popup
    BookingCards bookingCards_; // the card buttons of the bookings page, KartenOption
    BlockListTransfer uebertragung_; // "Übertragen" (Command3)
    AuthorisationDisplay anzeige_;   // MSFlexGrid4, Text8, the zone cells
    GroupAuthorisation gruppe_;      // "Gruppenberechtigung" and its dialog
};

} // namespace korvant::cards
