// The program ended while a download runs at 2400 baud, on the real clock against korvant-sim
// on its pseudo-terminal, which sees each of the program's speed switches. The program runs
// in a child process with its stop signals taken as the program takes them, and gets SIGTERM
// or SIGKILL while it waits for "ATO" or for the terminal's return of the image; the module
// answers late at 2400 baud, so that each wait lasts long enough to be met. Then the program starts again
// on the same data folder: it reaches polling, and a booking the module took while no
// program ran is a line of "daten.dat". After SIGTERM the module answers the start-up's first
// command; after SIGKILL it was left at 2400 baud and is called back. Every wait is bounded.
#include "app/stop_signals.h"
#include "app/tests/booking_lines.h"
#include "app/tests/process_helpers.h"
#include "app/tests/realtime_program.h"
#include "link/frames.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <string>
#include <vector>

namespace korvant::app {
namespace {

using namespace testing;
namespace process = korvant::testing::process;
using std::chrono::seconds;

constexpr unsigned kSimBoundSeconds = 120;
constexpr unsigned kChildBoundSeconds = 60;
// Each answer at 2400 baud comes this late: the waits there last as long.
constexpr const char* kSlowAnswerMs = "1500";

enum class Phase { AwaitingAto, AwaitingReturn };

struct EndCase {
    const char* name;
    Phase phase;
    int signal;
};

// The download of terminal 1 waits in the phase.
bool waitsIn(RealtimeProgram& p, Phase phase) {
    const bool slow = p.port.isOpen() && p.port.settings() == link::kSlowSettings;
    const bool imageSent = p.whole.verbindung.empfang.AbbildUebertragung;
    switch (phase) {
    case Phase::AwaitingAto:
        return slow && !p.on("Timer6") && !imageSent;
    case Phase::AwaitingReturn:
        return slow && imageSent;
    }
    return false;
}

// What the child's exit code says.
enum ChildEnd { StoppedInPhase = 0, NotStarted, PhaseNotReached, StoppedOutsidePhase, NotEnded, Threw };

// The child ends without a destructor (the parent's copies of the folder and the program are
// its own); one that fails tells its events on its error output.
[[noreturn]] void childEnds(RealtimeProgram& p, ChildEnd code, const std::string& why = "") {
    if (code != StoppedInPhase) std::fprintf(stderr, "child: %s%s\n", why.c_str(), p.lastEvents().c_str());
    ::_exit(code);
}

// The child: the program starts, downloads terminal 1, says on `reached` when it waits in
// the phase, and ends as the program ends on a stop signal (if the signal is SIGTERM).
[[noreturn]] void runChild(RealtimeProgram& p, const std::string& device, Phase phase, int reached) {
    ::alarm(kChildBoundSeconds);
    try {
        bool stopped = false, inPhase = false;
        StopSignals signals(p.loop, [&] {
            inPhase = waitsIn(p, phase);
            p.whole.sh.endeAufSignal();
            stopped = true;
        });
        if (!p.startOn(device)) childEnds(p, NotStarted);
        if (!p.startDownload({1}) || !p.runUntil([&] { return waitsIn(p, phase); }, seconds(30)))
            childEnds(p, PhaseNotReached);
        const char c = 'r';
        if (::write(reached, &c, 1) != 1) childEnds(p, Threw, "no word to the parent");
        if (!p.runUntil([&] { return stopped; }, seconds(20))) childEnds(p, NotEnded);
        childEnds(p, inPhase ? StoppedInPhase : StoppedOutsidePhase);
    } catch (const std::exception& e) {
        childEnds(p, Threw, e.what());
    }
}

// Whether the child says within the bound that it waits in the phase.
bool saysReached(int fd, seconds bound) {
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    return ::poll(&p, 1, static_cast<int>(bound.count() * 1000)) == 1 && ::read(fd, &c, 1) == 1 && c == 'r';
}

bool waitFor(const std::function<bool()>& done, seconds bound) {
    for (const auto until = Clock::now() + bound; Clock::now() < until; ::poll(nullptr, 0, 20))
        if (done()) return true;
    return done();
}

struct EndIn2400BaudPhase : ::testing::TestWithParam<EndCase> {};

TEST_P(EndIn2400BaudPhase, TheNextStartReachesPollingAndFetchesBookings) {
    const EndCase& c = GetParam();
    RealtimeProgram first("33000000"); // started in the child only
    SimProcess sim(first.folder.path,
                   {"--terminals", "33000000", "--device-id", "4711", "--pin", kPin, "--slow-delay", kSlowAnswerMs,
                    "--load", "0.5", "--load-terminals", "2"},
                   kSimBoundSeconds);
    ASSERT_FALSE(sim.device.empty()) << "korvant-sim named no pseudo-terminal";
    const fs::path log = first.folder.path / "LogDatei.dat";

    int reached[2];
    ASSERT_EQ(::pipe2(reached, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reached[0]);
        runChild(first, sim.device, c.phase, reached[1]);
    }
    ::close(reached[1]);
    const bool inPhase = saysReached(reached[0], seconds(45));
    ::close(reached[0]);
    if (!inPhase) {
        const int status = process::waitForExit(child, seconds(1));
        FAIL() << "the download did not reach the phase, child's end " << status << "\n" << readFile(log);
    }
    ::kill(child, c.signal);
    const int status = process::waitForExit(child, seconds(5));
    ASSERT_NE(status, -1) << "the program ends within the bound";
    if (c.signal == SIGTERM) {
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), StoppedInPhase) << readFile(log);
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    // The module takes a booking while no program runs.
    const std::size_t before = count(sim.events(), "generated");
    ASSERT_TRUE(waitFor([&] { return count(sim.events(), "generated") > before; }, seconds(10)));

    RealtimeProgram next(LeftFolder{first.folder.path});
    ASSERT_TRUE(next.startOn(sim.device)) << next.lastEvents();
    const std::vector<std::string> made = bookingLinesOf(sim.events(), "generated");
    std::vector<std::string> stored;
    EXPECT_TRUE(next.runUntil(
        [&] {
            stored = next.bookingsStored();
            return std::includes(stored.begin(), stored.end(), made.begin(), made.end());
        },
        seconds(30)))
        << made.size() << " made, " << stored.size() << " stored" << next.lastEvents();
    EXPECT_TRUE(pollingRuns(next, [&] { return count(sim.events(), "acknowledged"); }));
    // A module brought back by the shut-down answers the first command at 19200 baud; one
    // left at 2400 baud does not, and is called back.
    EXPECT_EQ(next.listed("Keine Antwort vom Zervo"), c.signal == SIGKILL) << next.lastEvents();
    EXPECT_TRUE(next.modal.gaveUp.empty());
}

INSTANTIATE_TEST_SUITE_P(, EndIn2400BaudPhase,
                         ::testing::Values(EndCase{"SigtermAwaitingAto", Phase::AwaitingAto, SIGTERM},
                                           EndCase{"SigtermAwaitingReturn", Phase::AwaitingReturn, SIGTERM},
                                           EndCase{"KillAwaitingAto", Phase::AwaitingAto, SIGKILL},
                                           EndCase{"KillAwaitingReturn", Phase::AwaitingReturn, SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvant::app
