// The whole program on virtual time: a change the operator makes to the card list is either
// kept or said to be lost. A deleted row reaches "sperrl.dat" only with the next conversion
// run, so the end of the program asks to save it; a card whose conversion run is refused
// leaves no row behind that no file holds.
#include "platform/text/codec.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvant::cards::testing {
namespace {

using platform::Answer;

constexpr const char* kPin = "123456";
constexpr const char* kVerlassen = "Programm verlassen?";
constexpr const char* kDatenFrage = "Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?";
const std::string kListe = "001 |  1------- |  Meier |  4711 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n"
                           "002 |  1------- |  Huber |  4712 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n";

struct CardChangesProgram : program::testing::ProgramFixture, program::testing::WholeProgram {
    CardChangesProgram() : WholeProgram(ctx) {
        program::testing::writePlant(data, "30000000",
                                     {{"Eingang.S2D", program::testing::blankTerminalImage(0, 0x11, 0x01, 8, 0, kPin)}});
        // Nobody is stored yet, so anybody logs in.
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }
    void starten() {
        Form1().load();
        Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);
        Form1().get<platform::TabStrip>("SSTab1").setTab(3);
        // As the module's identification does; no module answers here.
        Form1().control("Daten").setEnabled(true);
    }
    platform::FlexGrid& karten() { return Form1().get<platform::FlexGrid>("MSFlexGrid2"); }
    std::vector<std::string> zeilen() {
        std::vector<std::string> out;
        for (int r = 1; r < karten().rows(); ++r) {
            std::string z;
            for (int c = 0; c < 10; ++c) z += karten().textMatrix(r, c) + "|";
            out.push_back(z);
        }
        return out;
    }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    auto& boxes() { return doubles.messages; }
};

struct CardChanges : ::testing::Test, CardChangesProgram {};

// Deleting a row, by the button or the menu, changes only the grid: the status bar shows
// changed data and the end of the program asks to save it. "sperrl.dat" keeps its text
// until then. A deletion answered No changes nothing, and nothing is asked at the end.
TEST_F(CardChanges, ADeletedRowIsAskedForAtTheEnd) {
    struct Case {
        const char* how;
        int row;
        const char* question; // "" when none is asked
        Answer answer;
        std::vector<std::string> rows; // afterwards, Nr to Text
    };
    const std::string meier = " 1|1-------|Meier|4711|2|Ja|1|1|1|----|";
    const std::string huber = " 2|1-------|Huber|4712|2|Ja|1|1|1|----|";
    const Case cases[] = {
        {"Command2", 2, "Eintrag löschen?", Answer::Yes, {meier}},
        {"Command2", 1, "", Answer::Yes, {" 1||||2|Ja|1|1|1|----|", huber}},
        {"mnLöschen", 1, "Soll die  1 Zeile gelöscht werden?\r\n\r\nName  : Meier\r\nKarte : 4711", Answer::Yes,
         {"1 " + std::string(10, '|'), "2 |1-------|Huber|4712|2|Ja|1|1|1|----|"}},
        {"Command2", 2, "Eintrag löschen?", Answer::No, {meier, huber}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " row " + std::to_string(c.row) + (c.answer == Answer::Yes ? " Yes" : " No"));
        CardChangesProgram fx;
        ASSERT_TRUE(fx.data.rewriteBytes("sperrl.dat", kListe).ok);
        fx.starten();
        ASSERT_EQ(fx.zeilen().size(), 2u);
        fx.karten().setRow(c.row);
        fx.karten().setRowSel(c.row);
        if (*c.question) fx.boxes().expect(c.question, c.answer);
        fx.Form1().control(c.how).operatorClick();
        EXPECT_EQ(fx.zeilen(), c.rows);
        const bool geaendert = c.answer == Answer::Yes;
        EXPECT_EQ(fx.panel(4), geaendert ? " D!" : "");
        EXPECT_EQ(fx.data.readBytes("sperrl.dat"), std::optional<std::string>(kListe));

        fx.boxes().expect(kVerlassen, Answer::Yes);
        if (geaendert) fx.boxes().expect(kDatenFrage, Answer::No);
        EXPECT_TRUE(fx.Form1().unload());
        EXPECT_TRUE(fx.boxes().allExpectationsMet()) << fx.boxes().report();
        EXPECT_EQ(fx.data.readBytes("sperrl.dat"), std::optional<std::string>(kListe)) << "No keeps the file";
    }
}

// A card list that could not be read is not replaced by the conversion run. The card the
// operator authorises from a booking is then not entered: its row goes again, nothing says
// "Eingetragen", and the next try is refused the same way, not as a card already listed.
TEST_F(CardChanges, ARefusedAuthorisationLeavesNoRow) {
    const auto pfad = folder.path / "sperrl.dat";
    std::filesystem::create_directory(pfad);
    starten();
    const auto vorher = zeilen();
    auto& buchungen = Form1().get<platform::FlexGrid>("MSFlexGrid1");
    buchungen.setRows(2);
    const std::string zellen[] = {" 00001", " 1", " 4711", " DEZ 2 NO", " 26-12-12", " 10:15:30"};
    for (int c = 0; c < 6; ++c) buchungen.setTextMatrix(1, c, zellen[c]);
    Form1().get<platform::TabStrip>("SSTab1").setTab(0);
    buchungen.setRow(1);
    Form1().control("Picture2", 0).operatorClick();
    ASSERT_TRUE(sh.markiert(0));
    Form1().control("ButBerechtigen").setEnabled(true);
    const std::string verweigert =
        "Die Datei " + pfad.string() +
        " konnte beim Laden nicht gelesen werden und wird nicht überschrieben.\r\n"
        "Bitte die Datei prüfen und das Programm neu starten.";
    for (int versuch = 1; versuch <= 2; ++versuch) {
        SCOPED_TRACE(versuch);
        boxes().expect("Soll die Karte  4711\r als berechtigt eingetragen werden?", Answer::Yes);
        boxes().expect(verweigert, Answer::OK);
        Form1().get<platform::CommandButton>("ButBerechtigen").press();
        EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
        EXPECT_EQ(zeilen(), vorher);
        EXPECT_EQ(Form1().control("Label12").caption(), "Bereit");
        EXPECT_EQ(panel(1), "Bereit");
        EXPECT_FALSE(sh.KorvantGeaendert[0]);
    }
    const std::string log = data.readBytes("LogDatei.dat").value_or("");
    EXPECT_EQ(log.find("Kartenberechtigung Eingetragen"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(pfad));
}

} // namespace
} // namespace korvant::cards::testing
