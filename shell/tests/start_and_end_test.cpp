// The program's first and last steps with the real shell and plant on a data folder that
// holds a plant file and its images: the start logs, loads and ends logged out; the end the
// system asks for stops the module and logs.
#include "plant/plant.h"
#include "plant/s2d_file.h"
#include "shell/tests/shell_fixture.h"

using namespace korvant;
using namespace korvant::shell::testing;

namespace {

struct Programm : ShellFixture {
    plant::Plant anlage{ctx};
    Programm() {
        ctx.sub.plant = &anlage;
        for (int s : {0, 1}) {
            plant::Image bild;
            for (int i = 0; i < plant::kImageBytes; ++i) bild.set(i, 0);
            bild.set(1, 0x10);
            bild.set(8, '0' + s);
            bild.set(14, 45);
            bild.set(15, 45);
            EXPECT_TRUE(data.rewriteBytes(s == 0 ? "Nord.S2D" : "Sued.S2D", plant::s2dBytes(bild)).ok);
        }
        EXPECT_TRUE(data.rewriteLines("Anlage.ini", {"[Optionen]", "  Betriebsart =33000000", "  TAKT = 1", "", "",
                                                     "[KORVANT Dateien]", "  KORVANT =" + pp() + "Nord.S2D",
                                                     "  KORVANT =" + pp() + "Sued.S2D", "", ""})
                        .ok);
    }
};

} // namespace

TEST_F(Programm, StartsWithThePlantLoadedAndEndsOnTheSystemsRequest) {
    Form1().load();

    EXPECT_EQ(Form1().control("Label6", 0).caption(), "Nord");
    EXPECT_EQ(Form1().control("Label6", 1).caption(), "Sued");
    EXPECT_TRUE(anlage.Speicherabbild[1].holdsImage());
    EXPECT_FALSE(sh.KorvantGeaendert[0]); // the images fit their mode: nothing to ask
    EXPECT_TRUE(Form1().get<platform::Timer>("Timer2").enabled());
    EXPECT_EQ(Form1().tag(), "FALSE");
    EXPECT_EQ(logZeilen(), (std::vector<std::string>{"12-12-2026 10:00:00 Programm Start",
                                                     "12-12-2026 10:00:00 LOGOUT"}));

    loop.advance(5000);
    sh.endeAufSignal();

    EXPECT_EQ(link.raw.size(), 4u);
    EXPECT_FALSE(link.open);
    EXPECT_FALSE(Form1().loaded());
    EXPECT_EQ(logZeilen().back(), "12-12-2026 10:00:05 Programm Beendet");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

// The save dialog of Einstellungen > Speichern opens in the data folder, with the plant's
// name, wherever the program was started from.
TEST_F(Programm, SavingAPlantOffersTheDataFolder) {
    std::filesystem::create_directories(folder.path / "anlagen");
    const std::string halle = (folder.path / "anlagen" / "Halle.anl").string();
    ASSERT_TRUE(data.rewriteLines("anlagen/Halle.anl", {"[Optionen]", "  Betriebsart =00000000", "", ""}).ok);
    Form1().load();
    // Nobody is stored yet, so anybody logs in.
    modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    Form1().get<platform::Menu>("mnPasswortein").operatorClick();
    ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);
    doubles.files.expectOpen(halle);
    boxes.expect("Soll die Halle beim nächsten Start geladen werden?", platform::Answer::No);
    Form1().get<platform::Menu>("mnopen").operatorClick();
    doubles.files.expectSaveCancelled();
    Form1().get<platform::Menu>("mnSave").operatorClick();
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    ASSERT_TRUE(doubles.files.allExpectationsMet());
    const auto& frage = doubles.files.calls().back().request;
    EXPECT_EQ(frage.initDir, pp());
    EXPECT_EQ(frage.fileName, pp() + "Halle");
}
