// Image downloads on the real clock, while another process keeps every core busy: the whole
// program on a real-time loop and its real serial port, against korvant-sim on a
// pseudo-terminal and against the simulator of --simulate on the program's own loop, and on
// a line in memory that takes every byte's time at its speed (an image 8.5 s each way at
// 2400 baud). Every download succeeds, every booking the module handed over is in
// "daten.dat", and polling runs after the last one; a lost answer to the switch to 2400 baud
// fails one download cleanly and the next one works. Every wait is bounded.
#include "app/simulation.h"
#include "app/tests/booking_lines.h"
#include "app/tests/realtime_program.h"
#include "sim/booking_load.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace korvant::app {
namespace {

using namespace testing;

[[noreturn]] void spin() {
    volatile unsigned long x = 0;
    for (;;) x = x + 1;
}

// Another process that keeps every core busy until it is stopped (or the bound passes).
struct CoreLoad {
    pid_t pid = -1;
    CoreLoad() {
        pid = ::fork();
        if (pid != 0) return;
        ::alarm(kBoundSeconds);
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 1; i < n; ++i) std::thread(spin).detach();
        spin();
    }
    ~CoreLoad() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

sim::Image bytesOf(const plant::Image& image) {
    sim::Image out{};
    for (int k = 0; k < plant::kImageBytes; ++k) out[static_cast<std::size_t>(k)] = image.byte(k);
    return out;
}

// Every booking the module handed over is a line of "daten.dat"; none was overwritten.
void expectNoBookingLost(const std::vector<std::string>& stored, const std::string& events, std::size_t atLeast) {
    const std::vector<std::string> handedOver = testing::bookingLinesOf(events, "acknowledged");
    std::vector<std::string> missing;
    std::set_difference(handedOver.begin(), handedOver.end(), stored.begin(), stored.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << handedOver.size()
                                 << " missing, first: " << (missing.empty() ? "" : missing[0]);
    EXPECT_EQ(events.find("overwritten"), std::string::npos);
    EXPECT_GE(handedOver.size(), atLeast) << "bookings went on during the run";
}

TEST(DownloadOnTheRealClock, FortyDownloadsAgainstKorvantSimOnAPseudoTerminal) {
    CoreLoad load;
    RealtimeProgram p("33333333");
    SimProcess sim(p.folder.path, {"--terminals", "33333333", "--device-id", "4711", "--pin", kPin, "--load", "0.1"});
    ASSERT_FALSE(sim.device.empty()) << "korvant-sim named no pseudo-terminal";
    ASSERT_TRUE(p.startOn(sim.device)) << readFile(p.folder.path / "LogDatei.dat");

    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8};
    const auto start = Clock::now();
    int downloads = 0, failures = 0;
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(p.download(all)) << "round " << round;
        failures += p.stillChanged(all);
        downloads += 8;
        EXPECT_EQ(p.whole.verbindung.Downloadfehler, "") << "round " << round << p.lastEvents();
        p.run(std::chrono::seconds(2)); // bookings and door states between the downloads
    }
    const auto took = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    std::cout << "[ realtime ] " << downloads << " downloads against korvant-sim in " << took << " s, " << failures
              << " failed\n";
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(pollingRuns(p, [&] { return count(sim.events(), "acknowledged"); }));
    p.run(std::chrono::seconds(3)); // the last ones handed over reach the file
    expectNoBookingLost(p.bookingsStored(), sim.events(), 20);
    EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
    EXPECT_TRUE(p.modal.gaveUp.empty());
}

TEST(DownloadOnTheRealClock, SixDownloadsAgainstTheSimulatorOfSimulate) {
    CoreLoad load;
    RealtimeProgram p("33000000");
    std::unique_ptr<Simulation> simulation = simulationFor(p.loop, p.data);
    ASSERT_TRUE(simulation->start()) << simulation->error();
    std::string events;
    simulation->installation().onBooking = [&events](const sim::BookingEvent& e) {
        events += sim::bookingEventLine(e) + "\n";
    };
    sim::BookingLoad bookings(p.loop, simulation->installation(), sim::LoadPlan{{1, 2}, 0.2, 0, '7'});
    bookings.start();
    ASSERT_TRUE(p.startOn(simulation->devicePath()));

    const std::vector<int> both{1, 2};
    int downloads = 0, failures = 0;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(p.download(both)) << "round " << round;
        failures += p.stillChanged(both);
        downloads += 2;
        for (int t : both)
            EXPECT_EQ(simulation->installation().terminal(t).image,
                      bytesOf(p.whole.anlage.Speicherabbild[static_cast<std::size_t>(t - 1)]))
                << "round " << round << " terminal " << t;
        p.run(std::chrono::seconds(2));
    }
    std::cout << "[ realtime ] " << downloads << " downloads against the simulator of --simulate, " << failures
              << " failed\n";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(simulation->installation().baud(), 19200);
    EXPECT_TRUE(pollingRuns(p, [&] { return count(events, "acknowledged"); }));
    p.run(std::chrono::seconds(3));
    bookings.stop();
    expectNoBookingLost(p.bookingsStored(), events, 5);
    simulation->installation().onBooking = nullptr;
    EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
}

TEST(DownloadOnTheRealClock, SixDownloadsOnALineThatTakesEveryBytesTime) {
    CoreLoad load;
    RealtimeProgram p("33000000", Line::InMemory);
    sim::Installation module(p.loop, program::testing::simulatedModule("33000000", kPin));
    std::string events;
    module.onBooking = [&events](const sim::BookingEvent& e) { events += sim::bookingEventLine(e) + "\n"; };
    module.attach(p.memoryLine.farEnd());
    // Two terminals' download job takes about 40 s; the store holds what comes meanwhile.
    sim::BookingLoad bookings(p.loop, module, sim::LoadPlan{{1, 2}, 0.3, 0, '7'});
    bookings.start();
    ASSERT_TRUE(p.startOn(""));

    const std::vector<int> both{1, 2};
    const auto start = Clock::now();
    int downloads = 0, failures = 0;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(p.download(both)) << "round " << round << p.lastEvents();
        failures += p.stillChanged(both);
        downloads += 2;
        EXPECT_EQ(p.whole.verbindung.Downloadfehler, "") << "round " << round << p.lastEvents();
        for (int t : both)
            EXPECT_EQ(module.terminal(t).image, bytesOf(p.whole.anlage.Speicherabbild[static_cast<std::size_t>(t - 1)]))
                << "round " << round << " terminal " << t;
        p.run(std::chrono::seconds(2));
    }
    const auto took = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    std::cout << "[ realtime ] " << downloads << " downloads on a line that takes every byte's time in " << took
              << " s, " << failures << " failed\n";
    EXPECT_EQ(failures, 0);
    // Each image crossed the line both ways at 2400 baud: 17 s a terminal at the least.
    EXPECT_GE(took, downloads * 17);
    EXPECT_EQ(module.baud(), 19200);
    EXPECT_TRUE(pollingRuns(p, [&] { return count(events, "acknowledged"); }));
    p.run(std::chrono::seconds(3));
    bookings.stop();
    expectNoBookingLost(p.bookingsStored(), events, 20);
    module.onBooking = nullptr;
    module.detach();
    EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
    EXPECT_TRUE(p.modal.gaveUp.empty());
}

TEST(DownloadOnTheRealClock, ALostAnswerAt2400BaudFailsOneDownloadCleanlyAndTheNextWorks) {
    CoreLoad load;
    RealtimeProgram p("33000000");
    // The second switch to 2400 baud goes unanswered.
    SimProcess sim(p.folder.path,
                   {"--terminals", "33000000", "--device-id", "4711", "--pin", kPin, "--load", "0.2", "--lose-ato", "1"});
    ASSERT_FALSE(sim.device.empty());
    ASSERT_TRUE(p.startOn(sim.device));
    p.doubles.messages.expect("Download von Tuer2 fehlerhaft!\r\nDas Modul hat auf 2400 Baud nicht geantwortet.\r\n"
                              "Bitte Download wiederholen.",
                              platform::Answer::OK);

    const std::vector<int> both{1, 2};
    ASSERT_TRUE(p.download(both));
    p.run(std::chrono::milliseconds(100)); // the box comes after the step that failed
    EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
    EXPECT_FALSE(p.whole.sh.KorvantGeaendert[0]);
    EXPECT_TRUE(p.whole.sh.KorvantGeaendert[1]);
    EXPECT_EQ(p.panel1(), "Download von Tuer2 fehlerhaft: keine Antwort vom Modul auf 2400 Baud");
    EXPECT_FALSE(p.Form1().control("ProgressBar1").visible());

    // Bookings go on in between, and the failure stays on the status bar.
    EXPECT_TRUE(pollingRuns(p, [&] { return count(sim.events(), "acknowledged"); }));
    EXPECT_EQ(p.panel1(), "Download von Tuer2 fehlerhaft: keine Antwort vom Modul auf 2400 Baud");

    ASSERT_TRUE(p.download({}));
    EXPECT_EQ(p.stillChanged(both), 0);
    EXPECT_EQ(p.whole.verbindung.Downloadfehler, "");
    EXPECT_TRUE(pollingRuns(p, [&] { return count(sim.events(), "acknowledged"); }));
    p.run(std::chrono::seconds(3));
    expectNoBookingLost(p.bookingsStored(), sim.events(), 2);
    EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
}

} // namespace
} // namespace korvant::app
