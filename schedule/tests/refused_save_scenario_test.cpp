// The whole program against the module simulator on virtual time: a switching time entered while "Zeiten.dat" may not be
// replaced (it could not be read, or holds more than the list shows) is refused with a box
// that says why and what helps; nothing says it was entered, and nothing marks the switching
// times as changed. Once the file is fit again, opening the page again is enough.
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "schedule/schedule.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvant::schedule::testing {
namespace {

using platform::Answer;

constexpr const char* kPin = "123456";

struct SchaltzeitProgramm : program::testing::ProgramFixture, program::testing::WholeProgram {
    Schedule zeiten{ctx};
    sim::Installation module{loop, program::testing::simulatedModule("30000000", kPin)};

    SchaltzeitProgramm() : WholeProgram(ctx) {
        ctx.sub.schedule = &zeiten;
        module.attach(line.farEnd());
        program::testing::writePlant(data, "30000000",
                                     {{"Eingang.S2D", program::testing::blankTerminalImage(0, 0x11, 0x01, 8, 0, kPin)}});
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }
    ~SchaltzeitProgramm() { ctx.sub.schedule = &schedule; }

    void seiteOeffnen() {
        auto& tab = Form1().get<platform::TabStrip>("SSTab1");
        tab.setTab(0);
        tab.setTab(2);
    }
    // 07:30, Monday, closed, for terminal 1, marked in the plant view.
    void eintragen() {
        if (!sh.markiert(0)) Form1().control("Picture2", 0).operatorClick();
        ASSERT_TRUE(sh.markiert(0));
        auto& zeit = Form1().get<platform::TextBox>("Text4");
        zeit.operatorKey(platform::keys::Delete, 0, 0);
        for (char c : std::string("0730")) zeit.operatorKey(c, 0, static_cast<unsigned char>(c));
        Form1().get<platform::ComboBox>("Combo1").setListIndex(1);
        Form1().control("Command5").operatorClick();
    }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    platform::PictureBox& marke() { return Form1().get<platform::PictureBox>("Picture4", 8); }
    std::string zeitenDat() { return data.readBytes("Zeiten.dat").value_or("<keine Datei>"); }
};

TEST(RefusedSwitchingTime, ReportsNoSuccessMarksNothingAndSaysWhatHelps) {
    struct Case {
        const char* name;
        std::function<void(SchaltzeitProgramm&)> verderben, heilen;
        std::string grund; // the box's text after the file's name
    };
    const std::string zeitenSeite = "die Seite \"Zeiten\" neu öffnen.";
    const Case cases[] = {
        {"unreadable", [](SchaltzeitProgramm& p) { std::filesystem::create_directory(p.folder.path / "Zeiten.dat"); },
         [](SchaltzeitProgramm& p) { std::filesystem::remove(p.folder.path / "Zeiten.dat"); },
         " konnte beim Laden nicht gelesen werden und wird nicht überschrieben.\r\n"
         "Bitte die Datei prüfen und " + zeitenSeite},
        {"too long",
         [](SchaltzeitProgramm& p) {
             ASSERT_TRUE(p.data.rewriteLines("Zeiten.dat", std::vector<std::string>(10'001, "-2------;18:00:00;Jeden       ;1;---;")).ok);
         },
         [](SchaltzeitProgramm& p) { ASSERT_TRUE(p.data.remove("Zeiten.dat").ok); },
         " wurde gelesen, hat aber mehr als 10000 Schaltzeiten und wird nicht überschrieben.\r\n"
         "Ein Neustart allein ändert daran nichts: bitte die Datei kürzen und " + zeitenSeite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchaltzeitProgramm p;
        c.verderben(p);
        const std::string vorher = p.zeitenDat();
        p.Form1().load();
        ASSERT_TRUE(p.advanceUntil([&p] { return p.verbindung.Modulbereit; }, 10'000));
        p.Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        ASSERT_EQ(p.Form1().windowState(), platform::WindowState::Maximised);
        p.seiteOeffnen();
        auto& grid = p.Form1().get<platform::FlexGrid>("MSFlexGrid3");
        const int zeilen = grid.rows();
        const std::string panel1 = p.panel(1);
        const int bild = p.marke().picture();
        const std::string tooltip = p.marke().toolTip();

        p.doubles.messages.expect("Die Datei " + (p.folder.path / "Zeiten.dat").string() + c.grund, Answer::OK);
        p.eintragen();
        EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
        EXPECT_EQ(grid.rows(), zeilen);
        EXPECT_EQ(p.panel(1), panel1);
        EXPECT_EQ(p.panel(4), "");
        EXPECT_FALSE(p.zeiten.SchaltzeitenGeaendert);
        EXPECT_EQ(p.marke().picture(), bild);
        EXPECT_EQ(p.marke().toolTip(), tooltip);
        EXPECT_EQ(p.Form1().control("Label5").caption(), "");
        EXPECT_EQ(p.zeitenDat(), vorher);

        // Fit again: opening the page again is enough.
        c.heilen(p);
        p.seiteOeffnen();
        p.eintragen();
        EXPECT_EQ(p.panel(1), "Schaltzeit wurde eingetragen");
        EXPECT_EQ(p.panel(4), " SZ!");
        EXPECT_EQ(p.zeitenDat(), std::string("1-------;07:30:00;Montag      ;1;---;\r\n"));
        EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
    }
}

} // namespace
} // namespace korvant::schedule::testing
