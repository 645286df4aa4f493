// Module stop and resume around a direct dialogue with one terminal.
#include "link/frames.h"
#include "link/link.h"

namespace korvant::link {

void Link::Zervostop() {
    // The shut-down has stopped the module itself: a stop asked for between its stop frames
    // sends nothing, so nothing of it is logged either.
    if (beendet_) return;
    listeOben(stamp() + " Modul anhalten in Modul Stop");
    logbuch(" Modul anhalten in Modul Stop");
    trace("Zervostop");
    if (ctx_.port.isOpen()) senden(moduleFrame(kStopForTerminal));
    if (timerOn("Timer2") || idRetry_ != 0) startUpUnterbrochen_ = true;
    timer("Timer1", false);
    timer("weitertimer1", false);
    timer("Timer2", false);
    empfang.dropFrame(); // a frame begun before the stop is not finished
    Terminalmodus = 1;
}

void Link::AbfrageFortsetzen() {
    // The shut-down stops the module: "Abfrage fortsetzen" clicked between its stop frames
    // starts neither polling nor anything that waited for a job's end.
    if (beendet_) return;
    trace("AbfrageFortsetzen");
    if (ctx_.port.isOpen() && ctx_.port.settings() != kModuleSettings) {
        // A job broken off at 2400 baud: module and port go back to 19200 first.
        senden(kToFast);
        portUmschalten(kModuleSettings);
        rueckkehrPruefen();
    }
    if (ctx_.port.isOpen()) senden(moduleFrame(kResume));
    if (Modulbereit) form_.get<platform::TabStrip>("SSTab1").setEnabled(true);
    form_.get<platform::ProgressBar>("ProgressBar1").move(120, 840);
    if (Modulbereit) timer("Timer1", true);
    timer("Timer3", false);
    if (Schnittstellenfehler) {
        meldenDanach("Schnittstelle wird verwendet! ", platform::Buttons::OK, platform::Icon::Exclamation);
    } else if (ctx_.port.isOpen()) {
        // The module may miss the first: it is told twice.
        senden(moduleFrame(kResume));
    }
    Abfragemodus = 0;
    Terminalmodus = 0;
    if (startUpUnterbrochen_) startUpNeu();
    belegtZuruecknehmen();
    if (terminalJobs_) terminalJobs_->fortgesetzt();
    if (einstellungenOffen_) nachDemAuftrag();
}

} // namespace korvant::link
