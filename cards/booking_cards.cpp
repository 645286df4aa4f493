/*
 * Carries out the bookings page's Berechtigen, Sperren and Berechtigung-aufheben actions for the
 * row selected in the bookings grid; the popup menu reaches the first two. gewaehlteBuchung reads
 * the row into a Buchung. A binary booking is checked against the group code and set through the
 * card image on terminals whose betriebsart is '4'. A decimal one adds or replaces a card-list
 * row, which is undone when the conversion run that follows fails. Aufheben removes grid rows only
 * and leaves saving for later.
 */
#include "cards/booking_cards.h"

#include "cards/booking_card_rules.h"
#include "plant/b2d_file.h"
#include "plant/holder_name.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

namespace korvant::cards {

namespace {

constexpr int kTerminals = 8;
constexpr int kKeineZeile = -1;
// Binary cards run from 1 to this number; binaerkarte refuses 0 and anything above it.
constexpr int kHoechsteBinaerkarte = plant::kKarten - 1;
// The mask terminalmaske gives when no terminal is marked.
const char* const kKeineMarke = "--------";
// Listenzeiger: the block lists of track 2 and 3.
constexpr std::size_t kSperrliste2 = 2, kSperrliste3 = 3;

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::mid;

bool enthaelt(const std::string& text, const char* teil) { return text.find(teil) != std::string::npos; }

bool binaerkarte(long long nummer) { return nummer > 0 && nummer <= kHoechsteBinaerkarte; }
// A binary card's number as the card options dialog and the bitmaps take it: "0042".
std::string kartennummer(long long nummer) { return platform::zeroPadded(nummer, 4); }

} // namespace

// binaer() finds "BIN" anywhere in the status, while art() compares the three characters mid takes
// from position 2 with the given code.
bool BookingCards::Buchung::binaer() const { return enthaelt(status, "BIN"); }
bool BookingCards::Buchung::art(const char* kuerzel) const { return mid(status, 2, 3) == kuerzel; }
// The decimal card with its spaces removed; every card-list search and row below uses this form.
std::string BookingCards::Buchung::eigeneKarte() const {
    std::string k = dezimalkarte();
    return shell::KillSpace(k);
}

BookingCards::BookingCards(program::Context& ctx, CardList& list) : ctx_(ctx), list_(list), option_(ctx) {
    auto& f = form1();
    f.get<platform::CommandButton>("ButBerechtigen").Click = [this] { ButBerechtigen_Click(); };
    f.get<platform::CommandButton>("ButSperren").Click = [this] { ButSperren_Click(); };
    f.get<platform::CommandButton>("ButBerechtigungAufheben").Click = [this] { ButBerechtigungAufheben_Click(); };
    // The popup over the bookings grid does what the buttons do, and only while they may.
    auto& popup = ctx_.windows["frmMenueBearb"];
    // The menu entries call the handlers only while their button is enabled.
    popup.get<platform::Menu>("mnM2Berechtigen").Click = [this, &f] {
        if (f.control("ButBerechtigen").enabled()) ButBerechtigen_Click();
    };
    popup.get<platform::Menu>("mnM2Sperren").Click = [this, &f] {
        if (f.control("ButSperren").enabled()) ButSperren_Click();
    };
}

// Returns false, with b partly filled, when the selection is a fixed row or past the last row;
// otherwise copies columns 1 to 3 and the row's data and tag.
bool BookingCards::gewaehlteBuchung(Buchung& b) const {
    const auto& g = form1().get<platform::FlexGrid>("MSFlexGrid1");
    b.zeile = g.rowSel();
    if (b.zeile < g.fixedRows() || b.zeile >= g.rows()) return false;
    b.terminal = g.textMatrix(b.zeile, 1);
    b.karte = g.textMatrix(b.zeile, 2);
    b.status = g.textMatrix(b.zeile, 3);
    b.nummer = g.rowData(b.zeile);
    b.ohnePraefix = g.rowTag(b.zeile);
    return true;
}

// Status bar panel 1 always gets the text; Label12 only when beiden is true.
void BookingCards::melden(const std::string& text, bool beiden) {
    form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, text);
    if (beiden) form1().control("Label12").setCaption(text);
}

// With geaendertSetzen each marked terminal is flagged in KorvantGeaendert before any card is set.
std::string BookingCards::markierteTerminals(bool geaendertSetzen) {
    std::array<bool, kTerminals> markiert{};
    for (int t = 0; t < kTerminals; ++t) {
        markiert[static_cast<std::size_t>(t)] = ctx_.sub.shell->markiert(t);
        if (geaendertSetzen && markiert[static_cast<std::size_t>(t)]) ctx_.sub.shell->KorvantGeaendert[static_cast<std::size_t>(t)] = true;
    }
    return terminalmaske(markiert);
}

bool BookingCards::gruppencodeStimmt(const Buchung& b) {
    if (mid(b.karte, 2, 4) == ctx_.sub.plant->optionen.GROUPCODE) return true;
    melden("Binäre Karte hat den falschen Gruppencode !");
    return false;
}

// Testaktuel runs whatever the conversion returns; callers undo their grid change on false.
bool BookingCards::abschliessen() {
    const bool umgewandelt = ctx_.sub.cardimage->mnUmwandl_Click();
    ctx_.sub.shell->Testaktuel();
    return umgewandelt;
}

// Track 2 reads the terminal's first Satzlaenge and parity entry, any other track the second.
std::string BookingCards::gekuerzt(const std::string& karte, int terminal, int spur) const {
    const auto t = static_cast<std::size_t>(terminal);
    const std::size_t s = spur == 2 ? 0 : 1;
    return aufSatzlaengeGekuerzt(karte, ctx_.sub.cardimage->Satzlaenge[t][s], ctx_.sub.cardimage->Satzlaengenparitaet[t][s]);
}

int BookingCards::neueZeile(const std::string& nr, const std::string& maske, const std::string& karte, const Buchung& b,
                            bool gesperrt, int index) {
    Kartenlistenzellen z{nr, maske, "Name", karte};
    if (b.art("DEZ")) {
        // A status naming both tracks gets "3"; a blocked card gets Zugang "Nein" and "-" in all
        // zones, an authorised one "Ja" and "1". Other bookings keep just the four given cells.
        z[spalte::Spur] = enthaelt(b.status, "3") ? "3" : enthaelt(b.status, "2") ? "2" : "";
        z[spalte::Zugang] = gesperrt ? "Nein" : "Ja";
        z[spalte::Z1] = z[spalte::Z2] = z[spalte::Z3] = gesperrt ? "-" : "1";
        z[spalte::Text] = "----";
    }
    // The returned index is what zeileEntfernen takes to undo the row; -1 passes no particular
    // place.
    return list_.zeileEinfuegen(z, index);
}

// --- Berechtigen ------------------------------------------------------------------------

void BookingCards::ButBerechtigen_Click() {
    ctx_.sub.shell->Ablaufprotokoll("ButBerechtigen_Click");
    melden("Bereit");
    Buchung b;
    if (!gewaehlteBuchung(b)) return;

    std::string zonen;
    // A binary booking needs the right group code and a number from 1 to the highest card before
    // the card options dialog opens.
    if (b.binaer()) {
        if (!gruppencodeStimmt(b)) return;
        if (!binaerkarte(b.nummer)) return;
        const std::string& binaerSpur = ctx_.sub.plant->optionen.BINTRACK;
        // Track 3 is checked first; AndereSpur is 0 when the booking's track is the plant's
        // BINTRACK, 1 otherwise.
        if (enthaelt(b.status, "3")) {
            option_.AndereSpur = platform::val(binaerSpur) == 3 ? 0 : 1;
            option_.KartenSpur = "3";
        } else if (enthaelt(b.status, "2")) {
            option_.AndereSpur = binaerSpur == "2" ? 0 : 1;
            option_.KartenSpur = "2";
        } else {
            return; // no track, no card to set
        }
        option_.KartenNr = kartennummer(b.nummer);
        option_.KartenName = ctx_.sub.plant->Namensliste[static_cast<std::size_t>(b.nummer)];
        // Only OK in the dialog goes on; its zones and name are used below.
        option_.zeigen();
        if (option_.Ergebnis != CardOptionDialog::kOk) return;
        zonen = option_.Zeitzonen;
    } else {
        const std::string frage = "Soll die Karte " + b.dezimalkarte() + "\r als berechtigt eingetragen werden?";
        if (ctx_.services.messageBox.show(frage, Buttons::YesNo, Icon::Question, "") != Answer::Yes) return;
    }

    // Marked terminals are flagged as changed before the empty check; with nothing marked no flag
    // is set.
    const std::string maske = markierteTerminals(true);
    if (maske == kKeineMarke) {
        melden("Korvant markieren!", false);
        form1().control("Label12").setCaption("KORVANT Markieren");
        return;
    }

    // Binary cards add no card-list row, so nothing is undone whatever the conversion returns.
    if (b.art("BIN")) { // its group code passed before the dialog
        binaerBerechtigen(b, zonen, option_.KartenName);
        abschliessen();
        return;
    }

    // The running number comes from the row count before the new row is added.
    const std::string nr = laufendeNummer(list_.grid().rows());
    std::string karte = b.eigeneKarte();
    if (!kartenzeichenErlaubt(karte)) {
        melden("Diese Karte kann nicht eingetragen werden !!!");
        return;
    }
    // Track 3 wins when the status names both; with neither, spur is 0 and the card is cut by the
    // track-3 settings.
    const int spur = enthaelt(b.status, "3") ? 3 : enthaelt(b.status, "2") ? 2 : 0;
    const int t = platform::valInt(b.terminal) - 1;
    // The booking's terminal column is 1-based; the card is entered only when that terminal is
    // marked, its mask position then holding its digit.
    if (t < 0 || t >= kTerminals || maske[static_cast<std::size_t>(t)] != '1' + t) {
        melden("Diese Karte muss am selben KORVANT eingetragen werden !!!");
        return;
    }
    karte = gekuerzt(karte, t, spur == 2 ? 2 : 3);

    const auto& g = list_.grid();
    const std::string ziffer(1, static_cast<char>('1' + t));
    // A row is the same card when its first eight Korvant characters contain this terminal's digit
    // and its Karte cell equals the cut card; fixed rows are scanned too.
    for (int k = 0; k < g.rows(); ++k) {
        // Only the mask's eight positions name terminals.
        const std::string terminals = platform::left(platform::trim(g.textMatrix(k, spalte::Korvant)), kTerminals);
        if (!enthaelt(terminals, ziffer.c_str()) || g.textMatrix(k, spalte::Karte) != karte) continue;
        ctx_.services.messageBox.show("Kartennummer: " + karte + " ist bereits in der Liste(" + platform::str(k) +
                                          " Stelle) eingetragen.\rKarte wird nicht Eingetragen !",
                                      Buttons::OK, Icon::Information, "");
        return;
    }
    const int neu = neueZeile(nr, maske, karte, b, false, -1);
    if (!abschliessen()) {
        // "sperrl.dat" was not replaced: the grid shows no card that no file holds.
        list_.zeileEntfernen(neu);
        return;
    }
    // Only a "DEZ" booking gets the caption and the log line.
    if (b.art("DEZ")) {
        form1().control("Label12").setCaption("Eingetragen");
        ctx_.sub.shell->LogDateiSchreiben(" Kartenberechtigung Eingetragen");
    }
}

// Only terminals whose betriebsart is '4' take the call, and with nurMarkierte only marked ones;
// terminals are passed 1-based and the result tells whether any took it.
bool BookingCards::binaerSetzen(bool nurMarkierte, int modus, const std::string& gruppencode,
                                const std::string& nummer, const std::string& zonen) {
    bool getan = false;
    for (int t = 0; t < kTerminals; ++t) {
        if (ctx_.sub.plant->betriebsart(t) != '4' || (nurMarkierte && !ctx_.sub.shell->markiert(t))) continue;
        ctx_.sub.cardimage->KartenBerechtigungSetzen(t + 1, modus, gruppencode, nummer, zonen);
        getan = true;
    }
    return getan;
}

void BookingCards::binaerBerechtigen(const Buchung& b, const std::string& zonen, const std::string& name) {
    const bool getan = binaerSetzen(true, 1, mid(b.karte, 2, 4), kartennummer(b.nummer), zonen);
    if (getan) {
        auto& plant = *ctx_.sub.plant;
        // The name is stored only when at least one terminal was set.
        plant.Namensliste[static_cast<std::size_t>(b.nummer)] = name;
        plant.NamenGeaendert = true;
    }
    melden(getan ? "Binärer Karten Berechtigung ist ausgeführt." : "Binärer Karten eintrag abgewiesen!!!");
}

// --- Sperren ----------------------------------------------------------------------------

void BookingCards::binaerSperren(const Buchung& b) {
    auto& plant = *ctx_.sub.plant;
    const std::string& gruppencode = plant.optionen.GROUPCODE;
    // Every message of the blocking path goes to the status bar only.
    if (mid(b.karte, 2, 4) != gruppencode) {
        melden("Binäre Karte hat den falschen Gruppencode !", false);
        return;
    }
    // The booking's own card: its name, when it has one, only goes into the message.
    const long long k = b.nummer;
    if (!binaerkarte(k)) {
        melden("Diese Karte kann nicht eingetragen werden !!!", false);
        return;
    }
    // The name only changes the message; a card without one is still blocked.
    const std::string* name = plant::holderName(static_cast<double>(k), plant.Namensliste);
    melden("Binäre Karte mit Namen" + (name ? *name : kartennummer(k)) + " Vorhanden! Karten Nummer :" +
               platform::str(k),
           false);
    // Past the message, only a status whose art is "BIN" goes on to block the card.
    if (!b.art("BIN")) return;
    // The delete question is asked only for a card with a name, and before the bits are cleared.
    const bool nameFrei =
        name && ctx_.services.messageBox.show("Name Löschen?", Buttons::YesNo, Icon::Question, "") == Answer::Yes;
    // Blocking sets modus 0 and zones "000" on every terminal with betriebsart '4', marked or not.
    const bool behandelt = binaerSetzen(false, 0, gruppencode, platform::str(k), "000");
    if (behandelt && nameFrei) {
        // The name slot is freed only when some terminal was handled and the operator said Yes.
        plant.Namensliste[static_cast<std::size_t>(k)] = plant::kFreieKarte;
        plant.NamenGeaendert = true;
    }
    melden(behandelt ? "Binärer Karten Sperrung ist ausgeführt." : "Binärer Karten eintrag abgewiesen!!!", false);
}

void BookingCards::ButSperren_Click() {
    ctx_.sub.shell->Ablaufprotokoll("ButSperren_Click");
    Buchung b;
    if (!gewaehlteBuchung(b)) return;
    if (b.binaer()) {
        binaerSperren(b);
        return;
    }
    const std::string frage = "Soll die Karte " + b.dezimalkarte() + "\r als gesperrt eingetragen werden?";
    if (ctx_.services.messageBox.show(frage, Buttons::YesNo, Icon::Question, "") != Answer::Yes) return;

    // Blocking flags no terminal as changed, and with nothing marked stops without a message.
    const std::string maske = markierteTerminals(false);
    if (maske == kKeineMarke) return;
    // Every marked terminal must have betriebsart '0', '1' or '2'; any other stops the whole
    // block.
    for (int t = 0; t < kTerminals; ++t) {
        const char art = ctx_.sub.plant->betriebsart(t);
        if (ctx_.sub.shell->markiert(t) && art != '1' && art != '2' && art != '0') {
            melden("Diese Funktion kann nicht eingetragen werden !!!", false);
            return;
        }
    }
    const std::string nr = laufendeNummer(list_.grid().rows());
    std::string karte = b.eigeneKarte();
    if (!kartenzeichenErlaubt(karte)) {
        melden("Diese Karte kann nicht eingetragen werden !!!", false);
        return;
    }
    const int t = platform::valInt(b.terminal) - 1;
    if (t < 0 || t >= kTerminals) return; // no terminal of this plant booked it
    // An entry of -1 means no block list on that track; a status naming both tracks needs both
    // lists, and spur ends as 3.
    const auto& zeiger = ctx_.sub.cardimage->Listenzeiger[static_cast<std::size_t>(t)];
    int spur = 0;
    if (enthaelt(b.status, "2")) {
        spur = 2;
        if (zeiger[kSperrliste2] == -1) {
            melden("Keine Sperrliste für Spur 2 an diesem Korvant !!!", false);
            return;
        }
    }
    if (enthaelt(b.status, "3")) {
        spur = 3;
        if (zeiger[kSperrliste3] == -1) {
            melden("Keine Sperrliste für Spur 3 an diesem Korvant !!!", false);
            return;
        }
    }
    // The same cut as when authorising, with spur 0 taken as track 3.
    karte = gekuerzt(karte, t, spur == 2 ? 2 : 3);

    // The card's last row in the list, whatever its terminals, gives way to the block row.
    auto& g = list_.grid();
    // The last matching row wins; an empty card searches nothing and is added as a new row.
    int gleich = kKeineZeile;
    if (!karte.empty())
        for (int k = 0; k < g.rows(); ++k)
            if (g.textMatrix(k, spalte::Karte) == karte) gleich = k;
    // A match in a fixed row is not replaced; the block row is then added as a new one.
    const bool ersetzt = gleich >= g.fixedRows();
    // The old row is kept so it can return to its place if the conversion fails.
    const Kartenlistenzellen vorher = ersetzt ? list_.zeile(gleich) : Kartenlistenzellen{};
    if (ersetzt) list_.zeileEntfernen(gleich);
    // The block row takes the removed row's index, keeping the list order.
    const int neu = neueZeile(nr, maske, karte, b, true, ersetzt ? gleich : -1);
    if (abschliessen()) return;
    // "sperrl.dat" was not replaced: the grid goes back to what the file holds.
    list_.zeileEntfernen(neu);
    // Removing the new row first frees that index for the old row to return to.
    if (ersetzt) list_.zeileEinfuegen(vorher, gleich);
}

// --- Berechtigung aufheben --------------------------------------------------------------

void BookingCards::binaerAufheben(const Buchung& b) {
    if (!gruppencodeStimmt(b)) return;
    if (!binaerkarte(b.nummer)) return;
    // Lifting sets modus 0 and zones "000" on marked terminals with betriebsart '4' only.
    const bool getan = binaerSetzen(true, 0, mid(b.karte, 2, 4), kartennummer(b.nummer), "000");
    melden(getan ? "Binärer Karten Berechtigung ist ausgeführt." : "Binärer Karten eintrag abgewiesen!!!");
}

void BookingCards::ButBerechtigungAufheben_Click() {
    ctx_.sub.shell->Ablaufprotokoll("ButBerechtigungAufheben_Click");
    Buchung b;
    if (!gewaehlteBuchung(b)) return;
    if (b.art("BIN")) {
        binaerAufheben(b);
        return;
    }
    // For the booking "123-4" the search text is "123", so rows "123" and "123-7" go and "1234"
    // stays.
    const std::string suchtext = suchtextZumAufheben(b.eigeneKarte());
    // The scan starts at row 1 and looks at the Karte cell only, so the card's rows on every
    // terminal are removed.
    int entfernt = 0, zuletzt = 0;
    // A removed row's place is looked at again: the next row has moved up into it.
    for (int k = 1; k < list_.grid().rows();) {
        if (!karteGefunden(list_.grid().textMatrix(k, spalte::Karte), suchtext)) {
            ++k;
            continue;
        }
        list_.zeileEntfernen(k);
        ++entfernt;
        // The index of the last removal, which the message reports with the count.
        zuletzt = k;
    }
    if (entfernt > 0) {
        // The rows are gone from the grid only; "sperrl.dat" and the images still hold the card
        // until the next save, so the log-out and the end of the program must ask for it.
        ctx_.sub.shell->kartenaenderungVormerken();
        ctx_.services.messageBox.show("Eintrag " + suchtext + " wurde " + platform::str(entfernt) + " an " +
                                          platform::str(zuletzt) + " Stelle gefunden und gelöscht!",
                                      Buttons::OK, Icon::Information, "");
    } else {
        ctx_.services.messageBox.show("Eintrag " + suchtext + " wurde nicht gefunden!\r\nAktion abgebrochen!",
                                      Buttons::OK, Icon::Exclamation, "");
    }
}

} // namespace korvant::cards
