// The module's clock answer (command code 4) and identification answer (code 8): the PC
// clock follows a synchronised radio clock, the module clock follows the PC while the radio
// clock has no time, and an accepted device ID lets polling start.
#include "link/clock_answer.h"
#include "link/frames.h"
#include "link/link.h"
#include "link/pictures.h"
#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"

#include <cstdlib>

namespace korvant::link {
namespace {

// A PC clock this close to the radio time is right already. Setting it anyway would raise
// the time-change notice, whose radio-clock query would bring the next answer, and so on.
constexpr long long kClockToleranceSeconds = 2;

std::string hhmmssWithColons(const std::string& t) { return t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2); }

} // namespace

void Link::clockAnswer(std::string& b) {
    const ClockAnswer a = readClockAnswer(Telegrammfelder, ctx_.clock.now(), FunkuhrSynchron);
    const std::string t = platform::cp1252ToUtf8(a.timeText);
    const std::string d = platform::cp1252ToUtf8(a.dateText);
    switch (a.kind) {
    case ClockAnswer::Kind::Ignored:
    case ClockAnswer::Kind::NoTime:
        break;
    case ClockAnswer::Kind::Unsynchronised: {
        listeOben(stamp() + " Funkuhrzeit nicht synchronisiert " + t + " Datum:" + d);
        logbuch(" Funkuhrzeit nicht synchronisiert " + t + " Datum:" + d);
        if (a.setModuleClock) {
            const platform::DateTime now = ctx_.clock.now();
            const std::string tt = platform::formatHHMMSS(now), dd = platform::formatYYMMDD(now);
            listeOben(stamp() + " Sende Zeit " + tt + " und Datum: " + dd);
            logbuch(" Sende Zeit " + tt + " und Datum: " + dd);
            senden(moduleFrame(clockCommand(now)));
        }
        FunkuhrSynchron = false;
        break;
    }
    case ClockAnswer::Kind::BadTime:
    case ClockAnswer::Kind::BadDate:
        listeOben(stamp() + " Funkuhrzeit ungültig, PC-Uhr nicht gestellt: " + t + " Datum:" + d);
        logbuch(" Funkuhrzeit ungültig, PC-Uhr nicht gestellt: " + t + " Datum:" + d);
        break;
    case ClockAnswer::Kind::TimeOnly:
        setPcClock(a.pcTime);
        break;
    case ClockAnswer::Kind::DateAndTime: {
        setPcClock(a.pcTime);
        const std::string ok = " Funkuhrzeit synchronisation OK " + hhmmssWithColons(a.timeText) + " Datum:" +
                               platform::formatDate(ctx_.clock.now());
        listeOben(stamp() + ok);
        logbuch(ok);
        FunkuhrSynchron = true;
        Zeitaenderung = false;
        break;
    }
    }
    b.clear();
}

bool Link::setPcClock(const platform::DateTime& t) {
    if (std::llabs(t.toSeconds() - ctx_.clock.now().toSeconds()) <= kClockToleranceSeconds) return true;
    if (ctx_.clock.setSystemTime(t)) return true;
    listeOben(stamp() + " PC-Uhr konnte nicht gestellt werden (keine Berechtigung)");
    logbuch(" PC-Uhr konnte nicht gestellt werden (keine Berechtigung)");
    return false;
}

void Link::idAnswer(std::string& b) {
    const IdAnswer a = readIdAnswer(Telegrammfelder);
    idAnswered_ = true;
    if (a.accepted) {
        timer("Timer2", true);
        Modulbereit = true;
        timer("Timer1", true);
        timer("weitertimer1", true);
        statusText(1, Downloadfehler.empty() ? std::string(kModulOk) : Downloadfehler);
        form_.get<platform::Menu>("Daten").setEnabled(true);
        form_.get<platform::TabStrip>("SSTab1").setEnabled(true);
    } else {
        Modulbereit = false;
        form_.get<platform::Menu>("mnKorvant").setEnabled(false);
        form_.get<platform::Menu>("Daten").setEnabled(false);
        timer("Timer1", false);
        timer("weitertimer1", false);
        timer("Timer2", false);
        picture("Picture1", -1, pictures::kLinkDown);
        statusText(1, "VADIDODORIROR ID-NUMMER Eingeben");
    }
    if (a.identity) Modulkennung = platform::cp1252ToUtf8(*a.identity);
    b.clear();
}

} // namespace korvant::link
