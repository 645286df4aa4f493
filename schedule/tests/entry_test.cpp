// Entering and deleting switching times through the page's controls, with the questions
// answered both ways.
#include "schedule/tests/schedule_fixture.h"

#include <gtest/gtest.h>

namespace korvant::schedule::testing {
namespace {

struct Eintrag : ::testing::Test, ScheduleFixture {
    // Opens the switching-time page, so every test starts from its grid.
    Eintrag() { zeiten.SchZeitenanz(); }
    // The marker is element 8 of the Picture4 array.
    const platform::PictureBox& marker() { return Form1().get<platform::PictureBox>("Picture4", 8); }
};

constexpr const char* kVeraendert = "Schaltzeiten verändert! Download ?";

// Row 1 of the grid stays empty, so the first entry gets number 002. Day 1 is saved as "Montag",
// function 3 as 4, and zones 1 and 3 as "101".
TEST_F(Eintrag, AnEntryOnAnEmptyListGetsNumberTwoAndIsSavedAtOnce) {
    markieren({2, 5});
    eintragen("0730", 1, 3, {1, 3});
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"|||||||", "002|-2--5---|07:30:00|Montag    |Kontrolliert|1|0|1"}));
    EXPECT_EQ(zeitenDat(), "-2--5---;07:30:00;Montag      ;4;101;\r\n");
    EXPECT_TRUE(zeiten.SchaltzeitenGeaendert);
    EXPECT_TRUE(shell.called("StatusAenderungenAnzeigen"));
    EXPECT_EQ(panel(1), "Schaltzeit wurde eingetragen");
    EXPECT_EQ(label5(), kVeraendert);
    EXPECT_EQ(marker().picture(), 119);
    EXPECT_EQ(marker().toolTip(), kVeraendert);
}

// The third argument is the function: 1 and 2 are saved as they are, 3 is saved as 4 with its
// zones.
TEST_F(Eintrag, EachFunctionIsEnteredWithItsZones) {
    markieren({1});
    eintragen("0600", 0, 1);
    eintragen("0700", 0, 2);
    eintragen("0800", 0, 3, {2, 3});
    EXPECT_EQ(zeitenDat(), "1-------;06:00:00;Jeden       ;1;---;\r\n"
                           "1-------;07:00:00;Jeden       ;2;---;\r\n"
                           "1-------;08:00:00;Jeden       ;4;011;\r\n");
}

// The mask is compared character by character, and '-' sorts before '1', so "--3-----" comes
// first. Within a mask, rows are in time order.
TEST_F(Eintrag, TheListIsSavedSortedByMaskAndTime) {
    markieren({3});
    eintragen("1800", 7);
    markieren({1});
    eintragen("0900", 2);
    eintragen("0600", 4);
    markieren({1, 3});
    eintragen("1200", 0);
    EXPECT_EQ(zeitenDat(), "--3-----;18:00:00;Sonntag     ;1;---;\r\n"
                           "1-------;06:00:00;Donnerstag  ;1;---;\r\n"
                           "1-------;09:00:00;Dienstag    ;1;---;\r\n"
                           "1-3-----;12:00:00;Jeden       ;1;---;\r\n");
    // Numbers move with their rows; the next page opening numbers them afresh.
    EXPECT_EQ(grid().rows(), 6);
}

TEST_F(Eintrag, ADateEntryTakesTheDateBox) {
    markieren({6});
    // Day 8 is the date entry and enables the date box.
    tag(8);
    ASSERT_TRUE(box("Text5").enabled());
    tippen("Text5", "241202");
    EXPECT_EQ(box("Text5").text(), "24-12-02");
    // Delete resets the time box first, so the four digits fill it from the start.
    tippen("Text4", "\x7f" "1800");
    klick("Command5");
    EXPECT_EQ(zeitenDat(), "-----6--;18:00:00;24-12-02    ;1;---;\r\n");
}

// One input that the entry button must refuse, with the messages it must show.
struct Abweisung {
    const char* was;
    std::string zeit;    // the time box's text
    int tag;
    std::string datum;   // the date box's text
    // Whether terminal 1 is marked.
    bool markiert;
    std::string panel, label5;
};

// The time is checked first, then the date (only for day 8), then the marks. Each case sets off
// only the first failing check.
TEST_F(Eintrag, RefusalsInTheirOrderLeaveListFileAndFlagAlone) {
    const Abweisung faelle[] = {
        {"no time", "__:__", 8, "01-01-02", false, "Zeiteintrag nicht möglich\"__:__\"", ""},
        {"a shortened time", "07:3", 0, "01-01-02", true, "Zeiteintrag nicht möglich\"07:3\"", ""},
        {"no date", "07:30", 8, "01-01-02", false, "Datumeintrag nicht möglich\"01-01-02\"", ""},
        {"a shortened date", "07:30", 8, "24-12-0", true, "Datumeintrag nicht möglich\"24-12-0\"", ""},
        {"nothing marked", "07:30", 8, "24-12-02", false, "", "Keinen KORVANT markiert"},
        {"nothing marked, weekday", "07:30", 0, "01-01-02", false, "", "Keinen KORVANT markiert"},
    };
    for (const auto& f : faelle) {
        // Clears the panel and Label5 so that each case shows only its own message.
        Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, "");
        Form1().control("Label5").setCaption("");
        Form1().control("Label5").setVisible(false);
        box("Text4").setText(f.zeit);
        tag(f.tag);
        box("Text5").setText(f.datum);
        if (f.markiert) markieren({1});
        else markieren({});
        klick("Command5");
        EXPECT_EQ(panel(1), f.panel) << f.was;
        EXPECT_EQ(label5(), f.label5) << f.was;
        EXPECT_EQ(Form1().control("Label5").visible(), !f.label5.empty()) << f.was;
        // Only the empty first row remains, so nothing was entered.
        EXPECT_EQ(zeilen(), (std::vector<std::string>{"|||||||"})) << f.was;
        EXPECT_EQ(zeitenDat(), "") << f.was;
        EXPECT_FALSE(zeiten.SchaltzeitenGeaendert) << f.was;
    }
}

constexpr const char* kOhneZonen =
    "Keine Zeitzonen markiert!\rKeine Karte wird in diesen Zeitzonen Berechtigt sein. \r"
    "Soll diese Schaltzeit als Geschlossen eingetragen werden ?";

// Function 3 with no zone ticked asks first. "No" enters nothing and keeps Option3. "Yes" enters
// the time as function 1 and switches to Option1.
TEST_F(Eintrag, AControlledTimeWithoutZonesIsEnteredClosedOnlyWhenTheOperatorAgrees) {
    markieren({4});
    boxes().expect(kOhneZonen, platform::Answer::No);
    eintragen("0730", 0, 3);
    EXPECT_EQ(zeitenDat(), "");
    EXPECT_TRUE(Form1().get<platform::OptionButton>("Option3").value());

    boxes().expect(kOhneZonen, platform::Answer::Yes);
    klick("Command5");
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(boxes().shown().back().icon, platform::Icon::Question);
    EXPECT_EQ(boxes().shown().back().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(zeitenDat(), "---4----;07:30:00;Jeden       ;1;---;\r\n");
    EXPECT_TRUE(Form1().get<platform::OptionButton>("Option1").value());
    EXPECT_FALSE(Form1().control("Check1").enabled());
}

TEST_F(Eintrag, ADuplicateIsRefusedOnlyForATerminalOfTheRowThatIsMarked) {
    // Row 3 is terminal 1's 07:30 entry on Montag with zones 1 and 3.
    const std::vector<std::string> liste = {"--3-----;06:00:00;Jeden       ;1;---;",
                                            "--3-----;06:30:00;Jeden       ;1;---;",
                                            "1-------;07:30:00;Montag      ;4;101;"};
    zeitenDatSchreiben(liste);
    zeiten.SchZeitenanz();
    markieren({2});
    // Terminal 2 is not in row 3's mask, so the same time is no duplicate, and the list grows to
    // four rows.
    eintragen("0730", 1, 3, {1, 3});
    EXPECT_EQ(zeilen().size(), 4u);

    zeitenDatSchreiben(liste);
    zeiten.SchZeitenanz();
    markieren({1, 2});
    // With terminals 1 and 2 marked, the duplicate on terminal 1 stops the entry for both
    // terminals.
    boxes().expect("Zeit doppelt vorhanden für den KORVANT \"Tor 1\"\r\nAktueller Eintrag gleicht dem Eintrag  3\r\n"
                   "Wird nicht eingetragen.",
                   platform::Answer::OK);
    eintragen("0730", 1, 3, {1, 3});
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(boxes().shown().back().icon, platform::Icon::Exclamation);
    EXPECT_EQ(zeilen().size(), 3u);
    // Each saved row is 39 bytes including "\r\n", so three rows are 117 bytes.
    EXPECT_EQ(zeitenDat().size(), 3 * 39u);
    // Other zones are another switching time.
    eintragen("0730", 1, 3, {1});
    EXPECT_EQ(zeilen().size(), 4u);
}

// The existing Montag and 25-12-02 rows do not block 24-12-02. The same entry a second time
// duplicates the new row 3.
TEST_F(Eintrag, ADateEntryIsADuplicateOnlyOfTheSameDate) {
    zeitenDatSchreiben({"1-------;07:30:00;Montag      ;1;---;", "1-------;07:30:00;25-12-02    ;1;---;"});
    zeiten.SchZeitenanz();
    markieren({1});
    tag(8);
    tippen("Text5", "241202");
    tippen("Text4", "\x7f" "0730");
    klick("Command5");
    EXPECT_EQ(zeilen().size(), 3u);
    boxes().expect("Zeit doppelt vorhanden für den KORVANT \"Tor 1\"\r\nAktueller Eintrag gleicht dem Eintrag  3\r\n"
                   "Wird nicht eingetragen.",
                   platform::Answer::OK);
    klick("Command5");
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(zeilen().size(), 3u);
}

TEST_F(Eintrag, DeletionAsksAndSavesAtOnce) {
    zeitenDatSchreiben({"1-------;06:00:00;Jeden       ;1;---;", "-2------;07:00:00;Jeden       ;1;---;",
                        "--3-----;08:00:00;Jeden       ;1;---;"});
    zeiten.SchZeitenanz();
    // Clicking row 2 selects it for Command6. The column does not matter here.
    grid().operatorClickCell(2, 3);
    boxes().expect("Eintrag 002 soll gelöscht werden?", platform::Answer::No);
    klick("Command6");
    EXPECT_EQ(zeilen().size(), 3u);
    // Answering "No" neither deletes the row nor marks the list as changed.
    EXPECT_FALSE(zeiten.SchaltzeitenGeaendert);

    boxes().expect("Eintrag 002 soll gelöscht werden?", platform::Answer::Yes);
    klick("Command6");
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    // The remaining rows are numbered afresh from 001.
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"001|1-------|06:00:00|Jeden       |Geschlossen|-|-|-",
                                                  "002|--3-----|08:00:00|Jeden       |Geschlossen|-|-|-"}));
    EXPECT_TRUE(zeiten.SchaltzeitenGeaendert);
    EXPECT_EQ(panel(1), "Schaltzeit wurde gelöscht.");
    EXPECT_EQ(label5(), kVeraendert);
    EXPECT_EQ(marker().toolTip(), kVeraendert);
    // Opening the page again does not bring the deleted row back.
    zeiten.SchZeitenanz();
    // Reopening reads the file again, which no longer holds the deleted row.
    EXPECT_EQ(zeilen().size(), 2u);
    EXPECT_EQ(zeitenDat(), "1-------;06:00:00;Jeden       ;1;---;\r\n--3-----;08:00:00;Jeden       ;1;---;\r\n");
}

TEST_F(Eintrag, ADeletionIsSavedAlsoWhenTheListIsOverTheLimit) {
    // Deleting is how the operator gets back under the limit: it must not be refused by it.
    zeitenDatSchreiben(std::vector<std::string>(52, "1-------;07:30:00;Jeden       ;1;---;"));
    zeiten.SchZeitenanz();
    grid().operatorClickCell(5, 1);
    boxes().expect("Eintrag 005 soll gelöscht werden?", platform::Answer::Yes);
    klick("Command6");
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    // 52 rows minus one, at 39 bytes each.
    EXPECT_EQ(zeitenDat().size(), 51 * 39u);
}

// Row 1 is emptied but keeps its number. Its zone cells show 1, 1 and 0, and the file holds only
// the other row.
TEST_F(Eintrag, DeletingTheFirstRowEmptiesItInsteadOfRemovingIt) {
    zeitenDatSchreiben({"1-------;06:00:00;Jeden       ;4;110;", "-2------;07:00:00;Jeden       ;1;---;"});
    zeiten.SchZeitenanz();
    grid().operatorClickCell(1, 2);
    boxes().expect("Eintrag 001 soll gelöscht werden?", platform::Answer::Yes);
    klick("Command6");
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"001|||||1|1|0", "002|-2------|07:00:00|Jeden       |Geschlossen|-|-|-"}));
    EXPECT_EQ(marker().toolTip(), "Schaltzeiten veränder! Download ?");
    EXPECT_EQ(label5(), kVeraendert);
    EXPECT_EQ(zeitenDat(), "-2------;07:00:00;Jeden       ;1;---;\r\n");
}

// The only row is emptied but stays, with its number, and the file becomes empty.
TEST_F(Eintrag, DeletingTheOnlyRowLeavesItEmptyWithItsNumber) {
    zeitenDatSchreiben({"1-------;06:00:00;Jeden       ;1;---;"});
    zeiten.SchZeitenanz();
    grid().operatorClickCell(1, 1);
    boxes().expect("Eintrag 001 soll gelöscht werden?", platform::Answer::Yes);
    klick("Command6");
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"001|||||-|-|-"}));
    EXPECT_EQ(zeitenDat(), "");
}

// A click on a heading sorts by that column. Each row keeps its number, so the numbers show the
// new order.
TEST_F(Eintrag, AHeadingClickSortsByItsColumnAndTheNumbersKeepTheirRows) {
    zeitenDatSchreiben({"1-------;18:00:00;Montag      ;1;---;", "-2------;06:00:00;Sonntag     ;2;---;",
                        "--3-----;12:00:00;Dienstag    ;4;111;"});
    zeiten.SchZeitenanz();
    struct Fall {
        int spalte;
        std::vector<std::string> nummern;
    } const faelle[] = {
        {2, {"002", "003", "001"}}, // Uhrzeit
        {5, {"002", "003", "001"}}, // zones: no sort
        {3, {"003", "001", "002"}}, // Tag/Datum
        {4, {"001", "002", "003"}}, // Funktion
        {2, {"002", "003", "001"}},
        {0, {"001", "002", "003"}}, // Nr.
    };
    for (const auto& f : faelle) {
        grid().operatorClickCell(0, f.spalte);
        std::vector<std::string> nummern;
        for (int r = 1; r < grid().rows(); ++r) nummern.push_back(grid().textMatrix(r, 0));
        EXPECT_EQ(nummern, f.nummern) << f.spalte;
    }
    // A click on a data row sorts nothing, and the file keeps its order.
    grid().operatorClickCell(0, 2);
    grid().operatorClickCell(2, 2);
    EXPECT_EQ(grid().textMatrix(1, 0), "002");
    EXPECT_EQ(zeitenDat().substr(0, 8), "1-------");
}

// The date box is enabled only for day 8 or for the combo text "Datum" exactly. Only function 3
// enables the zone boxes.
TEST_F(Eintrag, TheDayListAndTheFunctionsEnableTheirBoxes) {
    tag(8);
    EXPECT_TRUE(box("Text5").enabled());
    tag(3);
    EXPECT_FALSE(box("Text5").enabled());
    auto& combo = Form1().get<platform::ComboBox>("Combo1");
    combo.setText("Datum");
    EXPECT_TRUE(box("Text5").enabled());
    combo.setText("Datu");
    EXPECT_FALSE(box("Text5").enabled());

    zone(2, true);
    funktion(3);
    for (const char* c : {"Check1", "Check2", "Check3"}) EXPECT_TRUE(Form1().control(c).enabled());
    funktion(2);
    for (const char* c : {"Check1", "Check2", "Check3"}) EXPECT_FALSE(Form1().control(c).enabled());
    funktion(3);
    funktion(1);
    for (const char* c : {"Check1", "Check2", "Check3"}) EXPECT_FALSE(Form1().control(c).enabled());
    // Disabling the boxes keeps the tick set by zone(2, true).
    EXPECT_EQ(Form1().get<platform::CheckBox>("Check2").value(), 1); // the ticks stay
}

} // namespace
} // namespace korvant::schedule::testing
