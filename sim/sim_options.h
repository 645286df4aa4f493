#pragma once
// The command line of korvant-sim.
#include "sim/fault_schedule.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace korvant::sim {

// The terminals of --demo unless --terminals names others: those of the demo data folder's
// plant file, so that the program on the demo folder finds the terminals its plant names.
inline constexpr const char* kDemoTerminals = "32400000";

struct SimOptions {
    std::string terminals = "11110000"; // operating mode per terminal, as in the plant file
    std::string pin = "123456";
    std::optional<std::string> deviceId; // nullopt: any device ID is accepted
    bool demo = false;
    bool help = false;
    FaultPlan faults;
    platform::Millis delayAlways = 0;  // every answer this much later
    platform::Millis slowDelay = 0;    // every answer at 2400 baud this much later
    double loadPerSecond = 0;          // cards a second at each terminal of the load; 0: none
    std::vector<int> loadTerminals;    // empty: every terminal present
    long long loadCount = 0;           // cards in all; 0: no end
    int atoLostAfter = -1;             // see Faults::atoLostAfter
    int corruptEchoOf = 0;             // see Faults::corruptEchoOf
};

// The options, or the text of what is wrong with them.
std::variant<SimOptions, std::string> parseSimOptions(const std::vector<std::string>& args);

extern const char* const kSimUsage;

} // namespace korvant::sim
