// "Gruppenberechtigung": the survey of the marked terminals, the binary path (a range or one
// card, names on request) and the decimal path (one group terminal, a new card-list row).
#include "cards/authorisation/tests/authorisation_fixture.h"

#include <algorithm>
#include <tuple>

namespace korvant::cards::testing {
namespace {

// GROUPCODE "123" appears as the third argument of every KartenBerechtigungSetzen call. grid2
// starts with nine rows, so a new card-list row is row 9.
struct Group : AuthorisationFixture {
    Group() {
        plant.optionen.GROUPCODE = "123";
        grid2().setCols(10);
        grid2().setRows(9);
    }
    void menu() { Form1().get<platform::Menu>("mnGruppenBerechtigung").Click(); }
    void decimalChoice(const std::string& card, const std::string& zones, int track = 2) {
        operatorDoes([=](platform::Form& f) {
            // Option4 selects track 3; without it the dialog stays on track 2.
            if (track == 3) f.get<platform::OptionButton>("Option4").operatorClick();
            for (int z = 0; z < 3; ++z)
                if (zones[static_cast<std::size_t>(z)] == '1')
                    f.get<platform::CheckBox>("Check" + std::to_string(z + 1)).operatorClick();
            type(f.control("Text1"), card);
            f.control("OKButton").operatorClick();
        });
    }
    void cancels() {
        operatorDoes([](platform::Form& f) { f.control("CancelButton").operatorClick(); });
    }
    std::vector<std::string> row(int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 10; ++c) cells.push_back(grid2().textMatrix(r, c));
        return cells;
    }
    // The track-2 list of a decimal terminal of six-digit cards (Satzlaenge 4, odd length).
    void sixDigitTrack2(int slot) {
        // A list pointer of 272, above 1, with Satzlaenge 4 and parity 1 gives 6 track-2 digits.
        // Track 3's Satzlaenge of -1 gives 0.
        cardimage.Listenzeiger[static_cast<std::size_t>(slot)] = {272, -1, -1, -1};
        cardimage.Satzlaenge[static_cast<std::size_t>(slot)] = {4, -1};
        cardimage.Satzlaengenparitaet[static_cast<std::size_t>(slot)] = {1, 0};
    }
};

TEST_F(Group, ARangeOnTwoBinaryTerminalsSetsEveryCardInTerminalOrder) {
    // Binary terminals in slots 1 and 4 appear as terminals 2 and 5 in the calls.
    terminals("04004000");
    mark({1, 4});
    binaryChoice("0010", "0012", true, "101");
    menu();
    // Each call reads: terminal, Berechtigung, group code, card, zones. All cards of terminal 2
    // come before those of terminal 5, and "0010" becomes card 10.
    EXPECT_EQ(cardimage.calls, (std::vector<std::string>{
                                   "KartenBerechtigungSetzen 2 1 123 10 101", "KartenBerechtigungSetzen 2 1 123 11 101",
                                   "KartenBerechtigungSetzen 2 1 123 12 101", "KartenBerechtigungSetzen 5 1 123 10 101",
                                   "KartenBerechtigungSetzen 5 1 123 11 101", "KartenBerechtigungSetzen 5 1 123 12 101"}));
    EXPECT_TRUE(shell.called("Testaktuel"));
    EXPECT_EQ(shell.trace, std::vector<std::string>{"BerechtAnz"});
    EXPECT_FALSE(dialogForm().loaded());
    EXPECT_EQ(Form1().mousePointer(), platform::MousePointer::Arrow);
    EXPECT_FALSE(plant.NamenGeaendert);
}

TEST_F(Group, GesperrtClearsTheCardsAndOnlyMarkedBinaryTerminalsAreChanged) {
    // With no zone ticked the call carries 0, Gesperrt. Terminal 1 is binary but not marked, so it
    // is left alone.
    terminals("44000000");
    mark({1});
    binaryChoice("0007", "", false, "000");
    menu();
    EXPECT_EQ(cardimage.calls, std::vector<std::string>{"KartenBerechtigungSetzen 2 0 123 7 000"});
}

TEST_F(Group, ARangeWhoseFirstNumberIsAboveTheLastChangesNothing) {
    terminals("40000000");
    mark({0});
    // From 12 down to 10 stands for no card: no call and no BerechtAnz, but Testaktuel still runs.
    binaryChoice("0012", "0010", true, "100");
    menu();
    EXPECT_TRUE(cardimage.calls.empty());
    EXPECT_TRUE(shell.called("Testaktuel"));
    EXPECT_TRUE(shell.trace.empty()) << "no BerechtAnz";
}

TEST_F(Group, NamesAreWrittenForTheRangeAndMarkedAsChanged) {
    terminals("40000000");
    mark({0});
    plant.Namensliste[11] = "Alt";
    // Card 9, outside the range, keeps its old name, and card 11's "Alt" is overwritten.
    binaryChoice("0010", "0012", true, "100", "----------");
    menu();
    EXPECT_EQ(plant.Namensliste[9], "----------");
    for (int k = 10; k <= 12; ++k) EXPECT_EQ(plant.Namensliste[static_cast<std::size_t>(k)], "----------") << k;
    EXPECT_TRUE(plant.NamenGeaendert) << "the names are to be saved";
}

TEST_F(Group, CardNumbersOutsideTheTableAreSkippedNotMovedIntoIt) {
    terminals("40000000");
    mark({0});
    struct Case {
        const char* von;
        const char* bis;
        bool range;
        std::size_t calls;
        const char* firstCard;
        const char* lastCard;
    };
    // Ranges are clamped to 0 to 4095: 0..99999999 gives 4096 cards, -3..2 gives 3, and 4090..5000
    // gives 6. A single number outside the table gives none.
    const Case cases[] = {
        {"0", "99999999", true, 4096, "0", "4095"},
        {"-3", "2", true, 3, "0", "2"},
        {"4090", "5000", true, 6, "4090", "4095"},
        {"5000", "", false, 0, "", ""},
        {"-1", "", false, 0, "", ""},
        {"4095", "", false, 1, "4095", "4095"},
    };
    for (const Case& c : cases) {
        cardimage.calls.clear();
        // Names are reset each round, so each case's count of "Gast" equals its number of calls.
        for (auto& n : plant.Namensliste) n = "----------";
        binaryChoice(c.von, c.bis, c.range, "010", "Gast");
        menu();
        ASSERT_EQ(cardimage.calls.size(), c.calls) << c.von;
        EXPECT_EQ(static_cast<std::size_t>(std::count(plant.Namensliste.begin(), plant.Namensliste.end(), "Gast")),
                  c.calls)
            << c.von;
        if (c.calls == 0) continue;
        EXPECT_EQ(cardimage.calls.front(), std::string("KartenBerechtigungSetzen 1 1 123 ") + c.firstCard + " 010") << c.von;
        EXPECT_EQ(cardimage.calls.back(), std::string("KartenBerechtigungSetzen 1 1 123 ") + c.lastCard + " 010") << c.von;
        EXPECT_EQ(plant.Namensliste[std::stoul(c.lastCard)], "Gast") << c.von;
    }
    // The last case named card 4095 only.
    EXPECT_EQ(std::count(plant.Namensliste.begin(), plant.Namensliste.end(), "Gast"), 1);
}

TEST_F(Group, ACardNumberThatIsNoNumberIsRefusedWithAMessage) {
    terminals("40000000");
    mark({0});
    // A bad "Bis" refuses the choice only in a range, and a bad single number refuses it too.
    // Neither cards nor names change.
    for (const auto& [von, bis, range, bad] : std::vector<std::tuple<std::string, std::string, bool, std::string>>{
             {"abc", "0012", true, "abc"}, {"0010", "12a", true, "12a"}, {"x7", "", false, "x7"}}) {
        doubles.messages.expect("Die Kartennummer " + bad + " ist keine Zahl!\r\nEs wird nichts geändert.",
                                platform::Answer::OK);
        binaryChoice(von, bis, range, "100", "Gast");
        menu();
    }
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_TRUE(cardimage.calls.empty());
    EXPECT_FALSE(plant.NamenGeaendert);
}

TEST_F(Group, CancelChangesNothing) {
    terminals("40000000");
    mark({0});
    cancels();
    menu();
    // The dialog runs once, is unloaded, and Testaktuel still follows.
    EXPECT_EQ(dialogRuns(), 1);
    EXPECT_TRUE(cardimage.calls.empty());
    EXPECT_TRUE(shell.called("Testaktuel"));
    EXPECT_FALSE(dialogForm().loaded());
}

TEST_F(Group, SurveyOfTheMarkedTerminals) {
    struct Case {
        const char* kinds;
        std::initializer_list<int> marked;
        int dialogs;
        const char* status;
        bool testaktuel;
    };
    // Only a single marked decimal terminal of type 1 or 2 opens the decimal dialog. No mark, or a
    // mix of types, opens nothing. Two of the same type set a status and skip Testaktuel.
    const Case cases[] = {
        {"12340000", {}, 0, "Keine KORVANT markiert !!!", true},
        {"12340000", {0, 1}, 0, "", true},  // type 1 and type 2 together: nothing
        {"12340000", {2}, 0, "", true},     // type 3 only: nothing
        {"12340000", {2, 3}, 0, "", true},  // type 3 and binary: nothing
        {"11000000", {0, 1}, 0, "Nur einen KORVANT markieren !!!", false},
        {"22000000", {0, 1}, 0, "Nur einen KORVANT markieren !!!", false},
    };
    for (const Case& c : cases) {
        terminals(c.kinds);
        mark(c.marked);
        shell.calls.clear();
        modal.runs.clear();
        Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, "");
        menu();
        EXPECT_EQ(dialogRuns(), c.dialogs) << c.kinds;
        EXPECT_EQ(panel(1), c.status) << c.kinds;
        EXPECT_EQ(shell.called("Testaktuel"), c.testaktuel) << c.kinds;
    }
}

TEST_F(Group, AGroupCardOnATerminalWithoutBlockListsBecomesARowOfTheCardList) {
    // The terminal in slot 2 is of type '1'. The six typed digits match LaengeSpur2 of 6, which is
    // what enables OK.
    terminals("00100000");
    mark({2});
    sixDigitTrack2(2);
    decimalChoice("123456", "101");
    doubles.messages.expect("eingabe fertig 1", platform::Answer::OK);
    menu();
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(group.dialog().Werte.LaengeSpur2, 6);
    EXPECT_EQ(group.dialog().Werte.LaengeSpur3, 0);
    ASSERT_EQ(grid2().rows(), 10);
    // Row 9 gets the next row number, a mask with '3' at the marked terminal's place, track 2 and
    // the zones 1, 0, 1.
    EXPECT_EQ(row(9), (std::vector<std::string>{"0009", "--3-----", "Gruppen Name", "123456", "2", "Ja", "1", "0", "1",
                                                "Kommentar"}));
    EXPECT_TRUE(shell.called("Testaktuel"));
    EXPECT_TRUE(shell.DatenGeaendert) << "the row is not in sperrl.dat yet";
    EXPECT_TRUE(shell.trace.empty()) << "no BerechtAnz";
    EXPECT_FALSE(dialogForm().loaded());
}

TEST_F(Group, AGroupTerminalWithBlockListsTakesAnyNumberAndBlocksWithoutZones) {
    terminals("02000000");
    mark({1});
    sixDigitTrack2(1);
    struct Case {
        const char* card;
        const char* zones;
        int track;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"77=1", "000", 2, {"0009", "-2------", "Gruppen Name", "77=1", "2", "Nein", "-", "-", "-", "Kommentar"}},
        {"4711", "010", 2, {"0010", "-2------", "Gruppen Name", "4711", "2", "Ja", "0", "1", "0", "Kommentar"}},
    };
    for (const Case& c : cases) {
        decimalChoice(c.card, c.zones, c.track);
        doubles.messages.expect("eingabe fertig 2", platform::Answer::OK);
        menu();
        EXPECT_EQ(row(grid2().rows() - 1), c.cells) << c.card;
    }
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

TEST_F(Group, TheDecimalDialogCanceledAddsNoRow) {
    terminals("10000000");
    mark({0});
    sixDigitTrack2(0);
    cancels();
    menu();
    // Cancel leaves grid2 at nine rows and the data unchanged.
    EXPECT_EQ(grid2().rows(), 9);
    EXPECT_FALSE(shell.DatenGeaendert);
}

} // namespace
} // namespace korvant::cards::testing
