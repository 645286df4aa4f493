#include "cardimage/card_list_line.h"

#include <gtest/gtest.h>

namespace korvant::cardimage {
namespace {

TEST(CardListLine, EveryCellButTheFirstFollowsABarAndTwoBlanksAndTheLineEndsWithABar) {
    EXPECT_EQ(kartenlistenZeile({" 1", "1-------", "Meier, Hans", "1234567890123456", "2", "Ja", "1", "1", "-", "----"}),
              " 1 |  1------- |  Meier, Hans |  1234567890123456 |  2 |  Ja |  1 |  1 |  - |  ---- | ");
    EXPECT_EQ(kartenlistenZeile({}), " |   |   |   |   |   |   |   |   |   | ");
}

} // namespace
} // namespace korvant::cardimage
