#pragma once
// The dialog "Passwort" (window Dialog5): logs a user in, lets a user change the password
// ("Ändern", then "Speichern") and, opened from "Neuer Benutzer", creates a user.
// Its answer goes into the mailbox Anmeldemarke, the Tag of the menu "&BEARBEITEN": "0"
// after a successful login, "1" after a refused one or Abbrechen.
//
// Other parts of the program may show the dialog themselves: they load it (which prepares
// it for a login), preset what they need and show it modally.
#include "program/context.h"
#include "shell/users/users_store.h"

#include <string>

namespace korvant::shell {

class PasswordDialog {
public:
    enum class Layout { Login, NewUser };

    PasswordDialog(program::Context& ctx, users::UsersStore& store);

    // Shows the dialog modally, freshly loaded, in the given layout.
    void open(Layout layout);

    // Handlers of Dialog5.
    void Form_Load();
    void Form_Activate();
    void Timer1_Timer();
    void OKButton_Click();
    void CancelButton_Click();
    void Command1_Click(); // "Ändern"
    void Command2_Click(); // "Speichern"

private:
    platform::Form& dialog() const;
    platform::TextBox& text(int n) const;
    // The field the operator's typing starts in: the name while it is empty, else the
    // password; the name also when the password field is off (a new user has none).
    platform::TextBox& typingField() const;
    void setMailbox(const std::string& value);
    void showNewPasswordFields(bool shown);
    void logLogon(const std::string& name, bool ok);
    void refuse(const std::string& message);
    void close();
    // The login check: the record of the typed name and password, if any, with the lines of
    // the event list for every record of that name.
    bool checkLogin(const std::vector<users::Benutzersatz>& records);
    bool nameAndPasswordAcceptable(const std::string& name, const std::string& password);
    // Put the user into the table; false (with the message shown) when refused.
    bool addUser(std::vector<users::Benutzersatz>& records, const std::string& name, const std::string& password);
    bool changePassword(std::vector<users::Benutzersatz>& records, const std::string& name, const std::string& password);

    program::Context& ctx_;
    users::UsersStore& store_;
    Layout layout_ = Layout::Login;
    // The name whose password "Ändern" has just confirmed; the only one "Speichern" may change.
    std::string confirmedName_;
    bool confirmed_ = false;
};

} // namespace korvant::shell
