// The card list loader at start-up: the grid's columns, the plant view left unmarked, the
// file created when missing, and the rows of a file with gaps, damaged lines and umlauts.
#include "cards/tests/cards_fixture.h"
#include "platform/loop/stop_request.h"

#include <functional>
#include <unistd.h>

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

// A file that is there but cannot be read is named with its reason in the event list and
// the activity log, left as it is, and marked so that no conversion run writes it over.
TEST_F(Loader, AFileThatCannotBeReadIsNamedWithItsReasonAndLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const bool root = ::geteuid() == 0; // root reads a file without read permission
    std::vector<Case> cases = {
        {"a folder in its place", [](const auto& p) { std::filesystem::create_directory(p); }, "Is a directory"},
    };
    if (!root)
        cases.push_back({"no read permission",
                         [](const auto& p) {
                             ASSERT_TRUE(platform::rewriteFileBytes(p, " 1 |  1------- |  A |  1 |  2 |  Ja | \r\n").ok);
                             std::filesystem::permissions(p, std::filesystem::perms::owner_write);
                         },
                         "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = folder.path / "sperrl.dat";
        std::filesystem::remove_all(path);
        c.make(path);
        shellView.list1.clear();
        shellView.log.clear();
        setRows({{"001", "1-------", "alt", "1", "2", "Ja", "1", "1", "1", ""}});
        part.Sperrlisteanz();
        EXPECT_EQ(rows(), std::vector<std::string>{"|||||||||"});
        const std::string error = "Datei " + path.string() + " konnte nicht gelesen werden: " + c.reason;
        EXPECT_EQ(shellView.list1, std::vector<std::string>{"12-12-2026 10:00:00 " + error});
        EXPECT_EQ(shellView.log, std::vector<std::string>{" " + error});
        EXPECT_TRUE(part.KartenlisteUngelesen);
        EXPECT_EQ(std::filesystem::is_directory(path), std::string(c.reason) == "Is a directory");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // Readable again at the next load: the mark goes.
    std::filesystem::remove_all(folder.path / "sperrl.dat");
    writeCardList({{" 1", "-2------", "neu", "9", "3", "Ja", "1", "-", "1", "x"}});
    part.Sperrlisteanz();
    EXPECT_FALSE(part.KartenlisteUngelesen);
    EXPECT_EQ(rows(), (std::vector<std::string>{" 1|-2------|neu|9|3|Ja|1|-|1|x"}));
}

TEST_F(Loader, AMissingFileThatCannotBeCreatedLeavesTheEmptyGridAndSaysWhy) {
    std::filesystem::remove_all(folder.path); // no data folder to create it in
    part.Sperrlisteanz();
    std::filesystem::create_directories(folder.path);
    EXPECT_EQ(grid().rows(), 2);
    ASSERT_EQ(shellView.list1.size(), 1u);
    EXPECT_NE(shellView.list1[0].find("sperrl.dat"), std::string::npos) << shellView.list1[0];
    EXPECT_FALSE(part.KartenlisteUngelesen); // nothing there to keep
}

// A stop signal ends the load at the next line, or before the first: the program is ending,
// and what the grid holds then is not the file, so it is not written over either.
TEST_F(Loader, AStopEndsTheLoadAtTheNextLine) {
    std::string bytes;
    for (int i = 1; i <= 1000; ++i) bytes += " " + std::to_string(i) + " |  1------- |  N |  1 |  2 |  Ja | \r\n";
    writeCardListBytes(bytes);
    int seen = 0;
    grid().onGridChange = [&seen](const platform::GridChange&) {
        if (++seen == 100) platform::requestStop();
    };
    part.Sperrlisteanz();
    grid().onGridChange = nullptr;
    platform::clearStopRequest();
    EXPECT_LT(grid().rows(), 200);
    EXPECT_TRUE(part.KartenlisteUngelesen);
    EXPECT_TRUE(shellView.list1.empty());

    // A stop before the load: nothing is read.
    platform::requestStop();
    part.Sperrlisteanz();
    platform::clearStopRequest();
    EXPECT_EQ(grid().rows(), 2);
    EXPECT_TRUE(part.KartenlisteUngelesen);
}

// A row of a name of megabytes loads whole.
TEST_F(Loader, ARowOfAHugeNameLoadsWhole) {
    const std::string name(16 * 1024 * 1024, 'N');
    writeCardListBytes(" 1 |  1------- |  " + name + " |  4711 |  2 |  Ja |  1 |  - |  - |  x | \r\n");
    part.Sperrlisteanz();
    ASSERT_EQ(grid().rows(), 2);
    EXPECT_TRUE(grid().textMatrix(1, 2) == name);
    EXPECT_EQ(grid().textMatrix(1, 3), "4711");
    EXPECT_EQ(grid().textMatrix(1, 9), "x");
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
