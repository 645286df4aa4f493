// The version query: against the simulator, and with the terminals' answers played by hand
// where a terminal must answer what the simulator never does.
#include "link/terminal/tests/terminal_fixture.h"

namespace korvant::link::testing {
namespace {

struct VersionQuery : ::testing::Test, TerminalFixture {
    std::string label(int t) { return form().control("Label11", t - 1).caption(); }
    std::vector<std::string> versions() const {
        return {link.Versionstext.begin(), link.Versionstext.end()};
    }
};

struct VersionQueryOnSimulator : VersionQuery {
    static constexpr const char* kKinds = "11001001"; // terminals 1, 2, 5 and 8; 3 and 4 side by side absent
    sim::Installation module{loop, config()};
    static sim::InstallationConfig config() {
        sim::InstallationConfig c;
        c.kinds = kKinds;
        return c;
    }
    VersionQueryOnSimulator() {
        anlage.optionen.Betriebsart = kKinds;
        module.terminal(1).version = "KORVANT 3.02";
        module.terminal(2).version = "KORVANT 2.10";
        module.terminal(5).version = "KV 1";
        module.terminal(8).version = "KORVANT 9.99";
        module.attach(line.farEnd());
        line.clearCapture();
    }
};

TEST_F(VersionQueryOnSimulator, EveryConfiguredTerminalAnswersThenPollingResumes) {
    jobs.Command10_Click();
    EXPECT_EQ(versions(), (std::vector<std::string>{"Keine Antwort", "Keine Antwort", "", "", "Keine Antwort", "",
                                                    "", "Keine Antwort"}));
    loop.advance(5'000);
    EXPECT_EQ(versions(), (std::vector<std::string>{"KORVANT 3.02", "KORVANT 2.10", "", "", "KV 1        ", "", "",
                                                    "KORVANT 9.99"}));
    EXPECT_EQ(label(1), "KORVANT 3.02");
    EXPECT_EQ(label(8), "KORVANT 9.99");
    // Of the two absent terminals side by side only the first is stepped over.
    EXPECT_EQ(sent().find(toTerminal(3, "V")), std::string::npos);
    EXPECT_NE(sent().find(toTerminal(4, "V")), std::string::npos);
    EXPECT_EQ(sent().find(toTerminal(6, "V")), std::string::npos);
    EXPECT_NE(sent().find(toTerminal(7, "V")), std::string::npos);
    // Every answer acknowledged, then the module resumed.
    EXPECT_EQ(count(sent(), std::string(1, ACK)), 4u);
    EXPECT_EQ(count(sent(), moduleFrame(kResume)), 2u);
    EXPECT_EQ(module.state(), sim::ModuleState::Running);
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_TRUE(enabled("List2"));
    EXPECT_TRUE(enabled("SSTab1"));
    EXPECT_TRUE(enabled("mnKorvant"));
    EXPECT_FALSE(on("Timer4"));
}

TEST_F(VersionQueryOnSimulator, SilentTerminalKeepsKeineAntwort) {
    module.terminal(2).removed = true;
    jobs.Command10_Click();
    loop.advance(5'000);
    EXPECT_EQ(link.Versionstext[1], "Keine Antwort");
    EXPECT_EQ(link.Versionstext[0], "KORVANT 3.02");
    EXPECT_EQ(link.Terminalmodus, 0);
}

// Without the simulator: the test answers for the terminals.
struct VersionQueryByHand : VersionQuery {
    VersionQueryByHand() {
        anlage.optionen.Betriebsart = "10000000";
        line.clearCapture();
    }
    void answer(const std::string& text) {
        line.farEnd().send(terminalFrame(text[0], text.substr(1)).bytes(), 19200);
        loop.advance(static_cast<platform::Millis>(text.size()) + 5);
    }
};

TEST_F(VersionQueryByHand, EmptyVersionIsAskedForAgainFourTimesThenGivenUp) {
    jobs.Command10_Click();
    loop.advance(1'000); // Timer3
    for (int asked = 1; asked <= 5; ++asked) {
        ASSERT_TRUE(runUntil([&] { return count(sent(), toTerminal(1, "V")) == static_cast<std::size_t>(asked); }, 2'000))
            << asked;
        answer("0Ver"); // a version answer without text
    }
    loop.advance(2'000);
    EXPECT_EQ(count(sent(), toTerminal(1, "V")), 5u); // the first round and four repeats
    EXPECT_EQ(link.Versionsversuche[0], 4);
    EXPECT_EQ(link.Versionstext[0], "Keine Antwort");
    EXPECT_EQ(label(1), "Keine Antwort");
    EXPECT_EQ(link.Terminalmodus, 0);

    // Never reset while the program runs: the next query does not ask that terminal again.
    line.clearCapture();
    jobs.Command10_Click();
    loop.advance(3'000);
    EXPECT_EQ(sent().find(toTerminal(1, "V")), std::string::npos);
    EXPECT_EQ(link.Versionstext[0], "Keine Antwort");
    EXPECT_EQ(link.Terminalmodus, 0);
}

TEST_F(VersionQueryByHand, AnswerFromNoTerminalsAddressIsRefused) {
    jobs.Command10_Click();
    loop.advance(1'000);
    line.clearCapture();
    answer("9Ver KORVANT 3.02");
    EXPECT_EQ(sent().substr(0, 1), std::string(1, NAK));
    EXPECT_EQ(link.Versionstext[0], "Keine Antwort");
    EXPECT_TRUE(on("Timer4"));
}

} // namespace
} // namespace korvant::link::testing
