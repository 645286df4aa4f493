// The whole program against the module simulator, started with terminal 1's image file
// replaced by a folder: the operator is told once, terminal 1 stays in the plant through the
// settings dialog's OK, a card conversion, a download and the menu's save, and is back with
// its image once the file can be read.
#include "plant/s2d_file.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvant::plant::testing {
namespace {

using namespace program::testing;

constexpr const char* kPin = "123456";

struct UnreadableImage : ::testing::Test, ProgramFixture, WholeProgram {
    sim::Installation module{loop, simulatedModule("33000000", kPin)};
    Image images[2] = {blankTerminalImage(0, 0x11, 0x01, 8, 0, kPin), blankTerminalImage(1, 0x11, 0x01, 8, 0, kPin)};

    UnreadableImage() : WholeProgram(ctx) {
        for (int t = 1; t <= 2; ++t) data.rewriteBytes("Tuer" + std::to_string(t) + ".S2D", s2dBytes(images[t - 1]));
        data.rewriteBytes("Anlage.ini", plantFile(false));
        for (int t = 1; t <= 2; ++t) module.terminal(t).image = bytesOf(images[t - 1]);
        module.attach(line.farEnd());
        answerPinPrompts(modal, kPin);
        doubles.messages.allowInformational();
    }
    static sim::Image bytesOf(const Image& image) {
        sim::Image out{};
        for (int i = 0; i < kImageBytes; ++i) out[static_cast<std::size_t>(i)] = image.byte(i);
        return out;
    }
    std::string file(const std::string& name) const { return data.readBytes(name).value_or("<missing>"); }
    // "Anlage.ini" as the plant's writers write it with both terminals (and as the test
    // starts with it); the settings writer puts the clock options before IDNUMMER.
    std::string plantFile(bool settingsWriter) const {
        const std::string clock = "  TIMEZONE =OFF\r\n  TIMEPREC =OFF\r\n";
        return "[Optionen]\r\n  Betriebsart =33000000\r\n  BERECHTIGTE =11000000\r\n  GESPERRTE =11000000\r\n" +
               (settingsWriter ? clock + "  IDNUMMER =4711\r\n" : "  IDNUMMER =4711\r\n" + clock) +
               "  GROUPCODE =1234\r\n  BINTRACK =2\r\n  MaxDay =30\r\n  TAKT = 1\r\n  TIME =17:00\r\n"
               "  MODEM =NO\r\n  VORWAHL =NO\r\n  TELNR =NO\r\n\r\n\r\n[KORVANT Dateien]\r\n"
               "  KORVANT =" + shell::Programmpfad(data) + "Tuer1.S2D\r\n"
               "  KORVANT =" + shell::Programmpfad(data) + "Tuer2.S2D\r\n\r\n\r\n";
    }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : doubles.messages.shown()) out.push_back(b.prompt);
        return out;
    }
};

TEST_F(UnreadableImage, TheTerminalStaysThroughEverySaveAndComesBackWithItsImage) {
    std::filesystem::remove(folder.path / "Tuer1.S2D");
    std::filesystem::create_directory(folder.path / "Tuer1.S2D");
    Form1().load();
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit; }, 20'000));
    const std::string reason = platform::readError(folder.path / "Tuer1.S2D", "Is a directory");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{reason});
    EXPECT_EQ(anlage.optionen.Betriebsart, "33000000");
    EXPECT_EQ(Form1().control("Label6", 0).caption(), "Tuer1");

    // Einstellungen > Bearbeiten > OK.
    modal.respond("Dialog", [](platform::Form& d) { d.control("OKButton").operatorClick(); });
    sh.Bearbeiten_Click();
    ASSERT_EQ(modal.runs, std::vector<std::string>{"Dialog"});
    EXPECT_EQ(file("Anlage.ini"), plantFile(true));
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit; }, 20'000));

    // A card for both doors: the conversion gives terminal 1, which has no image, no records,
    // so the download leaves it and its folder alone.
    auto& grid = Form1().get<platform::FlexGrid>("MSFlexGrid2");
    grid.setRows(2);
    const std::array<std::string, 10> row = {" 1", "12------", "Karte", "123456789012345", "2", "Ja", "1", "-", "-", ""};
    for (int c = 0; c < 10; ++c) grid.setTextMatrix(1, c, row[static_cast<std::size_t>(c)]);
    Form1().control("Command24").operatorClick();
    EXPECT_FALSE(anlage.Speicherabbild[0].holdsImage());
    EXPECT_EQ(sh.KorvantGeaendert[0], false);
    ASSERT_TRUE(sh.KorvantGeaendert[1]);
    Form1().control("Command16").operatorClick();
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Terminalmodus == 0 && !sh.KorvantGeaendert[1]; }, 120'000));
    loop.advance(2'000);
    EXPECT_EQ(module.terminal(1).image, bytesOf(images[0]));
    EXPECT_EQ(file("Tuer2.S2D"), s2dBytes(anlage.Terminalabbild[1]));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path / "Tuer1.S2D"));

    // Einstellungen > Speichern, as a copy too.
    doubles.files.expectSave((folder.path / "Kopie.anl").string());
    anlage.mnSave_Click();
    EXPECT_EQ(file("Anlage.ini"), plantFile(false));
    EXPECT_EQ(file("Kopie.anl"), plantFile(false));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{reason});

    // The file readable again: the next load gives terminal 1 its image.
    std::filesystem::remove(folder.path / "Tuer1.S2D");
    ASSERT_TRUE(data.rewriteBytes("Tuer1.S2D", s2dBytes(images[0])).ok);
    anlage.AnlageLaden("");
    EXPECT_EQ(anlage.optionen.Betriebsart, "33000000");
    EXPECT_EQ(anlage.Terminalabbild[0], images[0]);
    EXPECT_EQ(Form1().control("Label6", 0).caption(), "Tuer1");
}

} // namespace
} // namespace korvant::plant::testing
