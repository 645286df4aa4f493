#pragma once
// The switching times with the real link, status polling and the booking writer, against
// the module simulator on the far end of the in-memory line, on virtual time. The program's
// parts can be ended and started again over the same data folder and simulator.
#include "link/frames.h"
#include "link/link.h"
#include "link/polling/booking_recorder.h"
#include "link/polling/status_polling.h"
#include "link/polling/tests/scenario_fixture.h"
#include "schedule/tests/schedule_fixture.h"
#include "sim/installation.h"

#include <optional>
#include <string>
#include <vector>

namespace korvant::schedule::testing {

// The parts of a running program that the switching times meet.
struct Programm {
    link::Link verbindung;
    link::StatusPolling abfrage;
    link::BookingRecorder buchungen;
    Schedule zeiten;

    explicit Programm(program::Context& ctx)
        : verbindung(ctx), abfrage(ctx, verbindung), buchungen(ctx, verbindung), zeiten(ctx) {
        verbindung.plugPolling(&abfrage);
        verbindung.plugBookingWriter(&buchungen);
    }
    ~Programm() {
        verbindung.plugPolling(nullptr);
        verbindung.plugBookingWriter(nullptr);
    }
};

struct TransferFixture : program::testing::ProgramFixture, Bedienung {
    sim::Installation module;
    std::optional<Programm> p;

    explicit TransferFixture(const std::string& kinds = "11110000")
        : Bedienung{static_cast<program::testing::ProgramFixture&>(*this)}, module(loop, link::testing::PollingScenario::config(kinds)) {
        module.attach(line.farEnd());
        starten(kinds);
    }
    ~TransferFixture() { p.reset(); }

    // The program starts: port, module start-up (which starts polling), the page "Zeiten".
    void starten(const std::string& kinds = "11110000") {
        p.emplace(ctx);
        ctx.sub.link = &p->verbindung;
        ctx.sub.schedule = &p->zeiten;
        wieNachDemStart(*this);
        plant.optionen.Betriebsart = kinds;
        plant.optionen.IDNUMMER = "4711";
        p->verbindung.EistelLaden();
        timer("Timer2").setInterval(100);
        timer("Timer2").setEnabled(true);
        loop.advance(2000);
        p->zeiten.SchZeitenanz();
        line.clearCapture();
        shell.list1.clear();
        shell.log.clear();
        shell.trace.clear();
    }
    // The program ends (its timers stop, the port closes) and starts again.
    void neustart() {
        for (const char* t : {"Timer1", "weitertimer1", "Timer2", "ZrwTimer"}) timer(t).setEnabled(false);
        ctx.port.close();
        p.reset();
        ctx.sub.link = &link;
        ctx.sub.schedule = &schedule;
        starten(plant.optionen.Betriebsart);
    }

    Schedule& zeiten() { return p->zeiten; }
    link::Link& verbindung() { return p->verbindung; }
    platform::Timer& timer(const char* name) { return Form1().get<platform::Timer>(name); }
    bool on(const char* name) { return timer(name).enabled(); }
    void menue(const char* item) { Form1().control(item).operatorClick(); }

    // The switching-time frames the program sent (read, write, end, end of download, door
    // commands), in their order; status requests and handshakes are left out.
    std::vector<std::string> zeitTelegramme() const {
        std::vector<std::string> out;
        for (const auto& f : link::testing::framesOf(line.sentBy(platform::LineSide::Port)))
            if (f.size() > 6 && (f.substr(1, 5) == "~01:3" || f.substr(1, 5) == "~01:4" || f.substr(1, 5) == "~01:8"))
                out.push_back(f);
        return out;
    }
    // When each frame with this text left the port, in ms of the loop.
    std::vector<platform::Millis> sendezeiten(const std::string& text) const {
        std::vector<platform::Millis> out;
        std::string rahmen;
        platform::Millis beginn = 0;
        bool offen = false;
        for (const auto& r : line.capture()) {
            if (r.from != platform::LineSide::Port || r.lineError != 0) continue;
            if (r.byte == link::STX) {
                offen = true;
                rahmen.clear();
                beginn = r.sentAt;
            } else if (r.byte == link::ETX && offen) {
                offen = false;
                if (rahmen == text) out.push_back(beginn);
            } else if (offen) {
                rahmen.push_back(static_cast<char>(r.byte));
            }
        }
        return out;
    }
    std::vector<platform::Millis> nakZeiten(platform::Millis ab = 0) const { return link::testing::nakArrivals(line, ab); }
    // Runs millisecond by millisecond until the transfer has ended, at most the given time;
    // true when it ended, and the loop then stands at the millisecond it ended.
    bool bisFertigGenau(platform::Millis hoechstens = 60'000) {
        const platform::Millis ende = loop.now() + hoechstens;
        while (zeiten().ZrwModus != 0 && loop.now() < ende) loop.advance(1);
        return zeiten().ZrwModus == 0;
    }
    // The list as the file gives it, loaded as opening the page does.
    void liste(const std::vector<std::string>& zeilen) {
        zeitenDatSchreiben(zeilen);
        zeiten().SchZeitenanz();
    }
    bool gelistet(const std::string& text) const {
        for (const auto& l : shell.list1)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Runs until the transfer has ended, at most the given time; true when it ended.
    bool bisFertig(platform::Millis hoechstens = 60'000) {
        const platform::Millis ende = loop.now() + hoechstens;
        while (zeiten().ZrwModus != 0 && loop.now() < ende) loop.advance(10);
        loop.advance(10);
        return zeiten().ZrwModus == 0;
    }
};

} // namespace korvant::schedule::testing
