// The demo of --simulate on the demo data folder: the simulated terminals start with what the
// program loads, so a fresh start finds nothing changed, and so does a start after every
// terminal was read out.
#include "app/simulated_images.h"
#include "app/simulation.h"
#include "cards/cards.h"
#include "link/link.h"
#include "link/terminal/terminal_dialogue.h"
#include "plant/plant.h"
#include "plant/s2d_file.h"
#include "program/testing/program_fixture.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvant::app {
namespace {

struct DemoRun : ::testing::Test, program::testing::ProgramFixture {
    shell::Shell sh{ctx};
    plant::Plant anlage{ctx};
    link::Link verbindung{ctx};
    link::TerminalDialogue jobs{ctx, verbindung};
    cards::Cards karten{ctx};
    std::unique_ptr<Simulation> simulation;

    DemoRun() {
        std::filesystem::copy(KORVANT_DEMO_DIR, folder.path, std::filesystem::copy_options::recursive);
        ctx.sub.shell = &sh;
        ctx.sub.plant = &anlage;
        ctx.sub.link = &verbindung;
        ctx.sub.cards = &karten;
        verbindung.plugTerminalJobs(&jobs);
        // As the program starts its simulator.
        const auto lines = data.readLines("Anlage.ini").value_or(std::vector<std::string>{});
        const std::string kinds = terminalKinds(lines);
        simulation = std::make_unique<Simulation>(loop, kinds, simulatedImages(data, lines, kinds));
        simulation->installation().attach(line.farEnd());
        modal.respond("Geheimzahl", [](platform::Form& f) {
            f.get<platform::TextBox>("Text1").setText("123456");
            f.control("OKButton").operatorClick();
        });
    }
    ~DemoRun() override {
        simulation->installation().detach();
        verbindung.plugTerminalJobs(nullptr);
    }

    // What the end of the program and the log-out ask about.
    std::string changes() const {
        std::string s;
        for (int t = 0; t < 8; ++t)
            if (sh.KorvantGeaendert[static_cast<std::size_t>(t)]) s += " " + std::to_string(t + 1);
        if (sh.DatenGeaendert) s += " D!";
        if (anlage.NamenGeaendert) s += " N!";
        return s;
    }
};

TEST_F(DemoRun, NothingChangedAtAFreshStartNorAfterAReadOut) {
    Form1().load();
    EXPECT_EQ(changes(), "");
    // Every terminal of the plant holds what the program loaded for it.
    int terminals = 0;
    for (int t = 1; t <= 8; ++t) {
        const auto s = static_cast<std::size_t>(t - 1);
        if (!anlage.Speicherabbild[s].holdsImage()) continue;
        ++terminals;
        EXPECT_EQ(simulation->installation().terminal(t).image, anlage.Speicherabbild[s].bytes()) << t;
    }
    EXPECT_EQ(terminals, 3);

    loop.advance(10'000); // the module start-up
    ASSERT_TRUE(verbindung.Modulbereit);
    verbindung.Zervostop();
    jobs.Command14_Click();
    loop.advance(40'000);
    ASSERT_EQ(verbindung.Terminalmodus, 0);
    for (const char* name : {"Eingang", "Lager", "Buero"}) {
        const std::string file = std::string(name) + ".S2D";
        const auto bytes = data.readBytes(file);
        ASSERT_TRUE(bytes) << file;
        const plant::S2dInhalt read = plant::s2dLesen(*bytes);
        EXPECT_EQ(read.werte.size(), 2048u) << file;
    }

    // The next start loads what the read-out wrote: still nothing to ask.
    anlage.AnlageLaden("");
    EXPECT_EQ(changes(), "");
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

} // namespace
} // namespace korvant::app
