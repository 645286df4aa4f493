#pragma once
// The link with status polling and the booking writer plugged in, on the program's
// surroundings (virtual time, service doubles, stand-ins). Tests play the module by sending
// its bytes from the far end of the line, or attach the simulator there.
#include "link/polling/booking_recorder.h"
#include "link/polling/status_polling.h"
#include "link/tests/link_fixture.h"

#include <string>

namespace korvant::link::testing {

struct PollingFixture : LinkFixture {
    StatusPolling polling{ctx, link};
    BookingRecorder recorder{ctx, link};

    PollingFixture() {
        link.plugPolling(&polling);
        link.plugBookingWriter(&recorder);
        plant.optionen.Betriebsart = "11110000";
        plant.optionen.TAKT = 1;
        for (int t = 0; t < 8; ++t)
            Form1().get<platform::Label>("Label6", t).setCaption("Tor " + std::to_string(t + 1));
    }

    // The plant the simulated module is set up for: these terminals, the module's device ID,
    // the radio clock on, every booking recorded, the grid's count started.
    void plantForTheSimulator(const std::string& kinds) {
        plant.optionen.Betriebsart = kinds;
        plant.optionen.IDNUMMER = "4711";
        plant.optionen.TIMEPREC = true;
        plant.optionen.BERECHTIGTE.fill(true);
        plant.optionen.GESPERRTE.fill(true);
        bookings.Buchungszaehler = 1;
    }

    // Stands the clock at t and lets the notice of the change pass; what it sent is cleared.
    void clockAt(const platform::DateTime& t) {
        clock.set(t);
        loop.runPending();
        clearSent();
        shell.list1.clear();
        shell.log.clear();
    }
    std::string datenDat() const { return data.readBytes("Daten.dat").value_or("<keine Datei>"); }
    platform::FlexGrid& grid() { return Form1().get<platform::FlexGrid>("MSFlexGrid1"); }
    std::string text1() { return Form1().get<platform::TextBox>("Text1").text(); }
    std::vector<std::string> frames() const { return framesOf(sent()); }
};

} // namespace korvant::link::testing
