#include <gtest/gtest.h>

#include "sim/sim_options.h"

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

    const SimOptions defaults = std::get<SimOptions>(parseSimOptions({}));
    EXPECT_EQ(defaults.terminals, "11110000");
    EXPECT_FALSE(defaults.deviceId);
    EXPECT_FALSE(defaults.demo);
}

TEST(SimOptions, BadInputGetsAClearMessage)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--terminals", "1113000"}, "--terminals needs eight characters 0 to 4, not \"1113000\""},
        {{"--terminals", "11150000"}, "--terminals needs eight characters 0 to 4, not \"11150000\""},
        {{"--pin", "12345a"}, "--pin needs six digits, not \"12345a\""},
        {{"--pin"}, "--pin needs a value"},
        {{"--device-id", ""}, "--device-id needs a non-empty value"},
        {{"--speed", "2400"}, "unknown option \"--speed\""},
    };
    for (const Case& c : cases) {
        const auto parsed = parseSimOptions(c.args);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
        EXPECT_EQ(std::get<std::string>(parsed), c.message);
    }
}

} // namespace
} // namespace korvant::sim
