#pragma once
// The general editing commands of the menu "&Einträge" ("&Einfügen" mnNeu_Click, "&Löschen"
// mnLöschen_Click), which act on the page shown: a new card-list row, the deletion of a row,
// the withdrawal of a binary card from every binary terminal, the deletion of a program
// user. Also the button "Löschen" (Command2) of the card list page and the popup menu of the
// card list grid (window frmMenueBearb), whose "Löschen" runs mnLöschen_Click.
#include "cards/card_list.h"
#include "cards/card_list_editing.h"
#include "program/context.h"

namespace korvant::cards {

class CardListCommands {
public:
    CardListCommands(program::Context& ctx, CardList& list, CardListEditing& editing);

    void mnNeu_Click();
    void mnLöschen_Click();
    void Command2_click();

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    int seite(const char* strip) const;
    void zeileLoeschen();
    void binaereKarteEntziehen();
    void benutzerLoeschen();

    program::Context& ctx_;
    CardList& list_;
    CardListEditing& editing_;
};

} // namespace korvant::cards
