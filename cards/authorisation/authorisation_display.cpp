/*
 * Builds and serves the authorisation grid MSFlexGrid4. BerechtAnz cuts the grid back to its two
 * leading columns and appends one column per qualifying terminal, filling the cells from the
 * plant's working images through the helpers of authorisation_view. Entering a row copies that
 * row's zone marks into the Picture5 cells and repaints them. A double-click on a name cell lays
 * Text8 over it, and Enter there writes the name into the grid and the plant's name list and
 * rebuilds List5. The class keeps no state but the context: each control is looked up by name on
 * every use.
 */
#include "cards/authorisation/authorisation_display.h"

#include "cardimage/card_layout.h"
#include "cards/authorisation/authorisation_view.h"
#include "cards/grid_cell_box.h"
#include "platform/text/vbstring.h"

#include <algorithm>

namespace korvant::cards {
namespace {

constexpr int kTerminals = 8;
constexpr int kTwipsPerCharacter = 100;
constexpr int kMinTerminalColumn = 1000;
constexpr int kTwipsPerHexDigit = 200;
constexpr int kListTrack2 = 8; // Listenauswahl: the track-2 authorisation list
constexpr int kEnter = 13;

// A column is made wide enough for a text's first thousand characters at most: no cell shows
// more, and a name of millions of characters would make a width past any number.
constexpr std::size_t kWidestText = 1000;

int charWidth(const std::string& text) {
    // The byte cut limits how much charCount has to scan on a huge text, and the count is then
    // capped again. A 1500-character ASCII name keeps 4000 bytes, counts 1500 characters, is
    // capped at 1000 and gives 100000 twips.
    const std::string_view head = std::string_view(text).substr(0, 4 * kWidestText); // at most four bytes a character
    return static_cast<int>(std::min(platform::charCount(head), kWidestText)) * kTwipsPerCharacter;
}

} // namespace

// Every handler captures this, so the object must outlive the controls' use of these handlers.
AuthorisationDisplay::AuthorisationDisplay(program::Context& ctx) : ctx_(ctx) {
    auto& g = grid();
    g.DblClick = [this] { MSFlexGrid4_DblClick(); };
    g.EnterCell = [this] { MSFlexGrid4_EnterCell(); };
    g.Click = [] {};
    editor().KeyPress = [this](int& k) { Text8_KeyPress(k); };
    editor().takeKeys({kEnter});
    editor().LostFocus = [this] { Text8_LostFocus(); };
    g.Scroll = [this] { MSFlexGrid4_Scroll(); };
}

platform::FlexGrid& AuthorisationDisplay::grid() const { return ctx_.Form1().get<platform::FlexGrid>("MSFlexGrid4"); }

platform::TextBox& AuthorisationDisplay::editor() const { return ctx_.Form1().get<platform::TextBox>("Text8"); }

std::string AuthorisationDisplay::terminalName(int slot) const {
    return ctx_.Form1().get<platform::Label>("Label6", slot).caption();
}

void AuthorisationDisplay::BerechtAnz() {
    ctx_.sub.shell->Ablaufprotokoll("BerechtAnz");
    auto& form = ctx_.Form1();
    form.setMousePointer(platform::MousePointer::Hourglass);
    auto& g = grid();
    // Columns 0 and 1 stay as they are; the terminal columns are built anew.
    g.setCols(2);
    // BerechtAnz builds only one of the two views; the other view's columns are not built.
    if (ctx_.sub.cards->BinaerAnsicht) binaryView(g);
    else decimalView(g);
    form.setMousePointer(platform::MousePointer::Arrow);
}

void AuthorisationDisplay::binaryView(platform::FlexGrid& g) {
    const plant::PlantApi& plant = *ctx_.sub.plant;
    // Card n lands in row n + 3, so cards 0 to 4095 fill rows 3 to 4098. Column 1 is only widened
    // to fit the widest name, never narrowed.
    g.setRows(kBinaryViewRows);
    g.setTextMatrix(0, 0, "Eintrag");
    g.setTextMatrix(0, 1, "Namen");
    g.setTextMatrix(1, 0, "Kodierung");
    g.setTextMatrix(2, 0, "Gruppe");
    int widest = 0;
    for (int n = 0; n < kBinaryCards; ++n) {
        const std::string& name = plant.Namensliste[static_cast<std::size_t>(n)];
        g.setTextMatrix(n + kFirstCardRow, 0, cardNumberText(n));
        g.setTextMatrix(n + kFirstCardRow, 1, name);
        widest = std::max(widest, charWidth(name));
    }
    g.setColWidth(1, std::max(g.colWidth(1), widest));

    // A terminal gets a column only when its betriebsart is '4' and its image is loaded and marked
    // binary. c is the column count before the append, so it is the new column's index: the first
    // such terminal gets column 2.
    for (int slot = 0; slot < kTerminals; ++slot) {
        const plant::Image& image = plant.Speicherabbild[static_cast<std::size_t>(slot)];
        if (plant.betriebsart(slot) != '4' || !isBinaryImage(image)) continue;
        const int c = g.cols();
        g.setCols(c + 1);
        const std::string name = terminalName(slot);
        g.setColWidth(c, std::max(kMinTerminalColumn, charWidth(name)));
        g.setTextMatrix(0, c, name);
        g.setTextMatrix(1, c, "BINÄR");
        g.setTextMatrix(2, c, platform::str(groupCode(image)));
        for (int n = 0; n < kBinaryCards; ++n) g.setTextMatrix(n + kFirstCardRow, c, zoneMarks(image, n));
    }
}

// Each loaded non-binary image gets a column, and the row count becomes 500 only once such a
// column exists. With a record length of 1, the 488 bytes from 272 to 759 give 488 records in rows
// 3 to 490, which fits in the 500 rows.
void AuthorisationDisplay::decimalView(platform::FlexGrid& g) {
    const plant::PlantApi& plant = *ctx_.sub.plant;
    for (int slot = 0; slot < kTerminals; ++slot) {
        const plant::Image& image = plant.Speicherabbild[static_cast<std::size_t>(slot)];
        if (!image.holdsImage() || isBinaryImage(image)) continue;
        const int c = g.cols();
        g.setCols(c + 1);
        g.setRows(kDecimalViewRows);
        g.setTextMatrix(0, c, terminalName(slot));
        g.setTextMatrix(1, c, "Dezimal");
        // Without the track-2 bit in Listenauswahl, the column keeps only its name and "Dezimal",
        // and its width is left unchanged.
        if ((ctx_.sub.cards->Listenauswahl & kListTrack2) == 0) continue;
        g.setTextMatrix(2, c, "Ber. 2");
        const std::vector<std::string> records = track2Records(image, *ctx_.sub.shell);
        for (std::size_t i = 0; i < records.size(); ++i)
            g.setTextMatrix(kFirstCardRow + static_cast<int>(i), c, records[i]);
        // Each byte is shown as two hex digits at 200 twips each: a record length of 5 gives 2000
        // twips.
        g.setColWidth(c, 2 * image.byte(cardimage::kLengthByteTrack2) * kTwipsPerHexDigit);
    }
}

// Only betriebsart is checked here, so the k-th terminal of type '4' reads column k + 1. Zone
// marks sit at characters 0, 2 and 4; a shorter cell, such as an empty one, gives tag "0".
// Picture5 has three cells per terminal, at index 3 * slot + zone, and all 24 are repainted.
void AuthorisationDisplay::MSFlexGrid4_EnterCell() {
    auto& form = ctx_.Form1();
    auto& g = grid();
    const int r = g.row();
    int k = 0; // the binary terminals in order have the columns from 2 on
    for (int slot = 0; slot < kTerminals; ++slot) {
        if (ctx_.sub.plant->betriebsart(slot) != '4') continue;
        ++k;
        const std::string& marks = g.textMatrix(r, k + 1);
        for (int z = 0; z < 3; ++z) {
            const std::size_t at = static_cast<std::size_t>(2 * z);
            form.control("Picture5", 3 * slot + z).setTag(at < marks.size() && marks[at] == 'B' ? "1" : "0");
        }
    }
    for (int i = 0; i < 3 * kTerminals; ++i) {
        auto& cell = form.get<platform::PictureBox>("Picture5", i);
        if (cell.Paint) cell.Paint();
    }
}

void AuthorisationDisplay::MSFlexGrid4_DblClick() {
    auto& g = grid();
    // Only the name column opens the editor. The row is not checked here; the range test comes
    // when Enter is pressed.
    if (g.col() != 1) return;
    const int r = g.row();
    auto& box = editor();
    const CellBox over = editorOverCell(g, r, 1);
    box.move(over.left, over.top, over.width, over.height);
    box.setText(g.textMatrix(r, 1));
    box.setVisible(true);
    box.setFocus();
}

void AuthorisationDisplay::Text8_KeyPress(int& keyAscii) {
    if (keyAscii != kEnter) return;
    auto& g = grid();
    const int r = g.row();
    // card is the grid row less the three heading rows. Heading rows and the empty rows after card
    // 4095 write nothing, but List5 is rebuilt in every case.
    const int card = r - kFirstCardRow;
    if (card >= 0 && card < kBinaryCards) {
        const std::string name = editor().text();
        g.setTextMatrix(r, g.col(), name);
        ctx_.sub.plant->Namensliste[static_cast<std::size_t>(card)] = name;
        ctx_.sub.plant->NamenGeaendert = true;
    }
    refillNameList();
}

void AuthorisationDisplay::refillNameList() {
    auto& list = ctx_.Form1().get<platform::ListBox>("List5");
    list.clear();
    // Number and name are joined with no separator or padding: card 7 named "Lager" becomes
    // "7Lager".
    for (int n = 0; n < kBinaryCards; ++n)
        list.addItem(platform::str(n) + ctx_.sub.plant->Namensliste[static_cast<std::size_t>(n)]);
}

void AuthorisationDisplay::Text8_LostFocus() { editor().setVisible(false); }

// The name editor lies over a cell: once the rows move it would stand over another card.
void AuthorisationDisplay::MSFlexGrid4_Scroll() {
    editor().setVisible(false);
    ctx_.Form1().get<platform::TextBox>("Text9").setVisible(false);
}

} // namespace korvant::cards
