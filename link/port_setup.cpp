// Opening the serial port on the COM port the operator chose, the answer to line errors,
// and trying a port that is unavailable again until it opens.
#include "link/frames.h"
#include "link/link.h"
#include "link/pictures.h"
#include "platform/serial/termios_port.h"
#include "platform/services/settings_store.h"
#include "platform/text/shown_text.h"
#include "platform/text/vbstring.h"

namespace korvant::link {
namespace {

bool isLineError(int code) {
    switch (code) {
    case 1001: // break
    case 1002: // CTS time-out
    case 1003: // DSR time-out
    case 1004: // framing error
    case 1006: // port overrun
    case 1007: // carrier-detect time-out
    case 1009: // parity error
    case 1011: // DCB error
        return true;
    default:
        return false;
    }
}

} // namespace

void Link::EistelLaden() {
    // Settings confirmed while the shut-down's stop frames go out are saved; the port they
    // name is opened by the next start.
    if (beendet_) return;
    trace("EistelLaden");
    if (terminalauftragLaeuft()) {
        // Closing the port would break the job's exchange with its terminal (at 2400 baud
        // during an image transfer): the new settings take effect when the job has ended.
        einstellungenOffen_ = true;
        return;
    }
    einstellungenOffen_ = false;
    SchnittstelleEingestellt = true;
    const std::string portText = ctx_.services.settings.get(platform::kSettingsApplication, platform::kComSection,
                                                             platform::kPortKey, platform::kDefaultPort);
    for (int i = 0; i <= 4; ++i) form_.get<platform::Label>("Label8", i).setCaption("");

    if (ctx_.port.isOpen()) ctx_.port.close();
    if (ctx_.port.isOpen()) {
        // The port would not close: the module starts over on the port as it is.
        senden(moduleFrame(kResume));
        timer("Timer1", false);
        timer("Timer2", true);
        Befehl = 0;
        gesend = 0;
        return;
    }
    form_.get<platform::Menu>("Monitor").setChecked(false);
    if (!ctx_.port.setCommPort(platform::valInt(portText)) || !openPort()) {
        listeOben(stamp() + " Schnittstelle ist nicht verfügbar");
        logbuch(" Schnittstelle ist nicht verfügbar");
        portFailed();
        return;
    }
    form_.get<platform::Timer>("Timer1").setInterval(kPollIntervalMs);
    // The port's text comes from the settings file: named as any text from a file.
    listeOben(stamp() + " Schnittstelle " + platform::shown(portText) + " ist verfügbar!");
    logbuch(" Schnittstelle " + platform::shown(portText) + " ist verfügbar!");
    Befehl = 0;
    gesend = 0;
    Abfragemodus = 0;
}

bool Link::openPort() {
    if (auto* real = dynamic_cast<platform::TermiosPort*>(&ctx_.port)) {
        std::string device = deviceOverride_;
        if (device.empty())
            device = ctx_.services.settings.get(platform::kSettingsApplication, platform::kComSection,
                                                platform::deviceKey(ctx_.port.commPort()), "");
        real->setDevicePath(device);
    }
    if (!ctx_.port.open()) return false;
    portUp();
    return true;
}

void Link::portUp() {
    Schnittstellenfehler = false;
    sendFailureLogged_ = false;
    ctx_.loop.cancel(retry_);
    retry_ = 0;
}

void Link::portFailed() {
    form_.get<platform::Timer>("Timer1").setInterval(kPollIntervalPortDownMs);
    picture("Picture1", -1, pictures::kLinkDown);
    Schnittstellenfehler = true;
    scheduleRetry();
}

void Link::scheduleRetry() {
    if (retry_ != 0) return;
    retry_ = ctx_.loop.callLater(kPortRetryMs, [this] { retryPort(); });
}

void Link::retryPort() {
    retry_ = 0;
    if (ctx_.port.isOpen()) {
        portUp();
        return;
    }
    if (!openPort()) {
        // Reported when it first failed; from here on it is only tried again.
        scheduleRetry();
        return;
    }
    const std::string port = std::to_string(ctx_.port.commPort());
    form_.get<platform::Timer>("Timer1").setInterval(kPollIntervalMs);
    listeOben(stamp() + " Schnittstelle " + port + " ist verfügbar!");
    logbuch(" Schnittstelle " + port + " ist verfügbar!");
    // The module may have lost anything sent while the port was away: start it over,
    // unless a terminal job holds the line (its own bounded wait ends it).
    if (Terminalmodus == 0) {
        timer("Timer1", false);
        timer("weitertimer1", false);
        startUpNeu();
    }
}

void Link::reopenAfterLineError() {
    ctx_.port.close();
    if (!openPort()) portNichtVerfuegbar();
}

void Link::portNichtVerfuegbar() {
    if (!Schnittstellenfehler) {
        listeOben(stamp() + " Schnittstelle ist nicht verfügbar");
        logbuch(" Schnittstelle ist nicht verfügbar");
    }
    portFailed();
}

void Link::MSComm1_OnComm(int commEvent) {
    if (isLineError(commEvent)) {
        reopenAfterLineError();
        return;
    }
    if (commEvent != platform::kCommEvReceive) return;
    const std::string ch = ctx_.port.input();
    if (ch.empty()) return;
    const auto byte = static_cast<std::uint8_t>(ch[0]);

    byteMonitor_.addItem(monitorLine(ctx_.clock.now(), byte), 0);
    if (byteMonitor_.listCount() > kListLimit) byteMonitor_.clear();

    empfang.feed(byte, *this);
}

} // namespace korvant::link
