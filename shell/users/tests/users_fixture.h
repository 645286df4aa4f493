#pragma once
// The program's surroundings with the real users part in place: a helper to store users and
// an operator who fills the dialog "Passwort" and presses one of its buttons.
#include "program/testing/program_fixture.h"
#include "shell/users/users.h"
#include "shell/users/users_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvant::shell::testing {

struct UsersProgram : program::testing::ProgramFixture {
    Users users{ctx};
    platform::ScriptedMessageBox& messages = doubles.messages;

    platform::Form& Dialog5() { return windows["Dialog5"]; }
    platform::TextBox& text(int n) { return Dialog5().get<platform::TextBox>("Text" + std::to_string(n)); }
    void press(const char* button) { Dialog5().get<platform::CommandButton>(button).press(); }
    std::string mailbox() { return Form1().get<platform::Menu>("mnPasswortein").tag(); }

    void storeUsers(const std::vector<std::pair<std::string, std::string>>& namesAndPasswords) {
        std::vector<users::Benutzersatz> records;
        for (const auto& [n, p] : namesAndPasswords) records.push_back(users::makeUserRecord(n, p));
        ASSERT_TRUE(data.rewriteBytes("berecht.dat", users::encodeUsersFile(records)).ok);
    }
    std::string fileBytes() { return data.readBytes("berecht.dat").value_or("<missing>"); }

    // The operator's part in the next runs of the dialog.
    void operatorDoes(std::function<void()> steps) {
        modal.respond("Dialog5", [steps = std::move(steps)](platform::Form&) { steps(); });
    }
    void operatorLogsIn(const std::string& name, const std::string& password) {
        operatorDoes([this, name, password] {
            text(1).setText(name);
            text(2).setText(password);
            press("OKButton");
        });
    }
};

struct UsersFixture : ::testing::Test, UsersProgram {};

} // namespace korvant::shell::testing
