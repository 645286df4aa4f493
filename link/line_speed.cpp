// The line speed: switching module and port between 19200 and 2400 baud, bringing a module
// back to 19200 from whatever speed it was left at, and the check that it really came back.
#include "link/frames.h"
#include "link/link.h"

namespace korvant::link {

bool Link::portUmschalten(std::string_view settings) {
    // The port lets what was sent go out before it closes, and the opening keeps it: the
    // module takes it at the old speed.
    ctx_.port.close();
    ctx_.port.setSettings(settings);
    const bool open = openPort();
    if (!open) portNichtVerfuegbar();
    statusText(5, ctx_.port.settings());
    return open;
}

void Link::modulAuf19200Zurueck(std::string_view token) {
    if (!ctx_.port.isOpen()) return;
    portUmschalten(kSlowSettings);
    senden(token);
    portUmschalten(kModuleSettings);
    // Whoever brings the module back this way runs the start-up next, which tells.
    rueckkehrPruefen_ = false;
}

void Link::statusAnfrageGesendet() {
    if (!rueckkehrPruefen_) return;
    rueckkehrPruefen_ = false;
    // Polling's usual wait: the next request would go out then.
    const platform::Millis wait = form_.get<platform::Timer>("weitertimer1").interval();
    ctx_.loop.cancel(rueckkehrWait_);
    rueckkehrWait_ = ctx_.loop.callLater(wait, [this] {
        rueckkehrWait_ = 0;
        rueckkehrUnbeantwortet();
    });
}

void Link::moduleAnswered() {
    ctx_.loop.cancel(rueckkehrWait_);
    rueckkehrWait_ = 0;
}

void Link::rueckkehrUnbeantwortet() {
    // A job that took the line meanwhile has waits of its own.
    if (Terminalmodus != 0 || leitungsinhaber_) return;
    const std::string text = " Keine Antwort vom Modul nach Rückkehr auf 19200 Baud: Modulstart";
    listeOben(stamp() + text);
    logbuch(text);
    statusText(1, "Keine Antwort vom Modul nach Rückkehr auf 19200 Baud! Modul wird neu gestartet.");
    timer("Timer1", false);
    timer("weitertimer1", false);
    // The module may have missed "U19###" and still run at 2400 baud.
    modulAuf19200Zurueck();
    startUpNeu();
}

} // namespace korvant::link
