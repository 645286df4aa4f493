#include "cardimage/card_list_line.h"

#include <gtest/gtest.h>

namespace korvant::cardimage {
namespace {

TEST(CardListLine, EveryCellButTheFirstFollowsABarAndTwoBlanksAndTheLineEndsWithABar) {
    EXPECT_EQ(kartenlistenZeile({" 1", "1-------", "Meier, Hans", "1234567890123456", "2", "Ja", "1", "1", "-", "----"}),
              " 1 |  1------- |  Meier, Hans |  1234567890123456 |  2 |  Ja |  1 |  1 |  - |  ---- | ");
    EXPECT_EQ(kartenlistenZeile({}), " |   |   |   |   |   |   |   |   |   | ");
}

// A bar left in a cell (a row made before the edit fields refused it) would split the row
// and move its later fields when the file is read again.
TEST(CardListLine, ABarInACellIsDropped) {
    EXPECT_EQ(kartenlistenZeile({"0|009", "-2------", "Gruppen Name", "4711|Ja|1", "2", "Ja", "0", "1", "0", "Kom|mentar|"}),
              "0009 |  -2------ |  Gruppen Name |  4711Ja1 |  2 |  Ja |  0 |  1 |  0 |  Kommentar | ");
    EXPECT_EQ(ohneTrenner("||a|b||"), "ab");
}

} // namespace
} // namespace korvant::cardimage
