// The card record conversion: the run over a full card list of 4096 rows onto eight decimal
// terminals (the card list file written, every row packed into every terminal it names,
// the lists filling up), and the binary card setter over all 4096 cards of one terminal.
#include "cardimage/card_image.h"
#include "program/testing/program_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace korvant;

constexpr int kCards = 4096;

// Eight terminals of the three decimal modes with both tracks and, on the group-card
// terminals without chip, block lists; names and settings as the settings page leaves them.
struct Plant : program::testing::ProgramFixture {
    cardimage::CardImage conversion{ctx};

    explicit Plant(bool everyRowOnEveryTerminal) {
        ctx.sub.cardimage = &conversion;
        plant.optionen.Betriebsart = "12312312";
        for (int s = 0; s < 8; ++s) {
            plant::Image& b = plant.Speicherabbild[static_cast<std::size_t>(s)];
            for (int i = 0; i < plant::kImageBytes; ++i) b.set(i, 0);
            const char mode = plant.optionen.Betriebsart[static_cast<std::size_t>(s)];
            b.set(1, mode == '2' ? 0x50 : 0x10);
            b.set(2, 0x03);
            b.set(3, 8);
            b.set(4, 5);
            plant.Terminalabbild[static_cast<std::size_t>(s)] = b;
            Form1().control("Label6", s).setCaption("Tür " + std::to_string(s + 1));
        }
        auto& grid = Form1().get<platform::FlexGrid>("MSFlexGrid2");
        grid.setRows(kCards + 1);
        for (int r = 1; r <= kCards; ++r) {
            char card[16];
            std::snprintf(card, sizeof card, "1234567890%05d", r);
            std::string mask = "--------";
            if (everyRowOnEveryTerminal) mask = "12345678";
            else mask[static_cast<std::size_t>(r % 8)] = static_cast<char>('1' + r % 8);
            const std::string number = std::to_string(r);
            const std::string cells[10] = {std::string(" ").append(number), mask,
                                           std::string("Karteninhaber ").append(number), card,
                                           r % 3 ? "2" : "23", r % 5 ? "Ja" : "Nein", "1", r % 2 ? "1" : "-", "-",
                                           "Text"};
            for (int c = 0; c < 10; ++c) grid.setTextMatrix(r, c, cells[c]);
        }
    }
};

void BM_ConversionRun(benchmark::State& state) {
    Plant p(state.range(0) != 0);
    for (auto _ : state) {
        p.conversion.mnUmwandl_Click();
        benchmark::DoNotOptimize(p.plant.Speicherabbild[0].byte(300));
    }
    state.counters["messages"] =
        static_cast<double>(p.Form1().get<platform::ListBox>("List5").listCount());
}
// 0: each row names one terminal; 1: every row names all eight.
BENCHMARK(BM_ConversionRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KartenBerechtigungSetzen(benchmark::State& state) {
    program::testing::ProgramFixture f;
    cardimage::CardImage conversion{f.ctx};
    f.ctx.sub.cardimage = &conversion;
    f.plant.optionen.Betriebsart = "40000000";
    f.plant.optionen.GROUPCODE = "1234";
    plant::Image& b = f.plant.Speicherabbild[0];
    for (int i = 0; i < plant::kImageBytes; ++i) b.set(i, 0);
    std::string numbers[kCards];
    for (int n = 0; n < kCards; ++n) numbers[n] = std::to_string(n);
    int mode = 1;
    for (auto _ : state) {
        // Set every card, then take every card out again: each call changes its bits.
        for (int n = 0; n < kCards; ++n) conversion.KartenBerechtigungSetzen(1, mode, "1234", numbers[n], "101");
        mode = 1 - mode;
    }
    benchmark::DoNotOptimize(b.byte(600));
}
BENCHMARK(BM_KartenBerechtigungSetzen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
