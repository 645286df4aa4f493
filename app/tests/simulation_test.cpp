// The simulator of --simulate takes its terminals from the plant file.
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

} // namespace
} // namespace korvant::app
