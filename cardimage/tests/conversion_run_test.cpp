// The conversion run on the windows: the card list file, whole images byte for byte after a
// run (two terminals of different modes, a full list with the stamp, an empty list), the
// messages in List5, the progress window, and lines the file format does not foresee.
#include "cardimage/tests/cardimage_fixture.h"
#include "platform/loop/stop_request.h"
#include "platform/text/data_folder.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>

namespace korvant::cardimage::testing {
namespace {

using Rows = std::vector<std::array<std::string, 10>>;
constexpr int kOld = 0x11; // what the fixture leaves in an image's card area

struct Run : CardImageFixture {
    // Terminal 1 single decimal cards, track 2 of 4 bytes, no block lists; terminal 2 group
    // cards with block lists on both tracks (4 and 3 bytes); terminal 3 absent; terminal 4
    // binary.
    void plantOfFour() {
        terminal(1, '3', {0x00, 0x01, 4, 0, 0}, "Eingang");
        terminal(2, '2', {0x40, 0x03, 4, 3, 0}, "Lager");
        terminal(4, '4', {0x00, 0x81, 8, 8, 0}, "Büro");
        plant.optionen.Betriebsart[2] = '0';
    }
    plant::Image untouched(int t) { return image(t); }
};

TEST_F(Run, TwoDecimalTerminalsOfDifferentModesGetTheirRecordsAndMessages) {
    plantOfFour();
    const plant::Image binary = image(4);
    const Bytes settings1 = bytes(1, 0, 271), settings2 = bytes(2, 0, 271);
    cards({
        row(" 1", "12------", "Meier, Hans", "1234567", "2", "Ja", "1-1"),
        row(" 2", "-2------", "Schmidt", "76543", "3", "Ja", "111"),
        row(" 3", "12------", "Gesperrt", "2222222", "2", "Nein", "---"),
        row(" 4", "12------", "Kurz", "12345", "2", "Ja", "1--"),
        row(" 5", "12------", "Drei", "333", "3", "Ja", "1--"),
        row(" 6", "-2------", "Beide", "98765", "23", "Nein", "---"),
        row(" 7", "--3-4---", "Niemand", "1234567", "2", "Ja", "111"),
    });

    conversion.mnUmwandl_Click();

    EXPECT_EQ(bytes(1, 0, 271), settings1);
    EXPECT_EQ(bytes(1, 272, 2047), cardArea({{272, {0x15, 0x32, 0x54, 0x76}}}));
    EXPECT_EQ(bytes(2, 0, 271), settings2);
    EXPECT_EQ(bytes(2, 272, 2047), cardArea({{272, {0x15, 0x32, 0x54, 0x76}},
                                             {760, {0x77, 0x56, 0x34}},
                                             {1295, {0x2E, 0x22, 0x22, 0x22}},
                                             {1784, {0x9E, 0x78, 0x56}}}));
    EXPECT_TRUE(image(4) == binary);
    EXPECT_EQ(list5(), (std::vector<std::string>{
                           "Karte  2222222  am Eingang Keine sperrliste",
                           "NR 4für Eingang Karte 12345 länge nicht ok! Ist: 5 Soll: 4",
                           "NR 4für Lager Karte 12345 länge nicht ok! Ist: 5 Soll: 4",
                           "Karte  333  am Eingang nicht übertragbar",
                           "NR 5 für Lager Karte 333 länge nicht ok! Ist: 3 Soll: 3",
                           "NR 6für Lager Karte 98765 länge nicht ok! Ist: 5 Soll: 4",
                           "Datensatzumwandlung fertig!",
                       }));
    // The pointers stand after the last records.
    EXPECT_EQ(conversion.Listenzeiger[0], (std::array<int, 4>{276, -1, -1, -1}));
    EXPECT_EQ(conversion.Listenzeiger[1], (std::array<int, 4>{276, 763, 1299, 1787}));
    EXPECT_EQ(shell.calls, std::vector<std::string>{"Testaktuel"});
    EXPECT_EQ(shell.trace.front(), "mnUmwandl_Click");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

TEST_F(Run, TheCardListFileHoldsEveryRowInGridOrder) {
    plantOfFour();
    cards({
        row(" 1", "12------", "Müller, Jürgen", "1234567", "2", "Ja", "1-1"),
        {" 2", "-2------", "", "76543", "3", "Nein", "-", "-", "-", "Ärger"},
    });
    conversion.mnUmwandl_Click();
    EXPECT_EQ(fileBytes("sperrl.dat"),
              " 1 |  12------ |  M\xFCller, J\xFCrgen |  1234567 |  2 |  Ja |  1 |  - |  1 |   | \r\n"
              " 2 |  -2------ |   |  76543 |  3 |  Nein |  - |  - |  - |  \xC4rger | \r\n");
}

TEST_F(Run, TheFileOfAnotherSpellingIsRewrittenInPlace) {
    plantOfFour();
    ASSERT_TRUE(data.rewriteLines("Sperrl.dat", {"alt"}).ok);
    cards({row(" 1", "1-------", "A", "1234567")});
    conversion.mnUmwandl_Click();
    EXPECT_EQ(fileBytes("Sperrl.dat"), " 1 |  1------- |  A |  1234567 |  2 |  Ja |  1 |  1 |  1 |   | \r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "sperrl.dat"));
}

// Card i of a full list: 15 digits, "1234567890" and i with five digits.
std::string fullListCard(int i) {
    char last[6];
    std::snprintf(last, sizeof last, "%05d", i);
    return std::string("1234567890") + last;
}
Bytes fullListRecord(int i) {
    const int d[5] = {i / 10000 % 10, i / 1000 % 10, i / 100 % 10, i / 10 % 10, i % 10};
    return {0x17, 0x32, 0x54, 0x76, 0x98, d[0] * 16, d[2] * 16 + d[1], d[4] * 16 + d[3]};
}

TEST_F(Run, AFullListStoresWhatFitsBeforeItsEndAndStampsTheChangedTerminals) {
    terminal(1, '3', {0x00, 0x01, 8, 0, 0x01});
    terminal(2, '1', {0x00, 0x01, 8, 0, 0x01});
    terminal(4, '4', {0x00, 0x81, 8, 8, 0});
    shell.KorvantGeaendert[0] = true;
    shell.KorvantGeaendert[3] = true;
    Rows rows;
    for (int i = 1; i <= 223; ++i) rows.push_back(row(" " + std::to_string(i), "12------", "N", fullListCard(i)));
    cards(rows);
    const Bytes head1 = bytes(1, 0, 271), head2 = bytes(2, 0, 271);
    const plant::Image binary = image(4);

    conversion.mnUmwandl_Click();

    // A record goes in while pointer + 8 < 2046: 221 records, the last at 2032.
    std::vector<std::pair<int, Bytes>> records;
    for (int i = 1; i <= 221; ++i) records.push_back({272 + 8 * (i - 1), fullListRecord(i)});
    EXPECT_EQ(bytes(1, 272, 2047), cardArea(records));
    EXPECT_EQ(bytes(2, 272, 2047), cardArea(records));
    EXPECT_EQ(conversion.Listenzeiger[0][0], 2040);
    // Only the terminals marked changed before the run get bytes 12 to 15.
    Bytes stamped = head1;
    stamped[12] = 1;
    stamped[13] = 15;
    stamped[14] = '-';
    stamped[15] = '-';
    EXPECT_EQ(bytes(1, 0, 271), stamped);
    EXPECT_EQ(bytes(2, 0, 271), head2);
    plant::Image binaryStamped = binary;
    for (int i = 0; i < 4; ++i) binaryStamped.set(12 + i, stamped[static_cast<std::size_t>(12 + i)]);
    EXPECT_TRUE(image(4) == binaryStamped);
    // Single cards on a "3" terminal say "am" with two blanks, group cards with one.
    EXPECT_EQ(list5(), (std::vector<std::string>{
                           "Karte 123456789000222 am  Tür 1 speicher voll ",
                           "Karte 123456789000222 am Tür 2 speicher voll ",
                           "Karte 123456789000223 am  Tür 1 speicher voll ",
                           "Karte 123456789000223 am Tür 2 speicher voll ",
                           "Datensatzumwandlung fertig!",
                       }));
}

TEST_F(Run, AnEmptyCardListLeavesAnEmptyFileAndEmptyCardAreas) {
    plantOfFour();
    terminal(5, '1', {0x40, 0x03, 8, 8, 0});
    cardGrid().setRows(1);
    Form1().get<platform::ListBox>("List5").addItem("voriger Lauf");

    conversion.mnUmwandl_Click();

    EXPECT_EQ(fileBytes("sperrl.dat"), "");
    for (int t : {1, 2, 5}) EXPECT_EQ(bytes(t, 272, 2047), cardArea({})) << t;
    EXPECT_EQ(bytes(4, 272, 275), (Bytes{kOld, kOld, kOld, kOld}));
    EXPECT_EQ(list5(), std::vector<std::string>{"Datensatzumwandlung fertig!"});
}

TEST_F(Run, ATerminalWithoutTracksOrWithTheBinaryBitTakesNoRecords) {
    terminal(1, '3', {0x00, 0x01, 4, 0, 0});
    conversion.MaxKarten(2, 0); // an earlier layout with a list
    terminal(1, '3', {0x00, 0x00, 4, 0, 0});
    terminal(2, '1', {0x00, 0x81, 4, 0, 0});
    cards({row(" 1", "12------", "A", "1234567")});
    conversion.mnUmwandl_Click();
    EXPECT_EQ(bytes(1, 272, 2047), cardArea({}));
    // The binary bit makes the layout a binary one: its track and group-code bytes.
    EXPECT_EQ(bytes(2, 274, 2047), Bytes(2048 - 274, 255));
    EXPECT_EQ(list5(), std::vector<std::string>{"Datensatzumwandlung fertig!"});
}

TEST_F(Run, LinesTheFormatDoesNotForeseeNeverWriteOutsideTheirRecord) {
    terminal(1, '3', {0x00, 0x01, 4, 0, 0});
    const std::string longCard(31, '1');
    cards({
        row(" 1", "1-------", "Komma, im Namen", "1234567"),
        row(" 2", "1-------", "Lang", longCard),
        {" 3", "1-------", "Striche", "7654321", "2", "Ja", "1", "-", "-", "a|b|c|d|e|f"},
        row(" 4", "1-------", "Leer", ""),
        row("", "1-------", "Ohne Nummer", "1111111"), // an empty first cell shifts no field
    });
    conversion.mnUmwandl_Click();
    EXPECT_EQ(bytes(1, 272, 2047), cardArea({{272, {0x17, 0x32, 0x54, 0x76}},
                                             {276, {0x71, 0x56, 0x34, 0x12}},
                                             {280, {0x17, 0x11, 0x11, 0x11}}}));
    EXPECT_EQ(list5(), (std::vector<std::string>{
                           "NR 2für Tür 1 Karte " + longCard + " länge nicht ok! Ist: 31 Soll: 4",
                           "NR 4für Tür 1 Karte  länge nicht ok! Ist: 0 Soll: 4",
                           "Datensatzumwandlung fertig!",
                       }));
}

TEST_F(Run, TheProgressWindowCountsLinesAndTerminals) {
    terminal(1, '3', {0x00, 0x01, 4, 0, 0});
    cards({row(" 1", "1-------", "A", "1234567"), row(" 2", "1-------", "B", "7654321"),
           row(" 3", "1-------", "C", "1111111")});
    platform::Form& dialog = windows["Dialog4"];
    auto& bar = dialog.get<platform::ProgressBar>("ProgressBar1");
    std::vector<std::string> steps;
    std::vector<double> values;
    bool shownWhileRunning = true;
    dialog.control("Label1").observers.add([&](platform::Prop p) {
        if (p != platform::Prop::Caption) return;
        steps.push_back(dialog.control("Label1").caption());
        values.push_back(bar.value());
        shownWhileRunning = shownWhileRunning && dialog.visible();
    });

    conversion.mnUmwandl_Click();

    ASSERT_EQ(steps.size(), 24u);
    EXPECT_EQ(steps.front(), "Umwandeln vom Datensatz  1 Stelle  1");
    EXPECT_EQ(steps[8], "Umwandeln vom Datensatz  2 Stelle  1");
    EXPECT_EQ(steps.back(), "Umwandeln vom Datensatz  3 Stelle  8");
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 2);
    EXPECT_EQ(bar.max(), 4);
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_EQ(dialog.caption(), "KORVANT Datensätze aktualisieren!");
    EXPECT_FALSE(dialog.visible());
}

// The list cannot be written: a full disk, a folder in the file's place. The failure is in the
// log before its box opens (the program's end may come while the box is open, and after its
// last log line nothing is written); the file keeps what it held and the images still follow
// the grid.
enum class WriteFault { FullDisk, FolderInItsPlace };
struct WriteFaultCase {
    const char* name;
    WriteFault fault;
};
void PrintTo(const WriteFaultCase& c, std::ostream* os) { *os << c.name; }
struct Unwritable : Run, ::testing::WithParamInterface<WriteFaultCase> {};

TEST_P(Unwritable, TheFailureIsLoggedBeforeItsBoxAndTheImagesStillFollowTheGrid) {
    terminal(1, '3', {0x00, 0x01, 4, 0, 0});
    const bool fullDisk = GetParam().fault == WriteFault::FullDisk;
    if (fullDisk) ASSERT_TRUE(data.rewriteLines("sperrl.dat", {"alt"}).ok);
    else std::filesystem::create_directory(folder.path / "sperrl.dat");
    cards({row(" 1", "1-------", "A", "1234567")});
    const std::string error = "Datei " + (folder.path / "sperrl.dat").string() + " konnte nicht geschrieben werden";
    std::vector<std::string> loggedWhileShown;
    boxes.expectContaining(error, platform::Answer::OK).whileShown([&] { loggedWhileShown = shell.log; });
    {
        std::optional<platform::ScopedWriteFailure> full;
        if (fullDisk) full.emplace(0);
        conversion.mnUmwandl_Click();
    }
    ASSERT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    const platform::ShownBox& box = boxes.shown().at(0);
    EXPECT_EQ(box.icon, platform::Icon::Critical);
    if (fullDisk) {
        EXPECT_EQ(box.prompt, error + ": No space left on device");
    }
    EXPECT_EQ(loggedWhileShown, std::vector<std::string>{" " + box.prompt});
    EXPECT_EQ(shell.log, loggedWhileShown);
    if (fullDisk) {
        EXPECT_EQ(fileBytes("sperrl.dat"), "alt\r\n");
    } else {
        EXPECT_TRUE(std::filesystem::is_directory(folder.path / "sperrl.dat"));
    }
    EXPECT_EQ(bytes(1, 272, 2047), cardArea({{272, {0x17, 0x32, 0x54, 0x76}}}));
}

const WriteFaultCase kWriteFaults[] = {{"FullDisk", WriteFault::FullDisk},
                                       {"FolderInItsPlace", WriteFault::FolderInItsPlace}};
INSTANTIATE_TEST_SUITE_P(Faults, Unwritable, ::testing::ValuesIn(kWriteFaults),
                         [](const ::testing::TestParamInfo<WriteFaultCase>& i) { return std::string(i.param.name); });

// The card list could not be read at start-up: the grid is not the file, so the run writes
// neither the file nor the card areas (they keep the cards the file gave them), and says so.
TEST_F(Run, ACardListThatWasNotReadIsNeitherWrittenOverNorConverted) {
    terminal(1, '3', {0x00, 0x01, 4, 0, 0});
    ASSERT_TRUE(data.rewriteLines("sperrl.dat", {"alt"}).ok);
    cards({row(" 1", "1-------", "A", "1234567")});
    ctx.sub.cards->KartenlisteUngelesen = true;
    const plant::Image before = image(1);
    boxes.expect("Die Datei " + (folder.path / "sperrl.dat").string() +
                      " konnte beim Laden nicht gelesen werden und wird nicht überschrieben.\r\n"
                      "Bitte die Datei prüfen und das Programm neu starten.",
                  platform::Answer::OK);
    conversion.mnUmwandl_Click();
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(fileBytes("sperrl.dat"), "alt\r\n");
    EXPECT_EQ(image(1).bytes(), before.bytes());
    EXPECT_TRUE(list5().empty());
    EXPECT_TRUE(shell.calls.empty()); // no Testaktuel: nothing changed
}

// A list far over its capacity: List5 shows the first 10 000 messages and counts the rest in
// one line, so a card list of a million rows does not fill it with a million lines.
TEST_F(Run, MessagesBeyondTenThousandAreCountedInOneLine) {
    terminal(1, '3', {0x00, 0x01, 4, 0, 0}); // room for 443 records of 4 bytes
    std::vector<std::array<std::string, 10>> rows;
    for (int i = 0; i < 10'450; ++i) rows.push_back(row(" " + std::to_string(i + 1), "1-------", "N", "1234567"));
    cards(rows);
    conversion.mnUmwandl_Click();
    const auto shown = list5();
    ASSERT_EQ(shown.size(), 10'002u);
    EXPECT_EQ(shown.front(), "Karte 1234567 am  Tür 1 speicher voll "); // two blanks on a "3" terminal
    EXPECT_EQ(shown[9'999], shown.front());
    EXPECT_EQ(shown[10'000], "... und 7 weitere Meldungen");
    EXPECT_EQ(shown.back(), "Datensatzumwandlung fertig!");
}

// A stop signal ends the run at the next line: the file is already whole, the program ends.
// A run asked for after the stop does not start.
TEST_F(Run, AStopEndsTheRunAtTheNextLine) {
    terminal(1, '3', {0x00, 0x01, 4, 0, 0});
    cards({row(" 1", "1-------", "A", "1234567"), row(" 2", "1-------", "B", "7654321")});
    platform::Form& dialog = windows["Dialog4"];
    int captions = 0;
    dialog.control("Label1").observers.add([&](platform::Prop p) {
        if (p == platform::Prop::Caption && ++captions == 8) platform::requestStop();
    });
    conversion.mnUmwandl_Click();
    // Asked again while the program ends (a download's run, say): no run starts.
    cards({row(" 1", "1-------", "C", "1234567")});
    conversion.mnUmwandl_Click();
    platform::clearStopRequest();
    EXPECT_EQ(captions, 8); // the first line only
    EXPECT_EQ(fileBytes("sperrl.dat"), " 1 |  1------- |  A |  1234567 |  2 |  Ja |  1 |  1 |  1 |   | \r\n"
                                       " 2 |  1------- |  B |  7654321 |  2 |  Ja |  1 |  1 |  1 |   | \r\n");
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(Run, TheTestButtonRunsTheConversion) {
    terminal(1, '3', {0x00, 0x01, 4, 0, 0});
    cards({row(" 1", "1-------", "A", "1234567")});
    Form1().control("Command24").operatorClick();
    EXPECT_EQ(shell.trace.front(), "Command24_Click");
    EXPECT_EQ(bytes(1, 272, 276), (Bytes{0x17, 0x32, 0x54, 0x76, 255}));
    EXPECT_EQ(list5().back(), "Datensatzumwandlung fertig!");
}

} // namespace
} // namespace korvant::cardimage::testing
