// The list on the page "Zeiten" and "Zeiten.dat": loading with its reports, the saves, and
// the limit of switching times per terminal.
#include "schedule/tests/schedule_fixture.h"

#include "platform/loop/stop_request.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvant::schedule::testing {
namespace {

struct Liste : ::testing::Test, ScheduleFixture {};

const std::string kMontag = "1-3-----;07:30:00;Montag      ;4;101;";
const std::string kDatum = "-----6--;18:00:00;24-12-02    ;1;---;";
const std::string kKeinTerminal = "--------;18:00:00;24-12-02    ;1;---;"; // counts for no terminal's limit

TEST_F(Liste, LoadingFillsTheGridWithHeadingsAndOneRowPerLine) {
    zeitenDatSchreiben({kMontag, kDatum});
    zeiten.SchZeitenanz();
    EXPECT_EQ(grid().cols(), 8);
    const char* koepfe[] = {"Nr.", "KORVANT", "Uhrzeit", "Tag/Datum", "Funktion", "Zz 1", "Zz 2", "Zz 3"};
    const int breiten[] = {500, 1000, 1000, 1000, 1500, 400, 400, 400};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(grid().textMatrix(0, c), koepfe[c]);
        EXPECT_EQ(grid().colWidth(c), breiten[c]);
    }
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"001|1-3-----|07:30:00|Montag      |Kontrolliert|1|0|1",
                                                  "002|-----6--|18:00:00|24-12-02    |Geschlossen|-|-|-"}));
    EXPECT_TRUE(shell.list1.empty());
}

TEST_F(Liste, AMissingFileIsCreatedEmptyAndLeavesOneEmptyRow) {
    zeiten.SchZeitenanz();
    EXPECT_EQ(zeitenDat(), "");
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"|||||||"}));
    // Saving it writes nothing for the empty row.
    klick("Command4");
    EXPECT_EQ(zeitenDat(), "");
}

TEST_F(Liste, AShortLineIsSkippedAndReportedWithTheCountOfGoodLinesBeforeIt) {
    zeitenDatSchreiben({kMontag, kMontag.substr(0, 36), kDatum});
    zeiten.SchZeitenanz();
    ASSERT_EQ(zeilen().size(), 2u);
    EXPECT_EQ(grid().textMatrix(2, 0), "002");
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"12-12-2026 10:00:00Fehler in der Zeiten Datei !< Zeile zu kurz 1>"}));
    EXPECT_EQ(shell.log, (std::vector<std::string>{" Fehler in der Zeiten Datei !< Zeile zu kurz 1>"}));
}

TEST_F(Liste, ADamagedLineIsSkippedAndReportedLikeAShortOneAndNotSavedAsAnotherTime) {
    // The mask one character too long: every separator one column on.
    zeitenDatSchreiben({kMontag, kDatum, "1-3------;07:30:00;Montag      ;4;101;"});
    zeiten.SchZeitenanz();
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"001|1-3-----|07:30:00|Montag      |Kontrolliert|1|0|1",
                                                  "002|-----6--|18:00:00|24-12-02    |Geschlossen|-|-|-"}));
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"12-12-2026 10:00:00Fehler in der Zeiten Datei !< Zeile zu kurz 2>"}));
    EXPECT_EQ(shell.log, (std::vector<std::string>{" Fehler in der Zeiten Datei !< Zeile zu kurz 2>"}));
    klick("Command4");
    EXPECT_EQ(zeitenDat(), kMontag + "\r\n" + kDatum + "\r\n");
}

// A file of thousands of short lines writes twenty reports and one count, not a report per
// line into the event list and the log; the good lines among them all load.
TEST_F(Liste, ManyShortLinesAreReportedTwentyTimesAndThenCounted) {
    std::vector<std::string> datei;
    for (int i = 0; i < 5000; ++i) datei.push_back(i % 1000 == 0 ? kMontag : "x");
    zeitenDatSchreiben(datei);
    zeiten.SchZeitenanz();
    EXPECT_EQ(zeilen().size(), 5u);
    ASSERT_EQ(shell.log.size(), 21u);
    EXPECT_EQ(shell.log[0], " Fehler in der Zeiten Datei !< Zeile zu kurz 1>");
    EXPECT_EQ(shell.log[19], " Fehler in der Zeiten Datei !< Zeile zu kurz 1>");
    EXPECT_EQ(shell.log[20], " Fehler in der Zeiten Datei !< 4975 weitere Zeilen zu kurz>");
    ASSERT_EQ(shell.list1.size(), 21u);
    EXPECT_EQ(shell.list1[20], "12-12-2026 10:00:00Fehler in der Zeiten Datei !< 4975 weitere Zeilen zu kurz>");
}

TEST_F(Liste, TheFileIsFoundWhateverTheCaseOfItsName) {
    data.rewriteLines("zeiten.dat", {kDatum});
    zeiten.SchZeitenanz();
    EXPECT_EQ(grid().textMatrix(1, 1), "-----6--");
    klick("Command4");
    EXPECT_EQ(data.readBytes("zeiten.dat").value_or(""), kDatum + "\r\n");
}

TEST_F(Liste, LoadingEnablesTheIconsOfThePresentTerminalsOnly) {
    plant.optionen.Betriebsart = "10400300";
    zeiten.SchZeitenanz();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(Form1().control("Picture2", t).enabled(), t == 0 || t == 2 || t == 5) << t;
}

TEST_F(Liste, TheSaveButtonWritesTheListInItsOrderAndAnUnknownCodeAsClosed) {
    zeitenDatSchreiben({kDatum, "1-------;07:30:00;Montag      ;7;111;", kMontag});
    zeiten.SchZeitenanz();
    klick("Command4");
    EXPECT_EQ(zeitenDat(), kDatum + "\r\n" + "1-------;07:30:00;Montag      ;1;---;\r\n" + kMontag + "\r\n");
}

TEST_F(Liste, TheSaveButtonResumesPollingWhenTheModuleIsReady) {
    zeiten.SchZeitenanz();
    for (bool bereit : {false, true}) {
        link.Modulbereit = bereit;
        Form1().get<platform::Timer>("Timer1").setEnabled(!bereit);
        Form1().get<platform::Timer>("weitertimer1").setEnabled(true);
        klick("Command4");
        EXPECT_EQ(timerOn("Timer1"), bereit);
        EXPECT_FALSE(timerOn("weitertimer1"));
    }
}

TEST_F(Liste, ASaveThatCannotBeWrittenKeepsTheOldFileAndSaysSo) {
    zeitenDatSchreiben({kMontag});
    zeiten.SchZeitenanz();
    grid().setTextMatrix(1, 2, "08:00:00");
    boxes().expectContaining("Zeiten.dat", platform::Answer::OK);
    {
        platform::ScopedWriteFailure voll(0);
        klick("Command4");
    }
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(zeitenDat(), kMontag + "\r\n");
    EXPECT_EQ(grid().textMatrix(1, 2), "08:00:00");
}

// What every save says while the list is not what the file holds: a file that could not
// be read (or whose load a stop ended) is read again when the page opens again.
std::string nichtErsetzt(const std::filesystem::path& datei) {
    return "Die Datei " + datei.string() +
           " konnte beim Laden nicht gelesen werden und wird nicht überschrieben.\r\n"
           "Bitte die Datei prüfen und die Seite \"Zeiten\" neu öffnen.";
}
// A file read whole but too long stays too long, however often it is read.
std::string zuLang(const std::filesystem::path& datei) {
    return "Die Datei " + datei.string() +
           " wurde gelesen, hat aber mehr als 10000 Schaltzeiten und wird nicht überschrieben.\r\n"
           "Ein Neustart allein ändert daran nichts: bitte die Datei kürzen und die Seite \"Zeiten\" neu öffnen.";
}

// Every way the list reaches the file or the terminals is refused, with the box, and the
// file keeps its bytes: the button, an entry, a deletion, a download. A refused entry or
// deletion leaves the list as it was and says nothing of success.
void jedesSpeichernVerweigert(Liste& t, const std::string& box, const std::string& dateiVorher) {
    // The rows without their numbers, which a deletion renews whatever the answer.
    const auto ohneNummern = [&t] {
        std::vector<std::string> z = t.zeilen();
        for (auto& zeile : z) zeile.erase(0, zeile.find('|'));
        return z;
    };
    const std::vector<std::string> listeVorher = ohneNummern();
    auto& marke = t.form().get<platform::PictureBox>("Picture4", 8);
    const int markeVorher = marke.picture();
    t.form().get<platform::StatusBar>("StatusBar1").setPanelText(1, "");
    t.boxes().expect(box, platform::Answer::OK);
    t.klick("Command4");
    t.boxes().expect(box, platform::Answer::OK);
    t.markieren({1});
    t.eintragen("0730", 1);
    t.grid().setRowSel(t.grid().rows() - 1);
    t.boxes().expectContaining("soll gelöscht werden?", platform::Answer::Yes);
    t.boxes().expect(box, platform::Answer::OK);
    t.klick("Command6");
    t.grid().setRowSel(1);
    t.boxes().expectContaining("soll gelöscht werden?", platform::Answer::Yes);
    t.boxes().expect(box, platform::Answer::OK);
    t.klick("Command6");
    EXPECT_EQ(ohneNummern(), listeVorher);
    EXPECT_EQ(t.panel(1), "");
    EXPECT_EQ(t.label5(), "");
    EXPECT_FALSE(t.zeiten.SchaltzeitenGeaendert);
    EXPECT_EQ(marke.picture(), markeVorher);
    t.boxes().expect(box, platform::Answer::OK);
    t.zeiten.mnDownload_Click();
    EXPECT_TRUE(t.boxes().allExpectationsMet()) << t.boxes().report();
    EXPECT_EQ(t.zeiten.ZrwModus, Schedule::kRuhe); // no download started
    if (!dateiVorher.empty()) {
        EXPECT_TRUE(t.data.readBytes("Zeiten.dat") == dateiVorher);
    }
}

// A file that is there but cannot be read is named with its reason in the event list and the
// log, and no save replaces it with the list, which does not hold its switching times.
TEST_F(Liste, AFileThatCannotBeReadIsNamedAndNeverWrittenOver) {
    const auto datei = folder.path / "Zeiten.dat";
    std::filesystem::create_directory(datei);
    zeiten.SchZeitenanz();
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"|||||||"}));
    const std::string fehler = "Datei " + datei.string() + " konnte nicht gelesen werden: Is a directory";
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"12-12-2026 10:00:00 " + fehler}));
    EXPECT_EQ(shell.log, (std::vector<std::string>{" " + fehler}));
    jedesSpeichernVerweigert(*this, nichtErsetzt(datei), "");
    EXPECT_TRUE(std::filesystem::is_directory(datei));

    // Readable at the next opening of the page: saves go through again.
    std::filesystem::remove(datei);
    zeitenDatSchreiben({kMontag});
    zeiten.SchZeitenanz();
    klick("Command4");
    EXPECT_EQ(zeitenDat(), kMontag + "\r\n");
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
}

// A file of more switching times than the list shows (a terminal takes 50) loads its first
// 10 000, says so, and is kept whole: the rest would be lost by a save.
TEST_F(Liste, AFileOfMoreThanTenThousandTimesShowsTheFirstAndIsKeptWhole) {
    std::vector<std::string> datei(10'000, kKeinTerminal);
    datei.push_back(kMontag);
    zeitenDatSchreiben(datei);
    const std::string vorher = zeitenDat();
    zeiten.SchZeitenanz();
    ASSERT_EQ(grid().rows(), 10'001);
    EXPECT_EQ(grid().textMatrix(10'000, 0), "10000");
    EXPECT_EQ(grid().textMatrix(10'000, 1), "--------");
    const std::string meldung = "Datei " + (folder.path / "Zeiten.dat").string() +
                                " hat mehr als 10000 Schaltzeiten: die ersten 10000 werden gezeigt, die Datei wird "
                                "nicht überschrieben";
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"12-12-2026 10:00:00 " + meldung}));
    EXPECT_EQ(shell.log, (std::vector<std::string>{" " + meldung}));
    jedesSpeichernVerweigert(*this, zuLang(folder.path / "Zeiten.dat"), vorher);

    // Exactly 10 000 load whole, and save.
    datei.pop_back();
    zeitenDatSchreiben(datei);
    shell.list1.clear();
    zeiten.SchZeitenanz();
    EXPECT_TRUE(shell.list1.empty());
    grid().setTextMatrix(1, 2, "19:00:00");
    zeiten.SchaltzeitenSpeichern();
    EXPECT_EQ(zeitenDat().substr(0, 39), "--------;18:00:00;24-12-02    ;1;---;\r\n");
    EXPECT_EQ(zeitenDat().size(), 10'000u * 39);
}

// A stop signal ends the load at the next line, or before the first; the list is then not
// the file's either.
TEST_F(Liste, AStopEndsTheLoadAtTheNextLine) {
    zeitenDatSchreiben(std::vector<std::string>(1000, kKeinTerminal));
    int zeilenGesetzt = 0;
    grid().onGridChange = [&zeilenGesetzt](const platform::GridChange& c) {
        if (c.kind == platform::GridChange::Cell && c.row >= 1 && c.col == 0 && ++zeilenGesetzt == 100)
            platform::requestStop();
    };
    zeiten.SchZeitenanz();
    platform::clearStopRequest();
    grid().onGridChange = nullptr;
    EXPECT_EQ(grid().rows(), 101);
    boxes().expect(nichtErsetzt(folder.path / "Zeiten.dat"), platform::Answer::OK);
    klick("Command4");
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(zeitenDat().size(), 1000u * 39);

    // A stop before the load: nothing is read.
    platform::requestStop();
    zeiten.SchZeitenanz();
    platform::clearStopRequest();
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"|||||||"}));
}

std::vector<std::string> zeitenFuer(const std::string& maske, int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), maske + ";07:30:00;Jeden       ;1;---;");
}

TEST_F(Liste, FiftyTimesPerTerminalPassTheLimitAndTheFiftyFirstStopsTheSave) {
    zeitenDatSchreiben(zeitenFuer("--3-----", 50));
    zeiten.SchZeitenanz();
    EXPECT_TRUE(zeiten.ZeitenAnzahlPruefen());
    EXPECT_TRUE(boxes().shown().empty());

    auto zeilen51 = zeitenFuer("--3-----", 50);
    zeilen51.push_back("12345678;09:00:00;Jeden       ;1;---;");
    zeitenDatSchreiben(zeilen51);
    zeiten.SchZeitenanz();
    boxes().expect("Zuviele Zeiten für den Korvant \"Tor 3\"\r\nGrenze ist 50, hat =  51\r\nDownload wird abgebrochen",
                   platform::Answer::OK);
    Form1().get<platform::Timer>("Timer1").setEnabled(true);
    grid().setTextMatrix(1, 2, "08:00:00");
    klick("Command4");
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(boxes().shown().back().buttons, platform::Buttons::OK);
    EXPECT_EQ(boxes().shown().back().title, platform::kApplicationTitle);
    // Nothing written, polling as it was.
    EXPECT_EQ(zeitenDat().substr(0, 17), "--3-----;07:30:00");
    EXPECT_TRUE(timerOn("Timer1"));
}

TEST_F(Liste, OnlyTheFirstTerminalOverTheLimitIsReported) {
    auto z = zeitenFuer("-2--5---", 52);
    zeitenDatSchreiben(z);
    zeiten.SchZeitenanz();
    boxes().expect("Zuviele Zeiten für den Korvant \"Tor 2\"\r\nGrenze ist 50, hat =  52\r\nDownload wird abgebrochen",
                   platform::Answer::OK);
    EXPECT_FALSE(zeiten.ZeitenAnzahlPruefen());
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
}

TEST_F(Liste, TheDemoFileLoadsWhole) {
    const auto demo = platform::readFileBytes(std::filesystem::path(KORVANT_DEMO_DIR) / "Zeiten.dat");
    ASSERT_TRUE(demo);
    data.rewriteBytes("Zeiten.dat", *demo);
    plant.optionen.Betriebsart = "33400000";
    zeiten.SchZeitenanz();
    EXPECT_EQ(zeilen().size(), 7u);
    EXPECT_TRUE(shell.list1.empty());
    EXPECT_TRUE(zeiten.ZeitenAnzahlPruefen());
    klick("Command4");
    EXPECT_EQ(zeitenDat(), *demo);
}

} // namespace
} // namespace korvant::schedule::testing
