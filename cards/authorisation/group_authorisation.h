#pragma once
// The menu command "Gruppenberechtigung": many cards in one step, for the terminals marked in
// the plant view. On binary terminals the cards of a number range get their zone bits set or
// cleared (and optionally a name); on one decimal group terminal a group card becomes a new
// card-list row. Only the data in memory changes: nothing is converted, saved or sent.
//
// Construct it with the program's context and the authorisation display it refreshes; it
// wires the menu item and owns the dialog "Gruppenbdlg".
#include "cards/authorisation/authorisation_display.h"
#include "cards/authorisation/group_dialog.h"
#include "program/context.h"

namespace korvant::cards {

class GroupAuthorisation {
public:
    GroupAuthorisation(program::Context& ctx, AuthorisationDisplay& display);

    void mnGruppenBerechtigung_Click();
    GroupDialog& dialog() { return dialog_; }

private:
    bool binaryCase();  // true when card bits changed
    bool decimalCase(int slot, char type); // true when a row was added
    void showDialog();
    void statusText(const std::string& text);

    program::Context& ctx_;
    AuthorisationDisplay& display_;
    GroupDialog dialog_;
};

} // namespace korvant::cards
