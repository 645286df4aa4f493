// The switching-time list at its largest: opening the page "Zeiten" on a "Zeiten.dat" that
// holds 50 times for each of the eight terminals, the sorted save that follows every entry,
// and the file's lines read and written.
#include "program/testing/program_fixture.h"
#include "schedule/schedule.h"
#include "schedule/times_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace korvant;

// 400 lines: every terminal's limit of 50, in the file's order.
std::vector<std::string> volleListe() {
    std::vector<std::string> z;
    for (int t = 1; t <= 8; ++t)
        for (int i = 0; i < 50; ++i) {
            char zeile[64];
            std::snprintf(zeile, sizeof zeile, "%s;%02d:%02d:00;Jeden       ;4;101;",
                          std::string(8, '-').replace(static_cast<std::size_t>(t - 1), 1, std::to_string(t)).c_str(),
                          i / 4, (i % 4) * 15);
            z.push_back(zeile);
        }
    return z;
}

struct Program : program::testing::ProgramFixture {
    schedule::Schedule zeiten{ctx};
    Program() {
        ctx.sub.schedule = &zeiten;
        data.rewriteLines("Zeiten.dat", volleListe());
    }
};

void BM_SeiteZeitenOeffnen(benchmark::State& state) {
    Program p;
    for (auto _ : state) p.zeiten.SchZeitenanz();
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_SeiteZeitenOeffnen)->Unit(benchmark::kMillisecond);

// A "Zeiten.dat" far beyond any plant's limit (a copied or damaged file): the page opens in
// time proportional to the lines, as the grid grows by one row at a time.
void BM_SeiteZeitenOeffnenRiesig(benchmark::State& state) {
    Program p;
    const auto volle = volleListe();
    std::vector<std::string> zeilen;
    while (zeilen.size() < static_cast<std::size_t>(state.range(0))) zeilen.insert(zeilen.end(), volle.begin(), volle.end());
    p.data.rewriteLines("Zeiten.dat", zeilen);
    for (auto _ : state) p.zeiten.SchZeitenanz();
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(zeilen.size()));
}
BENCHMARK(BM_SeiteZeitenOeffnenRiesig)->Arg(4'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

void BM_SortiertSpeichern(benchmark::State& state) {
    Program p;
    p.zeiten.SchZeitenanz();
    for (auto _ : state) p.zeiten.SchaltzeitenSpeichern();
    state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_SortiertSpeichern)->Unit(benchmark::kMillisecond);

void BM_ZeilenLesenUndSchreiben(benchmark::State& state) {
    const auto zeilen = volleListe();
    for (auto _ : state)
        for (const auto& z : zeilen) benchmark::DoNotOptimize(schedule::zeitenZeile(*schedule::zeitenZeileLesen(z)));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(zeilen.size()));
}
BENCHMARK(BM_ZeilenLesenUndSchreiben);

} // namespace

BENCHMARK_MAIN();
