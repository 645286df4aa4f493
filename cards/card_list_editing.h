#pragma once
// Editing the card list in its grid: a click shows the row's terminals in the plant view and
// commits the editors' pending edits; a double-click toggles access and time zones (each
// followed by the conversion run) or lays an editor over a Name, Text or Karte cell; the
// right button opens the edit popup menu.
//
// Each editor (Text11 Name, Text12 Text, Text13 Karte) carries the row of its pending edit in
// its Tag ("0": none). A bar never reaches a cell: the editors refuse it, typed or pasted,
// since it separates the fields of "sperrl.dat".
#include "cards/card_list.h"
#include "program/context.h"

#include <string>

namespace korvant::cards {

// One of the grid's editors: its text box, its column and the question asked when it is
// committed empty.
struct CardEditor {
    const char* name;
    int spalte;
    const char* frage;
};

class CardListEditing {
public:
    CardListEditing(program::Context& ctx, CardList& list);

    void MSFlexGrid2_Click();
    void MSFlexGrid2_DblClick();
    void MSFlexGrid2_EnterCell();
    void MSFlexGrid2_MouseDown(int button, int shift, double x, double y);
    void Text11_Change();
    void Text11_keypress(int& keyAscii);
    void Text11_LostFocus();
    void Text12_Change();
    void Text12_keypress(int& keyAscii);
    void Text13_KeyPress(int& keyAscii);

    // Writes the editors' pending texts into their rows, Name, Text, Karte, as a click would,
    // but leaves them pending and as they are shown; an emptied editor is left for the next
    // click and its question.
    void offeneEingabenEintragen();

    // Ends the Name editor's pending edit: no later click or conversion run writes it into a
    // row, nor asks about it.
    void nameEingabeBeenden();

    // Lays the editor of column c over cell (r, c), filled with the cell's text, and gives it
    // the focus; its Tag holds r.
    void editorOeffnen(int r, int c);

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    platform::TextBox& editor(const char* name) const;
    // Writes a pending edit into its row: an emptied editor asks first. The click ends the
    // pending edit; a double-click leaves it, since it opens the editor on a row at once.
    void festschreiben(const CardEditor& e, bool beenden);
    // Cell (r, c) := text, counted as a change of the card list when the cell held another.
    void zelleSchreiben(int r, int c, const std::string& text);
    // The Name cell of row r; a binary card's row also renames its entry of the name list.
    void nameSchreiben(int r, const std::string& name);
    void marksFromRow(int r, int c);
    void typeFilter(int first);
    void umwandeln();

    program::Context& ctx_;
    CardList& list_;
};

} // namespace korvant::cards
