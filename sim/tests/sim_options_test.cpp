/*
 * Checks parseSimOptions, which turns the simulator's argument words into either a SimOptions or a
 * std::string error message. The tests cover every option and the defaults, the demo flag choosing
 * the demo plant's terminals unless --terminals is given, and fault options converted into a
 * FaultPlan in milliseconds. They also check the exact wording of each rejection. One test reads
 * the demo folder's Anlage.ini, so kDemoTerminals has to match that file.
 */
#include <gtest/gtest.h>

#include "sim/sim_options.h"

#include <fstream>

namespace korvant::sim {
namespace {

TEST(SimOptions, TakesEveryOption)
{
    const auto parsed = parseSimOptions({"--terminals", "11130000", "--pin", "654321", "--device-id", "4711", "--demo"});
    ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed));
    const SimOptions& o = std::get<SimOptions>(parsed);
    EXPECT_EQ(o.terminals, "11130000");
    EXPECT_EQ(o.pin, "654321");
    EXPECT_EQ(o.deviceId, "4711");
    EXPECT_TRUE(o.demo);

    // An empty argument list gives terminals 11110000, no device id (deviceId tests false) and no
    // demo.
    const SimOptions defaults = std::get<SimOptions>(parseSimOptions({}));
    EXPECT_EQ(defaults.terminals, "11110000");
    EXPECT_FALSE(defaults.deviceId);
    EXPECT_FALSE(defaults.demo);
}

// The demo serves the terminals of the demo data folder's plant, unless told others.
TEST(SimOptions, TheDemoServesTheDemoPlantsTerminals)
{
    struct Case {
        std::vector<std::string> args;
        const char* terminals;
    };
    // The fourth case passes the default string explicitly, and it still wins over --demo. So the
    // parser has to remember that --terminals was given rather than compare its value with the
    // default. The order of --demo and --terminals makes no difference.
    const Case cases[] = {
        {{"--demo"}, "32400000"},
        {{"--demo", "--terminals", "11000000"}, "11000000"},
        {{"--terminals", "11000000", "--demo"}, "11000000"},
        {{"--terminals", "11110000", "--demo"}, "11110000"},
        {{}, "11110000"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseSimOptions(c.args);
        ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed));
        EXPECT_EQ(std::get<SimOptions>(parsed).terminals, c.terminals) << ::testing::PrintToString(c.args);
    }

    std::ifstream plant(std::string(KORVANT_DEMO_DIR) + "/Anlage.ini");
    std::string line, betriebsart;
    // The prefix "  Betriebsart =" is 15 characters, so substr(15, 8) takes the eight characters
    // right after the equals sign. The last matching line wins. A missing file leaves the string
    // empty, and the check fails.
    while (std::getline(plant, line))
        if (line.rfind("  Betriebsart =", 0) == 0) betriebsart = line.substr(15, 8);
    EXPECT_EQ(betriebsart, kDemoTerminals);
}

TEST(SimOptions, FaultsAtTheirPaceAndABookingLoad)
{
    // Intervals are written E/F, seconds every and seconds for, and end up in milliseconds:
    // "300/7.5" gives {300000, 7500}. "250@60/10" splits into delayMs 250 and the window {60000,
    // 10000}. Single-number options get a duration of 0.
    const auto parsed = parseSimOptions({"--refuse", "120/20", "--silence", "300/7.5", "--delay", "250@60/10", "--noise",
        "45", "--line-break", "90", "--restart", "600", "--load", "0.5", "--load-terminals", "1,3", "--load-count", "1000"});
    ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed)) << std::get<std::string>(parsed);
    const SimOptions& o = std::get<SimOptions>(parsed);
    FaultPlan plan;
    plan.refuse = {120'000, 20'000};
    plan.silence = {300'000, 7'500};
    plan.delay = {60'000, 10'000};
    plan.delayMs = 250;
    plan.noise = {45'000, 0};
    plan.lineBreak = {90'000, 0};
    plan.restart = {600'000, 0};
    EXPECT_EQ(o.faults, plan);
    EXPECT_EQ(o.delayAlways, 0);
    EXPECT_EQ(o.loadPerSecond, 0.5);
    EXPECT_EQ(o.loadTerminals, (std::vector<int>{1, 3}));
    EXPECT_EQ(o.loadCount, 1000);
    // The unset value of atoLostAfter is -1, so 0 stays a valid count. For corruptEchoOf and
    // slowDelay it is 0, since their valid values start at 1.
    EXPECT_EQ(o.atoLostAfter, -1);
    EXPECT_EQ(std::get<SimOptions>(parseSimOptions({"--lose-ato", "0"})).atoLostAfter, 0);
    EXPECT_EQ(std::get<SimOptions>(parseSimOptions({"--lose-ato", "12"})).atoLostAfter, 12);
    EXPECT_EQ(o.corruptEchoOf, 0);
    EXPECT_EQ(std::get<SimOptions>(parseSimOptions({"--corrupt-echo", "3"})).corruptEchoOf, 3);
    EXPECT_EQ(o.slowDelay, 0);
    EXPECT_EQ(std::get<SimOptions>(parseSimOptions({"--slow-delay", "1500"})).slowDelay, 1500);

    // --delay without @E/F sets a constant delayAlways and leaves the fault plan empty.
    const SimOptions always = std::get<SimOptions>(parseSimOptions({"--delay", "300"}));
    EXPECT_EQ(always.delayAlways, 300);
    EXPECT_EQ(always.faults, FaultPlan{});
    EXPECT_EQ(std::get<SimOptions>(parseSimOptions({})).loadPerSecond, 0);
}

TEST(SimOptions, BadInputGetsAClearMessage)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message names the option and quotes the rejected text. Note that "12" counts as one
    // terminal number, not two. Also, -1 is refused for --lose-ato even though it is that option's
    // unset value, and "300@60" fails for lacking its /F.
    const Case cases[] = {
        {{"--terminals", "1113000"}, "--terminals needs eight characters 0 to 4, not \"1113000\""},
        {{"--terminals", "11150000"}, "--terminals needs eight characters 0 to 4, not \"11150000\""},
        {{"--pin", "12345a"}, "--pin needs six digits, not \"12345a\""},
        {{"--pin"}, "--pin needs a value"},
        {{"--device-id", ""}, "--device-id needs a non-empty value"},
        {{"--speed", "2400"}, "unknown option \"--speed\""},
        {{"--refuse", "60"}, "--refuse needs E/F, seconds every and seconds for, not \"60\""},
        {{"--silence", "60/x"}, "--silence needs E/F, seconds every and seconds for, not \"60/x\""},
        {{"--restart", "0"}, "--restart needs the seconds between two, not \"0\""},
        {{"--noise", "-5"}, "--noise needs the seconds between two, not \"-5\""},
        {{"--delay", "0"}, "--delay needs milliseconds (1 to 600000), optionally @E/F, not \"0\""},
        {{"--delay", "300@60"}, "--delay needs milliseconds (1 to 600000), optionally @E/F, not \"300@60\""},
        {{"--load", "fast"}, "--load needs cards a second above 0 (at most 1000), not \"fast\""},
        {{"--load-terminals", "9"}, "--load-terminals needs terminal numbers 1 to 8 with commas, not \"9\""},
        {{"--load-terminals", "12"}, "--load-terminals needs terminal numbers 1 to 8 with commas, not \"12\""},
        {{"--load-count", "1.5"}, "--load-count needs a whole number above 0, not \"1.5\""},
        {{"--line-break"}, "--line-break needs a value"},
        {{"--lose-ato", "-1"}, "--lose-ato needs a whole number of answered switches, not \"-1\""},
        {{"--lose-ato", ""}, "--lose-ato needs a whole number of answered switches, not \"\""},
        {{"--slow-delay", "0"}, "--slow-delay needs milliseconds (1 to 600000), not \"0\""},
        {{"--corrupt-echo", "9"}, "--corrupt-echo needs a terminal number 1 to 8, not \"9\""},
        {{"--corrupt-echo", "0"}, "--corrupt-echo needs a terminal number 1 to 8, not \"0\""},
        {{"--slow-delay"}, "--slow-delay needs a value"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseSimOptions(c.args);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
        EXPECT_EQ(std::get<std::string>(parsed), c.message);
    }
}

} // namespace
} // namespace korvant::sim
