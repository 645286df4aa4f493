// The menu items "&Auslesen" and "&Download" of "&KORVANT": on the page "Zeiten" they start
// the switching-time transfer, on the settings and card pages the terminal image jobs.
#include "schedule/schedule.h"

namespace korvant::schedule {

namespace {

constexpr int kSeiteEinstellungen = 1, kSeiteZeiten = 2, kSeiteKarten = 3;

} // namespace

bool Schedule::leitungFrei(bool auchEigene) {
    auto& link = verbindung();
    link::LineTransfer* inhaber = link.leitungsinhaber();
    if (inhaber && (auchEigene || inhaber != this)) {
        statusText(inhaber->belegtText());
        return false;
    }
    // Before anything of the job is done: a stop frame or a job started now would take the
    // module and the terminal from the job that runs.
    return !link.terminalBelegt();
}

bool Schedule::leitungNehmen() {
    if (verbindung().leitungBelegen(*this)) return true;
    // A terminal job has the module stopped.
    statusText(kTerminalBelegt);
    return false;
}

void Schedule::mnAuslesen_Click() {
    shell().Ablaufprotokoll("mnAuslesen_Click");
    const int seite = form_.get<platform::TabStrip>("SSTab1").tab();
    auto& link = verbindung();
    switch (seite) {
    case kSeiteZeiten:
        if (!leitungFrei(false) || !leitungNehmen()) return;
        // A read-out that runs starts over.
        nichtMehrWarten();
        ZrwModus = kAuslesen;
        ZrwSchritt = 0;
        shell().ListeOben(stamp() + " Schaltzeit Auslesen ");
        shell().LogDateiSchreiben(" Schaltzeit Auslesen");
        form_.control("ProgressBar1").setVisible(true);
        timer("ZrwTimer", true);
        break;
    case kSeiteEinstellungen:
        if (!leitungFrei(true)) return;
        link.Zervostop();
        link.Command14_Click();
        link.GeheimzahlVergessen();
        break;
    case kSeiteKarten:
        if (!leitungFrei(true)) return;
        link.Zervostop();
        link.GeheimzahlVergessen();
        link.Command14_Click();
        break;
    default:
        break;
    }
}

void Schedule::mnDownload_Click() {
    shell().Ablaufprotokoll("mnDownload_Click");
    const int seite = form_.get<platform::TabStrip>("SSTab1").tab();
    // A refused download changes nothing: a terminal job that runs keeps its PIN.
    if (!leitungFrei(seite != kSeiteZeiten)) return;
    // A PIN kept "für alle gemeinsam" is asked for afresh.
    ctx_.windows["Geheimzahl"].get<platform::CheckBox>("Check1").setValue(0);
    auto& link = verbindung();
    switch (seite) {
    case kSeiteZeiten:
        zeitenDownloadStarten();
        break;
    case kSeiteEinstellungen:
    case kSeiteKarten: {
        enable("SSTab1", false);
        enable("mnKorvant", false);
        link.Zervostop();
        auto& bar = form_.get<platform::ProgressBar>("ProgressBar1");
        bar.setMin(0);
        bar.setMax(2050);
        link.Command16_Click();
        break;
    }
    default:
        link.Command16_Click();
        break;
    }
}

bool Schedule::zeitenDownloadStarten() {
    if (!leitungFrei(false)) return false;
    // A list that is not the file's would replace the terminals' switching times with less.
    if (!ZeitenAnzahlPruefen() || !dateiErsetzbar()) return false;
    enable("SSTab1", false);
    enable("mnKorvant", false);
    sichern();
    if (!leitungNehmen()) {
        transferBeenden();
        return false;
    }
    // A read-out that runs gives way to the download.
    nichtMehrWarten();
    ZrwSchritt = 0;
    ZrwModus = kDownload;
    form_.control("ProgressBar1").setVisible(true);
    shell().ListeOben(stamp() + "  Download vom Schaltzeiten ");
    shell().LogDateiSchreiben(" Download vom Schaltzeiten");
    timer("ZrwTimer", true);
    return true;
}

} // namespace korvant::schedule
