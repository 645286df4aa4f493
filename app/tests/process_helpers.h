#pragma once
// Running korvant and korvant-sim as processes for the tests: a folder of their own, starting
// them, waiting for them (every wait bounded) and reading what they wrote.
#include "platform/testing/child_wait.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace korvant::testing::process {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("korvant-app-" + std::to_string(std::random_device{}()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts korvant with the given arguments; its output goes to files in the folder.
inline pid_t start(const std::vector<std::string>& args, const fs::path& folder) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    const int out = ::open((folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open((folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>(KORVANT_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(KORVANT_BINARY, argv.data());
    ::_exit(127);
}

// Up means: the window is shown and the stop signals are taken (they are the last thing set
// up before the loop runs), as the process's status in /proc shows.
inline bool waitUntilUp(pid_t pid, std::chrono::seconds bound) {
    const auto deadline = Clock::now() + bound;
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    while (Clock::now() < deadline) {
        std::ifstream in(status);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("SigCgt:", 0) != 0) continue;
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            if (caught & (1ULL << (SIGTERM - 1))) return true;
        }
        int st = 0;
        if (::waitpid(pid, &st, WNOHANG) == pid) return false; // it ended instead
        ::poll(nullptr, 0, 10);
    }
    return false;
}

using korvant::testing::waitForExit;

// No serial device of the machine is touched: the settings in the home folder make COM 1 a
// path that is not there.
inline void noSerialDevice(const fs::path& home) {
    fs::create_directories(home / "config" / "korvant");
    std::ofstream(home / "config" / "korvant" / "KORVANT VAVEDE.ini")
        << "[COM]\nPort=1\nDevice1=" << (home / "kein-geraet").string() << "\n";
}

// Starts korvant-sim; its first line of output names its pseudo-terminal.
inline pid_t startSimulator(const fs::path& folder, std::string& device, std::vector<std::string> extra = {}) {
    const fs::path out = folder / "sim-out.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        std::vector<std::string> args{KORVANT_SIM_BINARY, "--terminals", "32400000"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(KORVANT_SIM_BINARY, argv.data());
        ::_exit(127);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        const std::string text = readFile(out);
        if (const auto nl = text.find('\n'); nl != std::string::npos) {
            device = text.substr(0, nl);
            return pid;
        }
        ::poll(nullptr, 0, 10);
    }
    return pid;
}

// A data folder "daten" in the folder with the demo plant, without the demo's own bookings:
// only a run's own are in "daten.dat".
inline fs::path demoPlantWithoutBookings(const fs::path& folder) {
    const fs::path data = folder / "daten";
    fs::create_directories(data);
    for (const auto& e : fs::directory_iterator(KORVANT_DEMO_DIR))
        if (e.path().filename() != "daten.dat") fs::copy(e.path(), data / e.path().filename());
    return data;
}

} // namespace korvant::testing::process
