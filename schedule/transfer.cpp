// The switching-time transfer: one state machine on the ticks of ZrwTimer for the read-out
// (ZrwModus 1) and the download (ZrwModus 2). A tick sends one frame and waits; the module's
// ACK (download: once every send of the frame has its answer, link::FrameResend) or answer
// (read-out) switches the timer on for the next step. Every wait is bounded: a frame
// unanswered within kAntwortfrist goes out again at once, a refused one after a pause,
// within the bounds of link::FrameResend; then the transfer is given up. The
// download holds the line alone; the read-out shares it with polling, booking fetches and
// door commands, takes only the answer that names the terminal and index it asked for, and
// leaves every handshake, a NAK too, to the link as outside a job.
#include "schedule/schedule.h"

#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"
#include "schedule/transfer_frames.h"

namespace korvant::schedule {

using platform::str;

void Schedule::ZrwTimer_Timer() {
    timer("ZrwTimer", false);
    switch (ZrwModus) {
    case kRuhe:
        ZrwSchritt = 0;
        break;
    case kAuslesen:
        // A read request never falls between a booking the module offers and its ACK: the
        // module would drop the booking and offer it again, round after round.
        if (verbindung().buchungsabrufLaeuft()) {
            timer("ZrwTimer", true);
            break;
        }
        leseschritt();
        break;
    case kDownload:
        downloadschritt();
        break;
    default:
        ZrwSchritt = 0;
        ZrwModus = kRuhe;
        break;
    }
}

void Schedule::balken(int schritt) {
    auto& bar = form_.get<platform::ProgressBar>("ProgressBar1");
    if (schritt + 10 > bar.max()) bar.setMax(schritt + 10);
    if (bar.visible()) bar.setValue(schritt);
}

// ---------------------------------------------------------------- read-out

void Schedule::leseschritt() {
    auto& bar = form_.get<platform::ProgressBar>("ProgressBar1");
    if (ZrwSchritt == 0) {
        LeseGrenze.fill(kLeseGrenze);
        bar.setMin(0);
        bar.setMax(kBalkenMax);
        bar.setValue(0);
    }
    int t = 0, i = 0;
    for (;;) {
        if (ZrwSchritt >= kLeseSchritte) {
            auslesenFertig();
            return;
        }
        const int s = ZrwSchritt;
        t = s % kTerminals + 1;
        i = s / kTerminals + 1;
        ++ZrwSchritt;
        if (bar.visible()) bar.setValue(ZrwSchritt);
        if (i <= LeseGrenze[static_cast<std::size_t>(t - 1)]) break;
    }
    label5("Lese " + dreistellig(i) + "/" + str(t) + " " + str(ZrwSchritt));
    leseTerminal_ = t;
    leseIndex_ = i;
    senden(leseanfrage(t, i), true);
}

void Schedule::auslesenFertig() {
    ZrwModus = kRuhe;
    ZrwSchritt = 0;
    SchaltzeitenGeaendert = false;
    shell().ListeOben(stamp() + " Schaltzeit Auslesen Fertig !!!");
    shell().LogDateiSchreiben(" Schaltzeit Auslesen Fertig !!!");
    label5("Fertig ");
    shell().StatusAenderungenAnzeigen();
    transferBeenden();
    // The rows the read-back added are saved with the rest of the list.
    sichern();
    auto& link = verbindung();
    if (link.Modulbereit) timer("Timer1", true);
}

// ---------------------------------------------------------------- download

void Schedule::downloadschritt() {
    auto& g = grid();
    if (ZrwSchritt == 0) {
        SendeIndex.fill(0);
        auto& bar = form_.get<platform::ProgressBar>("ProgressBar1");
        bar.setMin(0);
        bar.setMax(kBalkenMax);
        bar.setValue(0);
    }
    int r = 0, t = 0;
    std::string maske;
    for (;;) {
        balken(ZrwSchritt);
        const int eintraege = (g.rows() - 1) * kTerminals;
        if (ZrwSchritt >= eintraege) {
            endschritt(ZrwSchritt - eintraege);
            return;
        }
        r = ZrwSchritt / kTerminals + 1;
        t = ZrwSchritt % kTerminals + 1;
        maske = g.textMatrix(r, 1);
        if (!maske.empty() && platform::mid(maske, static_cast<std::size_t>(t), 1) != "-") break;
        ++ZrwSchritt;
    }
    label5("SNR" + str(r) + "/" + str(t) + " " + str(ZrwSchritt));
    int& index = SendeIndex[static_cast<std::size_t>(t - 1)];
    ++index;
    senden(eintragTelegramm(zeile(r), t, index, tage()), true);
}

void Schedule::endschritt(int schritt) {
    if (schritt < kTerminals) {
        // Each terminal's list is closed after its last entry, also a list that got none.
        const int t = schritt + 1;
        int& index = SendeIndex[static_cast<std::size_t>(t - 1)];
        ++index;
        const std::string text = listenende(t, index);
        if (form_.get<platform::Menu>("Monitor").checked())
            shell().ListeOben(stamp() + "Sende: " + platform::formatTime(ctx_.clock.now()) + "  " +
                              platform::cp1252ToUtf8(std::string(1, '\x02') + text + '\x03'));
        senden(text, true);
    } else if (schritt == kTerminals) {
        senden(downloadEnde(), true);
    } else {
        downloadFertig();
    }
}

void Schedule::downloadFertig() {
    statusText("Schaltzeit Download Fertig!");
    shell().ListeOben(stamp() + " Schaltzeit Download Fertig !!! ");
    shell().LogDateiSchreiben(" Schaltzeit Download Fertig !!!");
    label5("Fertig");
    auto& marker = form_.get<platform::PictureBox>("Picture4", 8);
    marker.setPicture(kBildGesendet);
    marker.setToolTip("");
    SchaltzeitenGeaendert = false;
    ZrwModus = kRuhe;
    ZrwSchritt = 0;
    shell().StatusAenderungenAnzeigen();
    transferBeenden();
    abfrageFortsetzen();
}

// ---------------------------------------------------------------- sending and waiting

void Schedule::senden(const std::string& text, bool ersteSendung) {
    if (ersteSendung) {
        wartetAuf_ = text;
        resend_.begin();
    }
    verbindung().Antwortcode = 0;
    // A closed port takes nothing; the wait counts that send as unanswered all the same.
    resend_.sent(verbindung().TelegrammSenden(text));
}

void Schedule::nichtMehrWarten() { resend_.stop(); }

void Schedule::aufgegeben(link::GivenUp warum) {
    const std::string grund = warum == link::GivenUp::Refused ? "vom Modul abgelehnt: " : "keine Antwort vom Modul auf ";
    abbrechen(grund + platform::cp1252ToUtf8(wartetAuf_));
}

// Handshakes come here only while the download holds the line alone: the read-out shares it
// and waits for the message that follows the handshake.
void Schedule::modulAck() { resend_.answered(); }

void Schedule::genommen() {
    // The module took the frame, and every send of it has its answer: the next step.
    ++ZrwSchritt;
    timer("ZrwTimer", true);
}

void Schedule::modulNak() { resend_.refused(); }

std::string Schedule::belegtText() const {
    return ZrwModus == kDownload ? "Schaltzeiten werden übertragen, bitte warten!"
                                 : "Schaltzeiten werden ausgelesen, bitte warten!";
}

void Schedule::abbrechen(const std::string& grund) {
    const bool download = ZrwModus == kDownload;
    const std::string was = download ? " Schaltzeit Download abgebrochen, " : " Schaltzeit Auslesen abgebrochen, ";
    shell().ListeOben(stamp() + was + grund);
    shell().LogDateiSchreiben(was + grund);
    statusText(download ? "Schaltzeit Download abgebrochen!" : "Schaltzeit Auslesen abgebrochen!");
    label5("Abgebrochen");
    ZrwModus = kRuhe;
    ZrwSchritt = 0;
    // Part of the list may have reached the terminals: it still counts as not sent.
    if (download) geaendert("Schaltzeiten verändert! Download ?");
    transferBeenden();
    abfrageFortsetzen();
}

void Schedule::abfrageFortsetzen() {
    if (!verbindung().Modulbereit) return;
    timer("Timer1", true);
    timer("weitertimer1", true);
}

void Schedule::transferBeenden() {
    nichtMehrWarten();
    timer("ZrwTimer", false);
    form_.control("ProgressBar1").setVisible(false);
    auto& link = verbindung();
    if (link.leitungsinhaber() == this) link.leitungFreigeben(*this);
    if (link.Modulbereit) {
        enable("SSTab1", true);
        enable("mnKorvant", true);
    }
}

} // namespace korvant::schedule
