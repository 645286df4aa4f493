// Reading terminals out against the simulator: every configured terminal, the terminals the
// plant file marks, a removed terminal, a refused and a cancelled PIN, and a terminal that
// never sends its image.
#include "link/terminal/tests/terminal_fixture.h"

namespace korvant::link::testing {
namespace {

struct ReadOut : ::testing::Test, TerminalFixture {
    static constexpr const char* kKinds = "10110001"; // terminals 1, 3, 4 and 8
    sim::Installation module{loop, config()};

    static sim::InstallationConfig config() {
        sim::InstallationConfig c;
        c.kinds = kKinds;
        return c;
    }
    ReadOut() {
        anlage.optionen.Betriebsart = kKinds;
        for (int t = 1; t <= 8; ++t) module.terminal(t).image = patternImage(t, 11 * t);
        module.attach(line.farEnd());
        nameTerminal(1, "Eingang");
        nameTerminal(4, "Lager");
        // Terminals 3 and 8 have no name yet: the read-out gives them one.
        line.clearCapture();
    }
    // What the read-out menu does.
    void readOutAll() {
        link.Zervostop();
        jobs.Command14_Click();
    }
    int slot(int t) const { return t - 1; }
    void expectReadOut(int t, const std::string& fileName) {
        const sim::Image& img = module.terminal(t).image;
        const auto s = static_cast<std::size_t>(t - 1);
        EXPECT_EQ(anlage.Speicherabbild[s], imageOf(img)) << t;
        EXPECT_TRUE(anlage.Terminalabbild[s].sameAs(imageOf(img))) << t;
        EXPECT_EQ(fileText(fileName), s2dText(img)) << fileName;
        EXPECT_TRUE(jobs.Ausgelesen[s]) << t;
    }
    // The module reports terminal t's door state, as polling shows it.
    void reportDoor(int t) {
        link.TelegrammSenden(statusRequest(t));
        loop.advance(200);
        line.clearCapture();
    }
};

TEST_F(ReadOut, EveryConfiguredTerminalUpToTheEighthIsReadIntoBothImagesAndItsFile) {
    readOutAll();
    loop.advance(40'000);

    expectReadOut(1, "Eingang.S2D");
    expectReadOut(3, "KORVANT 3.S2D");
    expectReadOut(4, "Lager.S2D");
    expectReadOut(8, "KORVANT 8.S2D");
    EXPECT_EQ(form().control("Label6", 2).caption(), "KORVANT 3");
    EXPECT_FALSE(fileExists("KORVANT 2.S2D"));
    // Nothing was asked of the absent terminals.
    EXPECT_EQ(sent().find(pinFrame(2, kPin)), std::string::npos);
    EXPECT_EQ(count(sent(), toTerminal(8, "E")), 1u);
    EXPECT_EQ(promptRuns(), 4);
    EXPECT_TRUE(listed(" Eingang Auslesen"));
    EXPECT_TRUE(logged(" Lager Auslesen"));
    EXPECT_TRUE(shell.DatenGeaendert);

    // The batch ended and the module was told to resume.
    EXPECT_FALSE(on("TimerMles"));
    EXPECT_EQ(module.state(), sim::ModuleState::Running);
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_TRUE(on("Timer1"));
    EXPECT_TRUE(enabled("Command14"));
    EXPECT_TRUE(enabled("SSTab1"));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

TEST_F(ReadOut, OnePinForAllIsAskedOnce) {
    answerPin(kPin, /*forAll=*/true);
    readOutAll();
    loop.advance(40'000);
    EXPECT_EQ(promptRuns(), 1);
    EXPECT_EQ(count(sent(), pinFrame(1, kPin)) + count(sent(), pinFrame(3, kPin)) + count(sent(), pinFrame(4, kPin)) +
                  count(sent(), pinFrame(8, kPin)),
              4u);
    EXPECT_TRUE(jobs.Ausgelesen[7]);
}

TEST_F(ReadOut, RemovedTerminalGetsNoPinAndTheBatchGoesOn) {
    module.terminal(3).removed = true;
    reportDoor(3);
    ASSERT_NE(form().control("Label7", 2).caption().find("Entfernt"), std::string::npos);
    shell.KorvantGeaendert[2] = true;

    readOutAll();
    loop.advance(40'000);
    EXPECT_EQ(sent().find(pinFrame(3, kPin)), std::string::npos);
    EXPECT_FALSE(shell.KorvantGeaendert[2]);
    EXPECT_FALSE(jobs.Ausgelesen[2]);
    expectReadOut(1, "Eingang.S2D");
    expectReadOut(4, "Lager.S2D");
    expectReadOut(8, "KORVANT 8.S2D");
    EXPECT_FALSE(on("TimerMles"));
    EXPECT_EQ(module.state(), sim::ModuleState::Running);
}

TEST_F(ReadOut, MarkedTerminalsAreReadOneAfterTheOtherThenTheModuleStartsUp) {
    anlage.AuslesenOffen[2] = true; // terminal 3
    anlage.AuslesenOffen[7] = true; // terminal 8
    // What the plant load does at its end for the lowest marked terminal.
    link.Zervostop();
    link.Terminalmodus = 1;
    link.Terminaladresse = '0' + 2;
    link.Terminalauftrag = 1;
    link.Command12_Click();
    loop.advance(20'000);

    expectReadOut(3, "KORVANT 3.S2D");
    expectReadOut(8, "KORVANT 8.S2D");
    EXPECT_FALSE(anlage.AuslesenOffen[2]);
    EXPECT_FALSE(anlage.AuslesenOffen[7]);
    // Unmarked terminals are left alone.
    EXPECT_EQ(sent().find(pinFrame(1, kPin)), std::string::npos);
    EXPECT_FALSE(anlage.Speicherabbild[0].holdsImage());
    EXPECT_EQ(link.Terminaladresse, TerminalDialogue::kNoTerminalLeft);
    EXPECT_FALSE(anlage.AuslesenOffenAktiv);
    // The module start-up the plant load left for after the read-outs has run.
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_NE(sent().find(moduleFrame(kStopForStartUp)), std::string::npos);
}

TEST_F(ReadOut, RefusedPinIsAskedForAgainNeverSentAgainByItself) {
    scriptPrompt({{"654321"}, {kPin}});
    readOutAll();
    loop.advance(500);
    // "N" to the wrong PIN, the prompt again, the right PIN, "J", "E".
    EXPECT_EQ(count(sent(), pinFrame(1, "654321")), 1u);
    EXPECT_EQ(count(sent(), pinFrame(1, kPin)), 1u);
    EXPECT_EQ(promptRuns(), 2);
    EXPECT_NE(sent().find(toTerminal(1, "E")), std::string::npos);
}

TEST_F(ReadOut, RefusedPinKeptForAllIsDroppedAndAskedForAgain) {
    scriptPrompt({{"654321", true}, {"", false, true}});
    readOutAll();
    loop.advance(5'000);
    EXPECT_EQ(count(sent(), pinFrame(1, "654321")), 1u);
    EXPECT_EQ(promptRuns(), 2);
    EXPECT_EQ(link.Terminaladresse, TerminalDialogue::kCancelledAtPrompt);
    EXPECT_TRUE(jobs.Geheimzahltext.empty());
}

TEST_F(ReadOut, CancelledPromptEndsTheBatchAndResumesTheModule) {
    cancelPin();
    readOutAll();
    const std::string before = sent();
    loop.advance(10'000);
    EXPECT_EQ(link.Terminaladresse, TerminalDialogue::kCancelledAtPrompt);
    EXPECT_EQ(sent().find(pinFrame(1, kPin)), std::string::npos);
    EXPECT_EQ(count(sent(), moduleFrame(kResume)), 2u);
    EXPECT_EQ(module.state(), sim::ModuleState::Running);
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_FALSE(on("TimerMles"));
    EXPECT_TRUE(enabled("Command14"));
    EXPECT_EQ(promptRuns(), 1);
}

TEST_F(ReadOut, SlowOperatorHoldsTheBatchAndTheAnswerTimeOut) {
    // The first PIN is refused while the answer time-out runs; the operator then takes 25 s
    // over the prompt. Neither the batch's ticks nor the time-out may act meanwhile.
    scriptPrompt({{"654321"}, {kPin, false, false, 25'000}});
    readOutAll();
    EXPECT_EQ(promptRuns(), 1);
    loop.advance(100);
    EXPECT_EQ(promptRuns(), 2); // the prompt again after "N"; it returns 25 s later
    EXPECT_EQ(sent().find("U19###"), std::string::npos);
    EXPECT_EQ(count(sent(), pinFrame(1, kPin)), 1u);
    EXPECT_EQ(link.Terminalmodus, 1);
    loop.advance(2'500);
    expectReadOut(1, "Eingang.S2D");
    EXPECT_EQ(promptRuns(), 2);
}

TEST_F(ReadOut, TerminalSilentAfterJIsPassedOverAfterTheImagesLineTimeAndTheBatchGoesOn) {
    anlage.Speicherabbild[0] = imageOf(patternImage(1, 99));
    anlage.Terminalabbild[0] = anlage.Speicherabbild[0];
    answerPin(kPin, /*forAll=*/true);
    readOutAll();
    ASSERT_TRUE(runUntilSent(toTerminal(1, "E")));
    module.faults().silent = true;
    const platform::Millis eSent = loop.now();
    line.clearCapture();

    loop.advance(TerminalDialogue::kImageWaitMs - 1);
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(logged("Eingang Auslesen: kein Abbild erhalten"));
    loop.advance(1);
    // Given up at the bound and named; the module stays stopped at 19200 baud, and the
    // batch asks the next terminal at once.
    EXPECT_TRUE(logged("Eingang Auslesen: kein Abbild erhalten"));
    EXPECT_EQ(loop.now() - eSent, TerminalDialogue::kImageWaitMs);
    EXPECT_EQ(sentAt(2400), "");
    EXPECT_EQ(sent(), pinFrame(3, kPin));
    EXPECT_EQ(link.Terminalmodus, 1);
    EXPECT_FALSE(on("Timer2"));
    // What was stored of the terminal stays.
    EXPECT_EQ(anlage.Speicherabbild[0], imageOf(patternImage(1, 99)));
    EXPECT_FALSE(fileExists("Eingang.S2D"));

    // The rest answer: they are read, terminal 1 is not asked again, and the end names it.
    module.faults().silent = false;
    line.clearCapture();
    doubles.messages.expect("Auslesen unvollständig!\r\nNicht ausgelesen: Eingang\r\nBitte Auslesen wiederholen.",
                            platform::Answer::OK);
    loop.advance(40'000);
    expectReadOut(4, "Lager.S2D");
    expectReadOut(8, "KORVANT 8.S2D");
    EXPECT_FALSE(jobs.Ausgelesen[0]);
    EXPECT_EQ(sent().find(pinFrame(1, kPin)), std::string::npos);
    EXPECT_TRUE(listed(" Auslesen unvollständig, nicht ausgelesen: Eingang"));
    EXPECT_FALSE(on("TimerMles"));
    EXPECT_EQ(module.state(), sim::ModuleState::Running);
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_TRUE(enabled("Command14"));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

// Every terminal silent: each is given up after the answer time-out, none is asked twice,
// and the batch ends with polling resumed and every terminal named.
TEST_F(ReadOut, PinUnansweredPassesEachTerminalOverAfterTenSeconds) {
    module.faults().silent = true;
    readOutAll();
    loop.advance(9'999);
    EXPECT_TRUE(on("TimerMles"));
    EXPECT_EQ(count(sent(), pinFrame(1, kPin)), 1u);
    EXPECT_EQ(sent().find(pinFrame(3, kPin)), std::string::npos);
    loop.advance(1);
    EXPECT_TRUE(logged("Eingang Auslesen: keine Antwort auf die Geheimzahl"));
    EXPECT_EQ(count(sent(), pinFrame(3, kPin)), 1u);
    EXPECT_EQ(link.Terminalmodus, 1);
    EXPECT_FALSE(on("Timer2"));
    EXPECT_EQ(sentAt(2400), "");

    doubles.messages.expect(
        "Auslesen unvollständig!\r\nNicht ausgelesen: Eingang, KORVANT 3, Lager, KORVANT 8\r\nBitte Auslesen wiederholen.",
        platform::Answer::OK);
    loop.advance(30'000);
    EXPECT_FALSE(on("TimerMles"));
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_TRUE(on("Timer1"));
    EXPECT_TRUE(enabled("Command14"));
    for (int t : {1, 3, 4, 8}) EXPECT_EQ(count(sent(), pinFrame(t, kPin)), 1u) << t;
    EXPECT_EQ(promptRuns(), 4);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    loop.advance(10'000);
    EXPECT_EQ(count(sent(), pinFrame(1, kPin)), 1u);
}

// An image frame that comes while no read-out waits for it stores nothing and starts
// nothing: no step of the batch or of the chain, no handshake; it is logged as passed over.
TEST_F(ReadOut, ImageFrameOutsideAReadOutStartsNothing) {
    struct Case {
        const char* what;
        int job;
        bool chain;
    };
    const Case cases[] = {
        {"no job", 0, false},
        {"a download", TerminalDialogue::kDownload, false},
        {"no job while the marked terminals are read", 0, true},
        {"a read-out that has sent no \"E\"", TerminalDialogue::kReadOut, false},
    };
    const sim::Image img = module.terminal(3).image;
    module.faults().silent = true;
    for (const Case& c : cases) {
        link.Zervostop();
        link.Terminaladresse = TerminalDialogue::kFirstAddress + 2;
        link.Terminalauftrag = c.job;
        anlage.AuslesenOffenAktiv = c.chain;
        const plant::Image before = anlage.Speicherabbild[2];
        const std::size_t listed = shell.list1.size();
        line.clearCapture();
        line.farEnd().send(sim::terminalFrame('2', sim::encodeImageNibbles(img)), 19200);
        for (int ms = 0; ms < 5'000; ++ms) {
            ASSERT_FALSE(on("Timer10") || on("TimerMles")) << c.what << " at " << ms;
            loop.advance(1);
        }
        EXPECT_EQ(anlage.Speicherabbild[2], before) << c.what;
        EXPECT_FALSE(fileExists("KORVANT 3.S2D")) << c.what;
        EXPECT_EQ(sent(), "") << c.what;
        EXPECT_NE(std::find_if(shell.list1.begin() + static_cast<std::ptrdiff_t>(listed), shell.list1.end(),
                               [](const std::string& l) {
                                   return l.find("KORVANT 3: Antwort Abbild übergangen, kein Auftrag wartet darauf") !=
                                          std::string::npos;
                               }),
                  shell.list1.end())
            << c.what;
        anlage.AuslesenOffenAktiv = false;
    }
}

} // namespace
} // namespace korvant::link::testing
