// What the receive path does with each kind of byte the receive state machine reports:
// handshakes, the end of module and terminal frames, check bytes and data bytes.
#include "link/link.h"
#include "link/pictures.h"
#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

namespace korvant::link {

void Link::checkByte(const std::string& buffer, std::uint8_t check) {
    listeOben(stamp() + " 2.empf$" + platform::str(static_cast<long long>(buffer.size())) + " " +
              platform::cp1252ToUtf8(buffer));
    listeOben("Prüfsumme :" + platform::str(check));
    logbuch(" Prüfsumme");
}

void Link::moduleMessage(std::string& text) {
    // The shut-down stops the module: a restart, an identification answer or a booking that
    // comes now starts nothing and is not taken (the module offers a booking again).
    if (beendet_) return;
    if (Terminalmodus == 0) moduleAnswered();
    AufArbeit(text);
}

void Link::moduleFrameEnded(const std::string& text) {
    if (monitorAn())
        listeOben(stamp() + " 1.empf$" + platform::str(static_cast<long long>(text.size())) + "  " +
                  platform::cp1252ToUtf8(text));
}

void Link::terminalFrame(std::string& buffer) {
    timer("Timer1", false);
    timer("Timer2", false);
    if (terminalJobs_) terminalJobs_->auslesen(buffer);
    if (monitorAn())
        listeOben(stamp() + " 2.empf$" + platform::str(static_cast<long long>(buffer.size())) + "  " +
                  platform::cp1252ToUtf8(buffer));
}

void Link::ack(bool bufferEmpty) {
    Antwortcode = 6;
    if (empfang.AbbildUebertragung && (!terminalJobs_ || terminalJobs_->nimmtQuittung())) {
        // The terminal confirmed a downloaded image.
        timer("Timer7", true);
        form_.get<platform::ProgressBar>("ProgressBar1").setVisible(false);
    }
    if (Terminalmodus == 1) {
        if (checked("Check4")) listeOben(stamp() + "KORVANT ACK ");
        return;
    }
    if (beendet_) return; // nothing goes on with polling, the start-up or a transfer
    moduleAnswered();
    // Without a digit it is no module handshake: it answers no frame.
    const bool eigene = !bufferEmpty && antwortFuerInhaber();
    if (LineTransfer* inhaber = leitungAllein(); inhaber && !bufferEmpty) {
        if (checked("Check4")) listeOben(stamp() + "VAVEDE ACK ");
        if (eigene) inhaber->modulAck(); // the transfer that holds the line sends its next frame
        return;
    }
    if (Modulbereit) timer("weitertimer1", true);
    if (checked("Check4")) listeOben(stamp() + "VAVEDE ACK ");
    if (Befehl <= kStepDone) {
        // The start-up command was taken: the next tick sends it once more, then moves on.
        versuch = 0;
        gesend = 0;
        runAcknowledged_ = true;
    }
}

void Link::nak() {
    Antwortcode = 21;
    if (Terminalmodus == 1) {
        if (checked("Check4")) listeOben(stamp() + "KORVANT NACK ");
        return;
    }
    // A refusal is an answer too: the module hears the PC at the speed it runs at.
    moduleAnswered();
    const bool eigene = antwortFuerInhaber();
    if (LineTransfer* inhaber = leitungAllein()) {
        timer("weitertimer1", false);
        timer("Timer1", false);
        if (checked("Check4")) listeOben(stamp() + "VAVEDE NACK ");
        // A frame of the transfer's own: it decides whether to send it again.
        if (eigene) inhaber->modulNak();
        return;
    }
    // Polling stays off until another part switches Timer1 on again (the poller does so
    // when polling ran). A transfer that shares the line cannot tell whose frame was
    // refused; it sends its own again when its wait is over.
    const bool pollingRan = timerOn("Timer1") || timerOn("weitertimer1");
    Abfragefreigabe = 0;
    timer("weitertimer1", false);
    if (Abfrageterminal >= 1 && Abfrageterminal <= 8) picture("Picture2", Abfrageterminal - 1, pictures::kAsked);
    timer("Timer1", false);
    if (checked("Check4")) listeOben(stamp() + "VAVEDE NACK ");
    if (polling_ && pollingRan) polling_->requestRefused();
}

bool Link::antwortFuerInhaber() {
    const auto wessen = antwortSchuld_.take(ctx_.loop.now());
    // An answer nobody is owed is left to the holder, which knows what it waits for; one owed
    // to a frame sent before it took the line (polling, a door command) is not its own.
    return !wessen || *wessen == leitungAllein();
}

void Link::dataByte(const std::string& buffer) {
    // The module has switched to 2400 baud: the image download goes on, if one waits for it.
    // Asked once, at the byte that completes "ATO".
    if (!empfang.AbbildUebertragung && buffer.size() >= 3 && buffer.compare(buffer.size() - 3, 3, "ATO") == 0 &&
        (!terminalJobs_ || terminalJobs_->nimmtAto()))
        timer("Timer6", true);
    auto& bar = progress_;
    if (bar.visible() && ctx_.sub.schedule->ZrwModus == 0) {
        const double n = static_cast<double>(buffer.size()) / 2;
        if (n + 10 > bar.max() - 5) bar.setMax(n + 15);
        bar.setValue(n + 1);
    }
}

void Link::byteDone() {
    ++bytesHeard;
    auto& list = eventList_;
    if (list.listCount() > kListLimit) list.clear();
}

} // namespace korvant::link
