#pragma once
// The command line of korvant:
//   korvant [--data-dir DIR] [--device PATH | --simulate] [--lang de|en] [--help]
// Reading it is pure: the environment comes in as values, nothing is created here.
#include "resources/strings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace korvant::app {

struct Options {
    std::filesystem::path dataDir; // Programmpfad
    std::string device;            // "" for the configured COM port's own device
    bool simulate = false;
    std::optional<resources::Language> language; // none: from the environment
    bool help = false;
    friend bool operator==(const Options&, const Options&) = default;
};

// The environment values the defaults come from.
struct Environment {
    std::string xdgDataHome;
    std::string home;
};

// $XDG_DATA_HOME/korvant when that is an absolute path, else $HOME/.local/share/korvant;
// none when neither is known.
std::optional<std::filesystem::path> defaultDataDir(const Environment& env);

// The options, or the text of what is wrong with them.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args, const Environment& env);

// Whether the arguments ask for the usage text (looked at before anything else starts).
bool asksForHelp(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace korvant::app
