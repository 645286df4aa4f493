// Log-out with its save questions in order, the lock-out counting down on the virtual clock,
// the users grid and the removal of a user.
#include "platform/loop/stop_request.h"
#include "shell/users/tests/users_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korvant;
using namespace korvant::shell::testing;
using platform::Answer;
using platform::WindowState;

namespace {

// The prompt text is compared as a whole, including the "\r" between its two sentences. When both
// flags are set, this question comes before kDataPrompt.
constexpr const char* kTimesPrompt =
    "Die Schaltzeiten wurden verändert!\rSollen die Zeiten aktualisiert und gespeichert werden ?";
constexpr const char* kDataPrompt = "Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?";

// This fixture holds the state of a logged-in program: Form1's Tag is "TRUE" and its window is
// maximised. loggedOut() checks for the reverse, which is Tag "FALSE" together with a normal
// window.
struct LoggedIn : UsersProgram {
    platform::TabStrip& tabs() { return Form1().get<platform::TabStrip>("SSTab1"); }
    LoggedIn() {
        Form1().setTag("TRUE");
        Form1().setWindowState(WindowState::Maximised);
    }
    bool loggedOut() { return Form1().tag() == "FALSE" && Form1().windowState() == WindowState::Normal; }
};

// Every test starts logged in. The table test builds a fresh LoggedIn for each case, so that
// flags, message expectations and log lines of one case cannot carry over into the next.
struct Logout : ::testing::Test, LoggedIn {};

} // namespace

TEST_F(Logout, WithNothingChangedTheProgramLogsOutAtOnce) {
    users.mnLauf_Click();
    EXPECT_TRUE(loggedOut());
    EXPECT_EQ(Form1().height(), 3200);
    EXPECT_EQ(shell.calls, std::vector<std::string>{"Menuefrei"});
    // The event list line carries the clock's stamp, while the activity log line begins with the
    // blank that follows where the stamp would be.
    EXPECT_EQ(shell.list1, std::vector<std::string>{"12-12-2026 10:00:00 LOGOUT"});
    EXPECT_EQ(shell.log, std::vector<std::string>{" LOGOUT"});
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Logout, TheQuestionsComeInOrderAndOnlyNoGoesOn) {
    struct Case {
        bool times, data, korvant;
        std::vector<std::pair<const char*, Answer>> answers;
        bool loggedOut;
        int page;            // the page a download starts from, -1 for none
    };
    // Each Yes starts a download, from page 2 for changed times and from page 1 for changed data.
    // Row five shows that a changed KorvantGeaendert[3] alone still asks the data question. Only
    // No to every question asked logs out, and Cancel stops at once.
    const Case cases[] = {
        {true, true, false, {{kTimesPrompt, Answer::No}, {kDataPrompt, Answer::No}}, true, -1},
        {true, true, false, {{kTimesPrompt, Answer::Yes}}, false, 2},
        {true, true, false, {{kTimesPrompt, Answer::Cancel}}, false, -1},
        {true, true, false, {{kTimesPrompt, Answer::No}, {kDataPrompt, Answer::Cancel}}, false, -1},
        {false, false, true, {{kDataPrompt, Answer::Yes}}, false, 1},
        {false, true, false, {{kDataPrompt, Answer::No}}, true, -1},
        {true, false, false, {{kTimesPrompt, Answer::No}}, true, -1},
    };
    for (const auto& c : cases) {
        LoggedIn fx;
        fx.schedule.SchaltzeitenGeaendert = c.times;
        fx.shell.DatenGeaendert = c.data;
        fx.shell.KorvantGeaendert[3] = c.korvant;
        // The tabs are switched off first, so that finding them enabled afterwards shows that the
        // download path switched them on.
        fx.tabs().setEnabled(false);
        for (const auto& [prompt, answer] : c.answers) fx.messages.expect(prompt, answer);
        fx.users.mnLauf_Click();
        SCOPED_TRACE(::testing::Message() << c.times << c.data << c.korvant << " " << c.answers.size());
        EXPECT_TRUE(fx.messages.allExpectationsMet()) << fx.messages.report();
        for (const auto& box : fx.messages.shown()) {
            EXPECT_EQ(box.buttons, platform::Buttons::YesNoCancel);
            EXPECT_EQ(box.icon, platform::Icon::Exclamation);
        }
        EXPECT_EQ(fx.loggedOut(), c.loggedOut);
        // The LOGOUT line is the only log line here, so the log stays empty exactly when the
        // program stays logged in.
        EXPECT_EQ(fx.shell.log.empty(), !c.loggedOut);
        EXPECT_EQ(fx.schedule.called("mnDownload_Click"), c.page >= 0);
        if (c.page >= 0) {
            EXPECT_TRUE(fx.tabs().enabled());
            EXPECT_EQ(fx.tabs().tab(), c.page);
        }
    }
}

// Changed names lead to the data question as well. No skips NamenSichern, while Yes saves the
// names, starts the download and stays logged in.
TEST_F(Logout, ChangedNamesAreAskedForAndSavedOnYes) {
    plant.NamenGeaendert = true;
    messages.expect(kDataPrompt, Answer::No);
    users.mnLauf_Click();
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_FALSE(plant.called("NamenSichern"));

    LoggedIn fx;
    fx.plant.NamenGeaendert = true;
    fx.messages.expect(kDataPrompt, Answer::Yes);
    fx.users.mnLauf_Click();
    EXPECT_EQ(fx.plant.calls, std::vector<std::string>{"NamenSichern"});
    EXPECT_TRUE(fx.schedule.called("mnDownload_Click"));
    EXPECT_FALSE(fx.loggedOut());
}

TEST_F(Logout, TheLockOutCountsDownEveryTenSecondsAndLogsOutOnEveryTick) {
    auto& pw = Form1().get<platform::Timer>("PWsperre");
    Form1().get<platform::Menu>("mnKorvant").setVisible(true); // logged in
    shell.Sperrzaehler = 100;
    pw.setEnabled(true);

    // PWsperre ticks every 10000 ms: after 9999 ms nothing has happened, and the next millisecond
    // brings the first tick.
    loop.advance(9999);
    EXPECT_TRUE(shell.list1.empty());
    loop.advance(1);
    EXPECT_EQ(shell.Sperrzaehler, 99);
    // 99 * 10 / 60 = 16.5: 16 whole minutes and the one that runs.
    EXPECT_EQ(shell.list1, std::vector<std::string>{"12-12-2026 10:00:10: Passwort Sperre Aktiv noch  17 Minuten"});
    EXPECT_EQ(shell.log, std::vector<std::string>{": Passwort Sperre Aktiv noch  17 Minuten"});
    EXPECT_EQ(Form1().get<platform::StatusBar>("StatusBar1").panel(1).text, "Passwort Sperre Aktiv noch  17 Minuten");
    EXPECT_TRUE(loggedOut());
    EXPECT_EQ(shell.calls, std::vector<std::string>{"Menuefrei"});

    // Logged out (the stand-in's Menuefrei does not hide the menu, so do it here).
    Form1().get<platform::Menu>("mnKorvant").setVisible(false);
    // Ninety-eight more ticks take the count from 99 to 1. Once the menu is hidden, Menuefrei is
    // not called again, so calls stays at one.
    loop.advance(98 * 10000);
    EXPECT_EQ(shell.Sperrzaehler, 1);
    EXPECT_EQ(shell.log.back(), ": Passwort Sperre Aktiv noch  1 Minuten");
    EXPECT_EQ(shell.calls.size(), 1u);
    // The tick that reaches 0 leaves the timer running. The following tick finds 0, stops the
    // timer and reports the lock as lifted.
    loop.advance(10000);
    EXPECT_EQ(shell.Sperrzaehler, 0);
    EXPECT_TRUE(pw.enabled());
    loop.advance(10000);
    EXPECT_FALSE(pw.enabled());
    // The stamp works out as 101 ticks of 10 s, which is 1010 s, so 10:00:00 becomes 10:16:50.
    EXPECT_EQ(shell.list1.back(), "12-12-2026 10:16:50: Passwort Sperre aufgehoben");
    EXPECT_EQ(shell.log.back(), ": Passwort Sperre aufgehoben");
    // The 101 log lines are 100 countdown lines plus the single "aufgehoben" line. Another minute
    // adds nothing because the timer is off.
    EXPECT_EQ(shell.log.size(), 101u);
    loop.advance(60000);
    EXPECT_EQ(shell.log.size(), 101u);
}

// A negative count ends the lock on the first tick and is set to 0.
TEST_F(Logout, ANegativeLockOutCountEndsTheLockOut) {
    auto& pw = Form1().get<platform::Timer>("PWsperre");
    shell.Sperrzaehler = -5;
    pw.setEnabled(true);
    loop.advance(10000);
    EXPECT_FALSE(pw.enabled());
    EXPECT_EQ(shell.Sperrzaehler, 0);
}

TEST_F(Logout, TheUsersGridHasOneRowPerStoredUser) {
    storeUsers({{"Meier", "abc"}, {"Huber", "geheim"}, {"\xC4hrlich", "x"}});
    users.BenutzerListeLaden();
    auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid5");
    // The grid has one header row plus one row per user, so three users give 4 rows.
    ASSERT_EQ(g.rows(), 4);
    const std::vector<std::string> head{"", "Benutzername", "Drucken", "Berechtigen", "Sperren", "Exportieren"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g.textMatrix(0, c), head[static_cast<std::size_t>(c)]);
    // Row numbers have four digits, and names are padded to 20 characters, for example "Meier"
    // plus 15 blanks.
    EXPECT_EQ(g.textMatrix(1, 0), "0001");
    EXPECT_EQ(g.textMatrix(1, 1), "Meier" + std::string(15, ' '));
    EXPECT_EQ(g.textMatrix(3, 0), "0003");
    EXPECT_EQ(g.textMatrix(3, 1), "Ährlich" + std::string(13, ' '));
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(g.textMatrix(2, c), "Ja");
    const int widths[] = {500, 2000, 800, 1000, 1000};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(g.colWidth(c), widths[c]);

    // Each load replaces the rows of the previous one. An empty file leaves only the header.
    storeUsers({{"Meier", "abc"}});
    users.BenutzerListeLaden();
    EXPECT_EQ(g.rows(), 2);
    storeUsers({});
    users.BenutzerListeLaden();
    EXPECT_EQ(g.rows(), 1);
}

// A stop signal ends the filling of the users grid at the next user, or before the file is read.
TEST_F(Logout, AStopEndsTheUsersGridAtTheNextUser) {
    std::vector<std::pair<std::string, std::string>> many;
    for (int n = 0; n < 100; ++n) many.push_back({"User" + std::to_string(n), "p"});
    storeUsers(many);
    auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid5");
    // A stop is requested once the header and ten users are in, which is 11 rows. No further row
    // is added after that.
    g.onGridChange = [&g](const platform::GridChange&) {
        if (g.rows() == 11) platform::requestStop();
    };
    users.BenutzerListeLaden();
    // The stop request is cleared at once, so that it does not cut short the next load.
    platform::clearStopRequest();
    g.onGridChange = nullptr;
    EXPECT_EQ(g.rows(), 11);

    // A stop before: the file is not read at all.
    platform::requestStop();
    users.BenutzerListeLaden();
    platform::clearStopRequest();
    EXPECT_EQ(g.rows(), 1);
}

TEST_F(Logout, RemovingAUserRewritesTheFileWithoutIt) {
    storeUsers({{"Meier", "abc"}, {"Huber", "geheim"}, {"Schulz", "s"}});
    // The name is passed padded, as the grid shows it, and it still matches the stored "Huber".
    EXPECT_TRUE(users.BenutzerEntfernen("Huber" + std::string(15, ' ')));
    EXPECT_EQ(fileBytes(), shell::users::encodeUsersFile({shell::users::makeUserRecord("Meier", "abc"),
                                                          shell::users::makeUserRecord("Schulz", "s")}));
    // A failed save is in the log before its box opens: the program's end may come while the
    // box is open, and after its last log line nothing is written.
    const std::string error =
        "Datei " + shell::Programmpfad(data) + "berecht.dat konnte nicht geschrieben werden: No space left on device";
    std::vector<std::string> loggedWhileShown;
    messages.expect(error, Answer::OK).whileShown([&] { loggedWhileShown = shell.log; });
    {
        // Within this scope every write fails. The removal returns false, and the error reaches
        // the log before its box opens.
        platform::ScopedWriteFailure full(0);
        EXPECT_FALSE(users.BenutzerEntfernen("Schulz"));
    }
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_EQ(loggedWhileShown, std::vector<std::string>{" " + error});
    EXPECT_EQ(shell.log, loggedWhileShown);
    ASSERT_EQ(shell.list1.size(), 1u);
    // The first 19 characters are the stamp "12-12-2026 10:00:00".
    EXPECT_EQ(shell.list1[0].substr(19), " " + error); // after its time stamp
    // The file keeps the two-record contents written before the failed save.
    EXPECT_EQ(data.readBytes("berecht.dat")->size(), 256u);
}

TEST_F(Logout, TheFirstUserStaysAndEveryOtherRecordIsKept) {
    // More users than the dialogs handle: removing one keeps every other, in order.
    std::vector<std::pair<std::string, std::string>> many;
    // There are 61 records, with User0 stored twice. Removing User0 drops the second record, the
    // one with password "zweiter", and keeps the first, together with every other record in its
    // order.
    for (int n = 0; n < 60; ++n) many.push_back({"User" + std::to_string(n), "p"});
    many.push_back({"User0", "zweiter"});
    storeUsers(many);
    const auto path = data.resolve("berecht.dat");
    // The file is set to owner read and write before the removals, and the check at the end shows
    // that rewriting it keeps exactly these permissions.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(users.BenutzerEntfernen("User0"));
    EXPECT_TRUE(users.BenutzerEntfernen("User37"));
    std::vector<shell::users::Benutzersatz> expected;
    for (int n = 0; n < 60; ++n)
        if (n != 37) expected.push_back(shell::users::makeUserRecord("User" + std::to_string(n), "p"));
    EXPECT_EQ(fileBytes(), shell::users::encodeUsersFile(expected));
    // The passwords stay the owner's only.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
