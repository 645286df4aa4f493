// The conversion run "Datensatzumwandlung": the card grid written to "sperrl.dat", the card
// areas of the decimal terminals erased and laid out, then every line of the list turned
// into records on each terminal its mask names, with the messages in List5 and the
// progress in Dialog4.
#include "cardimage/card_image.h"
#include "cardimage/card_layout.h"
#include "cardimage/card_list_line.h"
#include "cards/cards_api.h"
#include "platform/loop/stop_request.h"
#include "platform/text/data_folder.h"
#include "platform/text/vbstring.h"

namespace korvant::cardimage {

namespace {

constexpr const char* kKartenliste = "sperrl.dat";
constexpr int kStampByte = 12;
constexpr int kStamp[4] = {1, 15, '-', '-'};
// The messages of one run that List5 shows; the rest are counted in one line. A card list
// of a million rows on a full list would otherwise fill it with a million lines.
constexpr int kGezeigteMeldungen = 10'000;

bool dezimal(char modus) { return modus == '1' || modus == '2' || modus == '3'; }

} // namespace

std::string CardImage::kartenliste() const {
    const auto& grid = form1().get<platform::FlexGrid>("MSFlexGrid2");
    // Room for all of it at once: a card list of megabytes is not copied again as it grows.
    std::size_t laenge = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        laenge += kZeilenrahmen;
        for (int c = 0; c < 10; ++c) laenge += grid.textMatrix(r, c).size(); // never fewer bytes encoded
    }
    std::string inhalt;
    inhalt.reserve(laenge);
    std::array<const std::string*, 10> zellen{};
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 0; c < 10; ++c) zellen[static_cast<std::size_t>(c)] = &grid.textMatrix(r, c);
        kartenlistenZeileAnhaengen(inhalt, zellen);
    }
    return inhalt;
}

void CardImage::kartenlisteSchreiben(const std::string& inhalt) {
    const platform::FileResult r = ctx_.data.rewriteBytes(kKartenliste, inhalt);
    if (r.ok) {
        shell().KartenlisteUngesichert = false; // the file holds the grid now
        return;
    }
    // The file keeps what it held; the images still follow the grid. Logged before the box:
    // the program's end may come while the box is open, and after its last log line nothing
    // is written.
    shell().LogDateiSchreiben(" " + r.error);
    ctx_.services.messageBox.show(r.error, platform::Buttons::OK, platform::Icon::Critical, "");
}

bool CardImage::mitKartenbereich(int slot) const {
    return dezimal(plant().betriebsart(slot)) && plant().Speicherabbild[static_cast<std::size_t>(slot)].holdsImage();
}

void CardImage::kartenbereicheLoeschen() {
    for (int s = 0; s < 8; ++s) {
        if (!mitKartenbereich(s)) continue;
        plant::Image& bild = plant().Speicherabbild[static_cast<std::size_t>(s)];
        for (int b = kCardAreaStart; b < plant::kImageBytes; ++b) bild.set(b, kEndMark);
        MaxKarten(2, s);
        MaxKarten(3, s);
    }
}

TerminalLists CardImage::listen(int slot) const {
    const auto s = static_cast<std::size_t>(slot);
    const plant::Image& bild = plant().Speicherabbild[s];
    TerminalLists t;
    t.mode = plant().betriebsart(slot);
    t.name = form1().control("Label6", slot).caption();
    t.pointer = Listenzeiger[s];
    t.end = Listenende[s];
    t.recordLength = Satzlaenge[s];
    t.dataLength = {bild.byte(kLengthByteTrack2), bild.byte(kLengthByteTrack3)};
    return t;
}

void CardImage::stempeln() {
    for (int s = 0; s < 8; ++s) {
        const char modus = plant().betriebsart(s);
        plant::Image& bild = plant().Speicherabbild[static_cast<std::size_t>(s)];
        if ((dezimal(modus) || modus == '4') && shell().KorvantGeaendert[static_cast<std::size_t>(s)])
            for (int i = 0; i < 4; ++i) bild.set(kStampByte + i, kStamp[i]);
        if (!mitKartenbereich(s)) continue;
        for (int zeiger : Listenzeiger[static_cast<std::size_t>(s)])
            if (zeiger != -1) bild.set(zeiger, kEndMark);
    }
}

bool CardImage::mnUmwandl_Click() {
    shell().Ablaufprotokoll("mnUmwandl_Click", "", "0", "");
    if (platform::stopRequested()) return false; // the program ends: no run starts
    if (ctx_.sub.cards->KartenlisteUngelesen) {
        // The grid is not what the file holds: the file stays as it is, and so do the card
        // areas, which still hold the cards the file gave them.
        ctx_.services.messageBox.show(platform::notReplacedMessage(ctx_.data.resolve(kKartenliste)),
                                      platform::Buttons::OK, platform::Icon::Exclamation, "");
        return false;
    }
    // What the operator typed into the grid's editors is part of the list, also where only the
    // next click would have written it.
    ctx_.sub.cards->offeneEingabenEintragen();
    // Line by line as the file holds them: a name with a comma stays in its line. The lines
    // are read from the file's text, so the list is held once more, not once per line.
    const std::string inhalt = kartenliste();
    kartenlisteSchreiben(inhalt);
    // The program may have ended while the box of the file was open: no run follows it, so
    // that its callers log nothing after the end either.
    if (shell().beendet()) return false;
    kartenbereicheLoeschen();
    long long zeilenzahl = 0;
    platform::forEachLineOf(inhalt, [&zeilenzahl](std::string_view) {
        ++zeilenzahl;
        return true;
    });

    platform::Form& fortschritt = ctx_.windows["Dialog4"];
    fortschritt.setCaption("KORVANT Datensätze aktualisieren!");
    fortschritt.show();
    auto& list5 = form1().get<platform::ListBox>("List5");
    list5.clear();
    auto& balken = fortschritt.get<platform::ProgressBar>("ProgressBar1");
    balken.setMin(0);
    balken.setValue(0);
    balken.setMax(static_cast<double>(zeilenzahl) + 1);
    platform::Control& stelle = fortschritt.control("Label1");

    std::array<TerminalLists, 8> listen;
    for (int s = 0; s < 8; ++s)
        if (mitKartenbereich(s)) listen[static_cast<std::size_t>(s)] = this->listen(s);
    std::vector<std::string> meldungen;
    long long ungezeigt = 0;
    int n = 0;
    bool angehalten = false;
    platform::forEachLineOf(inhalt, [&](std::string_view zeile) {
        if (platform::stopRequested()) {
            angehalten = true; // the program ends
            return false;
        }
        LineFields felder = runFields(zeile);
        ++n;
        balken.setValue(n - 1);
        const std::string datensatz = "Umwandeln vom Datensatz " + platform::str(n) + " Stelle ";
        for (int t = 1; t <= 8; ++t) {
            stelle.setCaption(datensatz + platform::str(t));
            if (felder[field::Mask].find(static_cast<char>('0' + t)) == std::string::npos) continue;
            const auto s = static_cast<std::size_t>(t - 1);
            if (!dezimal(listen[s].mode)) continue;
            convertForTerminal(listen[s], plant().Speicherabbild[s], felder, n, meldungen);
        }
        for (const auto& m : meldungen) {
            if (list5.listCount() < kGezeigteMeldungen) list5.addItem(m);
            else ++ungezeigt;
        }
        meldungen.clear();
        return true;
    });
    if (angehalten) {
        fortschritt.hide();
        return true; // the list was written; the program ends
    }
    for (int s = 0; s < 8; ++s)
        if (mitKartenbereich(s)) Listenzeiger[static_cast<std::size_t>(s)] = listen[static_cast<std::size_t>(s)].pointer;

    stempeln();
    if (ungezeigt > 0) list5.addItem("... und" + platform::str(ungezeigt) + " weitere Meldungen");
    list5.addItem("Datensatzumwandlung fertig!");
    fortschritt.hide();
    shell().Testaktuel();
    return true;
}

} // namespace korvant::cardimage
