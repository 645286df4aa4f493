// The simulator of --simulate takes its terminals from the plant file, and the demo's card
// holders from the card list.
#include "app/demo_card_holders.h"
#include "app/simulated_images.h"
#include "app/simulation.h"
#include "plant/s2d_file.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

namespace korvant::app {
namespace {

// Only the first three cases name an [Optionen] section before the mode line; those keep the eight
// digits whatever the key's case or the spaces around it. A mode line with no section, a section
// with no mode line and no lines at all all give the default configuration's kinds.
TEST(Simulation, TerminalsComeFromThePlantFile) {
    const std::string fallback = sim::InstallationConfig{}.kinds;
    struct Case {
        std::vector<std::string> lines;
        std::string expected;
    } cases[] = {
        {{"[Optionen]", "  Betriebsart =11130000"}, "11130000"},
        {{"[Optionen]", "  BETRIEBSART = 40000000 "}, "40000000"},
        {{"[Optionen]", "  IDNUMMER =0815", "  Betriebsart =12340000"}, "12340000"},
        {{"  Betriebsart =1113"}, fallback},
        {{"  Betriebsart =11150000"}, fallback},
        {{"[Optionen]"}, fallback},
        {{}, fallback},
    };
    // A failure names the case by its last line, the mode line where there is one.
    for (const auto& c : cases)
        EXPECT_EQ(terminalKinds(c.lines), c.expected) << (c.lines.empty() ? "" : c.lines.back());
}

TEST(Simulation, TheDemosCardHoldersAreThoseOfTheCardList) {
    using H = sim::CardHolder;
    // Fields are split at "|" and trimmed, as " 998877 " in the row of terminal 6 shows.
    const std::vector<std::string> lines = {
        " 1 |  12------ |  Anna Berger |  1234567890123456 |  2 |  Ja |  1 |  1 |  1 |  ---- | ",
        " 4 |  -2------ |  Verlorene Karte |  4444333322221111 |  2 |  Nein |  - |  - |  - |  gesperrt | ",
        " 5 |  -2------ |  Beide |  11112222 |  23 |  Ja |  1 |  - |  - |  x | ",
        " 6 |  -2------ |  Müller, Hans |   998877  |  3 |  Ja |  1 |  - |  - |  x | ",
        " 7 |  -2------ |  Ohne Karte |   |  2 |  Ja |  1 |  - |  - |  x | ",
        " 8 |  -2------ |  Ohne Spur |  5555 |   |  Ja |  1 |  - |  - |  x | ",
        "",
        "kaputt",
    };
    // A track field of "23" gives two holders with the same number, one for track 2 and one for
    // track 3. The row marked "gesperrt" still counts. A row without a card number or without a
    // track, the empty line and "kaputt" give no holder.
    const std::vector<H> expected = {
        {false, 2, "", "1234567890123456"}, {false, 2, "", "4444333322221111"}, {false, 2, "", "11112222"},
        {false, 3, "", "11112222"},         {false, 3, "", "998877"},
    };
    EXPECT_EQ(cardListHolders(lines), expected);
}

// The simulated terminals hold what the plant load makes of the image files: a later entry
// for a terminal wins, also among millions of entries that name the same files.
TEST(Simulation, TheTerminalsImagesAreThoseOfTheLastEntryNamingThem) {
    program::testing::TempFolder folder;
    const platform::DataFolder data(folder.path);
    // Byte 8 names the slot the file belongs to, and byte 20 tells which file a slot's image came
    // from: A gives 1, B gives 2, C gives 3.
    const auto image = [](int slot, int byte20) {
        plant::Image b;
        for (int i = 0; i < plant::kImageBytes; ++i) b.set(i, 0);
        b.set(8, '0' + slot);
        b.set(20, byte20);
        return plant::s2dBytes(b);
    };
    ASSERT_TRUE(platform::rewriteFileBytes(folder.path / "A.S2D", image(0, 1)).ok);
    ASSERT_TRUE(platform::rewriteFileBytes(folder.path / "B.S2D", image(0, 2)).ok);
    ASSERT_TRUE(platform::rewriteFileBytes(folder.path / "C.S2D", image(2, 3)).ok);
    struct Case {
        std::vector<std::string> entries;
        int repeat;
        std::array<int, 3> byte20; // slots 0 to 2; -1 none
    } cases[] = {
        {{"A.S2D", "B.S2D"}, 1, {2, -1, -1}},
        {{"B.S2D", "A.S2D"}, 1, {1, -1, -1}},
        {{"A.S2D", "C.S2D", "B.S2D", "c:\\alt\\a.s2d"}, 10'000, {1, -1, 3}},
        {{"AUSLESEN 49 NAME Keller", "Fehlt.S2D", "C.S2D", "C.txt"}, 1, {-1, -1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.front());
        SimulatedImages images(data);
        images.line("  Betriebsart =33300000");
        for (int r = 0; r < c.repeat; ++r)
            for (const auto& e : c.entries) images.line("  KORVANT =" + e);
        const auto held = images.images("33300000");
        for (std::size_t s = 0; s < 3; ++s) {
            // A slot holds an image exactly when some entry named a file for it.
            ASSERT_EQ(held[s].has_value(), c.byte20[s] >= 0) << s;
            if (!held[s]) continue;
            EXPECT_EQ((*held[s])[20], c.byte20[s]) << s;
            EXPECT_EQ((*held[s])[14], '-') << s; // marked as the plant load marks it
        }
    }
}

} // namespace
} // namespace korvant::app
