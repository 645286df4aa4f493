#pragma once
// The trimming on 15 June 2026 with MaxDay 30 over a fresh data folder, and runs killed in a
// forked process at their n-th written byte.
#include "bookings/keeping/keeping.h"
#include "bookings/lines/tests/booking_lines.h"
#include "platform/testing/child_wait.h"
#include "platform/text/data_folder.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace korvant::bookings::testing {

inline std::string booking(const std::string& date, char terminal = '1', const std::string& card = "4711") {
    return bookingLine(terminal, "0815", card, '0', date, "10:15:30");
}

struct Trimming : ::testing::Test, program::testing::ProgramFixture {
    Keeping keeping{ctx};

    Trimming() {
        plant.optionen.MaxDay = "30";
        clock.set({2026, 6, 15, 0, 0, 5});
    }
    void file(const std::string& name, const std::string& bytes) { ASSERT_TRUE(data.rewriteBytes(name, bytes).ok); }
    std::string read(const std::string& name) { return data.readBytes(name).value_or("<none>"); }
    void day(int d, int month = 6) { clock.set({2026, month, d, 0, 0, 5}); }

    // The names of the rewrites' leftovers the last killed run left.
    std::vector<std::string> leftovers;
    // Whether the last killed run was replacing "daten.dat": a kill just after the rename
    // would have left the same files but that one.
    bool replacingBookings() const {
        return std::ranges::any_of(leftovers, [](const std::string& name) { return name.starts_with(".daten.dat."); });
    }

    // How long a killed run may take: a run takes milliseconds (42 ms at the most, under the
    // sanitizers with eight cases at a time).
    static constexpr std::chrono::seconds kRunBound{10};

    // A run in a child process killed at its n-th written byte, then the leftovers of its
    // rewrites removed, as the program's start does. False when it wrote fewer bytes and
    // finished, or when it did not end within kRunBound (the test fails then, fatally).
    bool killedAt(long long n) {
        const pid_t child = ::fork();
        if (child == 0) {
            platform::killOnWritesAfter(n);
            keeping.Datenbegrenzung();
            ::_exit(0);
        }
        if (child < 0) {
            ranOut("the run to be killed at its byte " + std::to_string(n) + " did not start");
            return false;
        }
        const int status = korvant::testing::waitForExit(child, kRunBound);
        if (status == -1) {
            ranOut("the run to be killed at its byte " + std::to_string(n) + " did not end within " +
                   std::to_string(kRunBound.count()) + " s");
            return false;
        }
        leftovers = data.removeLeftoverTemporaries();
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    // A fatal failure, so that killsAlong stops.
    static void ranOut(const std::string& what) { FAIL() << what; }

    // After a run killed at its n-th written byte, check(n): for n = 0, step, 2 step, ... and
    // up to the run's last byte, which a search between the last kill and the first point it
    // did not reach finds (each of its kills checked too). lay() lays the files before each
    // run. The number of kills.
    int killsAlong(long long step, const std::function<void()>& lay, const std::function<void(long long)>& check) {
        int kills = 0;
        const auto killed = [&](long long n) {
            lay();
            if (!killedAt(n)) return false;
            ++kills;
            check(n);
            return true;
        };
        long long reached = -1, n = 0;
        for (; killed(n) && !HasFatalFailure(); n += step) reached = n;
        for (long long missed = n; missed - reached > 1 && !HasFatalFailure();) {
            const long long mid = reached + (missed - reached) / 2;
            (killed(mid) ? reached : missed) = mid;
        }
        return kills;
    }
};

// The same with the data folder in memory (/dev/shm, when there is one): the kill tables run
// the trimming thousands of times, and every run flushes its files to the disk.
struct TrimmingInMemory : Trimming {
    std::filesystem::path memory;

    TrimmingInMemory() {
        std::error_code ec;
        if (!std::filesystem::is_directory("/dev/shm", ec)) return;
        memory = std::filesystem::path("/dev/shm") / folder.path.filename();
        std::filesystem::create_directories(memory, ec);
        std::filesystem::remove_all(folder.path, ec);
        std::filesystem::create_directory_symlink(memory, folder.path, ec);
    }
    ~TrimmingInMemory() override {
        std::error_code ec;
        if (!memory.empty()) std::filesystem::remove_all(memory, ec);
    }
};

// How often each line stands in the texts together, as every reader of the files cuts them.
inline std::map<std::string, int> lineCounts(std::initializer_list<std::string> texts) {
    std::map<std::string, int> counts;
    for (const std::string& bytes : texts)
        for (std::string_view line : platform::splitLines(bytes))
            if (!line.empty()) ++counts[std::string(line)];
    return counts;
}

} // namespace korvant::bookings::testing
