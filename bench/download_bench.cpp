// The download of terminal images against the module simulator on virtual time, measured
// against the time the line itself needs: each image crosses the line twice at 2400 baud
// (the image block out, the terminal's return of it), 2048 bytes each way. Reported: the
// download's time on the virtual clock, from the start of the job to the resumed polling,
// as a multiple of that line time.
//
// Beyond the line, a terminal costs the download's own steps (100 ms before the switch to
// 2400 baud, 400 ms after "ATO", 1000 ms after the confirmation) and a job 300 ms before its
// first PIN: 1.8 s for one terminal, which alone is 1.105 times its line time. The module
// adds the time it gives the PC's port to follow its switch (second argument, in ms): the
// simulator's usual 100 ms, and 0 for a module that switches at once, which leaves the
// program's own share.
#include "link/link.h"
#include "link/terminal/terminal_dialogue.h"
#include "plant/plant.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/installation.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace korvant;

constexpr int kImageBytes = 2048;
constexpr double kSlowBaud = 2400;

// Line milliseconds of one image each way at 2400 baud, 10 bits a byte.
double imageLineMs() { return 2.0 * kImageBytes * 10.0 * 1000.0 / kSlowBaud; }

sim::InstallationConfig moduleSwitchingIn(platform::Millis speedSwitchTime) {
    sim::InstallationConfig config = program::testing::simulatedModule("11111111", "123456");
    config.speedSwitchTime = speedSwitchTime;
    return config;
}

struct Program : program::testing::ProgramFixture {
    link::Link link{ctx};
    plant::Plant anlage{ctx};
    link::TerminalDialogue jobs{ctx, link};
    sim::Installation module;

    explicit Program(platform::Millis speedSwitchTime) : module(loop, moduleSwitchingIn(speedSwitchTime)) {
        ctx.sub.link = &link;
        ctx.sub.plant = &anlage;
        link.plugTerminalJobs(&jobs);
        link.EistelLaden();
        link.Modulbereit = true;
        anlage.optionen.Betriebsart = "11111111";
        program::testing::answerPinPrompts(modal, "123456");
        module.attach(line.farEnd());
    }
    ~Program() { link.plugTerminalJobs(nullptr); }

    // Terminals 1..count changed with an image of their own; the menu's download; the
    // milliseconds until polling is resumed.
    platform::Millis download(int count) {
        for (int t = 1; t <= count; ++t) {
            const auto s = static_cast<std::size_t>(t - 1);
            plant::Image image = program::testing::blankTerminalImage(t - 1, 0, 1, 5, 5, "123456");
            for (int i = 300; i < 2000; ++i) image.set(i, (i * 7 + t) & 0xFF);
            anlage.Speicherabbild[s] = image;
            shell.KorvantGeaendert[s] = true;
        }
        const platform::Millis start = loop.now();
        link.Zervostop();
        auto& bar = Form1().get<platform::ProgressBar>("ProgressBar1");
        bar.setMin(0);
        bar.setMax(2050);
        jobs.Command16_Click();
        const platform::Millis limit = start + count * 60'000;
        while (link.Terminalmodus != 0 && loop.now() < limit) loop.advance(1);
        return loop.now() - start;
    }
};

void BM_Download(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::Millis took = 0;
    bool done = true;
    for (auto _ : state) {
        Program p(state.range(1));
        took = p.download(count);
        done = done && p.link.Terminalmodus == 0 && !p.shell.KorvantGeaendert[static_cast<std::size_t>(count - 1)];
    }
    const double lineMs = imageLineMs() * count;
    state.counters["virtual_ms"] = static_cast<double>(took);
    state.counters["line_ms"] = lineMs;
    state.counters["ratio"] = static_cast<double>(took) / lineMs;
    state.counters["done"] = done ? 1 : 0;
}
BENCHMARK(BM_Download)
    ->ArgNames({"terminals", "switch_ms"})
    ->ArgsProduct({{1, 3, 8}, {100, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
