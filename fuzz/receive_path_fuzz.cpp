// Bytes from the module's end of the line through the receive path and the message handler,
// with status polling, the booking writer and the terminal dialogue plugged in. The first
// byte chooses the state the bytes meet: module or terminal mode, the job, a raw image on
// its way, the trace and monitor boxes; the rest arrives at 19200 baud.
#include "fuzz/fuzz_program.h"
#include "link/link.h"
#include "link/polling/booking_recorder.h"
#include "link/polling/status_polling.h"
#include "link/terminal/terminal_dialogue.h"

using namespace korvant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::Program p;
    link::Link link{p.ctx};
    link::StatusPolling polling{p.ctx, link};
    link::BookingRecorder recorder{p.ctx, link};
    link::TerminalDialogue jobs{p.ctx, link};
    p.ctx.sub.link = &link;
    link.plugPolling(&polling);
    link.plugBookingWriter(&recorder);
    link.plugTerminalJobs(&jobs);
    p.plant.optionen.Betriebsart = "11341000";
    p.plant.optionen.BERECHTIGTE.fill(true);
    p.plant.optionen.GESPERRTE.fill(true);
    p.plant.optionen.TAKT = 1;

    const std::uint8_t mode = data[0];
    link.EistelLaden();
    link.Modulbereit = (mode & 0x40) != 0;
    auto& form = p.Form1();
    form.get<platform::CheckBox>("Check4").setValue((mode >> 4) & 1);
    form.get<platform::CheckBox>("Check6").setValue((mode >> 5) & 1);
    form.get<platform::Menu>("Monitor").setChecked((mode & 0x80) != 0);
    link.Abfrageterminal = (mode >> 1) & 7;
    if (mode & 1) {
        link.Zervostop();
        link.Terminaladresse = 48 + ((mode >> 1) & 7);
        link.Terminalauftrag = (mode >> 4) & 3;
        link.empfang.Rohempfang = (mode & 0x40) != 0;
        link.empfang.AbbildUebertragung = (mode & 0x80) != 0;
    }
    p.line.farEnd().send(fuzz::bytesOf(data + 1, size - 1), 19200);
    p.loop.advance(static_cast<platform::Millis>(size) + 50);
    if (link.Abfrageterminal < 0 || link.Abfrageterminal > 8) fuzz::fail("Abfrageterminal out of 0..8");
    for (int r : link.RingzahlAbgeholt)
        if (r < 0 || r > 99) fuzz::fail("fetched count out of 0..99");

    link.plugTerminalJobs(nullptr);
    link.plugBookingWriter(nullptr);
    link.plugPolling(nullptr);
    return 0;
}
