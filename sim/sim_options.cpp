#include "sim/sim_options.h"

#include <algorithm>

namespace korvant::sim {

const char* const kSimUsage =
    "usage: korvant-sim [--terminals MODES] [--pin PIN] [--device-id ID] [--demo]\n"
    "Serves a VAVEDE module with its KORVANT terminals on a pseudo-terminal, whose path is the\n"
    "first line of output, until SIGINT or SIGTERM.\n"
    "  --terminals MODES  eight characters, one per terminal: 0 none, 1 to 4 its operating mode\n"
    "                     (default 11110000)\n"
    "  --pin PIN          the six-digit PIN of every terminal (default 123456)\n"
    "  --device-id ID     the only device ID the module accepts (default: any)\n"
    "  --demo             cards are presented now and then and doors change their state\n";

namespace {

bool validTerminals(const std::string& s)
{
    return s.size() == 8 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '4'; });
}

bool validPin(const std::string& s)
{
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::variant<SimOptions, std::string> parseSimOptions(const std::vector<std::string>& args)
{
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--terminals" || arg == "--pin" || arg == "--device-id";
        if (takesValue && i + 1 >= args.size()) return arg + " needs a value";
        if (arg == "--terminals") {
            options.terminals = args[++i];
            if (!validTerminals(options.terminals))
                return "--terminals needs eight characters 0 to 4, not \"" + options.terminals + "\"";
        } else if (arg == "--pin") {
            options.pin = args[++i];
            if (!validPin(options.pin)) return "--pin needs six digits, not \"" + options.pin + "\"";
        } else if (arg == "--device-id") {
            options.deviceId = args[++i];
            if (options.deviceId->empty()) return "--device-id needs a non-empty value";
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            return "unknown option \"" + arg + "\"";
        }
    }
    return options;
}

} // namespace korvant::sim
