/*
 * Reads the command line into Options without touching the environment or the disk. Arguments are
 * taken in order, and a "--name=value" argument is split at its first '='; otherwise a value is
 * the next argument. The first bad argument ends parsing with its error text. The data folder
 * falls back to the environment's default only when --data-dir is not given.
 */
#include "app/options.h"

namespace korvant::app {

const char* const kUsage =
    "Usage: korvant [--data-dir DIR] [--device PATH | --simulate] [--lang de|en]\n"
    "  --data-dir DIR  the data folder (default: $XDG_DATA_HOME/korvant, created when missing)\n"
    "  --device PATH   the device of the configured COM port (e.g. /dev/ttyUSB0)\n"
    "  --simulate      talk to the built-in VAVEDE module simulator on a pseudo-terminal\n"
    "  --lang de|en    the language of the user interface (default: from LANG)\n"
    "  --help          this text\n";

std::optional<std::filesystem::path> defaultDataDir(const Environment& env) {
    // Only an absolute XDG_DATA_HOME counts: a relative one falls through to HOME, so HOME
    // "/home/u" gives /home/u/.local/share/korvant.
    if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/')
        return std::filesystem::path(env.xdgDataHome) / "korvant";
    if (!env.home.empty()) return std::filesystem::path(env.home) / ".local" / "share" / "korvant";
    return std::nullopt;
}

bool asksForHelp(const std::vector<std::string>& args) {
    // Every argument is scanned, so a help flag after an unknown argument still counts.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args, const Environment& env) {
    Options o;
    std::optional<std::filesystem::path> dataDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only "--" arguments are split: "--lang=en" gives name "--lang" and value "en", while
        // "-h=x" stays whole and is reported as unknown.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        auto takeValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            // Without an inline value the next argument is taken and i advances past it; "--lang"
            // as the last argument gives nullopt.
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--simulate") {
            if (value) return "--simulate takes no value";
            o.simulate = true;
        } else if (name == "--data-dir" || name == "--device" || name == "--lang") {
            const auto v = takeValue();
            if (!v || v->empty()) return name + " needs a value";
            if (name == "--data-dir") {
                dataDir = *v;
            } else if (name == "--device") {
                o.device = *v;
            } else if (*v == "de") {
                o.language = resources::Language::German;
            } else if (*v == "en") {
                o.language = resources::Language::English;
            } else {
                return "--lang is de or en, not " + *v;
            }
        } else {
            return "unknown argument " + args[i];
        }
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (o.simulate && !o.device.empty()) return "--device and --simulate exclude each other";
    if (!dataDir) dataDir = defaultDataDir(env);
    if (!dataDir) return "no data folder: give --data-dir, or set HOME or XDG_DATA_HOME";
    o.dataDir = *dataDir;
    return o;
}

} // namespace korvant::app
