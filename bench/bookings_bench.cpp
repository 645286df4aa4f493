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

#include <algorithm>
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

// The whole fetch against the simulator at 19200 baud on virtual time: the module starts up,
// polling runs, then the cards come. A burst: count cards at once. In a row: the module's
// store (98 bookings) is kept full, a new card for each booking fetched, until count cards.
// Reported: line milliseconds per booking from the first booking fetched to the last (the
// wait for the first status request left out), and all bookings stored.
struct Fetch {
    double msPerBooking = 0;
    std::size_t stored = 0;
    std::size_t overwritten = 0;
};

Fetch fetchFromTheModule(int count, bool inARow) {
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

    int presented = 0, fetched = 0;
    platform::Millis first = -1, last = 0;
    Fetch f;
    auto present = [&] { module.presentCard(2, "0815", std::to_string(100000 + presented++), '0'); };
    module.onBooking = [&](const sim::BookingEvent& e) {
        if (e.kind == sim::BookingEvent::Kind::Overwritten) ++f.overwritten;
        if (e.kind != sim::BookingEvent::Kind::Acknowledged) return;
        ++fetched;
        if (first < 0) first = p.loop.now();
        last = p.loop.now();
        if (inARow && presented < count) present();
    };
    const int atOnce = inARow ? std::min(count, 98) : count;
    while (presented < atOnce) present();
    const platform::Millis start = p.loop.now();
    while (fetched + static_cast<int>(f.overwritten) < count && p.loop.now() - start < 6 * 3'600'000) {
        p.loop.advance(1000);
        p.Form1().get<platform::ListBox>("List4").clear();
        p.shell.list1.clear();
        p.shell.trace.clear();
    }
    module.onBooking = nullptr;
    f.msPerBooking = fetched > 1 ? static_cast<double>(last - first) / (fetched - 1) : 0;
    f.stored = p.data.readLines("Daten.dat").value_or(std::vector<std::string>{}).size();
    return f;
}

void reportFetch(benchmark::State& state, bool inARow) {
    Fetch f;
    for (auto _ : state) f = fetchFromTheModule(static_cast<int>(state.range(0)), inARow);
    state.counters["line_ms_per_booking"] = f.msPerBooking;
    state.counters["bookings_per_line_s"] = f.msPerBooking > 0 ? 1000.0 / f.msPerBooking : 0;
    state.counters["stored"] = static_cast<double>(f.stored);
    state.counters["overwritten"] = static_cast<double>(f.overwritten);
    state.counters["line_limit_per_s"] = lineLimit();
}

void BM_FetchBurst(benchmark::State& state) { reportFetch(state, false); }
BENCHMARK(BM_FetchBurst)->Arg(20)->Arg(98)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FetchInARow(benchmark::State& state) { reportFetch(state, true); }
BENCHMARK(BM_FetchInARow)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
