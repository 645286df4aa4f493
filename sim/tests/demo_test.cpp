// The demo: cards at the reachable terminals only, of the kind the terminal reads.
#include <gtest/gtest.h>

#include "sim/demo.h"
#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

TEST(DemoCards, KindFollowsTheTerminal)
{
    struct Case {
        char kind;
        bool authorised;
        char code;
    };
    const Case cases[] = {{'1', true, '7'}, {'3', false, '8'}, {'4', true, '3'}, {'4', false, '5'}};
    for (const Case& c : cases) EXPECT_EQ(demoCard(c.kind, c.authorised, 1).code, c.code) << c.kind;
    const DemoCard binary = demoCard('4', true, 2);
    EXPECT_EQ(binary.prefix.size(), 4u);
    EXPECT_EQ(binary.card.size(), 4u);
}

TEST(Demo, PlantLivesOnlyAtReachableTerminalsAndStopsWhenStopped)
{
    InstallationConfig config;
    config.kinds = "14000300";
    SimBench bench(config);
    bench.sim.terminal(2).removed = true;
    Demo demo(bench.loop, bench.sim, 7, DemoPace{1000, 2000, 3000, 4000});
    demo.start();
    bench.loop.advance(60000);

    const std::size_t atOne = bench.sim.terminal(1).bookings.size();
    const std::size_t atSix = bench.sim.terminal(6).bookings.size();
    EXPECT_GE(atOne + atSix, 30u);
    EXPECT_GT(atOne, 0u);
    EXPECT_GT(atSix, 0u);
    for (int n : {2, 3, 4, 5, 7, 8}) EXPECT_EQ(bench.sim.terminal(n).bookings.size(), 0u) << n;
    for (const Booking& b : bench.sim.terminal(1).bookings.records()) EXPECT_TRUE(b.code == '7' || b.code == '8');

    demo.stop();
    bench.loop.advance(60000);
    EXPECT_EQ(bench.sim.terminal(1).bookings.size() + bench.sim.terminal(6).bookings.size(), atOne + atSix);
}

} // namespace
} // namespace korvant::sim::testing
