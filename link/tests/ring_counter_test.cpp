// Order on the module's ring counter (0 to 98), told from its newest counter.
#include "link/ring_counter.h"

#include <gtest/gtest.h>

namespace korvant::link {
namespace {

TEST(RingCounter, OrderAsWithoutAWrap) {
    struct Case {
        int a, b, newest;
        bool after;
    };
    const Case cases[] = {
        {5, 3, 10, true},   {3, 5, 10, false},  {5, 5, 10, false},  // none wrapped: the plain order
        {10, 0, 10, true},  {0, 98, 3, true},   {98, 0, 3, false},  // 0 came after 98
        {1, 97, 1, true},   {97, 1, 1, false},  {2, 3, 1, false},   // 3 lies 97 before 1: before 2
        {5, 3, -1, true},   {0, 98, -1, false},                     // no status answer yet: plain
    };
    for (const Case& c : cases) EXPECT_EQ(ringAfter(c.a, c.b, c.newest), c.after) << c.a << " " << c.b << " " << c.newest;
    EXPECT_EQ(ringDistance(7, 7), 0);
    EXPECT_EQ(ringDistance(8, 7), 98);
    EXPECT_EQ(ringDistance(0, 98), 98);
    EXPECT_EQ(ringDistance(98, 0), 1);
}

} // namespace
} // namespace korvant::link
