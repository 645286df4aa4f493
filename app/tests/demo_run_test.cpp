// The demo of --simulate on the demo data folder: the simulated terminals start with what the
// program loads, so a fresh start finds nothing changed, and so does a start after every
// terminal was read out. The images hold what the conversion run makes of the demo card
// list, and the demo's card holders get the answers the list gives them.
#include "app/simulation.h"
#include "plant/s2d_file.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace korvant::app {
namespace {

struct DemoRun : ::testing::Test, program::testing::ProgramFixture, program::testing::WholeProgram {
    std::unique_ptr<Simulation> simulation;

    DemoRun() : WholeProgram(ctx) {
        std::filesystem::copy(KORVANT_DEMO_DIR, folder.path, std::filesystem::copy_options::recursive);
        // As the program starts its simulator.
        simulation = simulationFor(loop, data);
        simulation->installation().attach(line.farEnd());
        modal.respond("Geheimzahl", [](platform::Form& f) {
            f.get<platform::TextBox>("Text1").setText("123456");
            f.control("OKButton").operatorClick();
        });
    }
    ~DemoRun() override {
        simulation->installation().detach();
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

TEST_F(DemoRun, TheImagesHoldWhatTheConversionRunMakesOfTheCardList) {
    Form1().load();
    ASSERT_EQ(changes(), "");
    std::array<plant::Image, 8> loaded;
    for (std::size_t s = 0; s < 8; ++s) loaded[s] = anlage.Speicherabbild[s];
    const auto cardList = data.readBytes("sperrl.dat");

    conversion.mnUmwandl_Click();
    const auto& list5 = Form1().get<platform::ListBox>("List5");
    ASSERT_EQ(list5.listCount(), 1);
    EXPECT_EQ(list5.list(0), "Datensatzumwandlung fertig!");
    for (std::size_t s = 0; s < 8; ++s) {
        EXPECT_TRUE(anlage.Speicherabbild[s].sameAs(loaded[s])) << s;
        EXPECT_TRUE(anlage.Speicherabbild[s].sameAs(anlage.Terminalabbild[s])) << s;
        EXPECT_FALSE(Form1().get<platform::PictureBox>("Picture4", static_cast<int>(s)).visible()) << s;
    }
    EXPECT_EQ(changes(), "");
    EXPECT_EQ(data.readBytes("sperrl.dat"), cardList);

    // "Buero" holds the plant's group code and three binary cards, named in its name file.
    const plant::Image& buero = anlage.Speicherabbild[2];
    EXPECT_EQ(buero.byte(272), anlage.Gruppenbyte1);
    EXPECT_EQ(buero.byte(273), anlage.Gruppenbyte2);
    EXPECT_EQ(anlage.Namensliste[42], "Hausmeister Vogt");
    EXPECT_EQ(anlage.Namensliste[117], "Buchhaltung Lenz");
    EXPECT_EQ(anlage.Namensliste[815], "Reinigung Ost");
    int named = 0;
    for (const std::string& name : anlage.Namensliste) named += plant::kartennummerFrei(name) ? 0 : 1;
    EXPECT_EQ(named, 3);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

// Every card of the demo list at each demo terminal, decided by the simulated terminal from
// the image the program loaded: what the list says.
TEST_F(DemoRun, EveryCardOfTheListGetsTheAnswerTheListGivesIt) {
    Form1().load();
    constexpr const char* kAnna = "1234567890123456";      // Eingang and Lager, every zone
    constexpr const char* kPaul = "5566778899001122";      // Eingang, zone 1
    constexpr const char* kNord = "98765432109876543210";  // Lager, track 3, zones 1 and 2
    constexpr const char* kLost = "4444333322221111";      // blocked at Lager
    constexpr const char* kOld = "11112222333344445555";   // blocked at Lager, track 3
    const struct {
        int terminal, zones, track;
        const char *prefix, *card;
        char code;
    } cases[] = {
        {1, 1, 2, "", kAnna, '7'},     {1, 4, 2, "", kAnna, '7'},     {1, 1, 2, "", kPaul, '7'},
        {1, 6, 2, "", kPaul, '8'},     {1, 7, 2, "", kLost, '8'},     {1, 7, 3, "", kNord, '1'},
        {2, 2, 2, "", kAnna, '7'},     {2, 7, 2, "", kPaul, '8'},     {2, 7, 2, "", kLost, '8'},
        {2, 2, 3, "", kNord, '0'},     {2, 4, 3, "", kNord, '1'},     {2, 7, 3, "", kOld, '1'},
        {3, 4, 2, "1234", "0042", '3'}, {3, 1, 2, "1234", "0117", '3'}, {3, 6, 2, "1234", "0117", '5'},
        {3, 2, 2, "1234", "0815", '3'}, {3, 5, 2, "1234", "0815", '5'}, {3, 7, 2, "1234", "0043", '5'},
        {3, 7, 2, "4321", "0042", '5'},
    };
    for (const auto& c : cases) {
        const sim::Terminal& t = simulation->installation().terminal(c.terminal);
        EXPECT_EQ(sim::cardDecision(t.image, t.kind, c.zones, {c.track, c.prefix, c.card}), c.code)
            << c.terminal << " " << c.card << " zones " << c.zones;
    }
}

// The demo running against the program: the bookings grid fills with cards of the list, let
// in and refused, strangers' cards and the named binary cards at "Buero".
TEST_F(DemoRun, TheDemoBooksAuthorisedAndRefusedCardsAtEveryTerminal) {
    const std::size_t before = data.readLines("daten.dat").value_or(std::vector<std::string>{}).size();
    Form1().load();
    simulation->startDemo(11);
    loop.advance(20 * 60 * 1000);

    const auto lines = data.readLines("daten.dat").value_or(std::vector<std::string>{});
    ASSERT_GT(lines.size(), before + 100);
    std::map<std::string, std::set<std::string>> codes; // by terminal
    std::set<std::string> cards;
    for (std::size_t i = before; i < lines.size(); ++i) {
        std::vector<std::string> fields;
        for (std::size_t from = 0, bar; (bar = lines[i].find(';', from)) != std::string::npos; from = bar + 1)
            fields.push_back(platform::trim(lines[i].substr(from, bar - from)));
        ASSERT_EQ(fields.size(), 6u) << lines[i];
        codes[fields[0]].insert(fields[3]);
        cards.insert(fields[2]);
    }
    EXPECT_EQ(codes["1"], (std::set<std::string>{"7", "8"}));
    EXPECT_EQ(codes["2"], (std::set<std::string>{"0", "1", "7", "8"}));
    EXPECT_EQ(codes["3"], (std::set<std::string>{"3", "5"}));
    // The whole cards of the list (the file keeps fifteen characters of a card).
    for (const char* card : {"123456789012345", "556677889900112", "987654321098765", "444433332222111",
                             "111122223333444", "0042", "0117", "0815"})
        EXPECT_TRUE(cards.count(card)) << card;
    EXPECT_GT(cards.size(), 20u); // strangers' cards besides

    // The grid shows binary cards by their names.
    const auto& grid = Form1().get<platform::FlexGrid>("MSFlexGrid1");
    std::set<std::string> statuses, names, atLager;
    for (int r = 1; r < grid.rows(); ++r) {
        statuses.insert(grid.textMatrix(r, 3));
        if (grid.textMatrix(r, 1) == " 3") names.insert(grid.textMatrix(r, 2));
        if (grid.textMatrix(r, 1) == " 2") atLager.insert(grid.textMatrix(r, 2));
    }
    // Cards as "daten.dat" keeps them (fifteen characters after the empty prefix), as a start
    // shows the same lines.
    EXPECT_TRUE(atLager.count("             123456789012345 "));
    EXPECT_TRUE(atLager.count("             987654321098765 "));
    EXPECT_TRUE(statuses.count(" DEZ 2") && statuses.count(" DEZ 2 NO") && statuses.count(" DEZ 3") &&
                statuses.count(" DEZ 3 NO") && statuses.count(" BIN 2") && statuses.count(" BIN 2 NO"));
    for (const char* name : {" 1234 Hausmeister Vogt", " 1234 Buchhaltung Lenz", " 1234 Reinigung Ost"})
        EXPECT_TRUE(names.count(name)) << name;
    EXPECT_EQ(changes(), "");
}

} // namespace
} // namespace korvant::app
