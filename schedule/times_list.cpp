// The list of switching times (MSFlexGrid3) and its file "Zeiten.dat": loading, the sorted
// save after an entry, the save button, and the limit of switching times per terminal.
#include "schedule/schedule.h"

#include "platform/loop/stop_request.h"
#include "platform/text/codec.h"
#include "platform/text/data_folder.h"
#include "platform/text/shown_text.h"
#include "platform/text/vbstring.h"

namespace korvant::schedule {

namespace {

constexpr const char* kDatei = "Zeiten.dat";
constexpr const char* kSeite = "Zeiten"; // opening it loads the file

struct Spalte {
    const char* kopf;
    int breite;
};
constexpr Spalte kSpalten[8] = {{"Nr.", 500},       {"KORVANT", 1000},  {"Uhrzeit", 1000}, {"Tag/Datum", 1000},
                                {"Funktion", 1500}, {"Zz 1", 400},      {"Zz 2", 400},     {"Zz 3", 400}};

} // namespace

platform::FlexGrid& Schedule::grid() const { return form_.get<platform::FlexGrid>("MSFlexGrid3"); }

Schaltzeitsatz Schedule::zeile(int row) const {
    const auto& g = grid();
    return {g.textMatrix(row, 1), g.textMatrix(row, 2), g.textMatrix(row, 3), g.textMatrix(row, 4),
            {g.textMatrix(row, 5), g.textMatrix(row, 6), g.textMatrix(row, 7)}};
}

void Schedule::zeileSetzen(int row, const Schaltzeitsatz& s) {
    auto& g = grid();
    g.setTextMatrix(row, 1, s.maske);
    g.setTextMatrix(row, 2, s.uhrzeit);
    g.setTextMatrix(row, 3, s.tag);
    g.setTextMatrix(row, 4, s.funktion);
    for (int k = 0; k < 3; ++k) g.setTextMatrix(row, 5 + k, s.zonen[static_cast<std::size_t>(k)]);
}

void Schedule::SchZeitenanz() {
    shell().Ablaufprotokoll("SchZeitenanz");
    auto& g = grid();
    g.clear();
    g.setRows(2);
    g.setCols(8);
    for (int c = 0; c < 8; ++c) {
        g.setColWidth(c, kSpalten[c].breite);
        g.setTextMatrix(0, c, kSpalten[c].kopf);
    }
    for (int t = 0; t < kTerminals; ++t) form_.control("Picture2", t).setEnabled(ctx_.sub.plant->vorhanden(t));

    // Opening the page again reads the file again.
    const platform::NotReplacedReason neuLaden{"", kSeite};
    // The program ends: a file of megabytes is not read first.
    nichtGanzGelesen_.reset();
    if (platform::stopRequested()) {
        nichtGanzGelesen_ = neuLaden;
        return;
    }
    // Line by line from the file, never held whole.
    int n = 0;
    platform::LineReports kurze;
    bool abgebrochen = false, zuLang = false; // a stop, or more rows than shown
    const platform::ReadResult gelesen = ctx_.data.readEachLine(kDatei, [&](std::string_view zeile) {
        if (platform::stopRequested()) {
            abgebrochen = true; // the program ends
            return false;
        }
        // Nothing after column 37 is read (one byte a character): a line of megabytes costs
        // no more than a good one.
        const auto s = zeitenZeileLesen(platform::cp1252ToUtf8(zeile.substr(0, kZeilenlaenge)));
        if (!s) {
            // Short or damaged: skipped, and the operator is told how many good lines came before.
            if (!kurze.report()) return true;
            const std::string fehler = "Fehler in der Zeiten Datei !< Zeile zu kurz" + platform::str(n) + ">";
            shell().ListeOben(stamp() + fehler);
            shell().LogDateiSchreiben(" " + fehler);
            return true;
        }
        if (n == kGezeigteZeiten) {
            const std::string grenze = std::to_string(kGezeigteZeiten);
            const std::string fehler = "Datei " + ctx_.data.resolve(kDatei).string() + " hat mehr als " + grenze +
                                       " Schaltzeiten: die ersten " + grenze +
                                       " werden gezeigt, die Datei wird nicht überschrieben";
            shell().ListeOben(stamp() + " " + fehler);
            shell().LogDateiSchreiben(" " + fehler);
            zuLang = true;
            return false;
        }
        ++n;
        if (n > 1) g.setRows(n + 1);
        g.setTextMatrix(n, 0, laufnummer(n));
        zeileSetzen(n, *s);
        return true;
    });
    if (const long long mehr = kurze.unreported(); mehr > 0) {
        const std::string fehler = "Fehler in der Zeiten Datei !<" + platform::str(mehr) + " weitere Zeilen zu kurz>";
        shell().ListeOben(stamp() + fehler);
        shell().LogDateiSchreiben(" " + fehler);
    }
    if (gelesen.missing()) {
        // A missing file is created empty.
        if (const auto r = ctx_.data.appendLines(kDatei, {}); !r.ok) shell().ListeOben(stamp() + " " + r.error);
    } else if (gelesen.unreadable()) {
        const std::string fehler = platform::readError(ctx_.data.resolve(kDatei), gelesen.reason);
        shell().ListeOben(stamp() + " " + fehler);
        shell().LogDateiSchreiben(" " + fehler);
    }
    // The list is not what the file holds: no save may replace the file with it. A file read
    // whole but too long stays too long however often it is read.
    if (zuLang) nichtGanzGelesen_ = platform::NotReplacedReason{std::to_string(kGezeigteZeiten) + " Schaltzeiten", kSeite};
    else if (gelesen.unreadable() || abgebrochen) nichtGanzGelesen_ = neuLaden;
}

bool Schedule::dateiErsetzbar() {
    if (!nichtGanzGelesen_) return true;
    ctx_.services.messageBox.show(platform::notReplacedMessage(ctx_.data.resolve(kDatei), *nichtGanzGelesen_),
                                  platform::Buttons::OK, platform::Icon::Exclamation, "");
    return false;
}

bool Schedule::dateiSchreiben() {
    if (!dateiErsetzbar()) return false;
    std::vector<std::string> zeilen;
    for (int r = 1; r < grid().rows(); ++r) {
        const Schaltzeitsatz s = zeile(r);
        if (!s.maske.empty()) zeilen.push_back(zeitenZeile(s)); // an emptied row is no switching time
    }
    const auto r = ctx_.data.rewriteLines(kDatei, zeilen);
    if (r.ok) return true;
    // The old file stays as it was; the list keeps what was entered.
    shell().LogDateiSchreiben(" " + r.error);
    ctx_.services.messageBox.show(r.error, platform::Buttons::OK, platform::Icon::Exclamation, "");
    return false;
}

void Schedule::SchaltzeitenSpeichern() {
    auto& g = grid();
    // By terminal mask, then by time, over all rows.
    g.setRow(1);
    g.setCol(1);
    g.setColSel(2);
    g.sort(platform::GridSort::StringNoCaseAscending);
    dateiSchreiben();
}

void Schedule::Command4_Click() {
    // The list stays as it is while it is sent.
    if (ZrwModus == kDownload) return;
    if (!sichern()) return;
    // Clicked on its own, the button lets polling go on; the transfers resume it themselves.
    auto& link = verbindung();
    if (ZrwModus == kRuhe && link.Modulbereit && link.Terminalmodus == 0 && !link.leitungsinhaber())
        timer("Timer1", true);
}

bool Schedule::sichern() {
    shell().Ablaufprotokoll("Command4_Click");
    if (!ZeitenAnzahlPruefen() || !dateiErsetzbar()) return false;
    timer("Timer1", false);
    timer("weitertimer1", false);
    dateiSchreiben();
    return true;
}

bool Schedule::ZeitenAnzahlPruefen() {
    shell().Ablaufprotokoll("ZeitenAnzahlPruefen");
    std::vector<std::string> masken;
    for (int r = 1; r < grid().rows(); ++r) masken.push_back(grid().textMatrix(r, 1));
    const auto anzahl = zeitenJeTerminal(masken);
    for (int t = 1; t <= kTerminals; ++t) {
        const int n = anzahl[static_cast<std::size_t>(t - 1)];
        if (n <= kZeitenGrenze) continue;
        ctx_.services.messageBox.show("Zuviele Zeiten für den Korvant \"" + terminalName(t) +
                                          "\"\r\nGrenze ist 50, hat = " + platform::str(n) +
                                          "\r\nDownload wird abgebrochen",
                                      platform::Buttons::OK, platform::Icon::None, "");
        return false;
    }
    return true;
}

void Schedule::geaendert(const std::string& tooltip) {
    SchaltzeitenGeaendert = true;
    shell().StatusAenderungenAnzeigen();
    auto& marker = form_.get<platform::PictureBox>("Picture4", 8);
    marker.setPicture(kBildGeaendert);
    marker.setToolTip(tooltip);
}

} // namespace korvant::schedule
