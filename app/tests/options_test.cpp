// The command line of korvant, table by table.
#include "app/options.h"

#include <gtest/gtest.h>

namespace korvant::app {
namespace {

// Fixed XDG data folder and HOME: the first is absolute, so every default data folder below is it
// plus "korvant".
const Environment kEnv{"/home/anna/.local/share", "/home/anna"};

// Builds an expected Options from only the data folder, with no device, no simulation, no language
// and no help unless given.
Options with(std::filesystem::path dir, std::string device = "", bool simulate = false,
             std::optional<resources::Language> lang = std::nullopt, bool help = false) {
    return Options{std::move(dir), std::move(device), simulate, lang, help};
}

TEST(CommandLine, ValidCommandLines) {
    struct Case {
        std::vector<std::string> args;
        Options expected;
    } cases[] = {
        {{}, with("/home/anna/.local/share/korvant")},
        {{"--data-dir", "/daten"}, with("/daten")},
        {{"--data-dir=/daten"}, with("/daten")},
        {{"--device", "/dev/ttyUSB0"}, with("/home/anna/.local/share/korvant", "/dev/ttyUSB0")},
        {{"--simulate", "--data-dir", "d"}, with("d", "", true)},
        {{"--lang", "en"}, with("/home/anna/.local/share/korvant", "", false, resources::Language::English)},
        {{"--lang=de"}, with("/home/anna/.local/share/korvant", "", false, resources::Language::German)},
        {{"--help"}, with("/home/anna/.local/share/korvant", "", false, std::nullopt, true)},
    };
    // Each case must parse to Options; on failure the returned string is the error and is printed.
    for (const auto& c : cases) {
        const auto r = parseOptions(c.args, kEnv);
        ASSERT_TRUE(std::holds_alternative<Options>(r)) << std::get<std::string>(r);
        // The first argument names the failing case; the empty command line prints nothing.
        EXPECT_EQ(std::get<Options>(r), c.expected) << (c.args.empty() ? "" : c.args[0]);
    }
}

TEST(CommandLine, WrongCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--lang", "fr"}, "--lang is de or en, not fr"},
        {{"--simulate=yes"}, "--simulate takes no value"},
        {{"--device", "/dev/ttyS0", "--simulate"}, "--device and --simulate exclude each other"},
        {{"--verbose"}, "unknown argument --verbose"},
        {{"daten"}, "unknown argument daten"},
    };
    for (const auto& c : cases) {
        const auto r = parseOptions(c.args, kEnv);
        // Every error case has at least one argument, so args[0] exists here.
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.args[0];
        EXPECT_EQ(std::get<std::string>(r), c.error);
    }
    // With both environment values empty and no --data-dir there is no default folder, so even an
    // empty command line fails.
    const auto none = parseOptions({}, Environment{"", ""});
    ASSERT_TRUE(std::holds_alternative<std::string>(none));
    EXPECT_EQ(std::get<std::string>(none), "no data folder: give --data-dir, or set HOME or XDG_DATA_HOME");
}

TEST(CommandLine, TheDefaultDataFolder) {
    EXPECT_EQ(defaultDataDir({"/xdg", "/home/b"}), std::filesystem::path("/xdg/korvant"));
    // A relative XDG value is passed over: "relative" falls back to HOME, giving
    // /home/b/.local/share/korvant.
    EXPECT_EQ(defaultDataDir({"relative", "/home/b"}), std::filesystem::path("/home/b/.local/share/korvant"));
    EXPECT_EQ(defaultDataDir({"", "/home/b"}), std::filesystem::path("/home/b/.local/share/korvant"));
    // No usable value at all yields no folder rather than a relative path.
    EXPECT_EQ(defaultDataDir({"", ""}), std::nullopt);
    // "-h" is found even after other options and their values.
    EXPECT_TRUE(asksForHelp({"--data-dir", "x", "-h"}));
    EXPECT_FALSE(asksForHelp({"--data-dir", "x"}));
}

} // namespace
} // namespace korvant::app
