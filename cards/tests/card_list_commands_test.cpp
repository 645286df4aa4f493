// "&Einfügen" and "&Löschen" on every page, the button "Löschen" of the card list page and
// the popup's items, as the operator uses them, with each question answered both ways.
#include "cards/tests/cards_fixture.h"
#include "shell/users/users_file.h"

using namespace korvant;
using namespace korvant::cards::testing;
using platform::Answer;

namespace {

struct Commands : CardsFixture {
    Commands() {
        // Five rows plus the heading row 0, so the grid starts with six rows, and the tests check
        // which row went by its name. The numbers use the form " 1"; a deletion from the menu
        // rewrites them as "1 ".
        setRows({
            {" 1", "1-------", "Meier", "1111", "2", "Ja", "1", "1", "-", "----"},
            {" 2", "-2------", "Huber", "2222", "3", "Nein", "-", "-", "-", "Notiz"},
            {" 3", "--3-----", "Gruppe", "3333", "2", "Ja", "1", "-", "1", "Kommentar"},
            {" 4", "1-------", "Vier", "4444", "2", "Ja", "1", "1", "1", ""},
            {" 5", "1-------", "Fünf", "5555", "2", "Ja", "1", "1", "1", ""},
        });
    }
    // The inner tab is only set for main pages 3 (SSTab2) and 4 (SSTab3); for other pages it is
    // ignored. Page (3, 1) is the binary cards page and page (4, 2) the user page.
    void page(int main, int inner = 0) {
        Form1().get<platform::TabStrip>("SSTab1").setTab(main);
        if (main == 3) Form1().get<platform::TabStrip>("SSTab2").setTab(inner);
        if (main == 4) Form1().get<platform::TabStrip>("SSTab3").setTab(inner);
    }
    void neu() { Form1().get<platform::Menu>("mnNeu").operatorClick(); }
    void loeschen() { Form1().get<platform::Menu>("mnLöschen").operatorClick(); }
    void command2() { Form1().get<platform::CommandButton>("Command2").press(); }
    // Reads column 0 of each data row, skipping heading row 0, so a renumbering shows as the "1 ",
    // "2 " form.
    std::vector<std::string> numbers() {
        std::vector<std::string> out;
        for (int r = 1; r < grid().rows(); ++r) out.push_back(grid().textMatrix(r, 0));
        return out;
    }
};

TEST_F(Commands, NewAddsARowAndOpensTheNameEditorOnIt) {
    page(3);
    grid().setRow(2);
    // Cleared so that the first trace entry after the click is the handler of "mnNeu" itself.
    shellView.trace.clear();
    neu();
    // Five rows plus the heading make six; the new row becomes index 6 and the current row, not
    // the row 2 selected before.
    ASSERT_EQ(grid().rows(), 7);
    EXPECT_EQ(grid().row(), 6) << "the new row is the current one";
    // A new row gets its number padded to three digits, no terminal in the mask, the name "NEU",
    // access "Nein" and every zone "-".
    EXPECT_EQ(row(6), "006|--------|NEU|||Nein|-|-|-|");
    auto& e = editor("Text11");
    EXPECT_TRUE(e.visible());
    EXPECT_TRUE(e.hasFocus());
    EXPECT_EQ(e.text(), "NEU");
    // The editor's tag holds the row its text is written to; Enter writes it there.
    EXPECT_EQ(e.tag(), "6");
    e.setText("Neuer Mitarbeiter");
    enter(e);
    EXPECT_EQ(grid().textMatrix(6, 2), "Neuer Mitarbeiter");
    EXPECT_EQ(conversions(), 0) << "a new row reaches the file with the next conversion run";
    EXPECT_EQ(shellView.trace.front(), "mnNeu_Click");
}

TEST_F(Commands, NewNumbersTheRowWithAtLeastThreeDigitsAndScrollsItIntoView) {
    struct Case {
        int rowsBefore; // header included
        std::string nr;
        int topRow;
    };
    // rowsBefore is also the index of the new row. The number is padded to three digits (2 gives
    // "002") but never cut (1000 gives "1000"). The top row is the new row minus 12, never below
    // 1: 14 gives 2, 1000 gives 988, and 12 still gives 1.
    const std::vector<Case> cases = {{2, "002", 1}, {11, "011", 1}, {12, "012", 1}, {14, "014", 2}, {1000, "1000", 988}};
    for (const auto& c : cases) {
        // A fresh program per case; setRows sets the row count directly, so the new row lands at
        // index rowsBefore.
        CardsProgram fx;
        fx.Form1().get<platform::TabStrip>("SSTab1").setTab(3);
        fx.grid().setRows(c.rowsBefore);
        fx.Form1().get<platform::Menu>("mnNeu").operatorClick();
        EXPECT_EQ(fx.grid().textMatrix(c.rowsBefore, 0), c.nr) << c.rowsBefore;
        EXPECT_EQ(fx.grid().topRow(), c.topRow) << c.rowsBefore;
    }
}

TEST_F(Commands, NewOnTheBinaryCardsPageAddsACardListRowToo) {
    // The binary cards page still adds its row to the card list grid, six rows to seven.
    page(3, 1);
    neu();
    EXPECT_EQ(grid().rows(), 7);
}

TEST_F(Commands, NewOnOtherPagesDoesNothingOrTellsThePage) {
    // Pages 0 to 2 add nothing and show nothing; only page 4 answers, with a box "Auswahl = 4"
    // that has no icon.
    for (int p : {0, 1, 2}) {
        page(p);
        neu();
    }
    EXPECT_EQ(grid().rows(), 6);
    page(4);
    messages.expect("Auswahl = 4", Answer::OK);
    neu();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(messages.shown().back().icon, platform::Icon::None);
    EXPECT_EQ(grid().rows(), 6);
}

// A name or card of a megabyte (a damaged "sperrl.dat") is shown cut in the question.
TEST_F(Commands, DeleteAsksWithAHugeNameAndCardCut) {
    page(3);
    // A name of a million characters and a card of 300; the question shows the first 200 of each
    // followed by "…".
    grid().setTextMatrix(2, 2, std::string(1'000'000, 'N'));
    grid().setTextMatrix(2, 3, std::string(300, '7'));
    grid().setRow(2);
    messages.expect("Soll die  2 Zeile gelöscht werden?\r\n\r\nName  : " + std::string(200, 'N') + "…\r\nKarte : " +
                        std::string(200, '7') + "…",
                    Answer::No);
    loeschen();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
}

// Yes removes row 3, "Vier" moves up to it, every number is rewritten in the "n " form and one
// conversion run follows.
TEST_F(Commands, DeleteOnTheCardListAsksWithNameAndCardAndRenumbers) {
    page(3);
    grid().setRow(3);
    messages.expect("Soll die  3 Zeile gelöscht werden?\r\n\r\nName  : Gruppe\r\nKarte : 3333", Answer::Yes);
    loeschen();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(messages.shown().back().icon, platform::Icon::Question);
    EXPECT_EQ(messages.shown().back().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(grid().rows(), 5);
    EXPECT_EQ(row(3), "3 |1-------|Vier|4444|2|Ja|1|1|1|");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1 ", "2 ", "3 ", "4 "}));
    EXPECT_EQ(conversions(), 1);
}

// Even a No rewrites the numbers in the "1 " form, but no row goes and no conversion is run.
TEST_F(Commands, DeleteAnsweredNoOnlyRenumbers) {
    page(3);
    grid().setRow(2);
    messages.expect("Soll die  2 Zeile gelöscht werden?\r\n\r\nName  : Huber\r\nKarte : 2222", Answer::No);
    loeschen();
    EXPECT_EQ(grid().rows(), 6);
    EXPECT_EQ(row(2), "2 |-2------|Huber|2222|3|Nein|-|-|-|Notiz");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1 ", "2 ", "3 ", "4 ", "5 "}));
    EXPECT_EQ(conversions(), 0);
}

// Row 1 is never removed: Yes empties all of its cells after the number, keeps six rows and runs
// no conversion.
TEST_F(Commands, DeleteOfRowOneEmptiesItWithoutAConversion) {
    page(3);
    grid().setRow(1);
    messages.expect("Soll die  1 Zeile gelöscht werden?\r\n\r\nName  : Meier\r\nKarte : 1111", Answer::Yes);
    loeschen();
    EXPECT_EQ(grid().rows(), 6);
    EXPECT_EQ(row(1), "1 |||||||||");
    EXPECT_EQ(conversions(), 0);
}

TEST_F(Commands, DeleteTakesTheEndRowOfTheSelection) {
    page(3);
    grid().setRow(2);
    // With rows 2 to 4 selected, RowSel, the end row 4, is the one asked about and removed, so
    // "Fünf" moves up to row 4.
    grid().setRowSel(4);
    messages.expect("Soll die  4 Zeile gelöscht werden?\r\n\r\nName  : Vier\r\nKarte : 4444", Answer::Yes);
    loeschen();
    EXPECT_EQ(grid().textMatrix(4, 2), "Fünf");
}

TEST_F(Commands, DeleteOnTheFirstThreePagesDoesNothing) {
    for (int p : {0, 1, 2}) {
        page(p);
        loeschen();
    }
    // The popup over the bookings grid runs the same handler.
    page(0);
    // The popup item on page 0 reaches the same handler and likewise asks nothing.
    ctx.windows["frmMenueBearb"].get<platform::Menu>("mnM2Löschen").operatorClick();
    EXPECT_EQ(grid().rows(), 6);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(conversions(), 0);
}

TEST_F(Commands, ThePopupsOtherItemsDoNothing) {
    page(3);
    auto& popup = ctx.windows["frmMenueBearb"];
    // Of the popup's items only "mnM2Löschen" acts; these three leave the card list and the
    // messages as they were.
    for (const char* item : {"mnM2Eintragen", "mnM2Drucken", "mnM2ListeDrucken"}) popup.get<platform::Menu>(item).operatorClick();
    EXPECT_EQ(grid().rows(), 6);
    EXPECT_TRUE(messages.shown().empty());
}

struct BinaryWithdrawal : Commands {
    // Row r of MSFlexGrid4 is card r minus 3, with rows 0 to 2 as headings; 4099 rows hold cards 0
    // to 4095.
    BinaryWithdrawal() {
        setPlant("43440004");
        plant.optionen.GROUPCODE = "4711";
        page(3, 1);
        ctx.sub.cards = &cards; // the stand-in shows when the authorisation grid is rebuilt
        auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid4");
        g.setRows(4099);
    }
    platform::FlexGrid& grid4() { return Form1().get<platform::FlexGrid>("MSFlexGrid4"); }
};

TEST_F(BinaryWithdrawal, YesClearsTheCardOnEveryBinaryTerminalThenRebuildsTheGrid) {
    // Row 20 is card 17. Yes sets the card on each of the plant's binary terminals (1, 3, 4 and 8
    // here) with the group code 4711, then "Testaktuel" and "BerechtAnz" rebuild the view while
    // the selected row stays 20.
    grid4().setRow(20);
    messages.expect("Binäre Karte kann nicht gelöscht werde sondern nur Berechtigung aufgehoben werden!\r\n"
                    "Soll die Karte 17 als Gesperrt eingetreagen werden?",
                    Answer::Yes);
    loeschen();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(messages.shown().back().icon, platform::Icon::Exclamation);
    EXPECT_EQ(cardimage.calls, (std::vector<std::string>{"KartenBerechtigungSetzen 1 0 4711  17 000",
                                                         "KartenBerechtigungSetzen 3 0 4711  17 000",
                                                         "KartenBerechtigungSetzen 4 0 4711  17 000",
                                                         "KartenBerechtigungSetzen 8 0 4711  17 000"}));
    EXPECT_EQ(shellView.calls, std::vector<std::string>{"Testaktuel"});
    EXPECT_EQ(cards.calls, std::vector<std::string>{"BerechtAnz"});
    EXPECT_EQ(grid4().row(), 20);
    EXPECT_EQ(grid().rows(), 6) << "the card list is not touched";
}

TEST_F(BinaryWithdrawal, NoChangesNothing) {
    // Row 3 is card 0, the first card row; No writes nothing and does not rebuild the grid.
    grid4().setRow(3);
    messages.expect("Binäre Karte kann nicht gelöscht werde sondern nur Berechtigung aufgehoben werden!\r\n"
                    "Soll die Karte 0 als Gesperrt eingetreagen werden?",
                    Answer::No);
    loeschen();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_TRUE(cardimage.calls.empty());
    EXPECT_TRUE(cards.calls.empty());
}

TEST_F(BinaryWithdrawal, AHeadingRowIsNoCardAndNothingIsAsked) {
    // Rows 0 to 2 are the headings of MSFlexGrid4; a deletion there asks nothing and sets nothing.
    for (int r : {0, 1, 2}) {
        grid4().setRow(r);
        loeschen();
    }
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(cardimage.calls.empty());
}

// The user deletion with the real program users and their file.
struct UserDeletion : Commands {
    // The program's own user code, working on ctx, so the deletion really rewrites "berecht.dat".
    shell::Users users{ctx};
    UserDeletion() {
        shellView.users = &users;
        // Three users with Chef first; the file is written through the program's encoder and then
        // loaded before the user page is opened.
        std::vector<shell::users::Benutzersatz> records;
        for (auto [n, p] : {std::pair{"Chef", "boss"}, {"Huber", "h"}, {"Schulz", "s"}})
            records.push_back(shell::users::makeUserRecord(n, p));
        EXPECT_TRUE(data.rewriteBytes("berecht.dat", shell::users::encodeUsersFile(records)).ok);
        users.BenutzerListeLaden();
        page(4, 2);
    }
    platform::Form& Dialog5() { return windows["Dialog5"]; }
    // The tag of the menu "mnPasswortein"; the tests expect "1" after each confirming dialog has
    // run.
    std::string mailbox() { return Form1().get<platform::Menu>("mnPasswortein").tag(); }
    std::string fileBytes() { return data.readBytes("berecht.dat").value_or("<missing>"); }
    void select(int r) { Form1().get<platform::FlexGrid>("MSFlexGrid5").setRow(r); }
    // The operator types a password into the confirming login and presses a button.
    void confirmWith(const std::string& password, const char* button = "OKButton") {
        // The confirming dialog names the selected user and the action, and fixes Text1 to the
        // first user, Chef, padded with blanks, so only that user's password confirms.
        modal.respond("Dialog5", [this, password, button](platform::Form& d) {
            EXPECT_EQ(d.caption(), "Benutzer Schulz               Löschen");
            EXPECT_EQ(d.get<platform::TextBox>("Text1").text(), "Chef                ");
            EXPECT_TRUE(d.get<platform::TextBox>("Text1").locked());
            d.get<platform::TextBox>("Text2").setText(password);
            d.get<platform::CommandButton>(button).press();
        });
    }
    // Builds the expected bytes with the same encoder, so a comparison checks the list of users
    // and not their encoding.
    std::string usersOf(std::initializer_list<std::pair<const char*, const char*>> list) {
        std::vector<shell::users::Benutzersatz> records;
        for (auto [n, p] : list) records.push_back(shell::users::makeUserRecord(n, p));
        return shell::users::encodeUsersFile(records);
    }
};

TEST_F(UserDeletion, TheFirstUsersLoginAndAYesDeleteTheSelectedUser) {
    // Row 3 is Schulz. After Yes the file holds Chef and Huber only, the grid has a heading and
    // two rows, and Dialog5 gets back its caption "Passwort".
    select(3);
    confirmWith("boss");
    messages.expect("Löschen vom Benutzer :Schulz               bestätigen!", Answer::Yes);
    loeschen();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(messages.shown().back().icon, platform::Icon::Exclamation);
    EXPECT_EQ(fileBytes(), usersOf({{"Chef", "boss"}, {"Huber", "h"}}));
    EXPECT_EQ(Form1().get<platform::FlexGrid>("MSFlexGrid5").rows(), 3);
    EXPECT_EQ(mailbox(), "1");
    EXPECT_EQ(Dialog5().caption(), "Passwort");
}

TEST_F(UserDeletion, NoAWrongPasswordOrCancelDeleteNobody) {
    const std::string before = fileBytes();
    select(3);
    confirmWith("boss");
    messages.expect("Löschen vom Benutzer :Schulz               bestätigen!", Answer::No);
    loeschen();
    EXPECT_EQ(fileBytes(), before);

    select(3);
    // A wrong password shows no box at all; the question is not reached, so no answer is expected
    // for this attempt.
    confirmWith("falsch");
    loeschen();
    EXPECT_EQ(fileBytes(), before);

    select(3);
    confirmWith("", "CancelButton");
    loeschen();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(mailbox(), "1");
    EXPECT_EQ(Dialog5().caption(), "Passwort");
    EXPECT_EQ(count(shellView, "BenutzerEntfernen Schulz               "), 0);
    EXPECT_EQ(count(shellView, "BenutzerListeLaden"), 3);
}

TEST_F(UserDeletion, AnEarlierLoginDoesNotConfirmADialogClosedByItsCloseBox) {
    // A tag of "0" is an earlier login; closing the dialog by its close box must still not count
    // as a confirmation.
    Form1().get<platform::Menu>("mnPasswortein").setTag("0"); // the operator's own login
    select(3);
    modal.respond("Dialog5", [](platform::Form& d) { d.hide(); });
    loeschen();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count(shellView, "BenutzerEntfernen Schulz               "), 0);
}

TEST_F(UserDeletion, TheFirstUserCannotBeDeleted) {
    const std::string before = fileBytes();
    // Row 1 is the first user, Chef; the right password and Yes still leave the file as it was.
    select(1);
    modal.respond("Dialog5", [](platform::Form& d) {
        d.get<platform::TextBox>("Text2").setText("boss");
        d.get<platform::CommandButton>("OKButton").press();
    });
    messages.expect("Löschen vom Benutzer :Chef                 bestätigen!", Answer::Yes);
    loeschen();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(UserDeletion, OtherLogbookTabsDoNothing) {
    // Inner tabs 0 and 1 of page 4 do not even open the confirming dialog.
    for (int inner : {0, 1}) {
        page(4, inner);
        loeschen();
    }
    EXPECT_TRUE(modal.runs.empty());
}

TEST_F(Commands, TheDeleteButtonEmptiesRowOneWithoutAQuestion) {
    // Row 1 by the button: no question, only mask, name and card are emptied, the number and
    // columns 4 to 9 stay, and only the button's handler is traced.
    grid().setRow(1);
    command2();
    EXPECT_EQ(row(1), " 1||||2|Ja|1|1|-|----");
    EXPECT_EQ(grid().rows(), 6);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(shellView.trace, std::vector<std::string>{"Command2_click"});
}

// Unlike the menu, the button keeps the old numbers, so " 4" now stands in row 3, and no
// conversion is run.
TEST_F(Commands, TheDeleteButtonRemovesAnotherRowOnYesOnly) {
    grid().setRow(3);
    messages.expect("Eintrag löschen?", Answer::No);
    command2();
    EXPECT_EQ(grid().rows(), 6);
    messages.expect("Eintrag löschen?", Answer::Yes);
    command2();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(grid().rows(), 5);
    EXPECT_EQ(row(3), " 4|1-------|Vier|4444|2|Ja|1|1|1|") << "the numbers are not rebuilt";
    EXPECT_EQ(conversions(), 0);
}

} // namespace
