// The download of every changed terminal's image: the PIN step and "D", module and port to
// 2400 baud, the image block, the terminal's return of it, back to 19200 baud, the image
// taken as the terminal's and saved, then the next changed terminal.
#include "link/frames.h"
#include "link/terminal/terminal_dialogue.h"
#include "platform/text/vbstring.h"

#include <algorithm>

namespace korvant::link {
void TerminalDialogue::Command16_Click() {
    if (ended_) return;
    trace("Command16_Click");
    link_.Downloadfehler.clear();
    // The module leaves the line to the PC only while it is stopped.
    if (link_.Terminalmodus == 0) link_.Zervostop();
    timer("Timer1", false);
    timer("Timer2", false);
    timer("Timer3", false);
    timer("weitertimer1", false);
    ctx_.sub.cardimage->mnUmwandl_Click();
    auto& p = prompt();
    p.get<platform::CheckBox>("Check1").setValue(0);
    p.get<platform::TextBox>("Text1").setText("");
    p.get<platform::OptionButton>("Option1").setValue(true);
    p.setCaption("Download");
    link_.Terminaladresse = kFirstAddress;
    link_.Terminalauftrag = kDownload;
    link_.empfang.RahmenOffen = false;
    link_.empfang.PruefbyteErwartet = false;
    timer("Timer9", true);
}

void TerminalDialogue::Timer9_Timer() {
    timer("Timer9", false);
    trace("Timer9_Timer");
    link_.empfang.Empfangspuffer.clear();
    link_.empfang.RahmenOffen = false;
    link_.empfang.PruefbyteErwartet = false;
    ctx_.port.clearInput();
    Command12_Click();
    // The program ended while the prompt was open: nothing of the download follows its end.
    if (ended_) return;
    listeOben(stamp() + "Korvant Start vom Download");
    logbuch(" Korvant Start vom Download");
}

void TerminalDialogue::Timer5_Timer() {
    timer("Timer5", false);
    trace("Timer5_Timer");
    form_.control("ProgressBar1").setVisible(true);
    link_.senden(std::string("AT") + CR);
    link_.senden(kToSlow);
    link_.portUmschalten(kSlowSettings);
    startWait(atoWait_, kAtoWaitMs, &TerminalDialogue::atoOverdue);
}

void TerminalDialogue::atoOverdue() { downloadGivenUp(kNoAto); }

bool TerminalDialogue::nimmtAto() {
    // Only the download that waits for it goes on; a late "ATO" finds no wait.
    if (atoWait_ == 0) {
        uebergangen(-1, "\"ATO\"");
        return false;
    }
    stopWait(atoWait_);
    return true;
}

void TerminalDialogue::Timer6_Timer() {
    timer("Timer6", false);
    trace("Timer6_Timer");
    stopWait(atoWait_);
    if (!addressed()) return;
    const int t = slot();
    auto& rx = link_.empfang;
    rx.AbbildUebertragung = true;
    rx.Rohempfang = true;
    rx.Empfangspuffer.clear();
    auto& bar = form_.get<platform::ProgressBar>("ProgressBar1");
    bar.setVisible(true);

    sent_ = plant().Speicherabbild[static_cast<std::size_t>(t)];
    downloadSlot_ = t;
    returned_ = Return::None;
    const TerminalImage bytes = sent_.bytes();
    link_.senden(imageBlock(bytes));
    const double last = std::min<double>(kTerminalImageBytes, bar.max() - 1);
    if (last >= bar.min()) bar.setValue(last);
    listeOben("sende Prüfsumme :" + std::to_string(imageBlockCheck(bytes)));

    shell().KorvantGeaendert[static_cast<std::size_t>(t)] = false;
    shell().Testaktuel();
    startWait(confirmationWait_, kConfirmationWaitMs, &TerminalDialogue::confirmationOverdue);
}

bool TerminalDialogue::nimmtQuittung() {
    if (confirmationWait_ == 0) {
        uebergangen(downloadSlot_, "ACK");
        return false;
    }
    stopWait(confirmationWait_);
    return true;
}

void TerminalDialogue::confirmation(const std::string& daten) {
    stopWait(confirmationWait_);
    link_.senden(std::string(1, ACK));
    timer("Timer7", true);
    auto& rx = link_.empfang;
    rx.AbbildUebertragung = false;
    link_.Terminalauftrag = 0;
    rx.Rohempfang = false;
    listeOben("Länge :" + platform::str(static_cast<long long>(daten.size())));
    returned_ = echoMatches(daten, sent_.bytes()) ? Return::Same : Return::Different;
}

void TerminalDialogue::confirmationOverdue() { downloadGivenUp(kNoConfirmation); }

TerminalDialogue::BrokenOff TerminalDialogue::brokenOff() const {
    BrokenOff b;
    b.slot = downloadTerminal();
    if (b.slot < 0) return b;
    b.confirmed = timerOn("Timer7"); // confirmed before the job was ended
    b.returned = returned_;
    if (!b.confirmed) b.failure = awaited();
    return b;
}

void TerminalDialogue::downloadBrokenOff(const BrokenOff& b) {
    if (b.slot < 0) return;
    if (b.confirmed) takeDownloaded(b.slot, b.returned);
    else if (b.failure) downloadFailed(b.slot, *b.failure);
}

void TerminalDialogue::downloadGivenUp(const DownloadFailure& f) {
    if (const int t = downloadTerminal(); t >= 0) downloadFailed(t, f);
    jobEnds();
}

int TerminalDialogue::downloadTerminal() const {
    if (downloadSlot_ >= 0) return downloadSlot_;
    return link_.Terminalauftrag == kDownload && addressed() ? slot() : -1;
}

const DownloadFailure* TerminalDialogue::awaited() const {
    if (timerOn("Timer8")) return &kNoPinAnswer;
    if (timerOn("Timer5") || atoWait_ != 0) return &kNoAto;
    if (timerOn("Timer6") || confirmationWait_ != 0) return &kNoConfirmation;
    return nullptr;
}

void TerminalDialogue::downloadFailed(int t, const DownloadFailure& f, std::function<void()> danach) {
    shell().KorvantGeaendert[static_cast<std::size_t>(t)] = true;
    shell().Testaktuel();
    const std::string line = name(t) + " Download: " + f.why;
    listeOben(stamp() + " " + line);
    logbuch(" " + line);
    link_.Downloadfehler = "Download von " + name(t) + " fehlerhaft: " + f.why;
    shownFailure_ = link_.Downloadfehler;
    form_.get<platform::StatusBar>("StatusBar1").setPanelText(1, link_.Downloadfehler);
    link_.meldenDanach("Download von " + name(t) + " fehlerhaft!\r\n" + f.detail + "\r\nBitte Download wiederholen.",
                       platform::Buttons::OK, platform::Icon::Exclamation, "", std::move(danach));
}

void TerminalDialogue::Timer7_Timer() {
    timer("Timer7", false);
    trace("Timer7_Timer");
    stopWait(confirmationWait_);
    auto& bar = form_.get<platform::ProgressBar>("ProgressBar1");
    bar.setVisible(false);
    bar.setValue(1);
    link_.empfang.AbbildUebertragung = false;
    link_.senden(kToFast);
    link_.portUmschalten(kModuleSettings);
    link_.rueckkehrPruefen();

    const int t = downloadSlot_ >= 0 ? downloadSlot_ : slot();
    const Return returned = returned_;
    downloadSlot_ = -1;
    returned_ = Return::None;
    if (t >= 0 && t <= 7 && returned == Return::Different) {
        // The terminal holds something else than what was sent: its reference image and file
        // keep what they were, and it stays changed. The operator reads that before the next
        // terminal is asked for its PIN (or its image goes out behind the box).
        boxWaits_ = true;
        downloadFailed(t, kDifferentReturn, [this] {
            if (!boxWaits_) return; // the job was ended while the box was open
            boxWaits_ = false;
            nextToDownload();
        });
        return;
    }
    if (t >= 0 && t <= 7) takeDownloaded(t, returned);
    nextToDownload();
}

void TerminalDialogue::nextToDownload() {
    // The next configured terminal; the PIN step passes over those without changes.
    do {
        ++link_.Terminaladresse;
    } while (link_.Terminaladresse < kPastLastAddress && !plant().vorhanden(slot()));
    if (link_.Terminaladresse < kPastLastAddress) {
        link_.Terminalauftrag = kDownload;
        Command12_Click();
        return;
    }
    downloadOver();
}

void TerminalDialogue::takeDownloaded(int t, Return returned) {
    if (returned == Return::Different) {
        // The terminal holds something else than what was sent: its reference image and
        // file keep what they were, and the terminal stays changed.
        downloadFailed(t, kDifferentReturn);
        return;
    }
    const auto s = static_cast<std::size_t>(t);
    // The terminal holds what was sent. A change made to the working image since (the
    // settings, a PIN, a group authorisation while the image was on its way) is not in it:
    // the terminal stays changed for the next download.
    auto& term = plant().Terminalabbild[s];
    for (int i = 0; i < plant::kImageBytes; ++i) {
        if (sent_.empty(i)) term.erase(i);
        else term.set(i, sent_.byte(i));
    }
    shell().Testaktuel();
    const std::string file = imageFile(t);
    // The terminal holds the image now, saved or not; a file the save refused or could not
    // write is said by the save itself.
    if (plant().Korvantspeichern(file, t)) {
        listeOben(name(t) + " Gespeichert unter" + file);
        logbuch(name(t) + " Gespeichert unter" + file);
    }
    shell().KorvantGeaendert[s] = !plant().Speicherabbild[s].sameAs(term);
    // The status bar's list of changed terminals follows, so it does not go on naming a
    // terminal that holds its image now.
    shell().StatusAenderungenAnzeigen();
}

void TerminalDialogue::Command17_Click() {
    trace("Command17_Click");
    // At 19200 baud there is nothing to bring back, and its bytes and the port's reopening
    // would go into the exchange of the job that runs.
    if (ctx_.port.settings() == kModuleSettings && link_.terminalBelegt()) return;
    // What a download waits for at 2400 baud cannot come once the line is back at 19200.
    const bool at2400 = atoWait_ != 0 || timerOn("Timer6") || confirmationWait_ != 0;
    const DownloadFailure* failure = awaited();
    link_.senden(std::string(1, ACK));
    for (int i = 0; i < 3; ++i) link_.senden(kToFast);
    link_.portUmschalten(kModuleSettings);
    link_.rueckkehrPruefen();
    if (at2400 && failure) downloadGivenUp(*failure);
}

} // namespace korvant::link
