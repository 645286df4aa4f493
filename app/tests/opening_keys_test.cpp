// The log-in window "Passwort" and the PIN change dialog on their Qt windows, on the virtual
// clock: the operator types the moment the window shows, before its Timer1 has ticked, with
// real key events to whatever has the keys, at two openings one after the other. The keys
// land: the log-in succeeds, the new user is stored, the new PIN is taken.
#include "app/tests/shown_program.h"
#include "platform/loop/virtual_loop.h"
#include "shell/users/users_file.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace korvant::app::testing {
namespace {

using program::testing::Surroundings;

struct OpeningKeys : ::testing::Test, QtReady, Surroundings<platform::VirtualLoop, gui::WindowHost> {
    shell::Users users{ctx};
    plant::SettingsParts settings{ctx};

    // What each opening found as its window showed.
    struct Opening {
        std::string keys;    // the widget with the keys
        bool ticked = false; // Timer1 had ticked already
        bool leftOpen = false;
    };
    std::vector<Opening> openings;

    ~OpeningKeys() override {
        for (const auto& [name, form] : windows.all()) modal.forget(*form);
    }

    std::string usersFile(const std::vector<std::pair<std::string, std::string>>& namesAndPasswords) {
        std::vector<shell::users::Benutzersatz> records;
        for (const auto& [n, p] : namesAndPasswords) records.push_back(shell::users::makeUserRecord(n, p));
        return shell::users::encodeUsersFile(records);
    }
    void storeUsers(const std::vector<std::pair<std::string, std::string>>& namesAndPasswords) {
        ASSERT_TRUE(data.rewriteBytes("berecht.dat", usersFile(namesAndPasswords)).ok);
    }

    // The operator at the form: each time its window shows, the window manager makes it the
    // active window and the operator does that opening's part at once (the last part again for
    // any further opening). A window its part left open is closed with its "Abbrechen"; the
    // next showing is then awaited.
    void operatorAt(platform::Form& form, std::vector<std::function<void()>> parts) {
        loop.callLater(1, [this, &form, parts] {
            gui::FormWindow* w = modal.existingWindow(form);
            if (!form.visible() || !w || !w->isVisible()) return operatorAt(form, parts);
            QApplication::setActiveWindow(w);
            gui::testing::settle();
            Opening o;
            QWidget* keys = QApplication::focusWidget();
            o.keys = keys ? keys->objectName().toStdString() : "nothing";
            o.ticked = !form.get<platform::Timer>("Timer1").enabled(); // it stops at its tick
            parts[std::min(openings.size(), parts.size() - 1)]();
            gui::testing::settle();
            o.leftOpen = form.visible();
            openings.push_back(o);
            if (form.visible()) form.control("CancelButton").operatorClick();
            operatorAt(form, parts);
        });
    }
    void click(platform::Form& form, const std::string& name) {
        QTest::mouseClick(modal.windowOf(form).widgetOf(form.control(name)), Qt::LeftButton);
    }
};

struct LoginCase {
    const char* name;
    void (shell::Users::*open)(); // the menu's handler
    const char* offeredName;      // the system user's name, offered in "Name :"
    const char* typed;
    const char* user; // who is logged in afterwards
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

const LoginCase kLogins[] = {
    {"Bearbeiten", &shell::Users::passwortein_Click, "Tester", "geheim\r", "Tester"},
    {"BearbeitenNameTypedFirst", &shell::Users::passwortein_Click, "", "Huber\tabc\r", "Huber"},
    {"BenutzerLoeschen", &shell::Users::mnNewpass_Click, "Tester", "geheim\r", "Tester"},
};

struct LoginKeys : OpeningKeys, ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginKeys, ThePasswordTypedAtOnceLogsIn) {
    const LoginCase& c = GetParam();
    storeUsers({{"Tester", "geheim"}, {"Huber", "abc"}});
    doubles.user = platform::FixedUserInfo(c.offeredName);
    operatorAt(windows["Dialog5"], {[&] { ShownProgram::type(c.typed); }});
    auto& mailbox = Form1().get<platform::Menu>("mnPasswortein");
    for (int opening = 1; opening <= 2; ++opening) {
        mailbox.setTag("1");
        shell.AngemeldeterBenutzer.clear();
        (users.*c.open)();
        EXPECT_EQ(mailbox.tag(), "0") << "opening " << opening;
        EXPECT_EQ(shell.AngemeldeterBenutzer, c.user) << "opening " << opening;
    }
    ASSERT_EQ(openings.size(), 2u);
    for (const Opening& o : openings) {
        EXPECT_EQ(o.keys, *c.offeredName ? "Text2" : "Text1");
        EXPECT_FALSE(o.ticked);
        EXPECT_FALSE(o.leftOpen);
    }
}

INSTANTIATE_TEST_SUITE_P(Openings, LoginKeys, ::testing::ValuesIn(kLogins),
                         [](const ::testing::TestParamInfo<LoginCase>& i) { return std::string(i.param.name); });

// "Neuer Benutzer": the offered name is typed over, Tab skips the old password (a new user has
// none) to the new one and its confirmation, and "Speichern" stores the user.
TEST_F(OpeningKeys, ANewUserTypedAtOnceIsStored) {
    storeUsers({{"Meier", "abc"}});
    platform::Form& d = windows["Dialog5"];
    operatorAt(d, {[&] {
                       ShownProgram::type("Huber\tgeheim\tgeheim");
                       click(d, "Command2");
                   },
                   [&] {
                       ShownProgram::type("Schulz\tpw2\tpw2");
                       click(d, "Command2");
                   }});
    users.mnNeuBenutzer_Click();
    users.mnNeuBenutzer_Click();
    ASSERT_EQ(openings.size(), 2u);
    for (const Opening& o : openings) {
        EXPECT_EQ(o.keys, "Text1");
        EXPECT_FALSE(o.ticked);
        EXPECT_FALSE(o.leftOpen);
    }
    EXPECT_EQ(data.readBytes("berecht.dat").value_or("<missing>"),
              usersFile({{"Meier", "abc"}, {"Huber", "geheim"}, {"Schulz", "pw2"}}));
    EXPECT_TRUE(doubles.messages.shown().empty()) << doubles.messages.report();
}

// The PIN change dialog: the current PIN, the new one and its repeat typed at once (each full
// field hands the keys on), and Enter on OK, where the repeat leaves them; the second opening
// changes the PIN just set.
TEST_F(OpeningKeys, APinChangeTypedAtOnceIsTaken) {
    operatorAt(windows["Dialog3"], {[] { ShownProgram::type("123456" "214365" "214365" "\r"); },
                                    [] { ShownProgram::type("214365" "999999" "999999" "\r"); }});
    using Bytes = std::array<int, 3>;
    EXPECT_EQ(settings.pins.GeheimzahlAendern({0x21, 0x43, 0x65}, "Geheimzahl"), (Bytes{0x12, 0x34, 0x56}));
    EXPECT_EQ(settings.pins.GeheimzahlAendern({0x12, 0x34, 0x56}, "Geheimzahl"), (Bytes{0x99, 0x99, 0x99}));
    ASSERT_EQ(openings.size(), 2u);
    for (const Opening& o : openings) {
        EXPECT_EQ(o.keys, "altPass");
        EXPECT_FALSE(o.ticked);
        EXPECT_FALSE(o.leftOpen);
    }
    EXPECT_TRUE(doubles.messages.shown().empty()) << doubles.messages.report();
}

} // namespace
} // namespace korvant::app::testing
