// The plant load of a 64 MB plant file of each shape, with the real shell, plant and card
// conversion on virtual time: the time AnlageLaden takes, the boxes it shows (the operator
// answers "No" to every search for a missing file), and the process's peak memory so far
// (run one shape at a time, --benchmark_filter, for its own peak).
#include "plant/plant.h"
#include "plant/s2d_file.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>

namespace {

using namespace korvant;

// 64 << 20 is 67 108 864 bytes, the size each plant file grows to.
constexpr std::size_t kFileBytes = 64u << 20;

struct Program : program::testing::ProgramFixture, program::testing::WholeProgram {
    Program() : WholeProgram(ctx) {
        doubles.messages.allowInformational();
        // Up to 64 searches for a missing file are each answered No; informational boxes are
        // allowed and are counted too.
        for (int i = 0; i < 64; ++i) doubles.messages.expectContaining("Nach der Datei Suchen ?", platform::Answer::No);
        // Two image files of terminal 1.
        for (const char* name : {"Tuer1.S2D", "Tuer3.S2D"}) {
            plant::Image b;
            // name[4] is the digit after "Tuer", so the two images differ in every byte, each byte
            // kept below 0x80.
            for (int i = 0; i < plant::kImageBytes; ++i) b.set(i, (i + name[4]) & 0x7F);
            // Byte 8 is the same '0' in both images, overriding the pattern.
            b.set(8, '0');
            data.rewriteBytes(name, plant::s2dBytes(b));
        }
    }
};

// The plant file: the options, then lines from next() up to 64 MB.
void plantFile(platform::DataFolder& data, const std::function<std::string(long long)>& next) {
    // The header puts the mode and IDNUMMER under [Optionen]; every line next() gives falls into
    // the [KORVANT Dateien] section that comes last.
    std::string bytes = "[Optionen]\r\n  Betriebsart =33000000\r\n  IDNUMMER =4711\r\n\r\n[KORVANT Dateien]\r\n";
    // The reserve covers a last piece of up to 4096 bytes past the limit; longer pieces, such as
    // the huge line or the random blocks, still make the string grow.
    bytes.reserve(kFileBytes + 4096);
    // The size is checked before each piece, so the file ends on a whole piece and may pass 64 MB
    // by up to one piece.
    for (long long i = 0; bytes.size() < kFileBytes; ++i) bytes += next(i);
    data.rewriteBytes("Anlage.ini", bytes);
}

long peakMegabytes() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    // ru_maxrss is in kilobytes on Linux and is the process's peak so far; it never falls between
    // benchmarks.
    return r.ru_maxrss / 1024;
}

// Only AnlageLaden is timed: fixture and file are built while timing is paused, and the counters
// are read while it is paused. p is destroyed after ResumeTiming, so its teardown falls in the
// timed part.
void load(benchmark::State& state, const std::function<std::string(long long)>& next) {
    for (auto _ : state) {
        state.PauseTiming();
        Program p;
        plantFile(p.data, next);
        state.ResumeTiming();
        p.anlage.AnlageLaden("");
        state.PauseTiming();
        state.counters["boxes"] = static_cast<double>(p.doubles.messages.shown().size());
        state.counters["peak_MB"] = static_cast<double>(peakMegabytes());
        state.ResumeTiming();
    }
}

void BM_OneFile(benchmark::State& s) {
    load(s, [](long long) { return std::string("  KORVANT =Tuer1.S2D\r\n"); });
}
void BM_TwoFilesOfOneSlotInTurn(benchmark::State& s) {
    load(s, [](long long i) { return std::string(i % 2 ? "  KORVANT =Tuer3.S2D\r\n" : "  KORVANT =Tuer1.S2D\r\n"); });
}
// Odd lines name the file; even lines alternate the group code, i % 4 == 2 giving "12" and i % 4
// == 0 giving "34": 34, file, 12, file, 34, …
void BM_GroupCodeAndFileInTurn(benchmark::State& s) {
    load(s, [](long long i) {
        return std::string(i % 2 ? "  KORVANT =Tuer1.S2D\r\n" : i % 4 ? "  GROUPCODE =12\r\n" : "  GROUPCODE =34\r\n");
    });
}
void BM_OneMissingFile(benchmark::State& s) {
    load(s, [](long long) { return std::string("  KORVANT =Fehlt.S2D\r\n"); });
}
void BM_MissingFiles(benchmark::State& s) {
    // Every line names a different missing path, e.g. i = 0 gives C:\KORVANT\Fehlt0.S2D.
    load(s, [](long long i) { return "  KORVANT =C:\\KORVANT\\Fehlt" + std::to_string(i) + ".S2D\r\n"; });
}
void BM_NotImageFiles(benchmark::State& s) {
    load(s, [](long long i) { return "  KORVANT =Tuer" + std::to_string(i) + ".txt\r\n"; });
}
void BM_ReadOutEntries(benchmark::State& s) {
    load(s, [](long long) { return std::string("  KORVANT =AUSLESEN 48 NAME Keller\r\n"); });
}
void BM_ModesInTurn(benchmark::State& s) {
    load(s, [](long long i) { return std::string(i % 2 ? "  Betriebsart =34000000\r\n" : "  Betriebsart =43000000\r\n"); });
}
void BM_OneHugeLine(benchmark::State& s) {
    // The first piece alone passes 64 MB, so the loop stops after it: the file is the header plus
    // one line with no line end, and the "\n" pieces are never added.
    load(s, [](long long i) { return i ? std::string(1, '\n') : "  KORVANT =" + std::string(kFileBytes, 'A') + ".S2D"; });
}
void BM_RandomBytes(benchmark::State& s) {
    // Seed 7 makes every run read the same bytes: about 1024 pieces of 65 536 bytes, each byte the
    // low eight bits of one draw.
    std::mt19937 random(7);
    load(s, [&random](long long) {
        std::string piece(65536, '\0');
        for (char& c : piece) c = static_cast<char>(random());
        return piece;
    });
}

} // namespace

// One iteration per shape, so the counters come from a single load.
BENCHMARK(BM_OneFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TwoFilesOfOneSlotInTurn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GroupCodeAndFileInTurn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OneMissingFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MissingFiles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NotImageFiles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadOutEntries)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ModesInTurn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OneHugeLine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RandomBytes)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
