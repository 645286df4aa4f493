// The card list loader at start-up: the grid's columns, the plant view left unmarked, the
// file created when missing, and the rows of a file with gaps, damaged lines and umlauts.
#include "cards/tests/cards_fixture.h"

using namespace korvant;
using namespace korvant::cards::testing;

namespace {

struct Loader : CardsFixture {};

TEST_F(Loader, AMissingFileIsCreatedEmptyAndTheGridHasItsHeaderAndOneEmptyRow) {
    ASSERT_FALSE(data.exists("sperrl.dat"));
    part.Sperrlisteanz();
    EXPECT_EQ(data.readBytes("sperrl.dat"), std::optional<std::string>(""));
    ASSERT_EQ(grid().rows(), 2);
    EXPECT_EQ(grid().cols(), 10);
    EXPECT_EQ(row(0), "Nr|KORVANT|Name|Karte|Spur|Zugang|Z 1|Z 2|Z 3|Text");
    EXPECT_EQ(row(1), "|||||||||");
    const int widths[] = {500, 900, 2200, 2800, 500, 700, 350, 350, 350, 2000};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(grid().colWidth(c), widths[c]) << c;
    EXPECT_EQ(shellView.trace, std::vector<std::string>{"Sperrlisteanz"});
}

TEST_F(Loader, TheFileIsReadLineByLineWithGapsInTheNumbers) {
    writeCardListBytes(" 1 |  1------- |  Meier, Hans |  1234567890123456 |  2 |  Ja |  1 |  1 |  - |  ---- | \r\n"
                       "\r\n"
                       "kurz\r\n"
                       " 4 |  --3----- |  M\xFCller |  4711 |  3 |  Nein |  1 |  1 |  1 |  gesperrt | \n"
                       " |   |   |   |   |   |   |   |   |   | \r\n"
                       " 6 |  -2------ |  Ohne Ende |  12");
    part.Sperrlisteanz();
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          " 1|1-------|Meier, Hans|1234567890123456|2|Ja|1|1|-|----",
                          " 4|--3-----|Müller|4711|3|Nein|-|-|-|gesperrt",
                          " 6|-2------|Ohne Ende|12||||||",
                      }));
}

TEST_F(Loader, WhenTheFirstLineIsSkippedRowOneStaysEmpty) {
    writeCardListBytes("\r\n 2 |  1------- |  A |  1 |  2 |  Ja |  1 |  - |  - |   | \r\n");
    part.Sperrlisteanz();
    EXPECT_EQ(rows(), (std::vector<std::string>{"|||||||||", " 2|1-------|A|1|2|Ja|1|-|-|"}));
}

TEST_F(Loader, ALoadReplacesWhateverTheGridHeld) {
    setRows({{"001", "1-------", "alt", "1", "2", "Ja", "1", "1", "1", ""}, {"002", "", "", "", "", "", "", "", "", ""}});
    writeCardList({{" 1", "-2------", "neu", "9", "3", "Ja", "1", "-", "1", "x"}});
    part.Sperrlisteanz();
    EXPECT_EQ(rows(), (std::vector<std::string>{" 1|-2------|neu|9|3|Ja|1|-|1|x"}));
}

TEST_F(Loader, NoTerminalStaysMarkedAndOnlyPresentOnesAreClickableWhileLoggedIn) {
    // 3 3 2 4 0 1 0 3
    mark({0, 3, 7});
    part.Sperrlisteanz();
    EXPECT_EQ(mask(), "--------");
    EXPECT_EQ(enabledIcons(), "1234-6-8");
    mark({1});
    Form1().setWindowState(platform::WindowState::Normal);
    part.Sperrlisteanz();
    EXPECT_EQ(mask(), "--------");
    EXPECT_EQ(enabledIcons(), "--------");
}

TEST_F(Loader, AFileThatCannotBeCreatedLeavesTheEmptyGridAndSaysWhy) {
    // A folder of that name stands where the file would be.
    std::filesystem::create_directory(folder.path / "sperrl.dat");
    part.Sperrlisteanz();
    EXPECT_EQ(grid().rows(), 2);
    ASSERT_EQ(shellView.list1.size(), 1u);
    EXPECT_NE(shellView.list1[0].find("sperrl.dat"), std::string::npos) << shellView.list1[0];
}

} // namespace

namespace {

TEST_F(Loader, TheDemoCardListLoads) {
    const auto bytes = platform::readFileBytes(std::filesystem::path(KORVANT_DEMO_DIR) / "sperrl.dat");
    ASSERT_TRUE(bytes.has_value());
    writeCardListBytes(*bytes);
    part.Sperrlisteanz();
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          " 1|12------|Anna Berger|1234567890123456|2|Ja|1|1|1|----",
                          " 2|1-------|Paul Keller|5566778899001122|2|Ja|1|-|-|Frühschicht",
                          " 3|-2------|Lieferant Nord|98765432109876543210|3|Ja|1|1|-|Spur 3",
                          " 4|-2------|Verlorene Karte|4444333322221111|2|Nein|-|-|-|gesperrt",
                          " 5|-2------|Alter Ausweis|11112222333344445555|3|Nein|-|-|-|gesperrt",
                      }));
}

} // namespace
