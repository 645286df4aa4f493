// Creating users ("Neuer Benutzer") and changing a password ("Ändern", "Speichern"): what is
// written to "berecht.dat" and what is refused with which message.
#include "shell/users/tests/users_fixture.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::shell::testing;
using platform::Answer;
using shell::users::encodeUsersFile;
using shell::users::makeUserRecord;

namespace {

// Every NewUser test starts from a users file that holds the single user Meier with password abc.
struct NewUser : UsersFixture {
    NewUser() { storeUsers({{"Meier", "abc"}}); }
    // Opens "Neuer Benutzer", types the name and both passwords and presses "Speichern".
    void create(const std::string& name, const std::string& password, const std::string& confirmation) {
        // The steps run inside the modal Dialog5 that the menu click at the end opens, so they
        // have to be registered before that click.
        operatorDoes([=, this] {
            text(1).setText(name);
            text(3).setText(password);
            text(4).setText(confirmation);
            press("Command2");
            // A refused save leaves the dialog open, so Cancel ends the modal run; after a
            // successful save the dialog is already closed and nothing is pressed.
            if (Dialog5().visible()) press("CancelButton");
        });
        users.mnNeuBenutzer_Click();
    }
};

} // namespace

// The new-user layout shows both new-password fields and disables the old-password field, Text2.
// Speichern (Command2) becomes enabled only once both new fields hold text.
TEST_F(NewUser, TheDialogOpensWithTheNewPasswordFields) {
    operatorDoes([this] {
        EXPECT_TRUE(text(3).visible());
        EXPECT_TRUE(text(4).visible());
        EXPECT_TRUE(Dialog5().control("Label4").visible());
        EXPECT_FALSE(text(2).enabled());
        // 2500 is the taller layout with the new-password fields; the login layout is 2000 high,
        // as the password-change test checks.
        EXPECT_EQ(Dialog5().height(), 2500);
        EXPECT_FALSE(Dialog5().control("Command2").enabled());
        text(3).setText("x");
        EXPECT_FALSE(Dialog5().control("Command2").enabled());
        text(4).setText("x");
        EXPECT_TRUE(Dialog5().control("Command2").enabled());
        press("CancelButton");
    });
    users.mnNeuBenutzer_Click();
}

// The new record is appended after Meier's, the dialog closes, and no message box appears.
TEST_F(NewUser, ANewUserIsAddedAfterTheOthers) {
    create("Huber", "geheim", "geheim");
    EXPECT_EQ(fileBytes(), encodeUsersFile({makeUserRecord("Meier", "abc"), makeUserRecord("Huber", "geheim")}));
    EXPECT_FALSE(Dialog5().visible());
    EXPECT_TRUE(messages.shown().empty()) << messages.report();
}

// The name and password are typed in UTF-8 but stored one byte per character in Windows-1252, so ü
// becomes 0xFC and ö becomes 0xF6.
TEST_F(NewUser, ANameWithUmlautsIsStoredInTheFilesCharacters) {
    create("Müller", "pö", "pö");
    EXPECT_EQ(fileBytes(), encodeUsersFile({makeUserRecord("Meier", "abc"), makeUserRecord("M\xFC" "ller", "p\xF6")}));
}

TEST_F(NewUser, RefusalsWriteNothing) {
    struct Case {
        std::string name, password, confirmation;
        // An empty message means the refusal shows no box: a mismatched confirmation is refused
        // silently by clearing the confirmation field.
        const char* message; // "" for none
    };
    // The 21-character cases exceed the 20-character fields. "Kurz" is refused because its K sits
    // under the scrambling key's first letter K, and K xor K gives byte 0.
    const Case cases[] = {
        {"Huber", "geheim", "geheiM", ""},
        {"Meier", "neu", "neu", "Den Benutzer Meier gibt es schon! Sein Passwort wird mit \"Ändern\" geändert."},
        {"", "neu", "neu", "Bitte einen Benutzernamen eingeben!"},
        {std::string(21, 'x'), "neu", "neu", "Der Benutzername darf höchstens 20 Zeichen lang sein!"},
        {"Huber", std::string(21, 'x'), std::string(21, 'x'), "Das Passwort darf höchstens 20 Zeichen lang sein!"},
        {"Huber", "Kurz", "Kurz", "Dieses Passwort ist nicht möglich!"},
    };
    // The file is read once, and after each case it must still equal these bytes, so no refusal
    // writes anything.
    const std::string before = fileBytes();
    for (const auto& c : cases) {
        // The expectation is registered before the dialog runs so that the scripted box answers OK
        // when it appears. *c.message is false only for the empty message.
        if (*c.message) messages.expect(c.message, Answer::OK);
        create(c.name, c.password, c.confirmation);
        EXPECT_EQ(fileBytes(), before) << c.name;
        EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
        if (*c.message) {
            // Every refusal that shows a box uses the critical icon.
            EXPECT_EQ(messages.shown().back().icon, platform::Icon::Critical);
        }
    }
}

// A mismatch clears only the confirmation and keeps the typed password, while an unsavable
// password clears both fields.
TEST_F(NewUser, AMismatchedConfirmationIsClearedAndAnUnsavablePasswordBothFields) {
    operatorDoes([this] {
        text(1).setText("Huber");
        text(3).setText("geheim");
        text(4).setText("geheiM");
        press("Command2");
        EXPECT_EQ(text(3).text(), "geheim");
        EXPECT_EQ(text(4).text(), "");
        messages.expect("Dieses Passwort ist nicht möglich!", Answer::OK);
        text(3).setText("Kurz");
        text(4).setText("Kurz");
        press("Command2");
        EXPECT_EQ(text(3).text(), "");
        EXPECT_EQ(text(4).text(), "");
        press("CancelButton");
    });
    users.mnNeuBenutzer_Click();
}

// Fifty stored users are the limit: the 51st is refused with a box, and the file keeps all fifty
// unchanged.
TEST_F(NewUser, TheFiftyFirstUserIsRefusedAndNoneIsDropped) {
    std::vector<std::pair<std::string, std::string>> fifty;
    for (int i = 1; i <= 50; ++i) fifty.push_back({"Benutzer" + std::to_string(i), "pw"});
    storeUsers(fifty);
    const std::string before = fileBytes();
    messages.expect("Es können höchstens 50 Benutzer gespeichert werden!", Answer::OK);
    create("Einer", "mehr", "mehr");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
}

namespace {

// Both ChangePassword users exist, so a password change has another record around it that must
// stay unchanged.
struct ChangePassword : UsersFixture {
    ChangePassword() { storeUsers({{"Meier", "abc"}, {"Huber", "geheim"}}); }
};

} // namespace

// Ändern (Command1) checks the old password and opens the new fields. Speichern stores the new
// password and returns to the 2000-high login layout, where the new password then logs in.
TEST_F(ChangePassword, TheOldPasswordOpensTheNewFieldsAndSpeichernStoresTheNewOne) {
    operatorDoes([this] {
        text(1).setText("Huber");
        text(2).setText("geheim");
        press("Command1");
        EXPECT_TRUE(text(3).visible());
        EXPECT_EQ(Dialog5().height(), 2500);
        EXPECT_TRUE(Dialog5().control("Command2").enabled());
        text(3).setText("neu1");
        text(4).setText("neu1");
        press("Command2");
        // Back in the login layout; the new password logs in.
        EXPECT_FALSE(text(3).visible());
        EXPECT_EQ(Dialog5().height(), 2000);
        text(2).setText("neu1");
        press("OKButton");
    });
    users.passwortein_Click();
    // passwortein_Click sets Form1's tag to "TRUE" only when the dialog reports an accepted login.
    EXPECT_EQ(Form1().tag(), "TRUE");
    EXPECT_EQ(fileBytes(), encodeUsersFile({makeUserRecord("Meier", "abc"), makeUserRecord("Huber", "neu1")}));
}

// The old password must match whole: a beginning, a longer text and a wrong text all leave the new
// fields hidden.
TEST_F(ChangePassword, AWrongOrPartialOldPasswordOpensNothing) {
    for (const char* wrong : {"geh", "geheimX", "falsch"}) {
        // The list is cleared each round so that each round's single LOGON line is checked on its
        // own.
        shell.list1.clear();
        operatorDoes([this, wrong] {
            text(1).setText("Huber");
            text(2).setText(wrong);
            press("Command1");
            EXPECT_FALSE(text(3).visible());
            EXPECT_FALSE(Dialog5().control("Command2").enabled());
            // Speichern cannot be reached by filling the hidden fields either.
            text(3).setText("neu");
            text(4).setText("neu");
            press("Command2");
            press("CancelButton");
        });
        users.passwortein_Click();
        // Each refused login adds exactly one line to the list, with the fixture clock's stamp,
        // ending in "Passwort NO".
        EXPECT_EQ(shell.list1, std::vector<std::string>{"12-12-2026 10:00:00 LOGON Name :Huber Passwort NO"});
    }
    EXPECT_EQ(fileBytes(), encodeUsersFile({makeUserRecord("Meier", "abc"), makeUserRecord("Huber", "geheim")}));
}

// An unknown name disables Ändern. Once Meier's password is confirmed, Text1 is locked and the
// save still goes to Meier even if Text1 is changed from code.
TEST_F(ChangePassword, AnUnknownNameDisablesAendernAndTheConfirmedNameCannotBeSwapped) {
    operatorDoes([this] {
        text(1).setText("Niemand");
        text(2).setText("abc");
        press("Command1");
        EXPECT_FALSE(Dialog5().control("Command1").enabled());
        text(1).setText("Meier");
        text(2).setText("abcd");
        text(2).setText("abc");
        press("Command1");
        ASSERT_TRUE(text(3).visible());
        EXPECT_TRUE(text(1).locked());
        // Even a name put in from code does not change whose password is saved.
        text(1).setText("Huber");
        text(3).setText("neu");
        text(4).setText("neu");
        press("Command2");
        press("CancelButton");
    });
    users.passwortein_Click();
    EXPECT_EQ(fileBytes(), encodeUsersFile({makeUserRecord("Meier", "neu"), makeUserRecord("Huber", "geheim")}));
}

// Meier appears twice, and only the second record has the old password alt, yet both Meier records
// receive the new password.
TEST_F(ChangePassword, EveryRecordOfTheNameGetsTheNewPassword) {
    // storeUsers rewrites the whole file, replacing the fixture's two users.
    storeUsers({{"Meier", "abc"}, {"Huber", "geheim"}, {"Meier", "alt"}});
    operatorDoes([this] {
        text(1).setText("Meier");
        text(2).setText("alt");
        press("Command1");
        text(3).setText("neu");
        text(4).setText("neu");
        press("Command2");
        press("CancelButton");
    });
    users.passwortein_Click();
    EXPECT_EQ(fileBytes(), encodeUsersFile({makeUserRecord("Meier", "neu"), makeUserRecord("Huber", "geheim"),
                                            makeUserRecord("Meier", "neu")}));
}

TEST_F(ChangePassword, AFailedWriteKeepsTheFileAndSaysSo) {
    const std::string before = fileBytes();
    std::vector<std::string> loggedWhileShown;
    operatorDoes([this, &loggedWhileShown] {
        text(1).setText("Huber");
        text(2).setText("geheim");
        press("Command1");
        text(3).setText("neu");
        text(4).setText("neu");
        const std::string error =
            "Datei " + shell::Programmpfad(data) + "berecht.dat konnte nicht geschrieben werden: No space left on device";
        // whileShown records the log at the moment the box is on screen, which proves the error
        // line was written before the box appeared.
        messages.expect(error, Answer::OK).whileShown([this, &loggedWhileShown] { loggedWhileShown = shell.log; });
        {
            // Writes fail only inside this block, so the later Cancel and the file read at the end
            // work normally.
            platform::ScopedWriteFailure full(0);
            press("Command2");
        }
        // The leading blank comes from the store's error callback in Users, which writes " " plus
        // the error to the log file.
        EXPECT_EQ(loggedWhileShown, std::vector<std::string>{" " + error}); // before the box
        EXPECT_TRUE(text(3).visible()); // still there to try again
        press("CancelButton");
    });
    users.passwortein_Click();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(messages.allExpectationsMet()) << messages.report();
}
