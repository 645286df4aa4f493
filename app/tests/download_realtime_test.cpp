// Image downloads on the real clock, while another process keeps every core busy: the whole
// program on a real-time loop and its real serial port, against korvant-sim on a
// pseudo-terminal and against the simulator of --simulate on the program's own loop, and on
// a line in memory that takes every byte's time at its speed (an image 8.5 s each way at
// 2400 baud). Every download succeeds, every booking the module handed over is in
// "daten.dat", and polling runs after the last one; a lost answer to the switch to 2400 baud
// fails one download cleanly and the next one works. Every wait is bounded.
#include "app/simulation.h"
#include "app/tests/booking_lines.h"
#include "platform/loop/system_clock.h"
#include "platform/serial/in_memory_line.h"
#include "platform/serial/termios_port.h"
#include "platform/services/test_services.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/booking_load.h"
#include "sim/installation.h"
#include "sim/realtime_loop.h"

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

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr const char* kPin = "123456";
// Nothing here runs longer; the load and the simulator end by themselves after it.
constexpr unsigned kBoundSeconds = 540;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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

// korvant-sim as a process; its first line of output names its pseudo-terminal, the rest
// are its booking events.
struct SimProcess {
    pid_t pid = -1;
    fs::path out;
    std::string device;
    SimProcess(const fs::path& folder, std::vector<std::string> args) : out(folder / "sim-out.txt") {
        pid = ::fork();
        if (pid == 0) {
            ::alarm(kBoundSeconds);
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            args.insert(args.begin(), KORVANT_SIM_BINARY);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(KORVANT_SIM_BINARY, argv.data());
            ::_exit(127);
        }
        for (auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until; ::poll(nullptr, 0, 10)) {
            const std::string text = readFile(out);
            if (const auto nl = text.find('\n'); nl != std::string::npos) {
                device = text.substr(0, nl);
                break;
            }
        }
    }
    ~SimProcess() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::string events() const { return readFile(out); }
};

// The operator at a modal window on the real loop: the responder acts, then the loop runs
// until the window is closed, five seconds at most.
struct RealtimeModalHost : platform::ModalHost {
    sim::RealtimeLoop& loop;
    std::map<std::string, std::function<void(platform::Form&)>> responders;
    std::vector<std::string> gaveUp;
    explicit RealtimeModalHost(sim::RealtimeLoop& l) : loop(l) {}
    void runModal(platform::Form& f) override {
        if (auto it = responders.find(f.name()); it != responders.end()) it->second(f);
        bool late = false;
        const auto bound = loop.callLater(5'000, [&late] { late = true; });
        loop.runUntil([&] { return late || !f.visible(); });
        loop.cancel(bound);
        if (f.visible()) {
            gaveUp.push_back(f.name());
            f.hide();
        }
    }
    void popupMenu(platform::Form&, platform::Menu&, double, double) override {}
};

// Where the program's port leads: a serial device, or a line in memory on the real clock.
enum class Line { Device, InMemory };

// The whole program on the real clock and its real serial port (or the line in memory).
struct RealtimeProgram : program::StandIns {
    sim::RealtimeLoop loop;
    platform::SystemClock clock{loop};
    platform::TestServices doubles;
    platform::Services services = doubles.services();
    program::testing::TempFolder folder;
    platform::DataFolder data{folder.path};
    platform::TermiosPort device{loop};
    platform::InMemoryLine memoryLine{loop};
    platform::SerialPort& port;
    RealtimeModalHost modal{loop};
    platform::UiContext ui{&loop, &modal, {}};
    program::Windows windows{ui};
    program::Context ctx{loop, clock, services, data, port, windows, subsystems()};
    program::testing::WholeProgram whole{ctx};

    // A plant of single decimal-card terminals ("3"), one image file each.
    explicit RealtimeProgram(const std::string& kinds, Line line = Line::Device)
        : port(line == Line::Device ? static_cast<platform::SerialPort&>(device) : memoryLine.port()) {
        std::vector<std::pair<std::string, plant::Image>> files;
        for (int t = 0; t < 8; ++t)
            if (kinds[static_cast<std::size_t>(t)] != '0')
                files.push_back({"Tuer" + std::to_string(t + 1) + ".S2D",
                                 program::testing::blankTerminalImage(t, 0x11, 0x01, 8, 0, kPin)});
        program::testing::writePlant(data, kinds, files);
        modal.responders["Geheimzahl"] = [](platform::Form& f) {
            f.get<platform::TextBox>("Text1").setText(kPin);
            f.get<platform::CheckBox>("Check1").setValue(1);
            f.control("OKButton").operatorClick();
        };
    }
    ~RealtimeProgram() {
        whole.verbindung.portSchliessen();
    }
    platform::Form& Form1() { return windows.Form1(); }

    // Runs the real loop until done() holds or the bound passes.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
        bool late = false;
        const auto id = loop.callLater(bound.count(), [&late] { late = true; });
        loop.runUntil([&] { return late || done(); });
        loop.cancel(id);
        return done();
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }

    bool startOn(const std::string& path) {
        if (!path.empty()) whole.verbindung.setDeviceOverride(path);
        Form1().load();
        return runUntil([&] { return whole.verbindung.Modulbereit && Form1().get<platform::Timer>("Timer1").enabled(); },
                        std::chrono::seconds(30));
    }

    // The operator changes a setting of every terminal in the list and downloads; true when
    // the job ended within its bound.
    bool download(const std::vector<int>& terminals) {
        for (int t : terminals) {
            auto& image = whole.anlage.Speicherabbild[static_cast<std::size_t>(t - 1)];
            image.set(0, image.byte(0) % 30 + 1); // the door-open time
        }
        whole.sh.Testaktuel();
        auto& bar = Form1().get<platform::ProgressBar>("ProgressBar1");
        bar.setMin(0);
        bar.setMax(2050);
        if (!Form1().control("Command16").enabled()) return false;
        try {
            Form1().control("Command16").operatorClick();
            return runUntil([&] { return whole.verbindung.Terminalmodus == 0; }, std::chrono::seconds(150));
        } catch (const std::exception& e) { // an unexpected message box
            ADD_FAILURE() << e.what() << lastEvents();
            return false;
        }
    }
    int stillChanged(const std::vector<int>& terminals) const {
        int n = 0;
        for (int t : terminals) n += whole.sh.KorvantGeaendert[static_cast<std::size_t>(t - 1)] ? 1 : 0;
        return n;
    }
    std::vector<std::string> bookingsStored() {
        std::vector<std::string> lines = data.readLines("Daten.dat").value_or(std::vector<std::string>{});
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    std::string panel1() { return Form1().get<platform::StatusBar>("StatusBar1").panel(1).text; }
    // The newest lines of the event list and the byte monitor, for a failure's message.
    std::string lastEvents() {
        std::string s = "\nevent list:\n";
        const auto& list1 = Form1().get<platform::ListBox>("List1");
        for (int i = std::min(list1.listCount(), 40) - 1; i >= 0; --i) s += "  " + list1.list(i) + "\n";
        s += "byte monitor:\n";
        const auto& list4 = Form1().get<platform::ListBox>("List4");
        for (int i = std::min(list4.listCount(), 60) - 1; i >= 0; --i) s += list4.list(i) + " | ";
        return s;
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

// Polling runs: a booking the module stores now is handed over and written.
bool pollingRuns(RealtimeProgram& p, const std::function<std::size_t()> handedOver) {
    const std::size_t before = handedOver();
    return p.runUntil([&] { return handedOver() > before; }, std::chrono::seconds(30)) &&
           p.Form1().get<platform::Timer>("Timer1").enabled() + p.Form1().get<platform::Timer>("weitertimer1").enabled() > 0;
}

std::size_t count(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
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
