// Manual door control from the popup over a terminal icon.
#include "schedule/tests/schedule_fixture.h"

#include <gtest/gtest.h>

namespace korvant::schedule::testing {
namespace {

// Module ready by default, so a command is not held back unless a case says so.
struct Tuer : ::testing::Test, ScheduleFixture {
    Tuer() { link.Modulbereit = true; }
    // The terminal is counted from 1 and MenueTerminal from 0: waehlen(2, …) sets MenueTerminal to
    // 1, then clicks the popup item as a user would.
    void waehlen(int terminal, const char* punkt) {
        zeiten.MenueTerminal = terminal - 1;
        ctx.windows["frmMenue"].control(punkt).operatorClick();
    }
    // Keeps only the calls that sent a frame and cuts off the 16 characters of "TelegrammSenden ",
    // leaving the frame text itself.
    std::vector<std::string> gesendet() const {
        std::vector<std::string> out;
        for (const auto& c : link.calls)
            if (c.rfind("TelegrammSenden ", 0) == 0) out.push_back(c.substr(16));
        return out;
    }
};

// Each item of the popup puts its code into field 04 of terminal 2's frame, stores it in
// ManuelleSteuerung[1], and writes one line to the list, stamped and named, and one unstamped line
// to the log.
TEST_F(Tuer, EveryItemSendsItsCodeAndReportsIt) {
    struct Fall {
        const char* punkt;
        int code;
        std::string liste, log;
    } const faelle[] = {
        {"mn2Closed", 1, " Manuele Steuerung: Geschlossen  ", " Manuele Steuerung: Geschlossen"},
        {"mn2Kontrolled", 2, " Manuele Steuerung: Kontrolliert  ", " Manuele Steuerung: Kontrolliert"},
        {"mn2Opned", 3, " Manuele Steuerung: Offen  ", " Manuele Steuerung: Offen"},
        {"mn2tClosed", 4, " Manuele Zeitliche Steuerung: Geschlossen  ", " Manuele Zeitliche Steuerung: Geschlossen"},
        {"mn2tKontrolliert", 5, " Manuele Zeitliche Steuerung: Kontrolliert  ",
         " Manuele Zeitliche Steuerung: Kontrolliert"},
        {"mn2tOffen", 6, " Manuele Zeitliche Steuerung: Offen  ", " Manuele Zeitliche Steuerung: Offen"},
        {"mn2Validate", 7, " Manuele Steuerung: öffnen für die Eingestellte zeit  ",
         " Manuele Steuerung: öffnen für die Eingestellte zeit"},
        {"mnNormal", 0, " Steuerung zurückgesetzt ", " Steuerung zurückgesetzt"},
    };
    // Label6 at index 1 is terminal 2's caption, the name the list and log lines carry.
    Form1().control("Label6", 1).setCaption("Haupteingang");
    // mnNormal comes last, so the reset finds a terminal under manual control and goes out; the
    // picture check after the loop sees its icon.
    for (const auto& f : faelle) {
        link.calls.clear();
        waehlen(2, f.punkt);
        EXPECT_EQ(gesendet(), std::vector<std::string>{"2~01:8~03:1~04:" + std::to_string(f.code)}) << f.punkt;
        EXPECT_EQ(zeiten.ManuelleSteuerung[1], f.code);
        EXPECT_EQ(shell.list1.back(), "12-12-2026 10:00:00 Haupteingang" + f.liste) << f.punkt;
        EXPECT_EQ(shell.log.back(), " Haupteingang" + f.log) << f.punkt;
    }
    // The reset shows the icon of a terminal back to normal.
    EXPECT_EQ(Form1().get<platform::PictureBox>("Picture2", 1).picture(), 109);
}

// A repeated "Geschlossen" (code 1) goes out once, while a repeated code 6 goes out both times:
// three frames from four clicks.
TEST_F(Tuer, AChoiceInForceIsSentAgainOnlyForOpenUntilTheNextSwitchingTime) {
    waehlen(4, "mn2Closed");
    waehlen(4, "mn2Closed");
    waehlen(4, "mn2tOffen");
    waehlen(4, "mn2tOffen");
    EXPECT_EQ(gesendet(), (std::vector<std::string>{"4~01:8~03:1~04:1", "4~01:8~03:1~04:6", "4~01:8~03:1~04:6"}));
    // A reset of a terminal never controlled by hand sends and writes nothing.
    shell.list1.clear();
    link.calls.clear();
    // Terminal 5 is index 4, whose ManuelleSteuerung is still 0, so the reset has nothing to undo
    // and leaves icon 109 off.
    waehlen(5, "mnNormal");
    EXPECT_TRUE(gesendet().empty());
    EXPECT_TRUE(shell.list1.empty());
    EXPECT_NE(Form1().get<platform::PictureBox>("Picture2", 4).picture(), 109);
}

TEST_F(Tuer, ATerminalOutsideTheEightDoesNothing) {
    // Both -1 and 8 lie outside the indexes 0 to 7 of the eight terminals.
    for (int index : {-1, 8}) {
        zeiten.MenueTerminal = index;
        ctx.windows["frmMenue"].control("mn2Opned").operatorClick();
    }
    EXPECT_TRUE(gesendet().empty());
    EXPECT_TRUE(shell.list1.empty());
}

// Holds the line in place of a transfer; its belegtText is the reason the refused door command
// shows.
struct Blockierer : link::LineTransfer {
    void modulAck() override {}
    void modulNak() override {}
    std::string belegtText() const override { return "Schaltzeiten werden übertragen, bitte warten!"; }
};

// For each of four blockages, the box names the terminal and the reason, nothing goes out, the
// code stored before stays, and list and log say "nicht gesendet".
TEST_F(Tuer, ACommandThatCannotGoOutIsReportedAndTheCodeStays) {
    Blockierer download;
    struct Fall {
        const char* was;
        std::function<void()> lage;
        std::string grund;
    } const faelle[] = {
        {"port closed", [&] { link.open = false; }, "Keine Verbindung zum KORVANT VAVEDE Modul!"},
        {"module not ready", [&] { link.Modulbereit = false; }, "Keine Verbindung zum KORVANT VAVEDE Modul!"},
        {"a transfer holds the line", [&] { link.leitungBelegen(download); },
         "Schaltzeiten werden übertragen, bitte warten!"},
        {"a terminal job runs", [&] { link.Terminalmodus = 1; }, "KORVANT wird bearbeitet, bitte warten!"},
    };
    Form1().control("Label6", 2).setCaption("Lager");
    // Every case starts from a free, open, ready line with no terminal job, and code 1 already
    // stored for terminal 3, so a code that stays 1 shows the refused 3 was never taken.
    for (const auto& f : faelle) {
        link.open = true;
        link.Modulbereit = true;
        link.Terminalmodus = 0;
        link.leitungFreigeben(download);
        zeiten.ManuelleSteuerung[2] = 1;
        link.calls.clear();
        f.lage();
        boxes().expect("Steuerbefehl für \"Lager\" nicht gesendet!\r\n" + f.grund, platform::Answer::OK);
        waehlen(3, "mn2Opned");
        EXPECT_TRUE(boxes().allExpectationsMet()) << f.was << boxes().report();
        EXPECT_TRUE(gesendet().empty()) << f.was;
        EXPECT_EQ(zeiten.ManuelleSteuerung[2], 1) << f.was;
        EXPECT_EQ(shell.list1.back(), "12-12-2026 10:00:00 Lager Manuele Steuerung: Offen nicht gesendet") << f.was;
        EXPECT_EQ(shell.log.back(), " Lager Manuele Steuerung: Offen nicht gesendet") << f.was;
    }
}

} // namespace
} // namespace korvant::schedule::testing
