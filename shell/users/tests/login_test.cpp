// Login through "&BEARBEITEN": the accepted and the refused login with their looks and event
// list lines, the first login while nobody is stored, and the dialog's start.
#include "shell/users/tests/users_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace korvant;
using namespace korvant::shell::testing;
using platform::WindowState;

namespace {

struct Login : UsersFixture {
    Login() { storeUsers({{"Meier", "abc"}, {"Huber", "geheim"}}); }
    void loginAs(const std::string& name, const std::string& password) {
        operatorLogsIn(name, password);
        users.passwortein_Click();
    }
};

constexpr const char* kStamp = "12-12-2026 10:00:00";

} // namespace

TEST_F(Login, ACorrectNameAndPasswordLogIn) {
    loginAs("Huber", "geheim");
    EXPECT_EQ(mailbox(), "0");
    EXPECT_EQ(Form1().tag(), "TRUE");
    EXPECT_EQ(Form1().windowState(), WindowState::Maximised);
    EXPECT_EQ(shell.AngemeldeterBenutzer, "Huber");
    EXPECT_EQ(shell.calls, std::vector<std::string>{"Menuefrei"});
    EXPECT_EQ(shell.list1, std::vector<std::string>{std::string(kStamp) + " LOGON Name :Huber Passwort OK"});
    EXPECT_FALSE(Dialog5().visible());
    EXPECT_TRUE(modal.gaveUp.empty());
}

TEST_F(Login, EveryOtherInputIsRefused) {
    struct Case {
        const char* name;
        const char* password;
        std::vector<std::string> lines; // the event list lines, without the stamp
    };
    const Case cases[] = {
        {"Meier", "abd", {" LOGON Name :Meier Passwort NO"}},
        {"Meier", "ab", {" LOGON Name :Meier Passwort NO"}},   // a beginning of the password
        {"Meier", "abcd", {" LOGON Name :Meier Passwort NO"}}, // longer than the password
        {"Mei", "abc", {}},                                    // a beginning of the name
        {"meier", "abc", {}},
        {"", "abc", {}},
        {"Meier", "", {}},
        {"MeierMeierMeierMeierM", "abc", {}}, // 21 characters are not cut to 20
    };
    for (const auto& c : cases) {
        shell.list1.clear();
        shell.calls.clear();
        loginAs(c.name, c.password);
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        EXPECT_EQ(mailbox(), "1");
        EXPECT_EQ(Form1().tag(), "FALSE");
        EXPECT_EQ(Form1().windowState(), WindowState::Normal);
        EXPECT_EQ(Form1().height(), 3200);
        EXPECT_EQ(shell.calls, std::vector<std::string>{"Menuefrei"});
        std::vector<std::string> expected;
        for (const auto& l : c.lines) expected.push_back(kStamp + l);
        EXPECT_EQ(shell.list1, expected);
        EXPECT_EQ(shell.AngemeldeterBenutzer, "");
    }
}

TEST_F(Login, EnterInThePasswordFieldLogsIn) {
    operatorDoes([this] {
        text(1).setText("Meier");
        text(2).setText("abc");
        text(2).setFocus();
        text(2).operatorKey(platform::keys::Return, 0, 13);
    });
    users.passwortein_Click();
    EXPECT_EQ(Form1().tag(), "TRUE");
}

TEST_F(Login, CancelAndAClosedDialogLeaveTheProgramLoggedOut) {
    operatorDoes([this] { press("CancelButton"); });
    users.passwortein_Click();
    EXPECT_EQ(mailbox(), "1");
    EXPECT_EQ(Form1().tag(), "FALSE");

    // Nobody presses a button: the run gives up as a closed window, which is no login.
    operatorDoes([] {});
    users.passwortein_Click();
    EXPECT_EQ(Form1().tag(), "FALSE");
    EXPECT_EQ(mailbox(), "1");
}

TEST_F(Login, AMinimisedWindowOpensNoDialog) {
    Form1().setWindowState(WindowState::Minimised);
    users.passwortein_Click();
    EXPECT_TRUE(modal.runs.empty());
}

TEST_F(Login, TheDialogStartsWithTheSystemUsersNameAndTheLoginLayout) {
    operatorDoes([this] {
        EXPECT_EQ(text(1).text(), "Tester");
        EXPECT_EQ(text(2).text(), "");
        for (int n = 2; n <= 4; ++n) EXPECT_EQ(text(n).passwordChar(), "*");
        EXPECT_FALSE(text(3).visible());
        EXPECT_FALSE(text(4).visible());
        EXPECT_FALSE(Dialog5().control("Label3").visible());
        EXPECT_FALSE(Dialog5().control("Command2").enabled());
        EXPECT_FALSE(Dialog5().control("Command1").enabled());
        EXPECT_EQ(Dialog5().height(), 2000);
        // The focus goes to the password once the name is there.
        loop.advance(100);
        EXPECT_TRUE(text(2).hasFocus());
        text(2).setText("x");
        EXPECT_TRUE(Dialog5().control("Command1").enabled());
        press("CancelButton");
    });
    users.passwortein_Click();
    // Whatever the last run left, the next one starts afresh.
    operatorDoes([this] {
        EXPECT_EQ(text(2).text(), "");
        press("CancelButton");
    });
    users.passwortein_Click();
}

// At every opening the field where the typing starts has the keys before Timer1 ticks, and the
// tick leaves them there: the password when a name is offered, the name while there is none,
// and for a new user (who has no old password) the offered name, selected, so that typing
// replaces it. The second opening starts there again, not on the button the first ended on.
TEST_F(Login, TheFieldWhereTheTypingStartsHasTheFocusFromTheOpeningOn) {
    struct Case {
        const char* menu;
        void (shell::Users::*open)();
        const char* offeredName;
        const char* field;    // focused at the opening and after the tick
        const char* selected; // its selected text at the opening
    };
    const Case cases[] = {
        {"BEARBEITEN", &shell::Users::passwortein_Click, "Tester", "Text2", ""},
        {"BEARBEITEN", &shell::Users::passwortein_Click, "", "Text1", ""},
        {"Benutzer löschen", &shell::Users::mnNewpass_Click, "Tester", "Text2", ""},
        {"Neuer Benutzer", &shell::Users::mnNeuBenutzer_Click, "Tester", "Text1", "Tester"},
    };
    const auto focused = [this] { return Dialog5().focused() ? Dialog5().focused()->name() : "nothing"; };
    for (const Case& c : cases) {
        doubles.user = platform::FixedUserInfo(c.offeredName);
        for (int opening = 1; opening <= 2; ++opening) {
            std::string atOpening, selected, afterTick;
            operatorDoes([&] {
                atOpening = focused();
                if (auto* box = dynamic_cast<platform::TextBox*>(Dialog5().focused())) selected = box->selText();
                loop.advance(300);
                afterTick = focused();
                Dialog5().control("CancelButton").setFocus();
                press("CancelButton");
            });
            (users.*c.open)();
            const std::string which = std::string(c.menu) + " with the name \"" + c.offeredName + "\", opening " +
                                      std::to_string(opening);
            EXPECT_EQ(atOpening, c.field) << which;
            EXPECT_EQ(selected, c.selected) << which;
            EXPECT_EQ(afterTick, c.field) << which;
        }
    }
}

// The tick leaves the keys where the operator types: a name typed into the empty name field
// before the tick stays whole in the name field, and the password typed after it goes where
// Tab takes it.
TEST_F(Login, TheTickLeavesTheKeysInTheFieldTheOperatorTypesIn) {
    doubles.user = platform::FixedUserInfo("");
    storeUsers({{"Huber", "geheim"}});
    std::string focusedAfterTick;
    operatorDoes([&] {
        ASSERT_TRUE(text(1).hasFocus());
        text(1).setText("Hu"); // typed before the tick
        loop.advance(300);
        focusedAfterTick = Dialog5().focused() ? Dialog5().focused()->name() : "nothing";
        text(1).setText("Huber");
        text(2).setFocus();
        text(2).setText("geheim");
        press("OKButton");
    });
    users.passwortein_Click();
    EXPECT_EQ(focusedAfterTick, "Text1");
    EXPECT_EQ(Form1().tag(), "TRUE");
    EXPECT_EQ(shell.AngemeldeterBenutzer, "Huber");
}

struct FirstLogin : UsersFixture {};

TEST_F(FirstLogin, WithoutUsersFileTheFileIsCreatedForItsOwnerAndAnyLoginIsAccepted) {
    ASSERT_FALSE(data.exists("berecht.dat"));
    operatorLogsIn("Neu", "");
    users.passwortein_Click();
    EXPECT_EQ(Form1().tag(), "TRUE");
    EXPECT_EQ(shell.AngemeldeterBenutzer, "Neu");
    ASSERT_TRUE(data.exists("berecht.dat"));
    EXPECT_EQ(fileBytes(), "");
    struct stat st {};
    ASSERT_EQ(::stat(data.resolve("berecht.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FirstLogin, AnEmptyFileKeepsAcceptingAfterACancel) {
    storeUsers({});
    operatorDoes([this] { press("CancelButton"); });
    users.passwortein_Click();
    EXPECT_EQ(Form1().tag(), "FALSE");
    operatorLogsIn("irgendwer", "x");
    users.passwortein_Click();
    EXPECT_EQ(Form1().tag(), "TRUE");
}

TEST_F(FirstLogin, OnceAUserIsStoredOnlyRealUsersGetIn) {
    storeUsers({{"Meier", "abc"}});
    operatorLogsIn("irgendwer", "x");
    users.passwortein_Click();
    EXPECT_EQ(Form1().tag(), "FALSE");
}

TEST_F(Login, NamesAndPasswordsAreComparedInTheFilesCharacters) {
    storeUsers({{"M\xFC" "ller", "\xE4" "b\xDF"}}); // Müller, äbß in Windows-1252
    loginAs("Müller", "äbß");
    EXPECT_EQ(Form1().tag(), "TRUE");
    EXPECT_EQ(shell.AngemeldeterBenutzer, "Müller");
}

// A users file that is there but cannot be read: named with its reason in the event list and
// the activity log wherever it is read (the users grid, the login, which also says it in a
// box and lets nobody in), and never written over: a new user or a removal saves nothing and
// the box says so, naming the file.
TEST_F(FirstLogin, AFileThatCannotBeReadLetsNobodyInIsNamedAndIsNeverWrittenOver) {
    const auto path = folder.path / "berecht.dat";
    std::filesystem::create_directory(path);
    const std::string fehler = "Datei " + path.string() + " konnte nicht gelesen werden: Is a directory";
    const std::vector<std::string> eineMeldung = {std::string(kStamp) + " " + fehler};

    users.BenutzerListeLaden();
    EXPECT_EQ(Form1().get<platform::FlexGrid>("MSFlexGrid5").rows(), 1);
    EXPECT_EQ(shell.list1, eineMeldung);
    EXPECT_EQ(shell.log, std::vector<std::string>{" " + fehler});

    shell.list1.clear();
    shell.log.clear();
    messages.expect(fehler, platform::Answer::OK);
    operatorLogsIn("Neu", "x");
    users.passwortein_Click();
    EXPECT_EQ(Form1().tag(), "FALSE");
    EXPECT_EQ(shell.list1, eineMeldung);
    EXPECT_EQ(shell.log, std::vector<std::string>{" " + fehler});

    const std::string nichtErsetzt = platform::notReplacedMessage(path);
    messages.expect(nichtErsetzt, platform::Answer::OK);
    operatorDoes([this] {
        text(1).setText("Neu");
        text(3).setText("geheim");
        text(4).setText("geheim");
        press("Command2");
        press("CancelButton");
    });
    users.mnNeuBenutzer_Click();
    messages.expect(nichtErsetzt, platform::Answer::OK);
    EXPECT_FALSE(users.BenutzerEntfernen("Meier"));
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(path));
}
