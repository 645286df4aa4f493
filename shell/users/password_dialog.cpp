#include "shell/users/password_dialog.h"

#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"

#include <algorithm>

namespace korvant::shell {

namespace {

constexpr int kLoginHeight = 2000;
constexpr int kNewPasswordHeight = 2500;

using platform::Answer;
using platform::Buttons;
using platform::Icon;

void setHeight(platform::Form& f, int height) { f.move(f.left(), f.top(), f.width(), height); }

} // namespace

PasswordDialog::PasswordDialog(program::Context& ctx, users::UsersStore& store) : ctx_(ctx), store_(store) {
    auto& d = dialog();
    d.Load = [this] { Form_Load(); };
    d.Activate = [this] { Form_Activate(); };
    d.get<platform::Timer>("Timer1").TimerEvent = [this] { Timer1_Timer(); };
    d.get<platform::CommandButton>("OKButton").Click = [this] { OKButton_Click(); };
    d.get<platform::CommandButton>("CancelButton").Click = [this] { CancelButton_Click(); };
    d.get<platform::CommandButton>("Command1").Click = [this] { Command1_Click(); };
    d.get<platform::CommandButton>("Command2").Click = [this] { Command2_Click(); };

    text(2).KeyPress = [this](int& key) {
        if (key == platform::keys::Return) {
            key = 0;
            OKButton_Click();
        }
    };
    text(2).takeKeys({platform::keys::Return});
    text(2).Change = [this] {
        dialog().get<platform::CommandButton>("Command1").setEnabled(!text(2).text().empty());
    };
    auto newFieldsChanged = [this] {
        dialog().get<platform::CommandButton>("Command2").setEnabled(!text(3).text().empty() &&
                                                                      !text(4).text().empty());
    };
    text(3).Change = newFieldsChanged;
    text(4).Change = newFieldsChanged;
}

platform::Form& PasswordDialog::dialog() const { return ctx_.windows["Dialog5"]; }
platform::TextBox& PasswordDialog::text(int n) const {
    return dialog().get<platform::TextBox>("Text" + std::to_string(n));
}

platform::TextBox& PasswordDialog::typingField() const {
    if (text(1).text().empty() || !text(2).enabled()) return text(1);
    return text(2);
}

void PasswordDialog::open(Layout layout) {
    auto& d = dialog();
    if (d.loaded()) d.unload(); // every opening starts from a fresh dialog
    d.load();
    layout_ = layout;
    if (layout == Layout::NewUser) {
        showNewPasswordFields(true);
        // A new user has no old password to type.
        text(2).setEnabled(false);
        setHeight(d, kNewPasswordHeight);
    }
    d.showModal();
}

void PasswordDialog::Form_Load() {
    auto& d = dialog();
    for (int n = 1; n <= 4; ++n) text(n).setText("");
    text(1).setLocked(false);
    text(2).setEnabled(true);
    showNewPasswordFields(false);
    for (int n = 2; n <= 4; ++n) text(n).setPasswordChar("*");
    d.get<platform::CommandButton>("Command2").setEnabled(false);
    setHeight(d, kLoginHeight);
    layout_ = Layout::Login;
    confirmed_ = false;
    confirmedName_.clear();
    // A missing users file is created empty here, so that the first user can be set up.
    store_.ensureExists();
    d.get<platform::Timer>("Timer1").setEnabled(true);
    text(1).setText(ctx_.services.userInfo.userName());
    d.get<platform::CommandButton>("Command1").setEnabled(!text(2).text().empty());
}

void PasswordDialog::Form_Activate() {
    // At every opening the keys go where the typing starts from the moment the window shows,
    // not where the last opening left them, nor only once Timer1 has ticked. What the field
    // holds is selected, so that typing replaces it: the name offered to a new user.
    auto& field = typingField();
    field.setFocus();
    field.selectAll();
}

void PasswordDialog::Timer1_Timer() {
    // Once: the focus goes where the typing starts. Ticking on would pull the focus back out
    // of the new-password fields.
    dialog().get<platform::Timer>("Timer1").setEnabled(false);
    // The opening gave the keys to that field already: a field that has them now is where
    // the operator types, and keeps them (a name typed into the empty name field would
    // otherwise lose its rest to the password field once its first letter is there).
    for (int n = 1; n <= 4; ++n)
        if (text(n).hasFocus()) return;
    typingField().setFocus();
}

void PasswordDialog::setMailbox(const std::string& value) {
    ctx_.Form1().get<platform::Menu>("mnPasswortein").setTag(value);
}

void PasswordDialog::showNewPasswordFields(bool shown) {
    auto& d = dialog();
    for (const char* name : {"Text3", "Text4", "Label3", "Label4"}) d.control(name).setVisible(shown);
}

void PasswordDialog::logLogon(const std::string& name, bool ok) {
    ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + " LOGON Name :" + name +
                              (ok ? " Passwort OK" : " Passwort NO"));
}

void PasswordDialog::refuse(const std::string& message) {
    ctx_.services.messageBox.show(message, Buttons::OK, Icon::Critical, "");
}

void PasswordDialog::close() {
    dialog().get<platform::Timer>("Timer1").setEnabled(false);
    dialog().unload();
}

bool PasswordDialog::checkLogin(const std::vector<users::Benutzersatz>& records) {
    const std::string name = text(1).text();
    const std::string password = text(2).text();
    const std::string nameBytes = platform::utf8ToCp1252(name);
    const std::string passwordBytes = platform::utf8ToCp1252(password);
    if (password.empty()) return false;
    for (const auto& r : records) {
        if (!users::nameMatches(r, nameBytes)) continue;
        const bool ok = users::passwordMatches(r, passwordBytes);
        logLogon(name, ok);
        if (ok) return true;
    }
    return false;
}

void PasswordDialog::OKButton_Click() {
    ctx_.sub.shell->Ablaufprotokoll("OKButton_Click");
    auto records = store_.load();
    if (!records) {
        refuse(store_.error());
        setMailbox("1");
        close();
        return;
    }
    // While nobody is stored, anybody gets in, so that the first user can be created.
    if (records->empty() || checkLogin(*records)) {
        ctx_.sub.shell->AngemeldeterBenutzer = text(1).text();
        setMailbox("0");
    } else {
        setMailbox("1");
    }
    close();
}

void PasswordDialog::CancelButton_Click() {
    ctx_.sub.shell->Ablaufprotokoll("CancelButton_Click");
    setMailbox("1");
    close();
}

void PasswordDialog::Command1_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command1_Click");
    auto records = store_.load();
    if (!records) {
        refuse(store_.error());
        return;
    }
    const std::string nameBytes = platform::utf8ToCp1252(text(1).text());
    const bool known = std::any_of(records->begin(), records->end(),
                                   [&](const auto& r) { return users::nameMatches(r, nameBytes); });
    if (!known) {
        dialog().get<platform::CommandButton>("Command1").setEnabled(false);
        return;
    }
    if (!checkLogin(*records)) return;
    confirmed_ = true;
    confirmedName_ = text(1).text();
    text(1).setLocked(true); // the confirmed name is the one whose password changes
    showNewPasswordFields(true);
    setHeight(dialog(), kNewPasswordHeight);
    dialog().get<platform::CommandButton>("Command2").setEnabled(true);
}

bool PasswordDialog::nameAndPasswordAcceptable(const std::string& name, const std::string& password) {
    using users::Refusal;
    switch (users::checkName(platform::utf8ToCp1252(name))) {
    case Refusal::Ok:
        break;
    case Refusal::TooLong:
        refuse("Der Benutzername darf höchstens 20 Zeichen lang sein!");
        return false;
    default:
        refuse("Bitte einen Benutzernamen eingeben!");
        return false;
    }
    switch (users::checkPassword(platform::utf8ToCp1252(password))) {
    case Refusal::Ok:
        return true;
    case Refusal::Empty:
        return false;
    case Refusal::TooLong:
        refuse("Das Passwort darf höchstens 20 Zeichen lang sein!");
        break;
    case Refusal::NotPossible:
        refuse("Dieses Passwort ist nicht möglich!");
        break;
    }
    text(3).setText("");
    text(4).setText("");
    return false;
}

bool PasswordDialog::addUser(std::vector<users::Benutzersatz>& records, const std::string& name,
                             const std::string& password) {
    const std::string nameBytes = platform::utf8ToCp1252(name);
    if (std::any_of(records.begin(), records.end(), [&](const auto& r) { return users::nameMatches(r, nameBytes); })) {
        refuse("Den Benutzer " + name + " gibt es schon! Sein Passwort wird mit \"Ändern\" geändert.");
        return false;
    }
    if (records.size() >= users::kMaxUsers) {
        refuse("Es können höchstens 50 Benutzer gespeichert werden!");
        return false;
    }
    records.push_back(users::makeUserRecord(nameBytes, platform::utf8ToCp1252(password)));
    return true;
}

bool PasswordDialog::changePassword(std::vector<users::Benutzersatz>& records, const std::string& name,
                                    const std::string& password) {
    const std::string nameBytes = platform::utf8ToCp1252(name);
    const std::string passwordBytes = platform::utf8ToCp1252(password);
    bool found = false;
    // Every record of the name gets the new password, so that no old one stays valid.
    for (auto& r : records)
        if (users::nameMatches(r, nameBytes)) {
            r = users::withPassword(r, passwordBytes);
            found = true;
        }
    if (found) return true;
    if (records.size() >= users::kMaxUsers) {
        refuse("Es können höchstens 50 Benutzer gespeichert werden!");
        return false;
    }
    records.push_back(users::makeUserRecord(nameBytes, passwordBytes));
    return true;
}

void PasswordDialog::Command2_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command2_Click");
    const bool newUser = layout_ == Layout::NewUser;
    if (!newUser && !confirmed_) return; // only a confirmed password may be changed
    if (text(3).text() != text(4).text()) {
        text(4).setText("");
        return;
    }
    const std::string name = newUser ? text(1).text() : confirmedName_;
    const std::string password = text(3).text();
    if (!nameAndPasswordAcceptable(name, password)) return;

    auto records = store_.load();
    if (!records) {
        // A file that is there but cannot be read is not written over; the message names it.
        refuse(store_.unreadable() ? store_.notReplaced() : "Installations Fehler Interner Fehler 53/1");
        return;
    }
    const bool changed = newUser ? addUser(*records, name, password) : changePassword(*records, name, password);
    if (!changed) return;
    if (!store_.save(*records)) {
        refuse(store_.error());
        return;
    }

    // Back to the login layout.
    showNewPasswordFields(false);
    for (int n = 2; n <= 4; ++n) text(n).setText("");
    text(2).setEnabled(true);
    text(1).setLocked(false);
    confirmed_ = false;
    confirmedName_.clear();
    dialog().get<platform::CommandButton>("Command2").setEnabled(false);
    setHeight(dialog(), kLoginHeight);
    if (newUser) close();
}

} // namespace korvant::shell
