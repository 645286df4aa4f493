/*
 * Edits the card list grid in place through three text boxes, Text11, Text12 and Text13, one each
 * for the Name, Text and Karte columns; each keeps in its Tag the row it edits, or 0 for none. A
 * double click commits that box's pending text and opens it over the cell, or it toggles the
 * access and zone cells and starts a conversion run. A single click marks the terminals named in
 * the row's mask, limits which terminal icons stay enabled, and commits and closes every box.
 * Edits are only noted through kartenaenderungVormerken, and the file gets them with the next
 * conversion run.
 */
#include "cards/card_list_editing.h"
#include "cards/bar_free_box.h"
#include "cards/grid_cell_box.h"

#include "plant/b2d_file.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

namespace korvant::cards {

namespace {

constexpr int kTerminals = 8;
constexpr int kMaskenstellen = 8; // a longer mask (a hand-edited file) names no ninth terminal
constexpr platform::Colour kGruen = 0x00FF00;   // red 0, green 255, blue 0
constexpr platform::Colour kHellrot = 0x6464FF; // red 255, green 100, blue 100
constexpr int kNamenslisteMax = plant::kKarten - 1;

using platform::Answer;
using platform::Buttons;
using platform::Icon;

} // namespace

namespace {

// Each editor holds its text box, the column it writes, and the question asked when its text is
// committed empty.
const CardEditor kName{"Text11", spalte::Name, "Name löschen?"};
const CardEditor kText{"Text12", spalte::Text, "Info löschen?"};
const CardEditor kKarte{"Text13", spalte::Karte, "Karte löschen?"};

const CardEditor* editorFuer(int spalte) {
    switch (spalte) {
    case spalte::Name: return &kName;
    case spalte::Text: return &kText;
    case spalte::Karte: return &kKarte;
    default: return nullptr;
    }
}

} // namespace

CardListEditing::CardListEditing(program::Context& ctx, CardList& list) : ctx_(ctx), list_(list) {
    auto& g = list_.grid();
    g.Click = [this] { MSFlexGrid2_Click(); };
    g.DblClick = [this] { MSFlexGrid2_DblClick(); };
    g.EnterCell = [this] { MSFlexGrid2_EnterCell(); };
    g.MouseDown = [this](int b, int s, double x, double y) { MSFlexGrid2_MouseDown(b, s, x, y); };
    for (const CardEditor* e : {&kName, &kText, &kKarte}) {
        auto& box = editor(e->name);
        box.Change = [this, &box, e] {
            if (balkenEntfernt(box)) return;
            if (e == &kName) Text11_Change();
            else if (e == &kText) Text12_Change();
        };
        box.KeyPress = [this, e](int& key) {
            // A typed '|' is dropped by setting the key to 0, before any editor's own handler sees
            // it.
            if (key == '|') {
                key = 0;
                return;
            }
            if (e == &kName) Text11_keypress(key);
            else if (e == &kText) Text12_keypress(key);
            else Text13_KeyPress(key);
        };
        // The boxes receive Return themselves, so each key handler can act on Enter.
        box.takeKeys({platform::keys::Return});
    }
    // Only the Name box hides when it loses focus. Its text and Tag stay, so the next grid click
    // still commits it.
    editor(kName.name).LostFocus = [this] { Text11_LostFocus(); };
}

platform::TextBox& CardListEditing::editor(const char* name) const { return form1().get<platform::TextBox>(name); }

void CardListEditing::umwandeln() { ctx_.sub.cardimage->mnUmwandl_Click(); }

void CardListEditing::nameSchreiben(int r, const std::string& name) {
    auto& g = list_.grid();
    g.setTextMatrix(r, spalte::Name, name);
    // A binary card's row ("BIN nnnn") names its entry of the name list.
    const std::string karte = platform::trim(g.textMatrix(r, spalte::Karte));
    if (karte.rfind("BIN", 0) != 0) return;
    // Characters 5 to 8 hold the card number: "BIN 0012" gives 12, and Namensliste[12] takes the
    // name.
    const std::optional<double> n = platform::decimalNumber(platform::mid(karte, 5, 4));
    if (!n || *n < 0 || *n > kNamenslisteMax) return; // no number is no card, never card 0
    ctx_.sub.plant->Namensliste[static_cast<std::size_t>(*n)] = name;
    ctx_.sub.plant->NamenGeaendert = true;
}

// An empty box asks its question and blanks the cell only on Yes; otherwise the cell keeps its
// text. With beenden the Tag is cleared, so a later commit cannot write the text again. Without
// beenden the box stays bound to its row.
void CardListEditing::festschreiben(const CardEditor& e, bool beenden) {
    auto& box = editor(e.name);
    const int r = platform::valInt(box.tag());
    if (r < 1) return;
    auto& g = list_.grid();
    if (r >= g.rows()) {
        box.setTag("0"); // its row is no longer there
        return;
    }
    if (box.text().empty()) {
        const Answer a = ctx_.services.messageBox.show(e.frage, Buttons::YesNo, Icon::Question, "");
        if (a == Answer::Yes) zelleSchreiben(r, e.spalte, "");
    } else {
        zelleSchreiben(r, e.spalte, box.text());
    }
    if (beenden) box.setTag("0");
}

void CardListEditing::zelleSchreiben(int r, int c, const std::string& text) {
    auto& g = list_.grid();
    // The texts are compared before writing, since afterwards the cell always equals text.
    const bool anders = g.textMatrix(r, c) != text;
    // The Name column also goes to the plant's name list when the row is a binary card.
    if (c == spalte::Name) nameSchreiben(r, text);
    else g.setTextMatrix(r, c, text);
    // Another text is a change that "sperrl.dat" gets only with the next conversion run; the
    // same text committed again (the click after Enter in the Name editor) is none.
    if (anders) ctx_.sub.shell->kartenaenderungVormerken();
}

void CardListEditing::offeneEingabenEintragen() {
    // Only boxes that hold text are committed, so an empty box never asks its delete question
    // here.
    for (const CardEditor* e : {&kName, &kText, &kKarte})
        if (!editor(e->name).text().empty()) festschreiben(*e, false);
}

void CardListEditing::nameEingabeBeenden() { editor(kName.name).setTag("0"); }

void CardListEditing::marksFromRow(int r, int c) {
    auto& g = list_.grid();
    // A click on an empty cell leaves the marks as they were.
    if (g.textMatrix(r, c).empty()) return;
    std::string maske = g.textMatrix(r, spalte::Korvant);
    shell::KillSpace(maske);
    // After its blanks are removed, position i of the mask marks and enables terminal i-1 when it
    // is the digit i, and clears and disables it otherwise. For example, "1-3-----" marks
    // terminals 0 and 2.
    const int stellen = std::min<int>(static_cast<int>(platform::charCount(maske)), kMaskenstellen);
    for (int i = 1; i <= stellen; ++i) {
        const std::string zeichen = platform::mid(maske, static_cast<std::size_t>(i), 1);
        if (zeichen == " ") continue;
        const bool an = zeichen == std::to_string(i);
        ctx_.sub.shell->markierungSetzen(i - 1, an);
        ctx_.sub.shell->symbolFreigeben(i - 1, an);
    }
}

void CardListEditing::typeFilter(int first) {
    auto& f = form1();
    const bool angemeldet = f.windowState() == platform::WindowState::Maximised;
    for (int t = 0; t < kTerminals; ++t) {
        auto& symbol = f.control("Picture2", t);
        // The icon's current state is the starting point, and a mode other than '4' or '0' frees
        // it. With a marked terminal, any icon whose tooltip differs from that terminal's icon is
        // disabled. With none, every icon follows the logged-in state.
        bool frei = symbol.enabled();
        const char art = ctx_.sub.plant->betriebsart(t);
        if (art != '4' && art != '0') frei = true;
        if (first >= 0) {
            if (symbol.toolTip() != f.control("Picture2", first).toolTip()) frei = false;
        } else {
            frei = angemeldet;
        }
        ctx_.sub.shell->symbolFreigeben(t, frei);
    }
}

void CardListEditing::MSFlexGrid2_Click() {
    ctx_.sub.shell->Ablaufprotokoll("MSFlexGrid2_Click");
    auto& g = list_.grid();
    marksFromRow(g.row(), g.col());
    int first = -1;
    for (int t = 0; t < kTerminals && first < 0; ++t)
        if (ctx_.sub.shell->markiert(t)) first = t;
    typeFilter(first);
    // Without a marked terminal the boxes stay open and nothing is committed.
    if (first < 0) {
        ctx_.services.messageBox.show("KORVANT Markieren!!", Buttons::OK, Icon::None, "");
        return;
    }
    // Hiding the boxes first keeps their text, and festschreiben then writes each box's text to
    // its row and unbinds it.
    for (const CardEditor* e : {&kName, &kText, &kKarte}) editor(e->name).setVisible(false);
    for (const CardEditor* e : {&kName, &kText, &kKarte}) festschreiben(*e, true);
    ctx_.sub.shell->Testaktuel();
}

void CardListEditing::editorOeffnen(int r, int c) {
    const CardEditor* e = editorFuer(c);
    if (!e) return;
    auto& g = list_.grid();
    auto& box = editor(e->name);
    const CellBox over = editorOverCell(g, r, c);
    box.move(over.left, over.top, over.width, over.height);
    box.setVisible(true);
    box.setTag(std::to_string(r)); // before the text: filling the box from its cell is no edit
    box.setText(cardimage::ohneTrenner(g.textMatrix(r, c)));
    box.setFocus();
}

void CardListEditing::MSFlexGrid2_DblClick() {
    ctx_.sub.shell->Ablaufprotokoll("MSFlexGrid2_DblClick");
    auto& g = list_.grid();
    const int r = g.row();
    const int c = g.col();
    if (r < g.fixedRows() || r >= g.rows()) return;
    switch (c) {
    case spalte::Name:
    case spalte::Text:
    case spalte::Karte:
        // The box's pending text goes to its old row before the box moves; editorOeffnen then
        // rebinds it to this row.
        festschreiben(*editorFuer(c), false);
        editorOeffnen(r, c);
        break;
    case spalte::Zugang: {
        // A cell showing "Nein" becomes "Ja", turns green and gets "1" in all three zones.
        // Anything else becomes "Nein", light red, with "-" zones. The grid's current cell, which
        // is this one, takes the colour.
        const bool gesperrt = g.textMatrix(r, c) == "Nein";
        g.setTextMatrix(r, c, gesperrt ? "Ja" : "Nein");
        g.setCellBackColour(gesperrt ? kGruen : kHellrot);
        for (int z = spalte::Z1; z <= spalte::Z3; ++z) g.setTextMatrix(r, z, gesperrt ? "1" : "-");
        umwandeln();
        break;
    }
    case spalte::Z1:
    case spalte::Z2:
    case spalte::Z3:
        // Zones change only while access is not "Nein", and each double click flips a zone between
        // "-" and "1".
        if (g.textMatrix(r, spalte::Zugang) == "Nein") return;
        g.setTextMatrix(r, c, g.textMatrix(r, c) == "-" ? "1" : "-");
        umwandeln();
        break;
    default:
        break;
    }
}

void CardListEditing::MSFlexGrid2_EnterCell() { ctx_.sub.shell->Ablaufprotokoll("MSFlexGrid2_Click"); }

void CardListEditing::MSFlexGrid2_MouseDown(int button, int, double x, double y) {
    if (!(button & platform::mousebutton::Right)) return;
    // At the mouse.
    auto& f = form1();
    const auto at = f.onWindow(list_.grid(), x, y);
    f.popupMenu(ctx_.windows["frmMenueBearb"].get<platform::Menu>("mnM2Bearbeiten"), at.x, at.y);
}

void CardListEditing::Text11_Change() {}

void CardListEditing::Text11_keypress(int& keyAscii) {
    ctx_.sub.shell->Ablaufprotokoll("Text11_keypress", "Keyascii", std::to_string(keyAscii));
    if (keyAscii != platform::keys::Return) return;
    auto& box = editor(kName.name);
    box.setVisible(false);
    const int r = platform::valInt(box.tag());
    // The name goes to the row in the Tag, which stays set. A later grid click therefore commits
    // the same text again, and zelleSchreiben finds no change.
    if (r >= 1 && r < list_.grid().rows()) nameSchreiben(r, box.text());
    // The change is noted even when the name is unchanged or its row is gone.
    ctx_.sub.shell->kartenaenderungVormerken();
}

void CardListEditing::Text11_LostFocus() { editor(kName.name).setVisible(false); }

void CardListEditing::Text12_Change() {
    ctx_.sub.shell->Ablaufprotokoll("Text12_Change");
    // The box is filled from its cell when it opens: only another text is the operator's edit.
    const auto& box = editor(kText.name);
    const int r = platform::valInt(box.tag());
    const auto& g = list_.grid();
    if (r >= 1 && r < g.rows() && box.text() == cardimage::ohneTrenner(g.textMatrix(r, spalte::Text))) return;
    ctx_.sub.shell->kartenaenderungVormerken();
}

void CardListEditing::Text12_keypress(int& keyAscii) {
    ctx_.sub.shell->Ablaufprotokoll("Text12_keypress", "Keyascii", std::to_string(keyAscii));
    if (keyAscii != platform::keys::Return) return;
    // Enter hides the box but leaves the cell as it was; festschreiben writes it at the next grid
    // click or double click.
    editor(kText.name).setVisible(false);
    ctx_.sub.shell->kartenaenderungVormerken();
}

void CardListEditing::Text13_KeyPress(int& keyAscii) {
    if (keyAscii != platform::keys::Return) return;
    auto& box = editor(kKarte.name);
    box.setVisible(false);
    // The card number goes into its cell before the conversion run reads the list.
    const int r = platform::valInt(box.tag());
    if (r >= 1 && r < list_.grid().rows() && !box.text().empty()) list_.grid().setTextMatrix(r, spalte::Karte, box.text());
    ctx_.sub.shell->kartenaenderungVormerken();
    umwandeln();
}

} // namespace korvant::cards
