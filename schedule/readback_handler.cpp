// The module's answers to the read-out's requests: each entry is compared with the list and
// offered for adding when the list lacks it, an empty slot ends the terminal's read-out, and
// a module without any switching times offers the download. Questions wait until the
// receive path has returned.
#include "schedule/schedule.h"

#include "platform/text/vbstring.h"

namespace korvant::schedule {

void Schedule::SchaltzeitRueckmeldung(int terminal, const std::string& meldung, const Felder& felder) {
    const Schaltzeitantwort a = schaltzeitantwort(felder);
    // Only the answer to the request that waits counts: a late answer to an earlier send, or
    // one nobody asked for, must not be taken for the next entry.
    const bool indexPasst = platform::mid(felder[2], 5).empty() || a.index == leseIndex_;
    if (ZrwModus != kAuslesen || !wartet() || terminal != leseTerminal_ || !indexPasst) return;
    if (a.ergebnis != '0' && a.ergebnis != '1') return;
    nichtMehrWarten();

    if (a.ergebnis == '0') {
        nachHandler([this] { keineSchaltzeiten(); });
        return;
    }
    if (a.leer) {
        int& grenze = LeseGrenze[static_cast<std::size_t>(terminal - 1)];
        if (a.index < grenze) grenze = a.index;
        weiterlesen();
        return;
    }
    auto& g = grid();
    for (int r = 1; r < g.rows(); ++r)
        if (gleicherEintrag(zeile(r), terminal, a)) {
            weiterlesen();
            return;
        }
    nachHandler([this, terminal, meldung, a] { eintragFehlt(terminal, meldung, a); });
}

void Schedule::eintragFehlt(int terminal, std::string meldung, Schaltzeitantwort a) {
    auto& g = grid();
    const int stelle = g.rows();
    const auto antwort = ctx_.services.messageBox.show("Eintrag nicht gefunden " + meldung + "\r" +
                                                           "Soll es Eingetragen werden an Stelle" +
                                                           platform::str(stelle),
                                                       platform::Buttons::YesNo, platform::Icon::Exclamation,
                                                       "Meldung");
    if (antwort == platform::Answer::Yes && ZrwModus == kAuslesen) {
        const int n = g.rows();
        g.setRows(n + 1);
        g.setTextMatrix(n, 0, laufnummer(n));
        zeileSetzen(n, eintragAusAntwort(terminal, a, tage()));
    }
    weiterlesen();
}

void Schedule::keineSchaltzeiten() {
    const auto antwort = ctx_.services.messageBox.show(
        " Keine Schaltzeiten im KORVANT VAVEDE ModulSollen jetzt die Schaltzeiten übertragen werden?",
        platform::Buttons::YesNo, platform::Icon::Question, "");
    if (ZrwModus != kAuslesen) return;
    if (antwort == platform::Answer::Yes) {
        timer("Timer1", false);
        timer("weitertimer1", false);
        form_.get<platform::TabStrip>("SSTab1").setTab(2);
        mnDownload_Click();
        if (ZrwModus == kDownload) return;
    }
    // No download follows: the read-out ends here, without its end steps.
    ZrwModus = kRuhe;
    ZrwSchritt = 0;
    label5("");
    transferBeenden();
    abfrageFortsetzen();
}

void Schedule::weiterlesen() {
    if (ZrwModus == kAuslesen) timer("ZrwTimer", true);
}

} // namespace korvant::schedule
