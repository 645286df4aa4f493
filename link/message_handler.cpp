// AufArbeit: every message the module sends in module mode, traced, split into its fields
// and handed to the part that handles its kind: door states and ring counters here, the
// clock and identification answers (clock_answers.cpp), bookings to the booking writer and
// switching-time answers to the switching times.
#include "link/door_states.h"
#include "link/frames.h"
#include "link/link.h"
#include "link/pictures.h"
#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

namespace korvant::link {
namespace {

constexpr std::string_view kRestartMarker = "KORACCESSNEUSTART";
constexpr std::string_view kRadioClockActive = " Funkuhr Aktiv";

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

} // namespace

void Link::AufArbeit(std::string& b) {
    const std::string text = platform::cp1252ToUtf8(b);
    trace("AufArbeit", "b$= " + text);
    if (b == kRadioClockActive) return;
    traceReceived(b);

    Telegrammfelder.fill("");
    if (!b.empty() && b[0] == '~') return;
    const auto fields = splitFields(b);
    if (!fields) {
        // More fields than the handler keeps: dropped before anything acts on it.
        trace("AufArbeit", "Felder", std::to_string(tildeCount(b) + 1), "Telegramm zu lang, verworfen");
        listeOben(stamp() + " Telegramm mit zu vielen Feldern verworfen: " + text);
        b.clear();
        return;
    }
    Telegrammfelder = *fields;

    if (b.find(kRestartMarker) != std::string::npos) restartMarker();

    const char c = b.empty() ? '\0' : b[0];
    if (c >= '1' && c <= '8') {
        const int n = c - '0';
        if (checked("Check4")) listeOben(stamp() + " " + terminalName(n) + " Antwort");
        Bewegen();
    } else if (c == 'D') {
        listeOben(stamp() + "DEBUG:" + text + "#");
        logbuch(" DEBUG:" + text + "#");
        return;
    } else if (b.find("aus") != std::string::npos) {
        // Taken as the acknowledgement the start-up sequence waits for.
        Antwortcode = 6;
        Timer2_Timer();
        return;
    } else {
        if (monitorAn()) listeOben(stamp() + " Unbekannt " + text);
        Antwortcode = 0;
        return;
    }

    const int n = c - '0';
    const MessageFields& f = Telegrammfelder;
    const std::string tag = fieldTag(f[1]);
    if (tag == "01") {
        switch (fieldChar(f[1], 5)) {
        case '0':
            statusAnswer(n, b);
            return;
        case '1':
            if (bookingWriter_) bookingWriter_->Buchungsmeldung(n, b);
            return;
        case '3':
            ctx_.sub.schedule->SchaltzeitRueckmeldung(n, text, f);
            b.clear();
            return;
        case '4':
            clockAnswer(b);
            return;
        case '8':
            idAnswer(b);
            return;
        default:
            break;
        }
    } else if (tag == "34" && fieldChar(f[2], 5) == '1') {
        recordingFlags(b);
        return;
    }
    b.clear();
}

void Link::traceReceived(const std::string& b) {
    const std::string text = platform::cp1252ToUtf8(b);
    const std::string line = stamp() + " Access " + text;
    if (checked("Check6") && !b.empty()) {
        listeOben(line);
        logbuch(" Access " + text);
        ctx_.data.appendLines("comuni.dat", {comuniLine(ctx_.clock.now(), b)});
    }
    if (monitorAn()) listeOben(line);
    form_.get<platform::TextBox>("Text2").setText(text);
}

void Link::restartMarker() {
    listeOben(stamp() + " Neustart vom KORVANT VAVEDE Modul");
    logbuch(" Neustart vom KORVANT VAVEDE Modul");
    ZustandProtokollieren.fill(true);
    timer("weitertimer1", false);
    timer("Timer1", false);
    gesend = 0;
    Befehl = 0;
    versuch = 0;
    Antwortcode = 0;
    Modulbereit = false;
    timer("Timer2", true);
}

void Link::statusAnswer(int n, std::string& b) {
    const MessageFields& f = Telegrammfelder;
    if (fieldChar(f[3], 5) != '1') {
        b.clear();
        return;
    }
    if (fieldTag(f[2]) != "02") {
        Abfragefreigabe = 1;
        b.clear();
        return;
    }
    const char s = fieldChar(f[4], 5);
    const std::size_t slot = static_cast<std::size_t>(n - 1);
    if (const DoorState* d = doorState(s)) {
        if (ZustandProtokollieren[slot]) {
            listeOben(stamp() + " " + terminalName(n) + std::string(d->listText));
            logbuch(" " + terminalName(n) + std::string(d->logText));
        }
        ZustandProtokollieren[slot] = false;
        picture("Picture2", n - 1, d->picture);
        form_.get<platform::Label>("Label7", n - 1).setCaption(platform::str(n) + std::string(d->labelText));
        if (d->fault)
            for (int k = 0; k < 3; ++k) picture("Picture5", 3 * (n - 1) + k, pictures::kZoneFault);
    }
    auto& icon = form_.get<platform::PictureBox>("Picture2", n - 1);
    if (startsWith(f[6], "~36:") && s != '8') {
        const int m = platform::valInt(midBytes(f[6], 5, 3));
        ctx_.sub.schedule->ManuelleSteuerung[slot] = m;
        if (m >= 1 && m <= 3) icon.setPicture(pictures::kManualClosed);
        else if (m >= 4 && m <= 6) icon.setPicture(pictures::kManualOpen);
        else icon.refresh();
    }
    if (startsWith(f[5], "~35:") && s != '8') {
        const int z = platform::valInt(midBytes(f[5], 5, 3));
        for (int k = 0; k < 3; ++k)
            picture("Picture5", 3 * (n - 1) + k, (z >> k) & 1 ? pictures::kZoneOn : pictures::kZoneOff);
    }
    icon.refresh();
    ringCounter(n, b);
}

void Link::ringCounter(int n, std::string& b) {
    const MessageFields& f = Telegrammfelder;
    const int rrr = platform::valInt(midBytes(f[2], 5, 3));
    const std::size_t self = static_cast<std::size_t>(n - 1);
    ++statusAnswers[self];
    RingzahlModul[self] = rrr;
    neuesterZaehler[self] = rrr;
    // The count of fetched bookings stands at the last one taken, however many one request
    // brought: otherwise each later request would bring a single booking per polling round.
    if (zuletztAbgeholt[self] >= 0) RingzahlAbgeholt[self] = zuletztAbgeholt[self];
    // An answer before the first poll (or after a restart) is taken for the terminal it names.
    if (Abfrageterminal < 1 || Abfrageterminal > 8) Abfrageterminal = n;
    const std::size_t a = static_cast<std::size_t>(Abfrageterminal - 1);
    if (monitorAn())
        listeOben(platform::formatDate(ctx_.clock.now()) + " " + " Ringzahl" + platform::str(RingzahlAbgeholt[a]) +
                  " / " + platform::str(RingzahlModul[a]));
    statusText(3, platform::str(n) + " " + "RZ" + std::to_string(rrr) + " RZA" + platform::str(RingzahlAbgeholt[self]));

    // While a transfer holds the line alone, the stored bookings wait for the next status
    // answer after it: a request now would put the module's answers between its frames.
    if (RingzahlAbgeholt[a] == RingzahlModul[self] || leitungAllein()) {
        abholung.ended();
        Antwort(true);
        Abfragefreigabe = 1;
        b.clear();
        return;
    }
    // The module holds bookings the program has not fetched: ask for them. The module
    // answers with a booking message; no ACK here.
    const std::string frame = moduleFrame(bookingRequest(n));
    senden(frame);
    if (monitorAn()) listeOben(stamp() + " sende: " + frame);
    RingzahlAbgeholt[a] += 1;
    Abfrageterminal = n;
    abholung.started(ctx_.loop.now(), n);
    if (RingzahlAbgeholt[self] >= 99) RingzahlAbgeholt[self] = 0;
}

void Link::recordingFlags(std::string& b) {
    const std::string s = midBytes(Telegrammfelder[3], 7, 16);
    for (int i = 1; i <= 8; ++i) {
        const char ch = static_cast<std::size_t>(i) <= s.size() ? s[static_cast<std::size_t>(i - 1)] : '\0';
        ctx_.sub.plant->optionen.BERECHTIGTE[static_cast<std::size_t>(i - 1)] = ch != '.';
        if (ch == 'B') picture("Picture2", i - 1, pictures::kAsked);
        else if (ch == 'S') picture("Picture2", i - 1, 112);
        else if (ch == '.') picture("Picture2", i - 1, 111);
    }
    Zervostop();
    Abfragemodus = 1;
    // Polling stays stopped until the operator resumes it: say so.
    statusText(1, "KORVANT VAVEDE Modul angehalten (Aufzeichnung geändert): Abfrage fortsetzen!");
    b.clear();
}

} // namespace korvant::link
