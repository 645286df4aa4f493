// Bookings stored per second on this machine: a booking message handled by the booking
// writer (line built, appended and flushed to "daten.dat", row at the top of the grid,
// follow-up and ACK written to the port), compared with what the serial line can carry at
// 19200 baud. And the fetch as it runs against the module simulator on virtual time.
#include "link/frames.h"
#include "link/link.h"
#include "link/polling/booking_recorder.h"
#include "link/polling/booking_text.h"
#include "link/polling/status_polling.h"
#include "program/testing/program_fixture.h"
#include "sim/installation.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace korvant;

const std::string kMessage =
    "2~01:1~02:005~03:3~04:261212~05:101530~06:0815~07:1234567890123456~08:0";

// Bookings per second the line carries at 19200 baud (10 bits a byte): the module's side is
// the full one, with the booking message and its handshake to the follow-up for each booking.
double lineLimit() {
    const double bytesPerBooking = static_cast<double>(link::moduleFrame(kMessage).size()) + 4;
    return 19200.0 / 10.0 / bytesPerBooking;
}

struct Program : program::testing::ProgramFixture {
    link::Link link{ctx};
    link::StatusPolling polling{ctx, link};
    link::BookingRecorder recorder{ctx, link};
    Program() {
        ctx.sub.link = &link;
        link.plugPolling(&polling);
        link.plugBookingWriter(&recorder);
        plant.optionen.Betriebsart = "01000000";
        plant.optionen.BERECHTIGTE.fill(true);
        link.EistelLaden();
        link.Modulbereit = true;
    }
};

void BM_BookingStored(benchmark::State& state) {
    Program p;
    const auto fields = link::splitFields(kMessage);
    long long n = 0;
    for (auto _ : state) {
        p.link.Telegrammfelder = *fields;
        // A new record each time, so that no booking counts as offered again.
        p.link.Telegrammfelder[2] = "~02:" + link::threeDigits(static_cast<int>(n % 99));
        p.link.Telegrammfelder[7] = "~07:" + std::to_string(1000000 + n);
        std::string b = kMessage;
        p.recorder.Buchungsmeldung(2, b);
        ++n;
        if (n % 256 == 0) {
            state.PauseTiming();
            p.loop.advance(2000); // the frames leave the line; the byte monitor is emptied
            p.Form1().get<platform::ListBox>("List4").clear();
            p.shell.list1.clear();
            p.shell.trace.clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["line_limit_per_s"] = lineLimit();
    state.counters["lines_in_file"] = static_cast<double>(p.data.readLines("Daten.dat")->size());
}
BENCHMARK(BM_BookingStored)->Unit(benchmark::kMicrosecond)->UseRealTime(); // the flush waits for the disk

void BM_BookingLineText(benchmark::State& state) {
    const auto fields = link::splitFields(kMessage);
    for (auto _ : state) benchmark::DoNotOptimize(link::bookingLine(2, *fields));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BookingLineText);

// The whole fetch against the simulator: bookings stored per second of line time, with the
// module's answer delay and the polling round in between.
void BM_FetchFromTheModule(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double virtualSeconds = 0;
    std::size_t stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Program p;
        sim::InstallationConfig c;
        c.kinds = "01000000";
        c.trueTime = sim::toSeconds({2026, 12, 12, 10, 0, 0});
        sim::Installation module(p.loop, c);
        module.attach(p.line.farEnd());
        p.link.Modulbereit = false;
        p.Form1().get<platform::Timer>("Timer2").setInterval(100);
        p.Form1().get<platform::Timer>("Timer2").setEnabled(true);
        p.loop.advance(2000);
        for (int i = 0; i < count; ++i) module.presentCard(2, "0815", std::to_string(1000 + i), '0');
        const platform::Millis start = p.loop.now();
        state.ResumeTiming();
        while (module.terminal(2).bookings.size() > 0 && p.loop.now() - start < 3'600'000) {
            p.loop.advance(1000);
            p.Form1().get<platform::ListBox>("List4").clear();
        }
        state.PauseTiming();
        virtualSeconds += static_cast<double>(p.loop.now() - start) / 1000.0;
        stored += p.data.readLines("Daten.dat").value_or(std::vector<std::string>{}).size();
        state.ResumeTiming();
    }
    state.counters["stored_per_line_second"] = static_cast<double>(stored) / virtualSeconds;
    state.counters["line_limit_per_s"] = lineLimit();
}
BENCHMARK(BM_FetchFromTheModule)->Arg(20)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
