#pragma once
// The command line of korvant-sim.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace korvant::sim {

struct SimOptions {
    std::string terminals = "11110000"; // operating mode per terminal, as in the plant file
    std::string pin = "123456";
    std::optional<std::string> deviceId; // nullopt: any device ID is accepted
    bool demo = false;
    bool help = false;
};

// The options, or the text of what is wrong with them.
std::variant<SimOptions, std::string> parseSimOptions(const std::vector<std::string>& args);

extern const char* const kSimUsage;

} // namespace korvant::sim
