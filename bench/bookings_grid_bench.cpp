// The bookings file at its largest: 100 000 lines of "daten.dat" loaded into the bookings grid
// (ListeLaden) and trimmed to the kept days (Datenbegrenzung), each against reading the file
// once and counting its lines in the same run; the peak memory of both over files of 64 MB;
// and the program's start-up as a process with 100 000 bookings against an empty bookings
// file.
#include "bookings/grid/bookings_grid.h"
#include "bookings/keeping/keeping.h"
#include "bookings/keeping/trimming_journal.h"
#include "bookings/lines/tests/booking_lines.h"
#include "program/testing/program_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <time.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace korvant;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr int kLines = 100000;

// 100 000 bookings of the given date "yy-mm-dd" (every other one dated old, when given),
// as the booking writer stores them.
std::string bookingsFile(const std::string& date, const std::string& oldDate = "") {
    std::string s;
    s.reserve(static_cast<std::size_t>(kLines) * 60);
    char hms[16];
    for (int i = 0; i < kLines; ++i) {
        const std::string& d = !oldDate.empty() && i % 2 == 0 ? oldDate : date;
        const char code = "0134579"[i % 7];
        const bool binary = code == '3' || code == '5';
        std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", i / 3600 % 24, i / 60 % 60, i % 60);
        s += bookings::testing::bookingLine(static_cast<char>('1' + i % 8), binary ? "1234" : "25050000",
                                            binary ? std::to_string(i % 4096) : std::to_string(1000000000LL + i),
                                            code, d, hms);
        s += "\r\n";
    }
    return s;
}

// Time spent by this thread: the machine may be busy with other work while we measure.
double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Wall and CPU seconds of one run of f.
struct Took {
    double wall = 0, cpu = 0;
    Took& operator+=(const Took& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};
template <class F> Took took(F&& f) {
    const auto w0 = Steady::now();
    const double c0 = cpuSeconds();
    f();
    return {std::chrono::duration<double>(Steady::now() - w0).count(), cpuSeconds() - c0};
}

// Reading the file once and counting its lines: the yardstick (the best of ten reads).
Took plainRead(const platform::DataFolder& data) {
    Took best{1e9, 1e9};
    for (int i = 0; i < 10; ++i) {
        const Took t = took([&] {
            const std::string bytes = data.readBytes("daten.dat").value_or("");
            benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
        });
        best.wall = std::min(best.wall, t.wall);
        best.cpu = std::min(best.cpu, t.cpu);
    }
    return best;
}

// The counters that compare a run with the plain read: times as long, by the clock on the
// wall and by the CPU time of this thread.
void compare(benchmark::State& state, const Took& total, const Took& plain) {
    const double n = static_cast<double>(state.iterations());
    state.counters["x_plain_read_wall"] = total.wall / n / plain.wall;
    state.counters["x_plain_read_cpu"] = total.cpu / n / plain.cpu;
}

void BM_PlainRead(benchmark::State& state) {
    program::testing::ProgramFixture p;
    p.data.rewriteBytes("daten.dat", bookingsFile("26-12-12"));
    for (auto _ : state) {
        const std::string bytes = p.data.readBytes("daten.dat").value_or("");
        benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// Into an empty grid, as at start-up; and over a full one, as at midnight (the old rows go
// first).
void BM_ListeLaden(benchmark::State& state) {
    const bool overFullGrid = state.range(0) != 0;
    program::testing::ProgramFixture p;
    p.plant.optionen.GROUPCODE = "1234";
    p.plant.Namensliste[42] = "Müller";
    bookings::BookingsGrid grid(p.ctx);
    auto& g = p.Form1().get<platform::FlexGrid>("MSFlexGrid1");
    p.data.rewriteBytes("daten.dat", bookingsFile("26-12-12"));
    const Took plain = plainRead(p.data);
    Took total;
    grid.ListeLaden();
    for (auto _ : state) {
        if (!overFullGrid) {
            state.PauseTiming();
            g.setRows(1);
            state.ResumeTiming();
        }
        total += took([&] { grid.ListeLaden(); });
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["rows"] = g.rows() - 1;
    compare(state, total, plain);
}
BENCHMARK(BM_ListeLaden)->Arg(0)->Arg(1)->ArgNames({"over_full_grid"})->Unit(benchmark::kMillisecond);

// The trimming once per iteration, its files laid anew each time: "daten.dat", the archive
// (removed when none is given), the work file, and the journal of a killed run when given.
void trimmingRuns(benchmark::State& state, program::testing::ProgramFixture& p, const std::string& file,
                  const std::optional<std::string>& archive, const std::optional<std::string>& journal,
                  long long lines) {
    p.plant.optionen.MaxDay = "30";
    bookings::Keeping keeping(p.ctx);
    p.data.rewriteBytes("daten.dat", file);
    const Took plain = plainRead(p.data);
    Took total;
    for (auto _ : state) {
        state.PauseTiming();
        p.data.rewriteBytes("daten.dat", file);
        if (archive) p.data.rewriteBytes("altedaten.dat", *archive);
        else p.data.remove("altedaten.dat");
        p.data.rewriteBytes("aktueledaten.dat", "");
        if (journal) p.data.rewriteBytes("datenbegrenzung.dat", *journal);
        else p.data.remove("datenbegrenzung.dat");
        state.ResumeTiming();
        total += took([&] { keeping.Datenbegrenzung(); });
    }
    state.SetItemsProcessed(state.iterations() * lines);
    compare(state, total, plain);
}

// Half the bookings old enough for the archive (the file rewritten, the archive replaced, the
// work file kept: 50 000 lines each), or none (only the work file written).
void BM_Datenbegrenzung(benchmark::State& state) {
    const bool halfOld = state.range(0) != 0;
    program::testing::ProgramFixture p;
    trimmingRuns(state, p, bookingsFile("26-12-12", halfOld ? "26-06-01" : ""), std::nullopt, std::nullopt, kLines);
    const std::string kept = p.data.readBytes("daten.dat").value_or("");
    state.counters["kept_lines"] = static_cast<double>(std::count(kept.begin(), kept.end(), '\n'));
}
BENCHMARK(BM_Datenbegrenzung)->Arg(0)->Arg(1)->ArgNames({"half_old"})->Unit(benchmark::kMillisecond)->UseRealTime();

// The start-up trimming at its largest: 600 000 bookings, 400 000 of them old, an archive of
// 200 000 lines before. After a finished run (the archive's end is read for its last byte),
// and after a run killed in the middle of its archive lines (its journal there: the rest of
// the block is found by comparing the archive from where it began, and "daten.dat" is
// rewritten without the block before the run itself).
void BM_DatenbegrenzungLarge(benchmark::State& state) {
    const bool afterKill = state.range(0) != 0;
    constexpr int kLarge = 600000;
    program::testing::ProgramFixture p;
    std::string file, history;
    bookings::TrimmingJournal cut;
    bookings::LinesHash hash;
    file.reserve(static_cast<std::size_t>(kLarge) * 60);
    char hms[16];
    for (int i = 0; i < kLarge; ++i) {
        const bool old = i % 3 != 2;
        std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", i / 3600 % 24, i / 60 % 60, i % 60);
        const std::string line = bookings::testing::bookingLine(static_cast<char>('1' + i % 8), "25050000",
                                                                std::to_string(1000000000LL + i), '0',
                                                                old ? "26-06-01" : "26-12-12", hms);
        file += line + "\r\n";
        hash.add(line);
        if (old) {
            cut.block += line + "\r\n";
            bookings::addPlace(cut.archived, static_cast<std::uint64_t>(i));
        }
        if (i < kLarge / 3) history += line.substr(0, 39) + "25-01-01" + line.substr(47) + "\r\n";
    }
    cut.archiveSize = history.size();
    cut.lineCount = kLarge;
    cut.linesHash = hash.value();
    const std::string archive = afterKill ? history + cut.block.substr(0, cut.block.size() / 2 + 17) : history;
    trimmingRuns(state, p, file, archive, afterKill ? std::optional(bookings::journalText(cut)) : std::nullopt, kLarge);
    const std::string archived = p.data.readBytes("altedaten.dat").value_or("");
    state.counters["archive_ok"] = archived == history + cut.block ? 1 : 0;
}
BENCHMARK(BM_DatenbegrenzungLarge)->Arg(0)->Arg(1)->ArgNames({"after_kill"})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A "daten.dat" of 64 MB: empty lines, lines of "1", or bookings (every other one old), as
// the trimming (Datenbegrenzung) and the grid (ListeLaden) take it. Each runs in a process of
// its own: peak_x_file is the growth of its peak memory (VmHWM) over the file's size, which
// must stay within 8.
constexpr std::size_t kLargeFile = 64u << 20;

// Made once per kind, removed when the benchmarks end.
struct LargeFiles {
    std::vector<fs::path> made;
    ~LargeFiles() {
        std::error_code ec;
        for (const fs::path& p : made) fs::remove(p, ec);
    }
};

fs::path largeFile(int kind) {
    static LargeFiles files;
    const fs::path path = fs::temp_directory_path() / ("korvant-large-" + std::to_string(::getpid()) + "-" + std::to_string(kind));
    if (fs::exists(path)) return path;
    files.made.push_back(path);
    std::string s;
    s.reserve(kLargeFile + 128);
    char hms[16];
    for (long long i = 0; s.size() < kLargeFile; ++i) {
        if (kind == 0) {
            s += "\r\n";
        } else if (kind == 1) {
            s += "1\r\n";
        } else {
            std::snprintf(hms, sizeof hms, "%02lld:%02lld:%02lld", i / 3600 % 24, i / 60 % 60, i % 60);
            s += bookings::testing::bookingLine(static_cast<char>('1' + i % 8), "25050000", std::to_string(1000000000LL + i),
                                                '0', i % 2 == 0 ? "26-06-01" : "26-12-12", hms);
            s += "\r\n";
        }
    }
    std::ofstream(path, std::ios::binary) << s;
    return path;
}

long long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
    return -1;
}

void BM_LargeFile(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const bool grid = state.range(1) != 0;
    const fs::path file = largeFile(kind);
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) return state.SkipWithError("pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            program::testing::ProgramFixture p;
            p.plant.optionen.MaxDay = "30";
            fs::copy_file(file, p.folder.path / "daten.dat");
            const long long before = peakKilobytes();
            const auto t0 = Steady::now();
            if (grid) bookings::BookingsGrid(p.ctx).ListeLaden();
            else bookings::Keeping(p.ctx).Datenbegrenzung();
            const double seconds = std::chrono::duration<double>(Steady::now() - t0).count();
            const double result[2] = {seconds, static_cast<double>(peakKilobytes() - before)};
            [[maybe_unused]] const ssize_t w = ::write(out[1], result, sizeof result);
            std::error_code ec;
            fs::remove_all(p.folder.path, ec); // _exit leaves the fixture as it is
            ::_exit(0);
        }
        ::close(out[1]);
        double result[2] = {0, 0};
        const bool got = ::read(out[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::close(out[0]);
        ::waitpid(child, nullptr, 0);
        if (!got) return state.SkipWithError("the child gave no result");
        state.SetIterationTime(result[0]);
        state.counters["peak_mb"] = result[1] / 1024;
        state.counters["peak_x_file"] = result[1] * 1024 / static_cast<double>(fs::file_size(file));
    }
}
BENCHMARK(BM_LargeFile)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"empty_ones_bookings", "grid"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

#ifdef KORVANT_BINARY
struct StartUpTimes {
    double loggedOut = -1; // the start-up's last step, " LOGOUT", is in "LogDatei.dat"
    double idle = -1;      // and the window has done what that left it (no CPU for 200 ms)
};

long long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stoll(f);
        if (i == 15) stime = std::stoll(f);
    }
    return utime + stime;
}

// The program started as a process, headless, until its start-up has ended.
StartUpTimes startUp(const fs::path& folder) {
    const fs::path log = folder / "data" / "LogDatei.dat";
    fs::remove(log);
    const auto t0 = Steady::now();
    const auto since = [&] { return std::chrono::duration<double>(Steady::now() - t0).count(); };
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("HOME", folder.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string data = (folder / "data").string();
        ::execl(KORVANT_BINARY, KORVANT_BINARY, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    StartUpTimes t;
    while (t.loggedOut < 0 && since() < 60) {
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find(" LOGOUT") != std::string::npos) t.loggedOut = since();
        else ::usleep(200);
    }
    long long ticks = cpuTicks(pid);
    auto quietSince = Steady::now();
    while (since() < 60) {
        ::usleep(5000);
        const long long now = cpuTicks(pid);
        if (now != ticks) {
            ticks = now;
            quietSince = Steady::now();
        } else if (Steady::now() - quietSince >= std::chrono::milliseconds(200)) {
            t.idle = std::chrono::duration<double>(quietSince - t0).count();
            break;
        }
    }
    ::kill(pid, SIGTERM);
    int st = 0;
    ::waitpid(pid, &st, 0);
    return t;
}

std::string todaysDate() {
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%y-%m-%d", std::localtime(&now));
    return today;
}

// A data folder with the demo plant; no serial device of the machine is touched.
fs::path startUpFolder() {
    const fs::path folder = fs::temp_directory_path() / ("korvant-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "config" / "korvant");
    std::ofstream(folder / "config" / "korvant" / "KORVANT VAVEDE.ini")
        << "[COM]\nPort=1\nDevice1=" << (folder / "kein-geraet").string() << "\n";
    fs::copy(KORVANT_DEMO_DIR, folder / "data", fs::copy_options::recursive);
    return folder;
}

// With a bookings file of 100 000 of today's bookings (none to trim), or an empty one.
void BM_StartUp(benchmark::State& state) {
    const std::string file = state.range(0) != 0 ? bookingsFile(todaysDate()) : std::string{};
    const fs::path folder = startUpFolder();
    double idle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(folder / "data" / "daten.dat", std::ios::binary | std::ios::trunc) << file;
        state.ResumeTiming();
        const StartUpTimes t = startUp(folder);
        state.SetIterationTime(t.loggedOut);
        idle += t.idle;
    }
    state.counters["until_idle_ms"] = idle * 1000 / static_cast<double>(state.iterations());
    fs::remove_all(folder);
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->ArgNames({"bookings_100000"})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// With a "daten.dat" of 64 MB (empty lines, lines of "1", bookings of which half are old):
// until the start-up's trimming and bookings load have ended and the program is logged out.
void BM_StartUpLargeFile(benchmark::State& state) {
    const fs::path file = largeFile(static_cast<int>(state.range(0)));
    const fs::path folder = startUpFolder();
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(file, folder / "data" / "daten.dat", fs::copy_options::overwrite_existing);
        fs::remove(folder / "data" / "altedaten.dat");
        state.ResumeTiming();
        state.SetIterationTime(startUp(folder).loggedOut);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StartUpLargeFile)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"empty_ones_bookings"})->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
