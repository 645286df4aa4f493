// The simulator of --simulate takes its terminals from the plant file, and the demo's card
// holders from the card list.
#include "app/demo_card_holders.h"
#include "app/simulation.h"

#include <gtest/gtest.h>

namespace korvant::app {
namespace {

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
    for (const auto& c : cases)
        EXPECT_EQ(terminalKinds(c.lines), c.expected) << (c.lines.empty() ? "" : c.lines.back());
}

TEST(Simulation, TheDemosCardHoldersAreThoseOfTheCardList) {
    using H = sim::CardHolder;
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
    const std::vector<H> expected = {
        {false, 2, "", "1234567890123456"}, {false, 2, "", "4444333322221111"}, {false, 2, "", "11112222"},
        {false, 3, "", "11112222"},         {false, 3, "", "998877"},
    };
    EXPECT_EQ(cardListHolders(lines), expected);
}

} // namespace
} // namespace korvant::app
