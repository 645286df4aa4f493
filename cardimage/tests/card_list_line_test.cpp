#include "cardimage/card_list_line.h"
#include "platform/text/data_folder.h"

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

// The run writes the file's bytes straight from the grid's cells: the same line as the text
// line, encoded, with its CR LF.
TEST(CardListLine, TheFileLineIsTheTextLineEncoded) {
    const Kartenlistenzellen cases[] = {
        {" 1", "1-------", "Meier, Hans", "1234567890123456", "2", "Ja", "1", "1", "-", "----"},
        {},
        {"0|009", "-2------", "Jürgen Weiß", "4711|Ja|1", "2", "Nein", "-", "-", "-", "Kosten 5 €|"},
        {"", "", std::string(100'000, 'N'), "", "", "", "", "", "", "\t"},
    };
    for (const Kartenlistenzellen& z : cases) {
        std::array<const std::string*, 10> zellen{};
        for (std::size_t i = 0; i < 10; ++i) zellen[i] = &z[i];
        std::string out = "vorher\r\n";
        kartenlistenZeileAnhaengen(out, zellen);
        EXPECT_EQ(out, "vorher\r\n" + platform::encodeLines({kartenlistenZeile(z)})) << z[2].substr(0, 20);
        std::size_t zellbytes = 0;
        for (const std::string& zelle : z) zellbytes += zelle.size();
        EXPECT_LE(out.size() - 8, zellbytes + kZeilenrahmen); // the room the run reserves is enough
    }
}

} // namespace
} // namespace korvant::cardimage
