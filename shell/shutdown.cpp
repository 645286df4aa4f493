// The end of the program: the questions before closing, then the module is stopped, the
// port closed, every other window unloaded and the log line written.
#include "shell/shell.h"

namespace korvant::shell {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// STX text ETX ENQ: the module frames of the shut-down.
const std::string kFortsetzen = std::string("\x02") + "8Ho9" + "\x03\x05";
const std::string kStopp = std::string("\x02") + "7Pi8" + "\x03\x05";
constexpr int kStoppFrames = 4;

const char* const kFenster[] = {"Diagnose", "Diagramm", "Dialog", "Dialog3", "Dialog4", "Dialog5",
                                "DruckenA", "frmAbout", "Geheimzahl", "frmMenue", "frmMenueBearb", "Gruppenbdlg"};

} // namespace

Shell::Aenderungen Shell::aenderungenAbfragen() {
    auto& box = ctx_.services.messageBox;
    auto& tab = form1().get<platform::TabStrip>("SSTab1");
    auto& plant = *ctx_.sub.plant;

    if (ctx_.sub.schedule->SchaltzeitenGeaendert) {
        const Answer a = box.show("Die Schaltzeiten wurden verändert!\rSollen die Zeiten aktualisiert und gespeichert werden ?",
                                  Buttons::YesNoCancel, Icon::Exclamation, "");
        if (a == Answer::Cancel) return Aenderungen::Abbruch;
        if (a == Answer::Yes) {
            // No download starts, and the page stays, while a terminal job runs.
            if (ctx_.sub.link->terminalBelegt()) return Aenderungen::Abbruch;
            if (!tab.enabled()) tab.setEnabled(true);
            tab.setFocus();
            tab.setTab(2);
            ctx_.sub.schedule->mnDownload_Click();
            return Aenderungen::Download;
        }
    }

    bool geaendert = plant.NamenGeaendert || DatenGeaendert;
    for (int t = 0; t < 8; ++t) geaendert = geaendert || KorvantGeaendert[static_cast<std::size_t>(t)];
    if (!geaendert) return Aenderungen::Weiter;
    const Answer a = box.show("Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?",
                              Buttons::YesNoCancel, Icon::Exclamation, "");
    if (a == Answer::Cancel) return Aenderungen::Abbruch;
    if (a != Answer::Yes) return Aenderungen::Weiter;
    if (ctx_.sub.link->terminalBelegt()) return Aenderungen::Abbruch;
    // The download carries images and card data; changed names only live in the name files.
    if (plant.NamenGeaendert) plant.NamenSichern();
    // The system may have ended the program while a box of the name files was open.
    if (beendet_) return Aenderungen::Abbruch;
    if (!tab.enabled()) tab.setEnabled(true);
    tab.setTab(1);
    ctx_.sub.schedule->mnDownload_Click();
    return Aenderungen::Download;
}

void Shell::Form_Unload(bool& cancel) {
    if (beendet_) return;
    if (herunterfahren_) { // a second close while the stop frames go out
        cancel = true;
        return;
    }
    if (!ctx_.sub.plant->Installationslauf) {
        // Only a logged-in (maximised) window can be closed by the operator.
        if (form1().windowState() != platform::WindowState::Maximised) {
            cancel = true;
            return;
        }
        if (ctx_.services.messageBox.show("Programm verlassen?", Buttons::YesNo, Icon::Question, "") != Answer::Yes) {
            cancel = true;
            form1().setMousePointer(platform::MousePointer::Arrow);
            return;
        }
        if (aenderungenAbfragen() != Aenderungen::Weiter) {
            cancel = true;
            return;
        }
        // The system may have ended the program while a question was open.
        if (beendet_) return;
    }
    herunterfahren();
}

void Shell::endeAufSignal() {
    if (beendet_ || herunterfahren_) return;
    herunterfahren();
    form1().unload();
}

void Shell::warten(int ms) {
    bool um = false;
    const auto id = ctx_.loop.callLater(ms, [&um] { um = true; });
    if (!ctx_.loop.runUntil([&um] { return um; })) ctx_.loop.cancel(id);
}

void Shell::herunterfahren() {
    herunterfahren_ = true;
    // The link first: a job it ends still finds the step it was at.
    auto& link = *ctx_.sub.link;
    link.programmEndet();
    // Nothing of the program's own may run between the stop frames any more.
    for (const auto& c : form1().controls())
        if (c->kind() == resources::Kind::Timer) c->setEnabled(false);
    if (link.portOffen() && link.Terminalmodus == 1) link.ausgabeRoh(kFortsetzen);
    if (link.portOffen()) {
        for (int k = 0; k < kStoppFrames && link.portOffen(); ++k) {
            link.ausgabeRoh(kStopp);
            if (k < kStoppFrames - 1) warten(kStopPauseMs);
        }
        link.portSchliessen();
    }

    const auto& alle = ctx_.windows.all();
    for (const char* name : kFenster) {
        const auto it = alle.find(name);
        if (it != alle.end()) it->second->unload();
    }
    LogDateiSchreiben(" Programm Beendet");
    beendet_ = true;
    herunterfahren_ = false;
}

} // namespace korvant::shell
