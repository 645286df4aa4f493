// The card buttons beside the bookings grid, each over decimal and binary bookings: the card
// list rows they leave, the calls into the card images, the conversion runs and the texts.
#include "cards/tests/cards_fixture.h"

#include <optional>

using namespace korvant;
using namespace korvant::cards::testing;
using platform::Answer;

namespace {

// Terminals: 1 single decimal cards (track 2), 2 group cards without chip (both tracks,
// block lists), 3 and 4 binary cards, 5 group cards with chip (track 2, no block list).
struct ButtonsProgram : CardsProgram {
    // Plant modes "32441000" with group code 4711 and binary track 2 give the five terminals
    // described above; a test that needs another plant calls setPlant again.
    ButtonsProgram() {
        setPlant("32441000");
        plant.optionen.GROUPCODE = "4711";
        plant.optionen.BINTRACK = "2";
        // These are per-terminal tables for cardimage; the tests read their effect only through
        // card lengths and block-list refusals.
        cardimage.Satzlaenge = {{{8, -1}, {8, 10}, {8, -1}, {8, -1}, {8, -1}, {-1, -1}, {-1, -1}, {-1, -1}}};
        cardimage.Listenzeiger = {{{272, -1, -1, -1}, {272, 760, 1295, 1784}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
                                   {272, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
        // Two listed cards: with the header the grid has three rows, so an added row is numbered
        // 003, and Meier's 1111111111111111 and Huber's 2222222222222222 serve as the duplicates
        // and block targets below.
        setRows({
            {" 1", "1-------", "Meier", "1111111111111111", "2", "Ja", "1", "1", "1", "----"},
            {" 2", "-2------", "Huber", "2222222222222222", "2", "Ja", "1", "1", "1", "----"},
        });
    }
    // One booking in the bookings grid, selected, as the grid shows it; binaryCard: the card
    // its line names, which the grid keeps with the row (0: none).
    void booking(int terminal, const std::string& card, const std::string& status, long long binaryCard = 0) {
        // The bookings grid is cut to the header and one row, so each call replaces the previous
        // booking.
        auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid1");
        g.setRows(2);
        // Each cell starts with a blank, as the grid shows it; that blank is why the questions
        // read "Karte  4711" with two blanks.
        const std::string cells[] = {" 00001", " " + std::to_string(terminal), " " + card, " " + status, " 26-12-12", " 10:15:30"};
        for (int c = 0; c < 6; ++c) g.setTextMatrix(1, c, cells[c]);
        // RowData carries the card number that a binary booking's line names. The buttons take the
        // card from it, not from the cell text, as the 4095 and name cases show.
        g.setRowData(1, binaryCard);
        g.setRow(1);
    }
    void press(const char* button) { Form1().get<platform::CommandButton>(button).press(); }
    std::string label12() { return Form1().control("Label12").caption(); }
    // Keeps only the KartenBerechtigungSetzen calls, so conversion runs and other card-image calls
    // do not disturb the comparisons; rfind at 0 is a prefix test.
    std::vector<std::string> setCalls() {
        std::vector<std::string> out;
        for (const auto& c : cardimage.calls)
            if (c.rfind("KartenBerechtigungSetzen", 0) == 0) out.push_back(c);
        return out;
    }
};

struct Buttons : ::testing::Test, ButtonsProgram {};

// --- Berechtigen, decimal -------------------------------------------------------------------

TEST_F(Buttons, AuthorisingADecimalCardAddsARowForTheMarkedTerminals) {
    booking(1, "08151234567890123456", "DEZ 2");
    // Terminals 1 and 2 are marked, which the new row shows as "12------".
    mark({0, 1});
    messages.expect("Soll die Karte  08151234567890123456\r als berechtigt eingetragen werden?", Answer::Yes);
    press("ButBerechtigen");
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(messages.shown().back().icon, platform::Icon::Question);
    // Track 2 of terminal 1 keeps 16 digits, so the 20-digit "08151234567890123456" is stored as
    // "0815123456789012", with the text Name as holder, access Ja and zones 1 1 1.
    EXPECT_EQ(rows().back(), "003|12------|Name|0815123456789012|2|Ja|1|1|1|----") << "cut to 15 digits and one more";
    EXPECT_EQ(label12(), "Eingetragen");
    EXPECT_EQ(panel(1), "Bereit");
    EXPECT_EQ(shellView.log, std::vector<std::string>{" Kartenberechtigung Eingetragen"});
    // An added decimal row is written by exactly one conversion run, after which Testaktuel
    // refreshes the terminals.
    EXPECT_EQ(cardimage.calls, std::vector<std::string>{"mnUmwandl_Click"});
    EXPECT_EQ(shellView.calls, std::vector<std::string>{"Testaktuel"});
    // Only the marked terminals 1 and 2 are flagged as changed; terminal 3 is not.
    EXPECT_TRUE(shellView.KorvantGeaendert[0] && shellView.KorvantGeaendert[1]);
    EXPECT_FALSE(shellView.KorvantGeaendert[2]);
}

TEST_F(Buttons, AuthorisingADecimalCardIsRefusedOrStoppedWhereItMust) {
    struct Case {
        const char* what;
        int terminal;
        std::string card, status;
        std::vector<int> marks;
        std::optional<Answer> question;
        std::string message; // in both message places ("" for none)
        std::optional<std::string> box;
    };
    // In "listed after cutting" the 20-digit card is first cut to the 16 digits of Meier's card,
    // so it counts as a duplicate. In "already listed" the card is Huber's on his terminal 2, and
    // the box reports it as position 2.
    const std::vector<Case> cases = {
        {"No to the question", 1, "4711", "DEZ 2", {0}, Answer::No, "Bereit", std::nullopt},
        {"nothing marked", 1, "4711", "DEZ 2", {}, Answer::Yes, "", std::nullopt},
        {"the booking's terminal not marked", 1, "4711", "DEZ 2", {4}, Answer::Yes,
         "Diese Karte muss am selben KORVANT eingetragen werden !!!", std::nullopt},
        {"not a card number", 1, "4711 Mü", "DEZ 2", {0}, Answer::Yes, "Diese Karte kann nicht eingetragen werden !!!",
         std::nullopt},
        {"already listed for the terminal, among others", 2, "2222222222222222", "DEZ 2", {1}, Answer::Yes, "Bereit",
         "Kartennummer: 2222222222222222 ist bereits in der Liste( 2 Stelle) eingetragen.\rKarte wird nicht Eingetragen !"},
        {"listed after cutting", 1, "11111111111111119999", "DEZ 2", {0}, Answer::Yes, "Bereit",
         "Kartennummer: 1111111111111111 ist bereits in der Liste( 1 Stelle) eingetragen.\rKarte wird nicht Eingetragen !"},
    };
    for (const auto& c : cases) {
        ButtonsProgram fx;
        fx.booking(c.terminal, c.card, c.status);
        fx.mark(std::initializer_list<int>{});
        for (int t : c.marks) fx.view.markieren(t, true);
        if (c.question) fx.messages.expect("Soll die Karte  " + c.card + "\r als berechtigt eingetragen werden?", *c.question);
        if (c.box) fx.messages.expect(*c.box, Answer::OK);
        fx.press("ButBerechtigen");
        EXPECT_TRUE(fx.messages.allExpectationsMet()) << c.what << fx.messages.report();
        // The header plus the two starting rows: no refused case adds a row, starts a conversion
        // run or calls Testaktuel.
        EXPECT_EQ(fx.grid().rows(), 3) << c.what;
        EXPECT_TRUE(fx.cardimage.calls.empty()) << c.what;
        EXPECT_TRUE(fx.shellView.calls.empty()) << c.what;
        // An empty message stands for nothing marked; both places then ask the operator to mark a
        // terminal.
        if (c.message.empty()) {
            EXPECT_EQ(fx.panel(1), "Korvant markieren!") << c.what;
            EXPECT_EQ(fx.label12(), "KORVANT Markieren") << c.what;
        } else {
            EXPECT_EQ(fx.panel(1), c.message) << c.what;
            EXPECT_EQ(fx.label12(), c.message) << c.what;
        }
    }
}

TEST_F(Buttons, TheSameCardForAnotherTerminalIsNoDuplicate) {
    // Huber's card is listed for terminal 2 only, so for terminal 1 it gets a row of its own
    // instead of the duplicate box.
    booking(1, "2222222222222222", "DEZ 2");
    mark({0});
    messages.expect("Soll die Karte  2222222222222222\r als berechtigt eingetragen werden?", Answer::Yes);
    press("ButBerechtigen");
    EXPECT_EQ(rows().back(), "003|1-------|Name|2222222222222222|2|Ja|1|1|1|----");
}

TEST_F(Buttons, OtherBookingsGetARowWithoutAccessAndNoLogLine) {
    // A status that is neither DEZ nor BIN gives a row with the card but with empty track, access
    // and zone fields, and no log line; the label stays "Bereit".
    booking(1, "12345", "*** VIP ***");
    mark({0});
    messages.expect("Soll die Karte  12345\r als berechtigt eingetragen werden?", Answer::Yes);
    press("ButBerechtigen");
    EXPECT_EQ(rows().back(), "003|1-------|Name|12345||||||");
    EXPECT_TRUE(shellView.log.empty());
    EXPECT_EQ(label12(), "Bereit");
    EXPECT_EQ(cardimage.calls, std::vector<std::string>{"mnUmwandl_Click"});
}

TEST_F(Buttons, ATrackTheTerminalDoesNotReadLeavesTheCardWhole) {
    // Terminal 1 has no track 3: nothing to cut to, and no empty card that would block every later one.
    booking(1, "98765432109876543210", "DEZ 3");
    mark({0});
    messages.expect("Soll die Karte  98765432109876543210\r als berechtigt eingetragen werden?", Answer::Yes);
    press("ButBerechtigen");
    EXPECT_EQ(rows().back(), "003|1-------|Name|98765432109876543210|3|Ja|1|1|1|----");
    booking(2, "98765432109876543210999", "DEZ 3");
    mark({1});
    messages.expect("Soll die Karte  98765432109876543210999\r als berechtigt eingetragen werden?", Answer::Yes);
    press("ButBerechtigen");
    // Terminal 2 reads track 3 and cuts the 23-digit card to 19 digits. The row is 004 because the
    // first press already added 003, and the earlier mark of terminal 1 is still set.
    EXPECT_EQ(rows().back(), "004|12------|Name|98765432109876543210|3|Ja|1|1|1|----") << "track 3 of terminal 2: 19 digits";
}

TEST_F(Buttons, TheNewRowsNumberHasAtLeastThreeDigits) {
    // With nine rows the new row is row 9, and its number is padded to three digits, "009".
    grid().setRows(9);
    booking(1, "4711", "DEZ 2");
    mark({0});
    messages.expect("Soll die Karte  4711\r als berechtigt eingetragen werden?", Answer::Yes);
    press("ButBerechtigen");
    EXPECT_EQ(grid().textMatrix(9, 0), "009");
}

// --- Berechtigen, binary ------------------------------------------------------------------

struct BinaryProgram : ButtonsProgram {
    // The operator's part in the card options dialog.
    void dialogDoes(std::function<void(platform::Form&)> steps) { modal.respond("KartenOption", std::move(steps)); }
    // Ticks CheckN for each listed zone; the dialog turns them into digits in order, so {1, 3}
    // becomes "101".
    static void okWith(platform::Form& d, const std::string& name, std::initializer_list<int> zones) {
        d.get<platform::TextBox>("Text1").setText(name);
        for (int z : zones) d.get<platform::CheckBox>("Check" + std::to_string(z)).setValue(1);
        d.get<platform::CommandButton>("OKButton").press();
    }
};

struct BinaryAuthorisation : ::testing::Test, BinaryProgram {};

TEST_F(BinaryAuthorisation, TheCardIsSetOnTheMarkedBinaryTerminalsWithItsZonesAndName) {
    booking(3, "4711 0017", "BIN 2", 17);
    // Terminal 1 is marked too, but as a decimal terminal it gets no call; binary terminals 3 and
    // 4 get one each.
    mark({0, 2, 3});
    plant.Namensliste[17] = "----------";
    dialogDoes([](platform::Form& d) {
        EXPECT_EQ(d.control("Label3").caption(), "Karte:0017\r\nSpur 2");
        EXPECT_EQ(d.get<platform::TextBox>("Text1").text(), "----------");
        okWith(d, "Berger", {1, 3});
    });
    press("ButBerechtigen");
    // Each call names the terminal, the card as the cell shows it and the ticked zones "101".
    EXPECT_EQ(setCalls(), (std::vector<std::string>{"KartenBerechtigungSetzen 3 1 4711 0017 101",
                                                    "KartenBerechtigungSetzen 4 1 4711 0017 101"}));
    EXPECT_EQ(plant.Namensliste[17], "Berger");
    EXPECT_TRUE(plant.NamenGeaendert);
    EXPECT_EQ(panel(1), "Binärer Karten Berechtigung ist ausgeführt.");
    EXPECT_EQ(label12(), "Binärer Karten Berechtigung ist ausgeführt.");
    EXPECT_EQ(cardimage.calls.back(), "mnUmwandl_Click");
    EXPECT_EQ(shellView.calls, std::vector<std::string>{"Testaktuel"});
    EXPECT_EQ(grid().rows(), 3) << "no card-list row for a binary card";
    EXPECT_TRUE(shellView.KorvantGeaendert[0]) << "every marked terminal until Testaktuel looks again";
}

// The card is the one the booking's line names, whatever the cell shows: a holder's name, or
// the number glued to the group code.
TEST_F(BinaryAuthorisation, TheCardIsTheBookingsOwnWhateverItsCellShows) {
    struct Case {
        std::string cell;
        long long number;
        std::string label3, name, call;
    };
    // In the glued cell "47114095" no name shows, so the box opens empty; the number comes only
    // from the row data.
    const Case cases[] = {
        {"4711 Hausmeister Vogt", 42, "Karte:0042\r\nSpur 2", "Hausmeister Vogt", "KartenBerechtigungSetzen 3 1 4711 0042 010"},
        {"47114095", 4095, "Karte:4095\r\nSpur 2", "", "KartenBerechtigungSetzen 3 1 4711 4095 010"},
    };
    for (const Case& c : cases) {
        BinaryProgram fx;
        fx.plant.Namensliste[42] = "Hausmeister Vogt";
        fx.plant.Namensliste[95] = "Falsch"; // what "095" from the cell would name
        fx.booking(3, c.cell, "BIN 2", c.number);
        fx.mark({2});
        std::string label3, name;
        fx.dialogDoes([&](platform::Form& d) {
            label3 = d.control("Label3").caption();
            name = d.get<platform::TextBox>("Text1").text();
            okWith(d, "Neu", {2});
        });
        fx.press("ButBerechtigen");
        EXPECT_EQ(label3, c.label3) << c.cell;
        EXPECT_EQ(name, c.name) << c.cell;
        EXPECT_EQ(fx.setCalls(), std::vector<std::string>{c.call}) << c.cell;
        EXPECT_EQ(fx.plant.Namensliste[static_cast<std::size_t>(c.number)], "Neu") << c.cell;
        EXPECT_EQ(fx.plant.Namensliste[95], "Falsch") << c.cell;
    }
}

TEST_F(BinaryAuthorisation, ACardNumberThatIsNoDecimalNumberIsNoCard) {
    // "01E2" is no card: neither card 1 nor card 100 is set or named.
    booking(3, "4711 01E2", "BIN 2");
    mark({2});
    plant.Namensliste[1] = "Alt";
    plant.Namensliste[100] = "Hundert";
    press("ButBerechtigen");
    // No number is read from "01E2", so the dialog never opens and no name changes.
    EXPECT_TRUE(modal.runs.empty()) << "no card options dialog";
    EXPECT_TRUE(setCalls().empty());
    EXPECT_EQ(plant.Namensliste[1], "Alt");
    EXPECT_EQ(plant.Namensliste[100], "Hundert");

    // Removal reads it the same way: "9E99" clears no card's bits.
    ButtonsProgram fx;
    fx.booking(3, "4711 9E99", "BIN 2");
    fx.view.markieren(2, true);
    fx.press("ButBerechtigungAufheben");
    EXPECT_TRUE(fx.setCalls().empty());
}

TEST_F(BinaryAuthorisation, WithoutAMarkedBinaryTerminalItIsRefusedButStillConverted) {
    booking(3, "4711 0017", "BIN 2", 17);
    // Only decimal terminal 1 is marked: the dialog still runs and the conversion run still
    // follows, but nothing is set.
    mark({0});
    dialogDoes([](platform::Form& d) { okWith(d, "Berger", {2}); });
    press("ButBerechtigen");
    EXPECT_TRUE(setCalls().empty());
    EXPECT_EQ(panel(1), "Binärer Karten eintrag abgewiesen!!!");
    EXPECT_EQ(cardimage.calls, std::vector<std::string>{"mnUmwandl_Click"});
}

TEST_F(BinaryAuthorisation, RefusalsBeforeAndInTheDialog) {
    struct Case {
        const char* what;
        std::string card, status;
        long long number;
        bool dialogShown;
        std::string message;
    };
    // A wrong group code, or a zero or missing card, ends before the dialog opens. Cancelling or
    // closing opens it but sets nothing. Card 0 and a missing card leave "Bereit" rather than an
    // error.
    const std::vector<Case> cases = {
        {"another group code", "0815 0017", "BIN 2", 17, false, "Binäre Karte hat den falschen Gruppencode !"},
        {"card 0", "4711 0000", "BIN 2", 0, false, "Bereit"},
        {"no card in the booking's line, whatever the cell shows", "4711 0017", "BIN 2", 0, false, "Bereit"},
        {"cancelled", "4711 0017", "BIN 2", 17, true, "Bereit"},
        {"closed by the close box", "4711 0017", "BIN 2", 17, true, "Bereit"},
    };
    for (const auto& c : cases) {
        BinaryProgram fx;
        fx.booking(3, c.card, c.status, c.number);
        fx.mark({2});
        const std::string what = c.what;
        // Every case but "cancelled" closes the window without a button, which the dialog counts
        // as Abbrechen.
        fx.dialogDoes([what](platform::Form& d) {
            if (what == "cancelled") d.get<platform::CommandButton>("CancelButton").press();
            else d.unload();
        });
        fx.press("ButBerechtigen");
        EXPECT_EQ(fx.modal.runs.size(), c.dialogShown ? 1u : 0u) << c.what;
        EXPECT_TRUE(fx.cardimage.calls.empty()) << c.what;
        EXPECT_EQ(fx.panel(1), c.message) << c.what;
        EXPECT_EQ(fx.label12(), c.message) << c.what;
    }
}

TEST_F(BinaryAuthorisation, AnEarlierOkDoesNotCarryOverToAClosedDialog) {
    booking(3, "4711 0017", "BIN 2", 17);
    mark({2});
    dialogDoes([](platform::Form& d) { okWith(d, "Berger", {1}); });
    press("ButBerechtigen");
    ASSERT_EQ(setCalls().size(), 1u);
    // The second press loads the dialog afresh: Form_Load clears the zones and Ergebnis, so
    // closing it now sets no card.
    dialogDoes([](platform::Form& d) {
        EXPECT_EQ(d.get<platform::CheckBox>("Check1").value(), 0) << "the zones start clear";
        d.unload();
    });
    press("ButBerechtigen");
    EXPECT_EQ(setCalls().size(), 1u);
}

TEST_F(BinaryAuthorisation, ACardOnTheOtherTrackCanOnlyBeCancelled) {
    // Status BIN 3 names the other track than BINTRACK 2, so the dialog opens with AndereSpur 1,
    // OK disabled and the warning in Label2.
    booking(3, "4711 0017", "BIN 3", 17);
    mark({2});
    dialogDoes([](platform::Form& d) {
        EXPECT_FALSE(d.control("OKButton").enabled());
        EXPECT_EQ(d.control("Label2").caption(), "An diese Anlage wird die andere Spur eingesetzt! ");
        EXPECT_EQ(d.control("Label3").caption(), "Karte:0017\r\nSpur 3");
        d.get<platform::CommandButton>("CancelButton").press();
    });
    press("ButBerechtigen");
    EXPECT_EQ(part.buchungskarten().KartenOption().AndereSpur, 1);
    EXPECT_TRUE(cardimage.calls.empty());
}

// --- Sperren --------------------------------------------------------------------------------

TEST_F(Buttons, BlockingADecimalCardReplacesItsRowInPlace) {
    // Meier's card is blocked from terminal 2. A fourth row that holds only "3333" shows that rows
    // after the replaced one stay as they are.
    booking(2, "1111111111111111", "DEZ 2");
    mark({1});
    grid().setRows(4);
    grid().setTextMatrix(3, 3, "3333");
    messages.expect("Soll die Karte  1111111111111111\r als gesperrt eingetragen werden?", Answer::Yes);
    press("ButSperren");
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    // Meier's row is replaced where it stands: number 004 from the four rows, terminal 2 only,
    // Nein and dashed zones. The blocking writes no log line and flags no terminal as changed.
    EXPECT_EQ(rows(), (std::vector<std::string>{"004|-2------|Name|1111111111111111|2|Nein|-|-|-|----",
                                                " 2|-2------|Huber|2222222222222222|2|Ja|1|1|1|----", "|||3333||||||"}));
    EXPECT_EQ(cardimage.calls, std::vector<std::string>{"mnUmwandl_Click"});
    EXPECT_EQ(shellView.calls, std::vector<std::string>{"Testaktuel"});
    EXPECT_TRUE(shellView.log.empty());
    EXPECT_FALSE(shellView.KorvantGeaendert[1]);
}

TEST_F(Buttons, ANewBlockedCardGoesToTheEnd) {
    // Marked terminals 2 and 5 give "-2--5---"; the 17-digit track-3 card is stored whole after
    // the existing rows.
    booking(2, "55555555555555559", "DEZ 3");
    mark({1, 4});
    messages.expect("Soll die Karte  55555555555555559\r als gesperrt eingetragen werden?", Answer::Yes);
    press("ButSperren");
    EXPECT_EQ(rows().back(), "003|-2--5---|Name|55555555555555559|3|Nein|-|-|-|----");
}

TEST_F(Buttons, BlockingADecimalCardIsRefusedWhereItMust) {
    struct Case {
        const char* what;
        int terminal;
        std::string card, status;
        std::vector<int> marks;
        std::optional<Answer> question;
        std::string panel;
    };
    // Blocking is refused when a marked terminal is a single-card or binary one, and when the
    // booking's terminal has no block list for the card's track. A No, or no marks, leaves panel 1
    // empty.
    const std::vector<Case> cases = {
        {"No to the question", 2, "4711", "DEZ 2", {1}, Answer::No, ""},
        {"nothing marked", 2, "4711", "DEZ 2", {}, Answer::Yes, ""},
        {"a marked single-card terminal", 2, "4711", "DEZ 2", {0, 1}, Answer::Yes,
         "Diese Funktion kann nicht eingetragen werden !!!"},
        {"a marked binary terminal", 2, "4711", "DEZ 2", {1, 2}, Answer::Yes, "Diese Funktion kann nicht eingetragen werden !!!"},
        {"not a card number", 2, "47 11", "DEZ 2", {1}, Answer::Yes, "Diese Karte kann nicht eingetragen werden !!!"},
        {"no block list for track 2", 5, "4711", "DEZ 2", {1}, Answer::Yes, "Keine Sperrliste für Spur 2 an diesem Korvant !!!"},
        {"no block list for track 3", 1, "4711", "DEZ 3", {1}, Answer::Yes, "Keine Sperrliste für Spur 3 an diesem Korvant !!!"},
    };
    for (const auto& c : cases) {
        ButtonsProgram fx;
        fx.booking(c.terminal, c.card, c.status);
        for (int t : c.marks) fx.view.markieren(t, true);
        if (c.question) fx.messages.expect("Soll die Karte  " + c.card + "\r als gesperrt eingetragen werden?", *c.question);
        fx.press("ButSperren");
        EXPECT_TRUE(fx.messages.allExpectationsMet()) << c.what << fx.messages.report();
        EXPECT_EQ(fx.grid().rows(), 3) << c.what;
        EXPECT_TRUE(fx.cardimage.calls.empty()) << c.what;
        EXPECT_EQ(fx.panel(1), c.panel) << c.what;
        EXPECT_EQ(fx.label12(), "") << c.what << ": the Info frame is not touched";
    }
}

// A conversion run that does not start leaves "sperrl.dat" as it is: the grid goes back to
// it, without the new row and with the row a block row replaced in its place.
TEST_F(Buttons, ACardWhoseConversionRunIsRefusedLeavesTheListAsItWas) {
    struct Case {
        const char* button;
        int terminal;
        const char* card;
        const char* question;
    };
    const Case cases[] = {
        {"ButSperren", 2, "1111111111111111", "gesperrt"}, // Meier's row replaced in place
        {"ButSperren", 2, "4711471147114711", "gesperrt"}, // a new row at the end
        {"ButBerechtigen", 1, "4711471147114711", "berechtigt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.card);
        ButtonsProgram fx;
        // With umwandlungGestartet false the conversion run does not start, so the grid must equal
        // its state before the press.
        fx.cardimage.umwandlungGestartet = false;
        const auto before = fx.rows();
        fx.booking(c.terminal, c.card, "DEZ 2");
        fx.mark({c.terminal - 1});
        fx.messages.expect(std::string("Soll die Karte  ") + c.card + "\r als " + c.question + " eingetragen werden?",
                           Answer::Yes);
        fx.press(c.button);
        EXPECT_TRUE(fx.messages.allExpectationsMet()) << fx.messages.report();
        EXPECT_EQ(fx.cardimage.calls, std::vector<std::string>{"mnUmwandl_Click"});
        EXPECT_EQ(fx.rows(), before);
        EXPECT_NE(fx.label12(), "Eingetragen");
    }
}

TEST_F(Buttons, BlockingABinaryCardClearsItOnEveryBinaryTerminal) {
    // The cell shows the holder's name; the card is the one the booking's line names.
    booking(3, "4711 Hausmeister Vogt", "BIN 2", 17);
    plant.Namensliste[17] = "Hausmeister Vogt";
    plant.Namensliste[0] = "Hausmeister Vogt"; // the same name elsewhere is not this card
    // A card whose slot holds a name is asked about; Yes resets the name to dashes.
    messages.expect("Name Löschen?", Answer::Yes);
    press("ButSperren");
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    // Both binary terminals are cleared though none is marked. The number is written unpadded
    // after two blanks, unlike the zero-padded number used when authorising.
    EXPECT_EQ(setCalls(), (std::vector<std::string>{"KartenBerechtigungSetzen 3 0 4711  17 000",
                                                    "KartenBerechtigungSetzen 4 0 4711  17 000"}))
        << "marked or not";
    EXPECT_EQ(plant.Namensliste[17], "----------");
    EXPECT_EQ(plant.Namensliste[0], "Hausmeister Vogt");
    EXPECT_TRUE(plant.NamenGeaendert);
    EXPECT_EQ(panel(1), "Binärer Karten Sperrung ist ausgeführt.");
    // Only the two set calls: blocking a binary card starts no conversion run and adds no
    // card-list row.
    EXPECT_EQ(cardimage.calls.size(), 2u) << "no conversion run";
    EXPECT_TRUE(shellView.calls.empty()) << "no Testaktuel";
    EXPECT_EQ(grid().rows(), 3);
}

TEST_F(Buttons, BlockingABinaryCardFindsItByItsNumber) {
    struct Case {
        const char* what;
        std::string plantModes, card;
        long long number;             // the card the booking's line names
        std::vector<int> named;       // numbers whose name is "Vogt"
        std::optional<Answer> nameQuestion;
        std::string panel;            // the last text of panel 1
        std::vector<std::string> calls;
    };
    const std::vector<std::string> cleared = {"KartenBerechtigungSetzen 3 0 4711  17 000",
                                              "KartenBerechtigungSetzen 4 0 4711  17 000"};
    // In "the name twice" card 300 has the same name, yet only card 17, the booking's own, is
    // cleared. "32001000" has no binary terminal, so nothing is cleared and the block is refused.
    const std::vector<Case> cases = {
        {"the name twice: the booking's own card", "32441000", "4711 Vogt", 17, {300, 17}, Answer::No,
         "Binärer Karten Sperrung ist ausgeführt.", cleared},
        {"the name kept", "32441000", "4711 Vogt", 17, {17}, Answer::No, "Binärer Karten Sperrung ist ausgeführt.", cleared},
        {"no name: no name question", "32441000", "4711 0017", 17, {}, std::nullopt,
         "Binärer Karten Sperrung ist ausgeführt.", cleared},
        {"card 4095", "32441000", "47114095", 4095, {}, std::nullopt, "Binärer Karten Sperrung ist ausgeführt.",
         {"KartenBerechtigungSetzen 3 0 4711  4095 000", "KartenBerechtigungSetzen 4 0 4711  4095 000"}},
        {"no binary terminal", "32001000", "4711 Vogt", 17, {17}, Answer::No, "Binärer Karten eintrag abgewiesen!!!", {}},
        {"no card in the booking's line", "32441000", "4711 0017", 0, {17}, std::nullopt,
         "Diese Karte kann nicht eingetragen werden !!!", {}},
        {"another group code", "32441000", "0815 0017", 17, {17}, std::nullopt,
         "Binäre Karte hat den falschen Gruppencode !", {}},
    };
    for (const auto& c : cases) {
        ButtonsProgram fx;
        fx.setPlant(c.plantModes);
        fx.booking(3, c.card, "BIN 2", c.number);
        fx.mark({1});
        for (int n : c.named) fx.plant.Namensliste[static_cast<std::size_t>(n)] = "Vogt";
        if (c.nameQuestion) fx.messages.expect("Name Löschen?", *c.nameQuestion);
        fx.press("ButSperren");
        EXPECT_TRUE(fx.messages.allExpectationsMet()) << c.what << fx.messages.report();
        EXPECT_EQ(fx.panel(1), c.panel) << c.what;
        EXPECT_EQ(fx.setCalls(), c.calls) << c.what;
        // No case answers Yes to the name question, so the name list never changes.
        EXPECT_FALSE(fx.plant.NamenGeaendert) << c.what;
        EXPECT_EQ(fx.grid().rows(), 3) << c.what << ": no card-list row";
        EXPECT_EQ(fx.label12(), "") << c.what << ": the Info frame is not touched";
        EXPECT_EQ(fx.conversions(), 0) << c.what;
    }
}

// --- Berechtigung aufheben -------------------------------------------------------------------

TEST_F(Buttons, RemovalTakesTheCardAndItsDashedFormsNothingThatMerelyContainsIt) {
    setRows({
        {" 1", "1-------", "a", "1234", "2", "Ja", "1", "1", "1", ""},
        {" 2", "-2------", "b", "123456", "2", "Ja", "1", "1", "1", ""},
        {" 3", "--3-----", "c", "1234-7", "2", "Ja", "1", "1", "1", ""},
        {" 4", "1-------", "d", "01234", "2", "Ja", "1", "1", "1", ""},
    });
    // The card is searched up to its last dash, "1234" here. Rows holding exactly that, or that
    // followed by a dash, are removed, while "123456" and "01234" stay.
    booking(1, "1234-9", "DEZ 2");
    // The first count is the rows removed, the second the separate places: rows 1 and 3 are apart,
    // so the text reads "2 an 2 Stelle".
    messages.expect("Eintrag 1234 wurde  2 an  2 Stelle gefunden und gelöscht!", Answer::OK);
    press("ButBerechtigungAufheben");
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(messages.shown().back().icon, platform::Icon::Information);
    EXPECT_EQ(rows(), (std::vector<std::string>{" 2|-2------|b|123456|2|Ja|1|1|1|", " 4|1-------|d|01234|2|Ja|1|1|1|"}));
    EXPECT_TRUE(cardimage.calls.empty()) << "the removal waits for the next conversion run";
    // Not yet in "sperrl.dat": marked as changed, so the log-out and the end ask to save.
    EXPECT_TRUE(shellView.DatenGeaendert);
    EXPECT_EQ(shellView.calls, std::vector<std::string>{"StatusAenderungenAnzeigen"});
}

TEST_F(Buttons, RemovalTakesRowsOfTheCardThatFollowEachOther) {
    setRows({
        {" 1", "1-------", "a", "1234", "2", "Ja", "1", "1", "1", ""},
        {" 2", "-2------", "b", "1234-5", "2", "Ja", "1", "1", "1", ""},
        {" 3", "--3-----", "c", "99", "2", "Ja", "1", "1", "1", ""},
    });
    booking(1, "1234-9", "DEZ 2");
    // Rows 1 and 2 follow each other, so the two rows count as one place.
    messages.expect("Eintrag 1234 wurde  2 an  1 Stelle gefunden und gelöscht!", Answer::OK);
    press("ButBerechtigungAufheben");
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(rows(), std::vector<std::string>{" 3|--3-----|c|99|2|Ja|1|1|1|"});
}

TEST_F(Buttons, RemovalThatFindsNothingSaysSo) {
    struct Case {
        std::string card, searched;
    };
    // The searched text is the card up to its last dash: "12-34-5" searches "12-34", both "-99"
    // and "" search the empty text, which finds no row, and "9999" has no dash and is searched
    // whole.
    for (const Case& c : std::vector<Case>{{"12-34-5", "12-34"}, {"-99", ""}, {"", ""}, {"9999", "9999"}}) {
        ButtonsProgram fx;
        fx.setRows({{" 1", "1-------", "a", "12-345", "2", "Ja", "1", "1", "1", ""}, {" 2", "1-------", "b", "99", "2", "Ja", "1", "1", "1", ""}});
        fx.booking(1, c.card, "DEZ 2");
        fx.messages.expect("Eintrag " + c.searched + " wurde nicht gefunden!\r\nAktion abgebrochen!", Answer::OK);
        fx.press("ButBerechtigungAufheben");
        EXPECT_TRUE(fx.messages.allExpectationsMet()) << c.card << fx.messages.report();
        EXPECT_EQ(fx.messages.shown().back().icon, platform::Icon::Exclamation);
        EXPECT_EQ(fx.grid().rows(), 3) << c.card;
        EXPECT_FALSE(fx.shellView.DatenGeaendert) << c.card;
        EXPECT_TRUE(fx.shellView.calls.empty()) << c.card;
    }
    // "12-34" still finds "12-34-5".
    setRows({{" 1", "1-------", "a", "12-34-5", "2", "Ja", "1", "1", "1", ""}});
    booking(1, "12-34-9", "DEZ 2");
    messages.expect("Eintrag 12-34 wurde  1 an  1 Stelle gefunden und gelöscht!", Answer::OK);
    press("ButBerechtigungAufheben");
    // The only row is removed, leaving just the header.
    EXPECT_EQ(grid().rows(), 1);
}

TEST_F(Buttons, RemovingABinaryCardClearsItOnTheMarkedBinaryTerminals) {
    struct Case {
        const char* what;
        std::string card;
        long long number;
        std::vector<int> marks;
        std::vector<std::string> calls;
        std::string message;
    };
    // Only marked binary terminals are cleared, terminal 4 here. Card 0, or no card in the line,
    // leaves panel 1 empty and shows no message.
    const std::vector<Case> cases = {
        {"marked binary terminals", "4711 0017", 17, {0, 3}, {"KartenBerechtigungSetzen 4 0 4711 0017 000"},
         "Binärer Karten Berechtigung ist ausgeführt."},
        {"a name in the cell", "4711 Hausmeister Vogt", 42, {3}, {"KartenBerechtigungSetzen 4 0 4711 0042 000"},
         "Binärer Karten Berechtigung ist ausgeführt."},
        {"no marked binary terminal", "4711 0017", 17, {0}, {}, "Binärer Karten eintrag abgewiesen!!!"},
        {"another group code", "0815 0017", 17, {2}, {}, "Binäre Karte hat den falschen Gruppencode !"},
        {"card 0", "4711 0000", 0, {2}, {}, ""},
        {"no card in the booking's line", "4711 0017", 0, {2}, {}, ""},
    };
    for (const auto& c : cases) {
        ButtonsProgram fx;
        fx.booking(3, c.card, "BIN 2", c.number);
        for (int t : c.marks) fx.view.markieren(t, true);
        fx.press("ButBerechtigungAufheben");
        EXPECT_EQ(fx.setCalls(), c.calls) << c.what;
        EXPECT_EQ(fx.panel(1), c.message) << c.what;
        EXPECT_EQ(fx.grid().rows(), 3) << c.what;
        // Removing a binary card never shows a message box.
        EXPECT_TRUE(fx.messages.shown().empty()) << c.what;
    }
}

// --- The popup over the bookings grid -------------------------------------------------------

TEST_F(Buttons, ThePopupAuthorisesAndBlocksOnlyWhileTheButtonsMay) {
    booking(1, "4711", "DEZ 2");
    mark({0});
    auto& popup = ctx.windows["frmMenueBearb"];
    // With both buttons disabled neither popup item acts, so no question appears; once enabled,
    // each item asks the same question as its button.
    Form1().control("ButBerechtigen").setEnabled(false);
    Form1().control("ButSperren").setEnabled(false);
    popup.get<platform::Menu>("mnM2Berechtigen").operatorClick();
    popup.get<platform::Menu>("mnM2Sperren").operatorClick();
    EXPECT_TRUE(messages.shown().empty());
    Form1().control("ButBerechtigen").setEnabled(true);
    messages.expect("Soll die Karte  4711\r als berechtigt eingetragen werden?", Answer::Yes);
    popup.get<platform::Menu>("mnM2Berechtigen").operatorClick();
    EXPECT_EQ(rows().back(), "003|1-------|Name|4711|2|Ja|1|1|1|----");
    Form1().control("ButSperren").setEnabled(true);
    messages.expect("Soll die Karte  4711\r als gesperrt eingetragen werden?", Answer::No);
    popup.get<platform::Menu>("mnM2Sperren").operatorClick();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
}

} // namespace
