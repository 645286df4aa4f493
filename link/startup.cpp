// The module start-up sequence, one Timer2 tick (100 ms) at a time: stop, clock, device ID,
// radio clock. Each command waits for the module's ACK (the receive path records it), is
// sent again after kTicksPerTry ticks without one and given up after kTriesPerCommand tries.
#include "link/frames.h"
#include "link/link.h"
#include "platform/text/datetime_format.h"
#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

namespace korvant::link {

void Link::Timer2_Timer() {
    // The module talks at 19200 baud only: bring it and the port back there first.
    if (ctx_.port.settings() != kModuleSettings) {
        senden(kBackTo19200);
        portUmschalten(kModuleSettings);
    }
    if (monitorAn()) listeOben(stamp() + " bef " + platform::str(Befehl) + "gesend " + platform::str(gesend));
    timer("Timer1", false);
    timer("weitertimer1", false);
    trace("Timer2_Timer");

    ++gesend;
    if (Befehl == 0) {
        Befehl = kStepStop;
        runAcknowledged_ = false;
        idAnswered_ = false;
        langsamGerufen_ = false;
    }
    if (gesend >= kTicksLimit) {
        timer("Timer2", false);
        timer("Timer1", false);
        meldenDanach("1.Schnitstelle überprüfen!", platform::Buttons::OK, platform::Icon::Exclamation);
        if (!Schnittstellenfehler) senden(moduleFrame(kResume));
        return;
    }
    timer("Timer2", false);
    if (gesend == 1) sendStartUpCommand();

    if (Antwortcode == 0 || Antwortcode == 21) {
        timer("Timer2", true);
        if (gesend <= kTicksPerTry) return;
        gesend = 0;
        ++versuch;
        if (Befehl == kStepStop && !runAcknowledged_ && !langsamGerufen_) {
            // A module left at 2400 baud (the program killed during an image transfer, a
            // power failure) hears nothing at 19200: it is told once, at 2400, to come back.
            langsamGerufen_ = true;
            modulAuf19200Zurueck(kBackTo19200);
        }
        if (versuch >= kTriesPerCommand) { // given up: on to the next command
            ++Befehl;
            gesend = 0;
            versuch = 0;
        }
        if (Befehl >= kStepDone) {
            timer("Timer2", false);
            if (Modulbereit) timer("Timer1", true);
            else awaitIdAnswer();
            return;
        }
        const std::string report = " Keine Antwort vom Zervo: Befehl:" + platform::str(Befehl) + " versuch" +
                                   platform::str(versuch) + " gesend" + platform::str(gesend);
        listeOben(stamp() + report);
        logbuch(report);
        statusText(1, "keine Kommunikation mit Acces Modul! Schnittstellenverbindung überprüfen!");
        if (!Schnittstellenfehler) {
            AbfrageFortsetzen();
            senden(wakeAndResume());
        }
        return;
    }

    // The module acknowledged.
    if (!Modulbereit && Befehl == kStepDone) {
        // Waiting for the identification answer, which starts the sequence once more.
        timer("Timer2", false);
        timer("Timer1", false);
        awaitIdAnswer();
        return;
    }
    versuch = 0;
    if (Befehl < kStepDone) {
        Befehl = Befehl == kStepRadioClock ? kStepDone : Befehl + 1;
        Antwortcode = 0;
        timer("Timer2", true);
        timer("Timer1", false);
        gesend = 0;
        return;
    }
    timer("Timer2", false);
    timer("anlagentimer", true);
    if (Modulbereit) timer("Timer1", true);
    for (int i = 0; i < 8; ++i) form_.get<platform::PictureBox>("Picture2", i).refresh();
}

void Link::awaitIdAnswer() {
    // An answering module whose identification answer was lost on the line would leave the
    // link waiting for ever: the sequence starts over after a pause. A silent module is
    // left alone (its restart message starts the sequence), and so is a refused ID.
    if (idAnswered_ || !runAcknowledged_ || idRetry_ != 0) return;
    idRetry_ = ctx_.loop.callLater(kIdAnswerWaitMs, [this] {
        idRetry_ = 0;
        if (Modulbereit || idAnswered_ || Terminalmodus != 0 || timerOn("Timer2")) return;
        listeOben(stamp() + " Keine Antwort auf Geräte ID: Modulstart wird wiederholt");
        logbuch(" Keine Antwort auf Geräte ID: Modulstart wird wiederholt");
        startUpNeu();
    });
}

void Link::sendStartUpCommand() {
    std::string frame;
    switch (Befehl) {
    case kStepStop:
        senden(moduleFrame(kStopForStartUp));
        listeOben(stamp() + " Modul anhalten");
        logbuch(" Modul anhalten");
        return;
    case kStepClock: {
        const platform::DateTime now = ctx_.clock.now();
        frame = moduleFrame(clockCommand(now));
        senden(frame);
        // The log shows the date as it was sent.
        const std::string text =
            " Zeit aktualisieren Datum:" + platform::formatYYMMDD(now) + " Zeit:" + platform::formatHHMMSS(now);
        listeOben(stamp() + text);
        logbuch(text);
        break;
    }
    case kStepDeviceId: {
        frame = moduleFrame(deviceIdCommand(platform::utf8ToCp1252(ctx_.sub.plant->optionen.IDNUMMER)));
        senden(frame);
        listeOben(stamp() + " Geräte ID?");
        logbuch(" Geräte ID?");
        break;
    }
    case kStepRadioClock: {
        const bool on = ctx_.sub.plant->optionen.TIMEPREC;
        const std::string text = on ? " Funkuhr aktiviert" : " Funkuhr deaktiviert oder nicht vorhanden";
        listeOben(stamp() + text);
        logbuch(text);
        frame = moduleFrame(radioClockCommand(on));
        senden(frame);
        break;
    }
    default:
        return;
    }
    if (monitorAn()) listeOben(stamp() + " " + platform::cp1252ToUtf8(frame));
}

} // namespace korvant::link
