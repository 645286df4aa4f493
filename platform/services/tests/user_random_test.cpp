/*
 * Tests the user-name choice and the two random sources. Seeded values must repeat for the same
 * seed and stay within [0, 1), and a scripted sequence repeats its list.
 */
#include "platform/services/random.h"
#include "platform/services/user_info.h"

#include <gtest/gtest.h>

namespace korvant::platform {
namespace {

TEST(UserName, PasswordDatabaseFirstThenEnvironment) {
    // The database name wins unless it is absent or empty; then the environment value is used, and
    // with neither the name is empty.
    EXPECT_EQ(chooseUserName(std::string("anna"), "bert"), "anna");
    EXPECT_EQ(chooseUserName(std::nullopt, "bert"), "bert");
    EXPECT_EQ(chooseUserName(std::string(""), "bert"), "bert");
    EXPECT_EQ(chooseUserName(std::nullopt, nullptr), "");
    FixedUserInfo fixed("Verwalterchef");
    EXPECT_EQ(fixed.userName(), "Verwalterchef");
}

TEST(SeededRandom, SameSeedSameValuesAllBelowOne) {
    SeededRandom a(1), b(1), c(2);
    // The first output of the 32-bit Mersenne twister seeded with 1 is 1791095845.
    EXPECT_DOUBLE_EQ(a.next(), 1791095845.0 / 4294967296.0);
    // Aligns b with a, which already drew once above.
    b.next();
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const double v = a.next();
        EXPECT_EQ(v, b.next());
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        // c is only checked to differ somewhere, not kept in step with a.
        differs |= v != c.next();
    }
    EXPECT_TRUE(differs);
}

TEST(SequenceRandom, GivesTheChosenValuesOverAndOver) {
    SequenceRandom r({0.25, 0.999});
    EXPECT_EQ(r.next(), 0.25);
    EXPECT_EQ(r.next(), 0.999);
    EXPECT_EQ(r.next(), 0.25);
    // An empty list yields 0.0 on every call.
    SequenceRandom none({});
    EXPECT_EQ(none.next(), 0.0);
}

} // namespace
} // namespace korvant::platform
