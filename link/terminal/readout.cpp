// Reading terminals' memory images out: every configured terminal (the batch), the terminals
// the plant file marks for read-out (the chain), and the image frame that each one sends.
#include "link/frames.h"
#include "link/terminal/terminal_dialogue.h"
#include "platform/text/vbstring.h"

namespace korvant::link {

void TerminalDialogue::Command14_Click() {
    if (ended_) return;
    trace("Command14_Click");
    // The module leaves the line to the PC only while it is stopped.
    if (link_.Terminalmodus == 0) link_.Zervostop();
    auto& p = prompt();
    p.get<platform::CheckBox>("Check1").setValue(0);
    p.get<platform::TextBox>("Text1").setText("");
    p.get<platform::OptionButton>("Option1").setValue(true);
    p.setCaption("Auslesen");
    Ausgelesen.fill(false);
    Uebergangen.fill(false);
    NichtGelesen.fill(false);
    // A batch is no part of the chain of marked terminals.
    plant().AuslesenOffenAktiv = false;
    // Everything the batch needs is in place before the first prompt opens: a cancel there
    // ends the batch for good.
    timer("Timer1", false);
    timer("Timer2", false);
    timer("Timer3", false);
    batch_ = true;
    timer("TimerMles", true);
    enable("SSTab1", false);
    jobButtons(false);
    pointer(platform::MousePointer::Hourglass);
    link_.Terminaladresse = kFirstAddress;
    link_.Terminalauftrag = kReadOut;
    Command12_Click();
}

void TerminalDialogue::Command13_Click() {
    trace("Command13_Click");
    form_.control("ProgressBar1").setVisible(true);
    link_.Bewegen();
    std::string b = "E";
    link_.TelegrammSenden(link_.Terminaladresse, b);
    link_.Terminalauftrag = kReadOut;
    startWait(imageWait_, kImageWaitMs, &TerminalDialogue::imageOverdue);
}

void TerminalDialogue::takeImage(int t, const std::string& daten) {
    stopWait(imageWait_);
    const auto s = static_cast<std::size_t>(t);
    if (const auto image = decodeReadOut(daten)) {
        for (std::size_t i = 0; i < kTerminalImageBytes; ++i) {
            plant().Speicherabbild[s].set(static_cast<int>(i), (*image)[i]);
            plant().Terminalabbild[s].set(static_cast<int>(i), (*image)[i]);
        }
        plant().Korvantspeichern(imageFile(t), t);
        shell().KorvantGeaendert[s] = true;
        shell().DatenGeaendert = true;
        link_.Bewegen();
        Ausgelesen[s] = true;
        NichtGelesen[s] = false;
        plant().AuslesenOffen[s] = false;
        auto& bar = form_.control("ProgressBar1");
        if (bar.visible()) bar.setVisible(false);
    } else {
        // Not an image of the terminal's size: what is stored of the terminal stays as it
        // is, and the read-out goes on without it.
        const std::string why =
            name(t) + " Auslesen: Abbild verworfen, Länge" + platform::str(static_cast<long long>(daten.size()));
        listeOben(stamp() + " " + why);
        logbuch(" " + why);
        Uebergangen[s] = true;
        NichtGelesen[s] = true;
    }
}

void TerminalDialogue::imageOverdue() {
    if (readOutGoesOn()) readOutGivenUp("kein Abbild erhalten");
    else givenUp(name(slot()) + " Auslesen: kein Abbild erhalten");
}

bool TerminalDialogue::readOutGoesOn() const {
    return link_.Terminalauftrag == kReadOut && addressed() && (batch_ || plant().AuslesenOffenAktiv);
}

void TerminalDialogue::readOutGivenUp(const std::string& why) {
    const int t = slot();
    const auto s = static_cast<std::size_t>(t);
    timer("Timer8", false);
    stopWait(imageWait_);
    const std::string line = nameOrNumber(t) + " Auslesen: " + why;
    listeOben(stamp() + " " + line);
    logbuch(" " + line);
    Uebergangen[s] = true;
    NichtGelesen[s] = true;
    form_.control("ProgressBar1").setVisible(false);
    // The module is still stopped and at 19200 baud: the next terminal is asked at once, so
    // that nothing the silent one may still send is taken for its own.
    if (chooseNextReadOut()) Command12_Click();
}

std::string TerminalDialogue::nameOrNumber(int t) const {
    const std::string n = name(t);
    return n.empty() ? "KORVANT" + platform::str(t + 1) : n;
}

void TerminalDialogue::notReadReport() {
    std::string names;
    for (int t = 0; t < 8; ++t) {
        if (!NichtGelesen[static_cast<std::size_t>(t)]) continue;
        names += (names.empty() ? "" : ", ") + nameOrNumber(t);
    }
    NichtGelesen.fill(false);
    if (names.empty()) return;
    listeOben(stamp() + " Auslesen unvollständig, nicht ausgelesen: " + names);
    logbuch(" Auslesen unvollständig, nicht ausgelesen: " + names);
    link_.meldenDanach("Auslesen unvollständig!\r\nNicht ausgelesen: " + names + "\r\nBitte Auslesen wiederholen.",
                       platform::Buttons::OK, platform::Icon::Exclamation);
}

void TerminalDialogue::TimerMles_Timer() {
    // The timer stays on; a tick while the prompt is open or a terminal's answer is awaited
    // leaves the dialogue that runs alone.
    if (promptOpen_ || timerOn("Timer8") || imageWait_ != 0) return;
    trace("TimerMles_Timer");
    const int next = nextOfBatch();
    if (next < 0) {
        batchOver();
        return;
    }
    link_.Terminaladresse = kFirstAddress + next;
    link_.Terminalauftrag = kReadOut;
    Command12_Click();
}

int TerminalDialogue::nextOfBatch() const {
    for (int i = 0; i < 8; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (plant().betriebsart(i) != '0' && !Ausgelesen[s] && !Uebergangen[s]) return i;
    }
    return -1;
}

void TerminalDialogue::batchOver() {
    timer("TimerMles", false);
    batch_ = false;
    tabsBack();
    jobButtons(true);
    resume();
    pointer(platform::MousePointer::Arrow);
    if (link_.Modulbereit) timer("Timer1", true);
    notReadReport();
}

void TerminalDialogue::Timer10_Timer() {
    timer("Timer10", false);
    trace("Timer10_Timer");
    const int next = nextStillOpen();
    if (next < 0) {
        chainOver();
        return;
    }
    link_.Terminaladresse = kFirstAddress + next;
    plant().AuslesenOffenAktiv = true;
    link_.Terminalauftrag = kReadOut;
    Command12_Click();
}

int TerminalDialogue::nextStillOpen() const {
    int next = -1;
    for (int t = 0; t < 8; ++t) {
        const auto s = static_cast<std::size_t>(t);
        if (plant().AuslesenOffen[s] && !Uebergangen[s]) next = t;
    }
    return next;
}

void TerminalDialogue::chainOver() {
    resume();
    link_.Terminaladresse = kNoTerminalLeft;
    plant().AuslesenOffenAktiv = false;
    pointer(platform::MousePointer::Arrow);
    // The plant load left the module start-up to the end of the read-outs.
    link_.startUpNeu();
    notReadReport();
}

} // namespace korvant::link
