// The korvant program as a process, headless on Qt's offscreen platform: it comes up, stays
// up, and ends with exit code 0 on SIGTERM and SIGINT. Every wait is bounded.
#include "app/tests/booking_lines.h"
#include "app/tests/process_helpers.h"
#include "platform/text/data_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace korvant::testing::process;

struct Launch {
    std::vector<std::string> extra;
    int signal;
};

TEST(KorvantProcess, StaysUpHeadlessAndEndsCleanlyOnAStopSignal) {
    const Launch runs[] = {
        {{}, SIGTERM},
        {{}, SIGINT},
        {{"--simulate"}, SIGTERM},
        {{"--lang", "en"}, SIGTERM},
    };
    for (const auto& run : runs) {
        TempFolder tmp;
        noSerialDevice(tmp.path);
        const fs::path data = tmp.path / "neu" / "daten"; // made on the way
        std::vector<std::string> args{"--data-dir", data.string()};
        args.insert(args.end(), run.extra.begin(), run.extra.end());
        const pid_t pid = start(args, tmp.path);
        ASSERT_GT(pid, 0);
        const bool up = waitUntilUp(pid, std::chrono::seconds(30));
        EXPECT_TRUE(up) << readFile(tmp.path / "err.txt");
        if (!up) {
            waitForExit(pid, std::chrono::seconds(1));
            continue;
        }
        int st = 0;
        EXPECT_EQ(::waitpid(pid, &st, WNOHANG), 0) << "it stays up";
        EXPECT_TRUE(fs::is_directory(data));
        ::kill(pid, run.signal);
        const int status = waitForExit(pid, std::chrono::seconds(20));
        ASSERT_NE(status, -1) << "it ends within the bound";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(tmp.path / "err.txt");
    }
}

// Waits until the file holds the text; false when the bound passes first.
bool waitForText(const fs::path& file, const std::string& text, std::chrono::seconds bound) {
    const auto deadline = Clock::now() + bound;
    while (Clock::now() < deadline) {
        if (readFile(file).find(text) != std::string::npos) return true;
        ::poll(nullptr, 0, 50);
    }
    return false;
}

TEST(KorvantProcess, RunsTheStartUpAgainstKorvantSimAndPollsTheDoors) {
    TempFolder tmp;
    std::string device;
    const pid_t sim = startSimulator(tmp.path, device);
    ASSERT_GT(sim, 0);
    ASSERT_FALSE(device.empty()) << "korvant-sim named no pseudo-terminal";

    const fs::path data = tmp.path / "daten";
    fs::create_directories(data);
    for (const auto& e : fs::directory_iterator(KORVANT_DEMO_DIR)) fs::copy(e.path(), data / e.path().filename());
    const pid_t pid = start({"--data-dir", data.string(), "--device", device}, tmp.path);
    ASSERT_GT(pid, 0);

    // A door state in the activity log comes from a status answer: polling runs.
    EXPECT_TRUE(waitForText(data / "LogDatei.dat", "Geschlossen", std::chrono::seconds(40)))
        << readFile(data / "LogDatei.dat") << readFile(tmp.path / "err.txt");
    ::kill(pid, SIGTERM);
    const int status = waitForExit(pid, std::chrono::seconds(20));
    ::kill(sim, SIGTERM);
    waitForExit(sim, std::chrono::seconds(10));
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::string log = readFile(data / "LogDatei.dat");
    EXPECT_EQ(log.substr(19, 17), " Programm Start\r\n") << log;
    EXPECT_GE(log.size(), 20u);
    EXPECT_EQ(log.substr(log.size() - 19), " Programm Beendet\r\n") << log;
}

// Rewrites interrupted by kills left their temporary files; a fresh start removes them and
// nothing else, before it writes anything itself.
TEST(KorvantProcess, AStartRemovesTheTemporaryFilesOfInterruptedRewrites) {
    TempFolder tmp;
    noSerialDevice(tmp.path);
    const fs::path data = tmp.path / "daten";
    fs::create_directories(data);
    // Pids of processes that have ended.
    std::vector<long> ended;
    for (int i = 0; i < 2; ++i) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        ended.push_back(child);
    }
    const std::vector<std::string> leftovers = {".Zeiten.dat." + std::to_string(ended[0]) + ".1.tmp",
                                                ".sperrl.dat." + std::to_string(ended[0]) + ".2.tmp",
                                                ".Anlage.ini." + std::to_string(ended[1]) + ".17.tmp"};
    for (const auto& name : leftovers) std::ofstream(data / name) << "halb";
    std::ofstream(data / "Zeiten.dat") << "";
    std::ofstream(data / ".notizen.tmp") << "fremd";

    const pid_t pid = start({"--data-dir", data.string()}, tmp.path);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitUntilUp(pid, std::chrono::seconds(30))) << readFile(tmp.path / "err.txt");
    ::kill(pid, SIGTERM);
    ASSERT_NE(waitForExit(pid, std::chrono::seconds(20)), -1);
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(data / name)) << name;
    EXPECT_TRUE(fs::exists(data / "Zeiten.dat"));
    EXPECT_TRUE(fs::exists(data / ".notizen.tmp"));
    // Nor did the run leave any of its own.
    for (const auto& e : fs::directory_iterator(data)) {
        const std::string name = e.path().filename().string();
        EXPECT_FALSE(name != ".notizen.tmp" && name.front() == '.' && name.ends_with(".tmp")) << name;
    }
}

// A long run checked from outside: every booking the simulator generated is a line of
// "daten.dat", once.
TEST(KorvantProcess, BookingsGeneratedByTheSimulatorAreTheLinesOfDatenDat) {
    TempFolder tmp;
    std::string device;
    const pid_t sim = startSimulator(tmp.path, device, {"--load", "2", "--load-terminals", "1,3", "--load-count", "8"});
    ASSERT_GT(sim, 0);
    ASSERT_FALSE(device.empty()) << "korvant-sim named no pseudo-terminal";
    const fs::path data = demoPlantWithoutBookings(tmp.path);
    const pid_t pid = start({"--data-dir", data.string(), "--device", device}, tmp.path);
    ASSERT_GT(pid, 0);

    const auto deadline = Clock::now() + std::chrono::seconds(60);
    std::vector<std::string> stored;
    while (Clock::now() < deadline) {
        // The program finds its data files whatever their case: "daten.dat" is the same file.
        std::istringstream in(korvant::platform::DataFolder(data).readBytes("Daten.dat").value_or(""));
        stored.clear();
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) stored.push_back(line);
        }
        if (stored.size() >= 8) break;
        ::poll(nullptr, 0, 100);
    }
    ::kill(pid, SIGTERM);
    EXPECT_NE(waitForExit(pid, std::chrono::seconds(20)), -1);
    ::kill(sim, SIGTERM);
    waitForExit(sim, std::chrono::seconds(10));
    std::sort(stored.begin(), stored.end());
    const std::string simOutput = readFile(tmp.path / "sim-out.txt");
    EXPECT_EQ(stored, korvant::app::testing::bookingLinesOf(simOutput, "generated")) << simOutput;
    EXPECT_EQ(stored.size(), 8u);
}

TEST(KorvantProcess, HelpAndWrongArguments) {
    TempFolder tmp;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* said;
        const char* where;
    } cases[] = {
        {{"--help"}, 0, "Usage: korvant", "out.txt"},
        {{"--lang", "fr"}, 2, "korvant: --lang is de or en, not fr", "err.txt"},
        {{"--bunt"}, 2, "unknown argument --bunt", "err.txt"},
    };
    for (const auto& c : cases) {
        const pid_t pid = start(c.args, tmp.path);
        const int status = waitForExit(pid, std::chrono::seconds(20));
        ASSERT_NE(status, -1);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args[0];
        EXPECT_NE(readFile(tmp.path / c.where).find(c.said), std::string::npos) << c.args[0];
    }
}

} // namespace

// The system ends the program while a message of the start-up is open, before the main
// window shows: it ends as it does otherwise, with its log line and exit code 0, no later
// message of the start-up waits for an operator, and the data files stay as they were. The
// plant file names its image by a line of megabytes, which the message shows cut.
TEST(KorvantProcess, AStopSignalEndsTheProgramWhileAStartUpMessageIsOpen) {
    TempFolder tmp;
    noSerialDevice(tmp.path);
    const fs::path data = tmp.path / "daten";
    fs::create_directories(data);
    const std::string plant = "[Optionen]\r\n  Betriebsart =11000000\r\n\r\n\r\n[KORVANT Dateien]\r\n  KORVANT =" +
                              std::string(8 * 1024 * 1024, 'A') + "\r\n  KORVANT =Tuer2.txt\r\n  KORVANT =Tuer3.txt\r\n";
    std::ofstream(data / "Anlage.ini", std::ios::binary) << plant;

    const pid_t pid = start({"--data-dir", data.string()}, tmp.path);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntilUp(pid, std::chrono::seconds(30))) << readFile(tmp.path / "err.txt");
    EXPECT_TRUE(waitForText(data / "LogDatei.dat", " Programm Start", std::chrono::seconds(30)));
    ::kill(pid, SIGTERM);
    const int status = waitForExit(pid, std::chrono::seconds(20));
    ASSERT_NE(status, -1) << "it ends within the bound";
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(tmp.path / "err.txt");
    const std::string log = readFile(data / "LogDatei.dat");
    EXPECT_TRUE(log.ends_with(" Programm Beendet\r\n")) << log;
    EXPECT_EQ(log.find(" LOGOUT"), std::string::npos) << "the start-up went no further";
    EXPECT_TRUE(readFile(data / "Anlage.ini") == plant) << "the plant file is unchanged";
}
