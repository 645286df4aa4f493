#pragma once
// Program users: login ("&BEARBEITEN"), new users and passwords (dialog "Passwort"),
// log-out ("Be&arbeiten beenden") with its save questions, the users grid MSFlexGrid5 and
// the lock-out timer PWsperre that the PIN dialog starts after repeated wrong PINs.
// The shell owns one instance and hands BenutzerListeLaden and mnLauf_Click on to it.
#include "program/context.h"
#include "shell/users/password_dialog.h"
#include "shell/users/users_store.h"

#include <string>

namespace korvant::shell {

class Users {
public:
    explicit Users(program::Context& ctx);

    void passwortein_Click();   // "&BEARBEITEN": login
    void mnNeuBenutzer_Click(); // "Neuer Benutzer"
    void mnNewpass_Click();     // "&Benutzer löschen"
    void mnLauf_Click();        // "Be&arbeiten beenden": log-out, also the end of start-up
    void BenutzerListeLaden();  // fills the users grid from "berecht.dat"
    void pwsperre_timer();      // tick of the PIN lock-out

    // Removes the user of that name from "berecht.dat" (every record of it but the file's
    // first record, which always stays). False, with a message shown, when the file cannot
    // be read or written.
    bool BenutzerEntfernen(const std::string& name);

    PasswordDialog& dialog() { return dialog_; }

private:
    void loggedOutLook();
    // The save question of the log-out: true when the log-out goes on (No); Yes starts the
    // download from the given page and ends the log-out like Cancel.
    bool askBeforeLogout(const std::string& prompt, int page);

    program::Context& ctx_;
    users::UsersStore store_;
    PasswordDialog dialog_;
};

} // namespace korvant::shell
