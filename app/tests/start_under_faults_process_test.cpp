// The first three minutes of korvant against korvant-sim on a pseudo-terminal, on the real
// clock: two cards a second at each of the demo plant's three terminals and every line fault
// the simulator has. The module keeps 98 bookings per terminal; none may be lost to a full
// store, and every booking the module handed over is a line of "daten.dat".
#include "app/tests/booking_lines.h"
#include "app/tests/process_helpers.h"
#include "platform/text/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KORVANT_UNDER_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANT_UNDER_SANITIZERS 1
#endif
#endif

namespace {

using namespace korvant::testing::process;

constexpr std::chrono::seconds kFirstMinutes{180};

std::size_t countLines(const std::string& text, const std::string& start) {
    std::size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
    return n;
}

std::vector<std::string> datenLines(const fs::path& data) {
    std::vector<std::string> lines;
    std::istringstream in(korvant::platform::DataFolder(data).readBytes("Daten.dat").value_or(""));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(KorvantUnderLineFaults, FirstThreeMinutesLoseNoBooking) {
#ifdef KORVANT_UNDER_SANITIZERS
    GTEST_SKIP() << "three minutes on the real clock: measured in the normal build";
#endif
    TempFolder tmp;
    std::string device;
    const pid_t sim = startSimulator(tmp.path, device,
                                     {"--load", "2", "--noise", "5", "--silence", "47/3", "--refuse", "31/2", "--delay",
                                      "400@23/4", "--restart", "113", "--line-break", "71"});
    ASSERT_GT(sim, 0);
    ASSERT_FALSE(device.empty()) << "korvant-sim named no pseudo-terminal";
    const fs::path data = demoPlantWithoutBookings(tmp.path);
    const pid_t pid = start({"--data-dir", data.string(), "--device", device}, tmp.path);
    ASSERT_GT(pid, 0);

    // Three minutes from the program's start, ended early by the first booking lost.
    const fs::path simOut = tmp.path / "sim-out.txt";
    const auto end = Clock::now() + kFirstMinutes;
    while (Clock::now() < end && countLines(readFile(simOut), "overwritten") == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(sim, SIGTERM);
    const int simStatus = waitForExit(sim, std::chrono::seconds(10));
    ::kill(pid, SIGTERM);
    const int status = waitForExit(pid, std::chrono::seconds(20));
    EXPECT_NE(simStatus, -1);
    ASSERT_NE(status, -1) << "korvant ends within the bound";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(tmp.path / "err.txt");

    const std::string simOutput = readFile(simOut);
    EXPECT_EQ(countLines(simOutput, "overwritten"), 0u) << simOutput;
    // The load ran the three minutes, and the program fetched it.
    const std::size_t generated = countLines(simOutput, "generated");
    const std::size_t handedOver = countLines(simOutput, "acknowledged");
    EXPECT_GE(generated, 3u * 2 * 170);
    EXPECT_GE(handedOver + 3 * 98, generated);
    const std::vector<std::string> stored = datenLines(data);
    const std::vector<std::string> acknowledged = korvant::app::testing::bookingLinesOf(simOutput, "acknowledged");
    EXPECT_TRUE(std::includes(stored.begin(), stored.end(), acknowledged.begin(), acknowledged.end()));
    EXPECT_EQ(std::adjacent_find(stored.begin(), stored.end()), stored.end()) << "a booking stored twice";
}

} // namespace
