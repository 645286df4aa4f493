// The PIN step that opens every dialogue with a terminal, the handler of every frame a
// terminal sends in terminal mode, and the step after an accepted PIN.
#include "link/frames.h"
#include "link/terminal/terminal_dialogue.h"
#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

namespace korvant::link {
namespace {

constexpr int kPromptHeight = 2500;
constexpr std::size_t kPinLength = 6;
constexpr int kList1Limit = 32'000;
constexpr int kProgressRestLeft = 120, kProgressRestTop = 840, kProgressBelowIcon = 550;

} // namespace

// ---------------------------------------------------------------- PIN step

void TerminalDialogue::Command12_Click() {
    trace("Command12_Click");
    // A timer tick or an answer that comes while the operator types the PIN does not open a
    // second prompt: the first one decides. Once the program ends, no job starts.
    if (promptOpen_ || ended_) return;
    link_.Bewegen();
    pointer(platform::MousePointer::Arrow);
    auto& p = prompt();
    p.move(p.left(), p.top(), -1, kPromptHeight);

    // A read-out of a terminal the plant file marked, started outside a batch, is the first
    // of the chain that reads every marked terminal.
    if (link_.Terminalauftrag == kReadOut && !timerOn("TimerMles") && addressed() &&
        plant().AuslesenOffen[static_cast<std::size_t>(slot())] && !plant().AuslesenOffenAktiv) {
        plant().AuslesenOffenAktiv = true;
        Uebergangen.fill(false);
        NichtGelesen.fill(false);
    }

    if (link_.Terminalauftrag == kDownload && !chooseChanged(false)) return;
    for (;;) {
        if (!addressed()) return; // nothing addressed: the step has nothing to send
        const int t = slot();
        const auto s = static_cast<std::size_t>(t);
        const bool removed = form_.control("Label7", t).caption().find("Entfernt") != std::string::npos;
        // A removed terminal gets no PIN, whether or not a PIN is kept for the job.
        if (removed) shell().KorvantGeaendert[s] = false;
        if (plant().betriebsart(t) != '0' && !removed) break;
        // Passed over: a read-out goes on with its next terminal, any other job with the next
        // changed one after this.
        if (link_.Terminalauftrag == kReadOut) {
            Uebergangen[s] = true;
            if (!chooseNextReadOut()) return;
        } else if (!chooseChanged(true)) {
            return;
        }
    }
    if (!askPin(slot())) return;
    sendPin();
}

bool TerminalDialogue::chooseChanged(bool pastCurrent) {
    int a = std::max(link_.Terminaladresse + (pastCurrent ? 1 : 0), kFirstAddress);
    for (; a < kPastLastAddress; ++a) {
        if (shell().KorvantGeaendert[static_cast<std::size_t>(a - kFirstAddress)]) {
            link_.Terminaladresse = a;
            return true;
        }
    }
    link_.Terminaladresse = kPastLastAddress;
    downloadOver();
    return false;
}

bool TerminalDialogue::chooseNextReadOut() {
    const bool chain = plant().AuslesenOffenAktiv;
    const int next = chain ? nextStillOpen() : nextOfBatch();
    if (next < 0) {
        if (chain) chainOver();
        else batchOver();
        return false;
    }
    link_.Terminaladresse = kFirstAddress + next;
    link_.Terminalauftrag = kReadOut;
    return true;
}

bool TerminalDialogue::askPin(int t) {
    // From the first prompt until a PIN is taken the step stays open: its prompt and the box
    // that refuses a PIN both wait for the operator, and no tick starts another step meanwhile.
    promptOpen_ = true;
    const Asked asked = pinAsked(t);
    promptOpen_ = false;
    if (asked == Asked::Cancelled) cancelledAtPrompt();
    return asked == Asked::Pin;
}

TerminalDialogue::Asked TerminalDialogue::pinAsked(int t) {
    auto& p = prompt();
    auto& box = ctx_.services.messageBox;
    const int auftrag = link_.Terminalauftrag;
    for (;;) {
        p.control("Label1").setCaption("Geheimzahl für \"" + name(t) + "\"");
        if (checkedForAll() && platform::charCount(Geheimzahltext) == kPinLength) return Asked::Pin;
        p.get<platform::CheckBox>("Check2").setValue(0);
        // The answer time-out measures the terminal, not the operator.
        timer("Timer8", false);
        plant().GeheimzahlErgebnis = 2; // a prompt closed any other way counts as cancelled
        p.showModal();
        if (plant().GeheimzahlErgebnis != kPromptOk) return Asked::Cancelled;
        Geheimzahltext = plant().GeheimzahlText;
        if (Geheimzahltext.empty())
            box.show("Geheimzahl eingeben!", platform::Buttons::OK, platform::Icon::Exclamation, "");
        else if (platform::charCount(Geheimzahltext) != kPinLength)
            box.show("Geheimzahl muss 6 Stellen lang sein!", platform::Buttons::OK, platform::Icon::Exclamation, "");
        else
            return Asked::Pin;
        // The prompt opens again for the same terminal, unless the job was ended while the
        // operator read the box (the program's end among them): then nothing is asked.
        if (ended_ || link_.Terminalauftrag != auftrag || link_.Terminaladresse != kFirstAddress + t)
            return Asked::Ended;
    }
}

void TerminalDialogue::sendPin() {
    auto& p = prompt();
    if (p.visible()) p.hide();
    link_.Terminalmodus = 1;
    std::string b = pinFrameText(platform::utf8ToCp1252(Geheimzahltext));
    link_.TelegrammSenden(link_.Terminaladresse, b);
    link_.empfang.Empfangspuffer.clear();
    link_.empfang.RahmenOffen = false;
    link_.empfang.PruefbyteErwartet = false;
    timer("Timer8", true);
    pointer(platform::MousePointer::Hourglass);
    if (!checkedForAll()) Geheimzahltext.clear();
    shell().Testaktuel();
}

void TerminalDialogue::cancelledAtPrompt() {
    prompt().hide();
    stopSteps();
    batch_ = false;
    tabsBack();
    jobButtons(true);
    pointer(platform::MousePointer::Arrow);
    // The job ends here, and with it the module's stop.
    if (plant().AuslesenOffenAktiv) chainOver();
    else resume();
    link_.Terminaladresse = kCancelledAtPrompt;
}

void TerminalDialogue::downloadOver() {
    tabsBack();
    jobButtons(true);
    pointer(platform::MousePointer::Arrow);
    resume();
    // Every changed terminal holds its image now: an earlier download's failure is over, and
    // panel 1 shows what it shows for the identified module.
    if (!link_.Downloadfehler.empty()) return;
    auto& bar = form_.get<platform::StatusBar>("StatusBar1");
    if (!shownFailure_.empty() && bar.panel(1).text == shownFailure_ && link_.Modulbereit)
        bar.setPanelText(1, std::string(Link::kModulOk));
    shownFailure_.clear();
}

void TerminalDialogue::repeatPinStep() {
    ctx_.loop.cancel(repeat_);
    // Outside the receive path: the prompt waits for the operator, and bytes that come
    // meanwhile must find the receive state as the frame left it.
    repeat_ = ctx_.loop.callLater(0, [this] {
        repeat_ = 0;
        Command12_Click();
    });
}

// ---------------------------------------------------------------- terminal frames

bool TerminalDialogue::vomAdressierten(const std::string& daten) const {
    return addressed() && !daten.empty() && static_cast<unsigned char>(daten[0]) == link_.Terminaladresse;
}

const char* TerminalDialogue::unerwartet(const std::string& daten) const {
    if (daten.size() > kLongestShortFrame) {
        if (link_.empfang.AbbildUebertragung) return confirmationWait_ != 0 ? nullptr : "Rückmeldung des Abbilds";
        const bool awaited = imageWait_ != 0 && link_.Terminalauftrag == kReadOut && vomAdressierten(daten);
        return awaited ? nullptr : "Abbild";
    }
    if (daten.size() >= 2 && (daten[1] == 'J' || daten[1] == 'N')) {
        // Timer8 runs from the PIN frame until its answer.
        const bool awaited = timerOn("Timer8") && vomAdressierten(daten);
        return awaited ? nullptr : daten[1] == 'J' ? "\"J\"" : "\"N\"";
    }
    if (versionAnswer(daten)) return versionQuery_ ? nullptr : "Version";
    return nullptr;
}

void TerminalDialogue::auslesen(std::string& daten) {
    trace("auslesen", "daten$=" + platform::cp1252ToUtf8(daten));
    const std::string ack(1, ACK);
    auto& list = form_.get<platform::ListBox>("List1");
    const auto listLimit = [&] {
        if (list.listCount() < kList1Limit) return;
        list.clear();
        logbuch("Logbuch Liste Löschen ");
    };
    if (const char* answer = unerwartet(daten)) {
        // No job waits for it: a late answer, or one for a job that is over (the program's end
        // among them: it stops every wait).
        int from = daten.empty() ? -1 : static_cast<unsigned char>(daten[0]) - kFirstAddress;
        if (const auto v = versionAnswer(daten)) from = v->slot;
        uebergangen(from, answer);
        listLimit();
        return;
    }
    if (daten.size() > kLongestShortFrame) {
        if (link_.empfang.AbbildUebertragung) {
            confirmation(daten);
            return;
        }
        auto& label = form_.control("Label6", slot());
        if (label.caption().empty()) label.setCaption("KORVANT" + platform::str(slot() + 1));
        takeImage(slot(), daten);
        // The read-out goes on with its next step: an image is only awaited in the batch or in
        // the chain of marked terminals.
        if (plant().AuslesenOffenAktiv) timer("Timer10", true);
        else timer("TimerMles", true);
    } else if (daten.size() >= 2 && daten[1] == 'J') {
        link_.senden(ack);
        link_.Bewegen();
        timer("TimerMles", false);
        if (link_.Terminalauftrag == kReadOut) {
            passwortok(kReadOut);
            timer("Timer8", false);
        } else if (link_.Terminalauftrag == kDownload) {
            passwortok(kDownload);
        }
    } else if (daten.size() >= 2 && daten[1] == 'N') {
        link_.senden(ack);
        link_.Bewegen();
        tabsBack();
        jobButtons(true);
        // A refused PIN is asked for again, never sent again by itself.
        Geheimzahltext.clear();
        timer("Timer8", false);
        repeatPinStep();
        pointer(platform::MousePointer::Arrow);
    } else if (const auto v = versionAnswer(daten)) {
        enable("List2", true);
        if (v->slot >= 0) {
            const std::string text = platform::cp1252ToUtf8(v->text);
            link_.Versionstext[static_cast<std::size_t>(v->slot)] = text;
            form_.control("Label11", v->slot).setCaption(text);
            link_.Antwort(true);
        } else {
            link_.Antwort(false);
        }
        timer("Timer4", true);
    }

    auto& bar = form_.get<platform::ProgressBar>("ProgressBar1");
    if (!addressed()) {
        bar.move(kProgressRestLeft, kProgressRestTop);
        timer("TimerMles", false);
    } else {
        const auto& icon = form_.control("Picture2", slot());
        bar.move(icon.left() + icon.width() / 2 - bar.width() / 2, icon.top() + kProgressBelowIcon);
    }
    listLimit();
}

void TerminalDialogue::passwortok(int mode) {
    trace("passwortok", "mode", std::to_string(mode));
    link_.Terminalmodus = 1;
    const std::string n = name(slot());
    if (mode == kReadOut) {
        Command13_Click();
        listeOben(stamp() + " " + n + " Auslesen");
        logbuch(" " + n + " Auslesen");
    } else if (mode == kDownload) {
        std::string b = "D";
        link_.TelegrammSenden(link_.Terminaladresse, b);
        enable("SSTab1", false);
        jobButtons(false);
        timer("Timer8", false);
        pointer(platform::MousePointer::Hourglass);
        timer("Timer5", true);
        listeOben(stamp() + " " + n + " Download");
        logbuch(" " + n + " Download");
    }
}

} // namespace korvant::link
