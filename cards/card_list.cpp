/*
 * Holds the card list in the grid MSFlexGrid2 and rebuilds it from the card-list file. Rows are
 * inserted and removed through zeileEinfuegen and zeileEntfernen. These shift the row number that
 * each in-cell editor keeps in its Tag, so a pending edit stays with its row. Sperrlisteanz resets
 * the grid to its headings and one blank row and clears the terminal marks. It then reads the file
 * line by line into the grid, and KartenlisteUngelesen tells whether the list was left unread.
 */
#include "cards/card_list.h"

#include "platform/loop/stop_request.h"
#include "platform/text/data_folder.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"


namespace korvant::cards {

namespace {

constexpr int kTerminals = 8;
const char* const kKoepfe[kSpalten] = {"Nr", "KORVANT", "Name", "Karte", "Spur", "Zugang", "Z 1", "Z 2", "Z 3", "Text"};
constexpr int kBreiten[kSpalten] = {500, 900, 2200, 2800, 500, 700, 350, 350, 350, 2000};
// The grid's in-cell editors: each carries the row of its pending edit in its Tag.
const char* const kEditoren[] = {"Text11", "Text12", "Text13"};

} // namespace

std::string laufendeNummer(int n) { return platform::zeroPadded(n, 3); }

CardList::CardList(program::Context& ctx) : ctx_(ctx) {}

platform::FlexGrid& CardList::grid() const { return ctx_.Form1().get<platform::FlexGrid>("MSFlexGrid2"); }

Kartenlistenzellen CardList::zeile(int r) const {
    Kartenlistenzellen z;
    for (int c = 0; c < kSpalten; ++c) z[static_cast<std::size_t>(c)] = grid().textMatrix(r, c);
    return z;
}

void CardList::zeileSetzen(int r, const Kartenlistenzellen& zellen) {
    for (int c = 0; c < kSpalten; ++c) grid().setTextMatrix(r, c, zellen[static_cast<std::size_t>(c)]);
}

int CardList::zeileEinfuegen(const Kartenlistenzellen& zellen, int index) {
    auto& g = grid();
    // An index outside the rows means the end. With 5 rows, index -1 gives r = 5 and addItem
    // appends. Index 2 inserts before row 2, so editors on row 2 and below move down one.
    const int r = index < 0 || index >= g.rows() ? g.rows() : index;
    g.addItem("", r == g.rows() ? -1 : r);
    editorZeilenVerschieben(r, 1);
    zeileSetzen(r, zellen);
    return r;
}

void CardList::zeileEntfernen(int r) {
    auto& g = grid();
    if (r < g.fixedRows() || r >= g.rows()) return;
    g.removeItem(r);
    editorZeilenVerschieben(r, -1);
}

void CardList::editorZeilenVerschieben(int ab, int um) {
    for (const char* name : kEditoren) {
        auto& e = ctx_.Form1().control(name);
        const int r = platform::valInt(e.tag());
        // A Tag below 1 is no pending edit, and rows above ab are untouched. Removing row 4 sets
        // an editor on row 4 to "0" and one on row 6 to 5. Inserting at row 4 moves an editor on
        // row 4 to 5.
        if (r < 1 || r < ab) continue;
        if (um < 0 && r == ab) e.setTag("0"); // its row is gone
        else e.setTag(std::to_string(r + um));
    }
}

void CardList::gridZuruecksetzen() {
    auto& g = grid();
    g.clear();
    // Row 0 holds the headings, and row 1 is the blank row that the first file line overwrites.
    g.setRows(2);
    g.setCols(kSpalten);
    for (int c = 0; c < kSpalten; ++c) {
        g.setColWidth(c, kBreiten[c]);
        g.setTextMatrix(0, c, kKoepfe[c]);
    }
}

void CardList::anlagenansichtZuruecksetzen() {
    auto& shell = *ctx_.sub.shell;
    // A maximised main window counts as logged in. Only then, and only for a terminal whose mode
    // is not '0', is that terminal's icon enabled.
    const bool angemeldet = ctx_.Form1().windowState() == platform::WindowState::Maximised;
    for (int t = 0; t < kTerminals; ++t) {
        shell.markierungSetzen(t, false);
        shell.symbolFreigeben(t, angemeldet && ctx_.sub.plant->betriebsart(t) != '0');
    }
}

void CardList::Sperrlisteanz() {
    ctx_.sub.shell->Ablaufprotokoll("Sperrlisteanz");
    gridZuruecksetzen();
    anlagenansichtZuruecksetzen();
    auto& karten = *ctx_.sub.cards;
    // The program ends: a card list of megabytes is not read first.
    karten.KartenlisteUngelesen = platform::stopRequested();
    if (karten.KartenlisteUngelesen) return;
    // Line by line from the file: a big card list is never held whole beside its grid.
    int nummer = 0;
    bool angehalten = false;
    const platform::ReadResult gelesen = ctx_.data.readEachLine(kKartenlistendatei, [&](std::string_view zeile) {
        if (platform::stopRequested()) {
            angehalten = true; // the program ends: no further line
            return false;
        }
        ++nummer; // skipped lines count too
        const auto satz = kartenlistenSatzAusDatei(zeile, nummer);
        if (!satz) return true;
        // Because nummer counts skipped lines, a first line that yields no row leaves row 1 blank,
        // and the next line is appended after it.
        if (nummer == 1) zeileSetzen(1, *satz);
        else zeileEinfuegen(*satz);
        return true;
    });
    // A missing file returns here with KartenlisteUngelesen still false, so an empty list counts
    // as read.
    if (gelesen.missing()) {
        // Opening for appending creates a missing file, empty.
        if (const auto angelegt = ctx_.data.appendLines(kKartenlistendatei, {}); !angelegt.ok)
            ctx_.sub.shell->ListeOben(angelegt.error);
        return;
    }
    if (gelesen.unreadable()) {
        const std::string fehler = platform::readError(ctx_.data.resolve(kKartenlistendatei), gelesen.reason);
        ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + " " + fehler);
        ctx_.sub.shell->LogDateiSchreiben(" " + fehler);
    }
    karten.KartenlisteUngelesen = gelesen.unreadable() || angehalten;
}

} // namespace korvant::cards
