// The PIN step and the terminal's answers with the test playing the module and the
// terminals: the PIN frame's bytes, the prompt's refusals, where a job starts, and read-out
// frames of every length.
#include "link/terminal/tests/terminal_fixture.h"

namespace korvant::link::testing {
namespace {

struct ByHand : ::testing::Test, TerminalFixture {
    ByHand() {
        anlage.optionen.Betriebsart = "10100000"; // terminals 1 and 3
        nameTerminal(1, "Eingang");
        nameTerminal(3, "Hof");
        line.clearCapture();
    }
    // A terminal frame from terminal t, at 19200 baud, with time to arrive and be handled.
    void fromTerminal(int t, const std::string& data) {
        const std::string bytes = terminalFrame('0' + t - 1, data).bytes();
        line.farEnd().send(bytes, 19200);
        loop.advance(lineTimeMs(bytes.size(), 19200) + 5);
    }
    void readOutAll() {
        link.Zervostop();
        line.clearCapture();
        jobs.Command14_Click();
    }
    std::string prompted() { return ctx.windows["Geheimzahl"].control("Label1").caption(); }
};

TEST_F(ByHand, PinFrameGoesToTheAddressedTerminalWithItsPackedDigits) {
    answerPin("908172");
    link.Zervostop();
    line.clearCapture();
    link.Terminaladresse = '2';
    link.Terminalauftrag = TerminalDialogue::kReadOut;
    jobs.Command12_Click();
    const std::string expected{STX, '2', 'P', '0', 0x09, 0x18, 0x27, ETX,
                               static_cast<char>('2' ^ 'P' ^ '0' ^ 0x09 ^ 0x18 ^ 0x27 ^ ETX)};
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(prompted(), "Geheimzahl für \"Hof\"");
    EXPECT_EQ(link.Terminalmodus, 1);
    EXPECT_TRUE(on("Timer8"));
    EXPECT_TRUE(jobs.Geheimzahltext.empty()); // not kept: "für alle gemeinsam" was not ticked
    EXPECT_TRUE(shell.called("Testaktuel"));
}

TEST_F(ByHand, PinOfAnotherLengthIsRefusedAndAskedForAgain) {
    doubles.messages.expect("Geheimzahl muss 6 Stellen lang sein!", platform::Answer::OK);
    doubles.messages.expect("Geheimzahl muss 6 Stellen lang sein!", platform::Answer::OK);
    scriptPrompt({{"12345"}, {"1234567"}, {kPin}});
    readOutAll();
    EXPECT_EQ(promptRuns(), 3);
    EXPECT_EQ(sent(), pinFrame(1, kPin));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

TEST_F(ByHand, JobButtonsStopTheRunningModuleFirst) {
    // Started from their buttons rather than the menu, the jobs find the module running.
    struct Case {
        const char* job;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"read-out", [this] { jobs.Command14_Click(); }},
        {"download", [this] {
             shell.KorvantGeaendert[0] = true;
             jobs.Command16_Click();
             loop.advance(300);
         }},
    };
    for (const Case& c : cases) {
        link.AbfrageFortsetzen();
        line.clearCapture();
        c.start();
        EXPECT_EQ(sent().substr(0, 7), moduleFrame(kStopForTerminal)) << c.job;
        EXPECT_NE(sent().find(pinFrame(1, kPin)), std::string::npos) << c.job;
        jobs.Timer8_Timer();
    }
}

TEST_F(ByHand, BatchStartsAtTheFirstConfiguredTerminal) {
    anlage.optionen.Betriebsart = "00100001";
    readOutAll();
    EXPECT_EQ(sent(), pinFrame(3, kPin));
    fromTerminal(3, "J");
    // Acknowledged, and the image asked of the same terminal.
    EXPECT_EQ(sent(), pinFrame(3, kPin) + ACK + toTerminal(3, "E"));
    EXPECT_EQ(link.Terminaladresse, '2');
    EXPECT_FALSE(on("Timer8"));
    EXPECT_FALSE(on("TimerMles"));
    EXPECT_TRUE(listed(" Hof Auslesen"));
}

TEST_F(ByHand, ReadOutFrameIsTakenOnlyAtItsLength) {
    const sim::Image old = patternImage(1, 3);
    const sim::Image fresh = patternImage(1, 200);
    const std::string nibbles = sim::encodeImageNibbles(fresh);
    struct Case {
        std::size_t length; // of the frame text: the address character and the nibbles
        bool taken;
    };
    const Case cases[] = {{2048, false}, {4096, false}, {4097, true}, {4098, true}, {4099, true}, {4100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        anlage.Speicherabbild[0] = imageOf(old);
        anlage.Terminalabbild[0] = imageOf(old);
        ASSERT_TRUE(platform::rewriteFileBytes(file("Eingang.S2D"), "old").ok);
        shell.log.clear();
        form().get<platform::ListBox>("List4").clear(); // the byte monitor only costs time here
        readOutAll();
        fromTerminal(1, "J");
        std::string data = nibbles;
        data.resize(c.length - 1, '0');
        fromTerminal(1, data);
        if (c.taken) {
            EXPECT_EQ(anlage.Speicherabbild[0], imageOf(fresh));
            EXPECT_TRUE(anlage.Terminalabbild[0].sameAs(imageOf(fresh)));
            EXPECT_EQ(fileText("Eingang.S2D"), s2dText(fresh));
            EXPECT_TRUE(jobs.Ausgelesen[0]);
        } else {
            EXPECT_EQ(anlage.Speicherabbild[0], imageOf(old));
            EXPECT_EQ(anlage.Terminalabbild[0], imageOf(old));
            EXPECT_EQ(fileText("Eingang.S2D"), "old");
            EXPECT_TRUE(logged("Eingang Auslesen: Abbild verworfen, Länge " + std::to_string(c.length)));
            EXPECT_FALSE(jobs.Ausgelesen[0]);
        }
        // Either way the batch goes on with terminal 3, and not with terminal 1 again.
        line.clearCapture();
        loop.advance(2'000);
        EXPECT_EQ(sent(), pinFrame(3, kPin));
        // The operator resumes polling: the batch ends before the next case.
        link.AbfrageFortsetzen();
        loop.advance(100);
    }
}

TEST_F(ByHand, JOutsideAJobIsOnlyAcknowledged) {
    link.Zervostop();
    link.Terminaladresse = '0';
    link.Terminalauftrag = 0;
    jobs.Command12_Click();
    line.clearCapture();
    fromTerminal(1, "J");
    EXPECT_EQ(sent(), std::string(1, ACK));
}

} // namespace
} // namespace korvant::link::testing
