#pragma once
// The whole program on a real-time loop and its real serial port (or a line in memory that
// takes every byte's time), and korvant-sim as a process on its pseudo-terminal: the harness
// of the tests on the real clock. Every wait is bounded.
#include "platform/loop/system_clock.h"
#include "platform/serial/in_memory_line.h"
#include "platform/serial/termios_port.h"
#include "platform/services/test_services.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/realtime_loop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace korvant::app::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
inline constexpr const char* kPin = "123456";
// Nothing here runs longer; the load and the simulator end by themselves after it.
inline constexpr unsigned kBoundSeconds = 540;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// korvant-sim as a process; its first line of output names its pseudo-terminal, the rest
// are its booking events. It ends by itself after boundSeconds.
struct SimProcess {
    pid_t pid = -1;
    fs::path out;
    std::string device;
    SimProcess(const fs::path& folder, std::vector<std::string> args, unsigned boundSeconds = kBoundSeconds)
        : out(folder / "sim-out.txt") {
        pid = ::fork();
        if (pid == 0) {
            ::alarm(boundSeconds);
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
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    std::string events() const { return readFile(out); }
};

// The operator at a modal window on the real loop: the responder acts, then the loop runs
// until the window is closed, five seconds at most; a window still open then is closed and
// fails the test.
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
            ADD_FAILURE() << "the window \"" << f.name() << "\" still open after 5 s"
                          << (responders.count(f.name()) ? "" : ": nobody answers it");
            gaveUp.push_back(f.name());
            f.hide();
        }
    }
    void popupMenu(platform::Form&, platform::Menu&, double, double) override {}
};

// Where the program's port leads: a serial device, or a line in memory on the real clock.
enum class Line { Device, InMemory };

// The data folder an earlier run left.
struct LeftFolder {
    fs::path path;
};

// The data folder: a temporary one of the program's own, or the one an earlier run left.
struct RunFolder {
    std::optional<program::testing::TempFolder> own;
    fs::path path;
    RunFolder() : own(std::in_place), path(own->path) {}
    explicit RunFolder(const LeftFolder& left) : path(left.path) {}
};

// The whole program on the real clock and its real serial port (or the line in memory).
struct RealtimeProgram : program::StandIns {
    sim::RealtimeLoop loop;
    platform::SystemClock clock{loop};
    platform::TestServices doubles;
    platform::Services services = doubles.services();
    RunFolder folder;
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
        answerPinPrompts();
    }
    // A new start on the data folder an earlier run left, on the serial device.
    explicit RealtimeProgram(const LeftFolder& left) : folder(left), port(device) { answerPinPrompts(); }
    ~RealtimeProgram() {
        whole.verbindung.portSchliessen();
    }
    RealtimeProgram(const RealtimeProgram&) = delete;
    RealtimeProgram& operator=(const RealtimeProgram&) = delete;
    platform::Form& Form1() { return windows.Form1(); }
    bool on(const char* timer) { return Form1().get<platform::Timer>(timer).enabled(); }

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
        return runUntil([&] { return whole.verbindung.Modulbereit && on("Timer1"); }, std::chrono::seconds(30));
    }

    // The operator changes a setting of every terminal in the list and starts the download;
    // false when the button is not enabled.
    bool startDownload(const std::vector<int>& terminals) {
        for (int t : terminals) {
            auto& image = whole.anlage.Speicherabbild[static_cast<std::size_t>(t - 1)];
            image.set(0, image.byte(0) % 30 + 1); // the door-open time
        }
        whole.sh.Testaktuel();
        auto& bar = Form1().get<platform::ProgressBar>("ProgressBar1");
        bar.setMin(0);
        bar.setMax(2050);
        if (!Form1().control("Command16").enabled()) return false;
        Form1().control("Command16").operatorClick();
        return true;
    }
    // The download of the terminals in the list; true when the job ended within its bound.
    bool download(const std::vector<int>& terminals) {
        try {
            return startDownload(terminals) &&
                   runUntil([&] { return whole.verbindung.Terminalmodus == 0; }, std::chrono::seconds(150));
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
    // Whether a line of the event list holds the text.
    bool listed(const std::string& text) {
        const auto& list1 = Form1().get<platform::ListBox>("List1");
        for (int i = 0; i < list1.listCount(); ++i)
            if (list1.list(i).find(text) != std::string::npos) return true;
        return false;
    }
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

private:
    void answerPinPrompts() {
        modal.responders["Geheimzahl"] = [](platform::Form& f) {
            f.get<platform::TextBox>("Text1").setText(kPin);
            f.get<platform::CheckBox>("Check1").setValue(1);
            f.control("OKButton").operatorClick();
        };
    }
};

inline std::size_t count(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// Polling runs: a booking the module stores now is handed over and written.
inline bool pollingRuns(RealtimeProgram& p, const std::function<std::size_t()>& handedOver) {
    const std::size_t before = handedOver();
    return p.runUntil([&] { return handedOver() > before; }, std::chrono::seconds(30)) &&
           p.on("Timer1") + p.on("weitertimer1") > 0;
}

} // namespace korvant::app::testing
