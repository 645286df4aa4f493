// The first minutes of the program against the simulated module under a steady booking load
// and line faults, on virtual time: the module starts storing cards before the program
// starts, and from then on no booking may be lost to a full store. Two cards a second at
// each of three terminals; the module keeps 98 bookings per terminal, so a terminal left
// unfetched for 49 s loses bookings.
#include "link/polling/tests/scenario_fixture.h"
#include "platform/text/vbstring.h"
#include "sim/booking_load.h"
#include "sim/fault_schedule.h"
#include "sim/installation.h"
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace korvant::link::testing {
namespace {

constexpr const char* kTerminals = "11100000";

// The faults korvant-sim runs with for these options.
sim::FaultPlan faultsOf(const std::vector<std::string>& options) {
    return std::get<sim::SimOptions>(sim::parseSimOptions(options)).faults;
}

sim::FaultPlan everyFault() {
    return faultsOf({"--noise", "5", "--silence", "47/3", "--refuse", "31/2", "--delay", "400@23/4", "--restart", "113",
                     "--line-break", "71"});
}

sim::FaultPlan refusalsOnly() { return faultsOf({"--refuse", "31/2"}); }

struct FaultCase {
    const char* what;
    sim::FaultPlan faults;
    platform::Millis programStartsAfter; // the module stores cards meanwhile
    platform::Millis runFor;
};

struct StartUnderFaults : ::testing::TestWithParam<FaultCase>, PollingFixture {
    sim::Installation module{loop, PollingScenario::config(kTerminals)};
    std::vector<sim::BookingEvent> overwritten;
    std::vector<std::string> acknowledged; // card numbers

    StartUnderFaults() {
        module.attach(line.farEnd());
        plantForTheSimulator(kTerminals);
        module.onBooking = [this](const sim::BookingEvent& e) {
            if (e.kind == sim::BookingEvent::Kind::Overwritten) overwritten.push_back(e);
            if (e.kind == sim::BookingEvent::Kind::Acknowledged) acknowledged.push_back(e.booking.card);
        };
    }
    ~StartUnderFaults() override { module.onBooking = nullptr; }

    // The program starts as it does after loading the plant: the port, then the module
    // start-up, which starts polling.
    void startProgram() {
        openPort();
        timer("Timer2").setInterval(100);
        timer("Timer2").setEnabled(true);
    }
    // Runs for the given time, emptying what grows with every byte.
    void run(platform::Millis ms) {
        for (platform::Millis m = 0; m < ms; m += 1000) {
            loop.advance(1000);
            line.clearCapture();
            module.clearTraffic();
            shell.list1.clear();
            shell.trace.clear();
            Form1().get<platform::ListBox>("List4").clear();
        }
    }
    std::vector<std::string> storedCards() const {
        std::vector<std::string> out;
        for (const auto& l : data.readLines("Daten.dat").value_or(std::vector<std::string>{}))
            out.push_back(platform::trim(l.substr(17, 16)));
        return out;
    }
};

TEST_P(StartUnderFaults, NoBookingIsOverwrittenWhileTheProgramStartsAndRuns) {
    const FaultCase& c = GetParam();
    sim::FaultSchedule faults(loop, module, c.faults);
    faults.start();
    sim::BookingLoad load(loop, module, sim::LoadPlan{{1, 2, 3}, 2, 0, '7'});
    load.start();
    run(c.programStartsAfter);
    startProgram();
    run(c.runFor);
    load.stop();
    faults.stop();

    EXPECT_EQ(overwritten.size(), 0u) << c.what << ": the first lost booking, terminal "
                                      << (overwritten.empty() ? 0 : overwritten.front().terminal);
    // Every booking the module handed over is a line of "daten.dat", once.
    const std::vector<std::string> stored = storedCards();
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), stored.size()) << c.what;
    std::vector<std::string> handedOver = acknowledged;
    std::vector<std::string> kept = stored;
    std::sort(handedOver.begin(), handedOver.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_TRUE(std::includes(kept.begin(), kept.end(), handedOver.begin(), handedOver.end())) << c.what;
    // The faults came: a restart makes the module start up again.
    if (c.faults.restart.every > 0) {
        EXPECT_TRUE(logged(" Neustart vom KORVANT VAVEDE Modul")) << c.what;
    }
    // The fetch kept up: what is still in the module came within the last round or two.
    const auto generated = static_cast<std::size_t>(load.generated());
    EXPECT_GE(stored.size() + 3 * 2 * 40, generated) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartUnderFaults,
    ::testing::Values(FaultCase{"every fault", everyFault(), 1'000, 180'000},
                      FaultCase{"refusals in step with the polling round", refusalsOnly(), 1'000, 180'000},
                      FaultCase{"the load alone", {}, 1'000, 300'000},
                      FaultCase{"a program that starts 10 s after the module, under every fault", everyFault(), 10'000, 180'000}));

} // namespace
} // namespace korvant::link::testing
