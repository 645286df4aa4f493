// Manual door control: the items of the popup frmMenue over a terminal icon and
// SetKorvantStatus, which sends the terminal its code and reports it. The module answers the
// door command with a handshake, so no command goes out while a transfer holds the line
// alone: its handshake would be taken for the transfer's. The read-out shares the line (it
// takes only the answer that names its terminal and index): commands go out between its
// requests.
#include "schedule/schedule.h"

#include "schedule/transfer_frames.h"

namespace korvant::schedule {

namespace {

struct Steuertext {
    const char* liste; // the event list's text
    const char* log;   // the activity log's text
};
constexpr Steuertext kTexte[8] = {
    {" Steuerung zurückgesetzt ", " Steuerung zurückgesetzt"},
    {" Manuele Steuerung: Geschlossen  ", " Manuele Steuerung: Geschlossen"},
    {" Manuele Steuerung: Kontrolliert  ", " Manuele Steuerung: Kontrolliert"},
    {" Manuele Steuerung: Offen  ", " Manuele Steuerung: Offen"},
    {" Manuele Zeitliche Steuerung: Geschlossen  ", " Manuele Zeitliche Steuerung: Geschlossen"},
    {" Manuele Zeitliche Steuerung: Kontrolliert  ", " Manuele Zeitliche Steuerung: Kontrolliert"},
    {" Manuele Zeitliche Steuerung: Offen  ", " Manuele Zeitliche Steuerung: Offen"},
    {" Manuele Steuerung: öffnen für die Eingestellte zeit  ", " Manuele Steuerung: öffnen für die Eingestellte zeit"},
};

// "Offen bis zum nächsten Schaltbefehl" is sent again whenever it is chosen.
constexpr int kOffenBisSchaltbefehl = 6;

} // namespace

std::string Schedule::tuerbefehlGesperrt() const {
    const auto& link = verbindung();
    if (const link::LineTransfer* inhaber = link.leitungAllein()) return inhaber->belegtText();
    if (link.Terminalmodus == 1) return kTerminalBelegt;
    if (!link.portOffen() || !link.Modulbereit) return "Keine Verbindung zum KORVANT VAVEDE Modul!";
    return "";
}

void Schedule::Steuerbefehl(int code) {
    const int index = MenueTerminal;
    if (index > -1 && index < kTerminals) {
        const auto slot = static_cast<std::size_t>(index);
        if (ManuelleSteuerung[slot] != code || code == kOffenBisSchaltbefehl) {
            if (tuerbefehlGesperrt().empty()) {
                ManuelleSteuerung[slot] = code;
                SetKorvantStatus(index);
            } else {
                nichtGesendet(index, code);
            }
        }
    }
    if (code >= 1 && code <= 6) ctx_.windows["frmMenue"].unload();
}

void Schedule::SetKorvantStatus(int index) {
    if (index < 0 || index >= kTerminals) return;
    const int code = ManuelleSteuerung[static_cast<std::size_t>(index)];
    if (code < 0 || code > 7) return;
    if (!tuerbefehlGesperrt().empty()) {
        nichtGesendet(index, code);
        return;
    }
    if (code == 0) form_.get<platform::PictureBox>("Picture2", index).setPicture(kBildZurueckgesetzt);
    verbindung().TelegrammSenden(tuerbefehl(index + 1, code));
    const std::string name = terminalName(index + 1);
    shell().ListeOben(stamp() + " " + name + kTexte[code].liste);
    shell().LogDateiSchreiben(" " + name + kTexte[code].log);
}

void Schedule::nichtGesendet(int index, int code) {
    // The terminal keeps the code it had: the check mark must not claim otherwise.
    const std::string name = terminalName(index + 1);
    const std::string text = " " + name + kTexte[code].log + " nicht gesendet";
    shell().ListeOben(stamp() + text);
    shell().LogDateiSchreiben(text);
    ctx_.services.messageBox.show("Steuerbefehl für \"" + name + "\" nicht gesendet!\r\n" + tuerbefehlGesperrt(),
                                  platform::Buttons::OK, platform::Icon::Exclamation, "");
}

} // namespace korvant::schedule
