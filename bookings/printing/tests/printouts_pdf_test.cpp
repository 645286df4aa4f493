// The printouts of the demo installation through the real Qt printer into PDF files: the
// page count and the texts each holds. The files stay in the test output folder
// ("printouts/") to be looked at.
#include "bookings/printing/printouts.h"
#include "bookings/printing/tests/pdf_text.h"
#include "gui/qt_printer.h"
#include "gui/tests/qt_app.h"
#include "plant/plant.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace korvant::bookings {
namespace {

namespace fs = std::filesystem;

struct DemoPrintouts : ::testing::Test, program::testing::ProgramFixture {
    // Members start in declaration order after ProgramFixture. The comma expression makes the Qt
    // application exist before the printer is built, and copyDemo() fills the fixture folder
    // before the Plant is constructed.
    bool appReady = (gui::testing::qtApp(), true);
    fs::path pdfs = fs::path(gui::testing::outputFolder()) / "printouts";
    bool copied = copyDemo();
    plant::Plant anlage{ctx};
    // The Qt printer writes into "pdf" under the fixture folder, which copyDemo() has already
    // created.
    gui::QtPrinter qt{folder.path / "pdf", gui::QtPrinter::Target::PdfOnly};
    // These are the fixture's doubles with only the printer swapped, so only the printing context
    // prints through Qt.
    platform::Services qtServices{doubles.messages, doubles.files, qt, doubles.settings, doubles.starter, doubles.user,
                                  doubles.random};
    program::Context printing{loop, clock, qtServices, data, line.port(), windows, ctx.sub};
    Printouts printouts{printing};

    bool copyDemo() {
        for (const auto& e : fs::directory_iterator(KORVANT_DEMO_DIR)) fs::copy(e.path(), folder.path / e.path().filename());
        fs::create_directories(folder.path / "pdf");
        fs::create_directories(pdfs);
        return true;
    }
    DemoPrintouts() {
        // Both contexts must see the same plant before it is loaded and before any printout runs.
        ctx.sub.plant = &anlage;
        printing.sub.plant = &anlage;
        anlage.AnlageLaden("");
        const char* states[] = {" 1 Geschlossen", " 2 Kontrolliert", " 3 Offen"};
        // Each terminal's state label gets a caption, which the settings printout is expected to
        // show as "Geschlossen".
        for (int t = 0; t < 3; ++t) Form1().control("Label7", t).setCaption(states[t]);
        link.Versionstext = {"KORVANT V3.12", "Keine Antwort", "", "", "", "", "", ""};
    }
    // The PDF the last printout wrote, kept under the given name.
    PdfText written(const std::string& name) {
        // Copies the printer's file under the case's name, overwriting an earlier copy, then
        // deletes the printer's own file.
        EXPECT_FALSE(qt.lastPdf().empty());
        const fs::path kept = pdfs / (name + ".pdf");
        fs::copy_file(qt.lastPdf(), kept, fs::copy_options::overwrite_existing);
        fs::remove(qt.lastPdf());
        return readPdfText(kept);
    }
};

TEST_F(DemoPrintouts, EachPrintoutOfTheDemoPlantBecomesAPdfWithItsPagesAndTexts) {
    auto& list = Form1().get<platform::ListBox>("List1");
    // Adds 100 entries with seconds 10 to 59 (i % 50), which the logbook needs two pages to print.
    for (int i = 0; i < 100; ++i)
        list.addItem("12-12-2026 10:00:" + std::to_string(10 + i % 50) + " Eintrag " + std::to_string(i), 0);
    struct Case {
        const char* name;
        std::function<void()> print;
        int pages;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"buchungen", [&] { printouts.Bewegungdrucken(); }, 1,
         {"KORVANTBuchungen", "Berechtigt", "000000001234567 ;", "BIN 2 NO", "26-12-12", "12-12-2026 10:00:00Seite 1"}},
        {"sperrliste", [&] { printouts.SperlisteDrucken(); }, 1,
         {"KORVANT Sperrliste", "Kommentar", "Anna Berger", "Frühschicht", "Seite  1"}},
        {"schaltzeiten", [&] { printouts.schaltzeitenDrucken(); }, 1,
         {"KORVANT Schaltzeiten", "Tag/Datum", "Kontrolliert", "Dauerauf"}},
        {"einstellungen", [&] { printouts.OptionDrucken(); }, 1,
         {"KORVANT Einstellungen", "Türöffnungszeit", "Eingang", "KORVANT V3.12", "Keine Antwort", "Geschlossen"}},
        {"logbuch", [&] { printouts.Command22_Click(); }, 2, {"Eintrag 99", "Eintrag 0"}},
    };
    for (const Case& c : cases) {
        c.print();
        const PdfText pdf = written(c.name);
        EXPECT_EQ(pdf.pages, c.pages) << c.name;
        // holds() ignores blanks, so "Seite 1" also matches the stamp directly before it. On
        // failure the whole text is printed.
        for (const auto& t : c.texts) EXPECT_TRUE(pdf.holds(t)) << c.name << ": " << t << "\n" << pdf.text;
    }
    // No case may have shown a message box.
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

} // namespace
} // namespace korvant::bookings
