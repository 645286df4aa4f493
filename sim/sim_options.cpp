/*
 * Turns the command-line words of korvant-sim into a SimOptions or into the text of the first
 * thing wrong with them. Each value is checked by small helpers: an eight-character mode string, a
 * six-digit PIN, seconds with decimals turned into milliseconds, an "E" or "E/F" pace and whole
 * numbers of limited length. Options may come in any order, and a later one of the same kind
 * replaces an earlier one. The only step after the loop gives --demo its own terminal modes when
 * --terminals was not given.
 */
#include "sim/sim_options.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace korvant::sim {

const char* const kSimUsage =
    "usage: korvant-sim [--terminals MODES] [--pin PIN] [--device-id ID] [--demo]\n"
    "                   [--refuse E/F] [--silence E/F] [--delay MS[@E/F]] [--noise E]\n"
    "                   [--line-break E] [--restart E] [--lose-ato N] [--slow-delay MS]\n"
    "                   [--corrupt-echo T]\n"
    "                   [--load CARDS] [--load-terminals T,T,...] [--load-count N]\n"
    "Serves a VAVEDE module with its KORVANT terminals on a pseudo-terminal, whose path is the\n"
    "first line of output, until SIGINT or SIGTERM. Then one line for each booking the module\n"
    "stores (generated), hands over (acknowledged) or loses in a full store (overwritten).\n"
    "  --terminals MODES  eight characters, one per terminal: 0 none, 1 to 4 its operating mode\n"
    "                     (default 11110000; with --demo 32400000, the demo data folder's)\n"
    "  --pin PIN          the six-digit PIN of every terminal (default 123456)\n"
    "  --device-id ID     the only device ID the module accepts (default: any)\n"
    "  --demo             now and then a card is held to a terminal, which lets it in or not\n"
    "                     as its image says, and doors change their state\n"
    "Faults, every E seconds (for F seconds where it lasts; seconds may have decimals):\n"
    "  --refuse E/F       every command is refused (NAK)\n"
    "  --silence E/F      the module neither takes nor answers anything\n"
    "  --delay MS[@E/F]   every answer MS milliseconds later (always, or at the pace)\n"
    "  --noise E          a burst of garbage bytes\n"
    "  --line-break E     a line break\n"
    "  --restart E        the module restarts and says so\n"
    "  --lose-ato N       the answer \"ATO\" to the switch to 2400 baud after N answered ones\n"
    "                     is lost, once (the module switches all the same)\n"
    "  --slow-delay MS    every answer at 2400 baud (\"ATO\", a terminal's return of an image)\n"
    "                     MS milliseconds later\n"
    "  --corrupt-echo T   terminal T (1 to 8) returns every downloaded image with a byte changed\n"
    "Booking load:\n"
    "  --load CARDS       CARDS cards a second at each terminal of the load\n"
    "  --load-terminals T,T,...  the terminals of the load (default: every terminal present)\n"
    "  --load-count N     N cards in all, then the load ends (default: no end)\n";

namespace {

bool validTerminals(const std::string& s)
{
    // Exactly eight characters from '0' to '4', so "11110000" passes while "1111000" and
    // "11115000" fail.
    return s.size() == 8 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '4'; });
}

bool validPin(const std::string& s)
{
    // Exactly six decimal digits; leading zeros stay, since the PIN is kept as text.
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Seconds with decimals as milliseconds; nullopt unless a number above 0.
std::optional<platform::Millis> seconds(const std::string& s)
{
    // Only digits and points may appear, so signs, exponents, spaces and words are refused before
    // strtod sees them.
    if (s.empty() || s.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The end check refuses "1.2.3", where strtod stops at the second point. The value must be
    // above 0 and at most 1e7 seconds.
    if (end != s.c_str() + s.size() || !(v > 0) || v > 1e7) return std::nullopt;
    // Rounded to the nearest millisecond, so "1.5" gives 1500 and "0.0015" gives 2.
    return static_cast<platform::Millis>(v * 1000 + 0.5);
}

// "E" (lasting false) or "E/F" (lasting true).
std::optional<Pace> pace(const std::string& s, bool lasting)
{
    const auto slash = s.find('/');
    // Without lasting, the whole text must be seconds, and a slash fails the character check in
    // seconds.
    if (!lasting) {
        const auto every = seconds(s);
        return every ? std::optional<Pace>(Pace{*every, 0}) : std::nullopt;
    }
    if (slash == std::string::npos) return std::nullopt;
    // "30/5" gives every 30000 ms for 5000 ms; an empty side such as "30/" fails.
    const auto every = seconds(s.substr(0, slash)), lasts = seconds(s.substr(slash + 1));
    if (!every || !lasts) return std::nullopt;
    return Pace{*every, *lasts};
}

std::optional<long long> whole(const std::string& s)
{
    // At most twelve digits, so stoll can never overflow a long long.
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(s);
}

} // namespace

std::variant<SimOptions, std::string> parseSimOptions(const std::vector<std::string>& args)
{
    SimOptions options;
    bool terminalsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // These options take the next word as their value. The check below keeps every args[++i]
        // in range, so "--pin" given last is refused rather than read past the end.
        static const char* const kWithValue[] = {"--terminals", "--pin",        "--device-id",     "--refuse",
                                                 "--silence",   "--delay",      "--noise",         "--line-break",
                                                 "--restart",   "--load",       "--load-terminals", "--load-count",
                                                 "--lose-ato",  "--slow-delay", "--corrupt-echo"};
        const bool takesValue = std::find(std::begin(kWithValue), std::end(kWithValue), arg) != std::end(kWithValue);
        if (takesValue && i + 1 >= args.size()) return arg + " needs a value";
        if (arg == "--terminals") {
            options.terminals = args[++i];
            // Noted so that --demo keeps these modes whichever of the two options comes first.
            terminalsGiven = true;
            if (!validTerminals(options.terminals))
                return "--terminals needs eight characters 0 to 4, not \"" + options.terminals + "\"";
        } else if (arg == "--pin") {
            options.pin = args[++i];
            if (!validPin(options.pin)) return "--pin needs six digits, not \"" + options.pin + "\"";
        } else if (arg == "--device-id") {
            options.deviceId = args[++i];
            // An empty ID is refused, because leaving the option out already means any ID.
            if (options.deviceId->empty()) return "--device-id needs a non-empty value";
        } else if (arg == "--refuse" || arg == "--silence") {
            // After the increment, args[i] is the value, which the error text quotes.
            const auto p = pace(args[++i], true);
            if (!p) return arg + " needs E/F, seconds every and seconds for, not \"" + args[i] + "\"";
            (arg == "--refuse" ? options.faults.refuse : options.faults.silence) = *p;
        } else if (arg == "--noise" || arg == "--line-break" || arg == "--restart") {
            const auto p = pace(args[++i], false);
            if (!p) return arg + " needs the seconds between two, not \"" + args[i] + "\"";
            (arg == "--noise" ? options.faults.noise : arg == "--line-break" ? options.faults.lineBreak
                                                                              : options.faults.restart) = *p;
        } else if (arg == "--delay") {
            const std::string v = args[++i];
            const auto at = v.find('@');
            const auto ms = whole(v.substr(0, at));
            // Without '@', substr(0, npos) takes the whole text and an empty Pace only passes the
            // check below. With '@', the part after it must be a lasting pace.
            const auto p = at == std::string::npos ? std::optional<Pace>(Pace{}) : pace(v.substr(at + 1), true);
            // "250" sets delayAlways to 250, and "250@60/10" delays answers by 250 ms for 10
            // seconds every 60 seconds. "0", "600001" and a bad pace are refused.
            if (!ms || *ms == 0 || *ms > 600'000 || !p)
                return "--delay needs milliseconds (1 to 600000), optionally @E/F, not \"" + v + "\"";
            if (at == std::string::npos) {
                options.delayAlways = *ms;
            } else {
                options.faults.delay = *p;
                options.faults.delayMs = *ms;
            }
        } else if (arg == "--slow-delay") {
            const auto ms = whole(args[++i]);
            if (!ms || *ms == 0 || *ms > 600'000)
                return "--slow-delay needs milliseconds (1 to 600000), not \"" + args[i] + "\"";
            options.slowDelay = *ms;
        } else if (arg == "--load") {
            const std::string v = args[++i];
            char* end = nullptr;
            const double r = std::strtod(v.c_str(), &end);
            // The whole text must be a number above 0 and at most 1000; "0.5" gives one card every
            // two seconds at each terminal of the load.
            if (v.empty() || end != v.c_str() + v.size() || !(r > 0) || r > 1000)
                return "--load needs cards a second above 0 (at most 1000), not \"" + v + "\"";
            options.loadPerSecond = r;
        } else if (arg == "--load-terminals") {
            const std::string v = args[++i];
            options.loadTerminals.clear();
            // Single digits at even positions with commas between them, so "1,3,8" gives {1, 3,
            // 8}. "13" fails because its second character is not a comma, and duplicates are kept
            // as given.
            for (std::size_t p = 0; p < v.size(); p += 2) {
                if (v[p] < '1' || v[p] > '8' || (p + 1 < v.size() && v[p + 1] != ','))
                    return "--load-terminals needs terminal numbers 1 to 8 with commas, not \"" + v + "\"";
                options.loadTerminals.push_back(v[p] - '0');
            }
            // An empty value skips the loop and is refused here.
            if (options.loadTerminals.empty()) return "--load-terminals needs a value";
        } else if (arg == "--load-count") {
            const auto n = whole(args[++i]);
            // 0 is refused, since a loadCount of 0 means the load never ends.
            if (!n || *n == 0) return "--load-count needs a whole number above 0, not \"" + args[i] + "\"";
            options.loadCount = *n;
        } else if (arg == "--lose-ato") {
            const auto n = whole(args[++i]);
            // 0 is accepted here, unlike the other counts, and the cap of 999999 keeps the value
            // inside an int.
            if (!n || *n > 999'999) return "--lose-ato needs a whole number of answered switches, not \"" + args[i] + "\"";
            options.atoLostAfter = static_cast<int>(*n);
        } else if (arg == "--corrupt-echo") {
            const auto n = whole(args[++i]);
            if (!n || *n < 1 || *n > 8) return "--corrupt-echo needs a terminal number 1 to 8, not \"" + args[i] + "\"";
            options.corruptEchoOf = static_cast<int>(*n);
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a later bad option still returns its error.
            options.help = true;
        } else {
            // Any word not matched above, including a bare argument, ends parsing with this error.
            return "unknown option \"" + arg + "\"";
        }
    }
    // Applied only after every word has been read, so it depends on nothing but whether
    // --terminals appeared.
    if (options.demo && !terminalsGiven) options.terminals = kDemoTerminals;
    return options;
}

} // namespace korvant::sim
