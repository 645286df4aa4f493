// The end of the program: who may close the window, the questions in their order, the stop
// frames on the line, the windows unloaded and the last log line; and the end the system
// asks for.
#include "shell/tests/shell_fixture.h"

using namespace korvant;
using namespace korvant::shell::testing;
using platform::Answer;

namespace {

// The frames the tests expect on the link: kStopp once per stop, kFortsetzen first when the module
// is in terminal mode.
const std::string kStopp = std::string("\x02") + "7Pi8\x03\x05";
const std::string kFortsetzen = std::string("\x02") + "8Ho9\x03\x05";
// Box texts are compared exactly, carriage return included, so a wording change in the shell must
// be made here too.
const std::string kVerlassen = "Programm verlassen?";
const std::string kSchaltzeiten = "Die Schaltzeiten wurden verändert!\rSollen die Zeiten aktualisiert und gespeichert werden ?";
const std::string kDaten = "Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?";

// Loads the main window and clears the call logs of link, plant and schedule, so each test sees
// only the calls its own end causes.
struct Ende : ShellFixture {
    Ende() {
        Form1().load();
        link.calls.clear();
        plant.calls.clear();
        schedule.calls.clear();
    }
    // Gives "" for an empty log, so a missing end line fails the comparison instead of calling
    // back() on an empty vector.
    std::string letzteLogZeile() const {
        const auto z = logZeilen();
        return z.empty() ? "" : z.back();
    }
};

} // namespace

// The tag stays as load left it, so both states count as logged out and the unload is refused
// before any box, frame or end flag.
TEST_F(Ende, ALoggedOutWindowCannotBeClosedAndAsksNothing) {
    for (auto zustand : {platform::WindowState::Normal, platform::WindowState::Minimised}) {
        Form1().setWindowState(zustand);
        EXPECT_FALSE(Form1().unload());
        EXPECT_TRUE(Form1().loaded());
    }
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(link.raw.empty());
    EXPECT_FALSE(sh.beendet());
}

// The question comes as Yes/No with a question icon; No leaves the arrow pointer, an open port and
// no frame sent.
TEST_F(Ende, NoToTheQuestionKeepsTheProgramAsItWas) {
    angemeldet();
    boxes.expect(kVerlassen, Answer::No);
    EXPECT_FALSE(Form1().unload());
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxes.shown()[0].icon, platform::Icon::Question);
    EXPECT_EQ(Form1().mousePointer(), platform::MousePointer::Arrow);
    EXPECT_TRUE(link.raw.empty());
    EXPECT_TRUE(link.open);
}

// The two extra windows show that the end unloads them too; afterwards every timer on the main
// window must be disabled.
TEST_F(Ende, WithNothingChangedTheModuleIsStoppedFourTimesAndThePortClosed) {
    angemeldet();
    windows["Dialog4"].show();
    windows["frmAbout"].show();
    const platform::Millis vorher = loop.now();
    boxes.expect(kVerlassen, Answer::Yes);

    EXPECT_TRUE(Form1().unload());

    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(link.raw, (std::vector<std::string>(4, kStopp)));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"programmEndet", "portSchliessen"}));
    EXPECT_EQ(loop.now() - vorher, 3 * shell::kStopPauseMs); // a pause after each of the first three
    EXPECT_FALSE(windows["Dialog4"].loaded());
    EXPECT_FALSE(windows["frmAbout"].loaded());
    EXPECT_FALSE(Form1().loaded());
    EXPECT_EQ(letzteLogZeile(), "12-12-2026 10:00:00 Programm Beendet");
    EXPECT_TRUE(sh.beendet());
    for (const auto& c : Form1().controls()) {
        if (c->kind() == resources::Kind::Timer) {
            EXPECT_FALSE(c->enabled()) << c->name();
        }
    }
}

// Terminal mode 1 puts the resume frame first, so five frames go out: resume first, stop last.
TEST_F(Ende, AStoppedModuleIsResumedBeforeItIsStopped) {
    angemeldet();
    link.Terminalmodus = 1;
    boxes.expect(kVerlassen, Answer::Yes);
    Form1().unload();
    ASSERT_EQ(link.raw.size(), 5u);
    EXPECT_EQ(link.raw[0], kFortsetzen);
    EXPECT_EQ(link.raw[4], kStopp);
}

// A closed port gets no frame and no portSchliessen, even in terminal mode, yet programmEndet runs
// and the end is logged.
TEST_F(Ende, AClosedPortIsNotTouchedButTheEndIsLogged) {
    angemeldet();
    link.open = false;
    link.Terminalmodus = 1;
    boxes.expect(kVerlassen, Answer::Yes);
    EXPECT_TRUE(Form1().unload());
    EXPECT_TRUE(link.raw.empty());
    EXPECT_EQ(link.calls, std::vector<std::string>{"programmEndet"}) << "no job goes on, the port stays as it is";
    EXPECT_EQ(letzteLogZeile(), "12-12-2026 10:00:00 Programm Beendet");
}

// The strip is disabled beforehand to show that the answer enables it again; Yes downloads once,
// shows page 2 with focus, keeps the program open and never reaches the data question.
TEST_F(Ende, UnsentSwitchingTimesComeFirstAndYesDownloadsOnlyThem) {
    angemeldet();
    link.Modulbereit = true; // else the page change itself disables the strip again
    schedule.SchaltzeitenGeaendert = true;
    sh.DatenGeaendert = true;
    boxes.expect(kVerlassen, Answer::Yes).expect(kSchaltzeiten, Answer::Yes);
    auto& tab = Form1().get<platform::TabStrip>("SSTab1");
    tab.setEnabled(false);

    EXPECT_FALSE(Form1().unload());

    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(boxes.shown()[1].icon, platform::Icon::Exclamation);
    ASSERT_FALSE(schedule.calls.empty());
    EXPECT_EQ(schedule.calls.back(), "mnDownload_Click");
    EXPECT_EQ(std::count(schedule.calls.begin(), schedule.calls.end(), "mnDownload_Click"), 1);
    EXPECT_EQ(tab.tab(), 2);
    EXPECT_TRUE(tab.enabled());
    EXPECT_TRUE(tab.hasFocus());
    EXPECT_TRUE(Form1().loaded());
    EXPECT_TRUE(link.raw.empty());
}

// Two attempts: Cancel at the switching times, then No there and Cancel at the data; neither
// saves, downloads nor sends a frame.
TEST_F(Ende, CancelAtEitherQuestionKeepsTheProgramOpen) {
    angemeldet();
    schedule.SchaltzeitenGeaendert = true;
    plant.NamenGeaendert = true;
    boxes.expect(kVerlassen, Answer::Yes).expect(kSchaltzeiten, Answer::Cancel);
    EXPECT_FALSE(Form1().unload());
    boxes.expect(kVerlassen, Answer::Yes).expect(kSchaltzeiten, Answer::No).expect(kDaten, Answer::Cancel);
    EXPECT_FALSE(Form1().unload());
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_TRUE(schedule.calls.empty());
    EXPECT_FALSE(plant.called("NamenSichern"));
    EXPECT_TRUE(link.raw.empty());
}

// Yes to the data question saves the names and then runs the download, showing page 1; the window
// stays open.
TEST_F(Ende, ChangedNamesAreSavedWhenTheOperatorAnswersYes) {
    angemeldet();
    plant.NamenGeaendert = true;
    boxes.expect(kVerlassen, Answer::Yes).expect(kDaten, Answer::Yes);
    EXPECT_FALSE(Form1().unload());
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(plant.calls, (std::vector<std::string>{"NamenSichern"}));
    EXPECT_EQ(schedule.calls, (std::vector<std::string>{"mnDownload_Click"}));
    EXPECT_EQ(Form1().get<platform::TabStrip>("SSTab1").tab(), 1);
}

// The system ends the program while a box of the name files that "Die Daten wurden
// verändert!" saves is open: neither the close nor the log-out goes on to the download.
struct EndWhileANameFilesBoxIsOpen : Ende, ::testing::WithParamInterface<bool> {
    // True takes the log-out menu, false the window close.
    bool abmelden() const { return GetParam(); }
};

TEST_P(EndWhileANameFilesBoxIsOpen, NothingFollowsTheSave) {
    // NamenSichern sends the system's end signal from inside the save, so the test sees whether
    // either path goes on after the program has ended.
    struct EndingNames : program::PlantStandIn {
        shell::Shell& sh;
        explicit EndingNames(shell::Shell& s) : sh(s) {}
        void NamenSichern() override {
            PlantStandIn::NamenSichern();
            sh.endeAufSignal(); // as while the box of a name file waits for the operator
        }
    } names{sh};
    ctx.sub.plant = &names;
    angemeldet();
    names.NamenGeaendert = true;
    // Log-out asks only the data question; the close asks the leave question first.
    if (abmelden()) {
        boxes.expect(kDaten, Answer::Yes);
        sh.mnLauf_Click();
    } else {
        boxes.expect(kVerlassen, Answer::Yes).expect(kDaten, Answer::Yes);
        Form1().unload();
    }
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_TRUE(names.called("NamenSichern"));
    EXPECT_TRUE(sh.beendet());
    // Despite Yes to the data question, no download follows once the signal ended the program.
    EXPECT_EQ(schedule.calls, std::vector<std::string>{});
    EXPECT_EQ(letzteLogZeile(), "12-12-2026 10:00:00 Programm Beendet");
}

INSTANTIATE_TEST_SUITE_P(, EndWhileANameFilesBoxIsOpen, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "LogOut" : "Close"); });

// A change in entry 7 of KorvantGeaendert raises the data question; No ends the program with four
// stops and no download.
TEST_F(Ende, ChangedDataAnsweredNoEndsTheProgram) {
    angemeldet();
    sh.KorvantGeaendert[7] = true;
    boxes.expect(kVerlassen, Answer::Yes).expect(kDaten, Answer::No);
    EXPECT_TRUE(Form1().unload());
    EXPECT_TRUE(schedule.calls.empty());
    EXPECT_EQ(link.raw.size(), 4u);
}

// With Installationslauf set the close skips the logged-in check and every question, even with
// DatenGeaendert, yet still stops the module and logs the end.
TEST_F(Ende, AfterTheInstallerStartedTheWindowClosesWithoutQuestions) {
    plant.Installationslauf = true;
    sh.DatenGeaendert = true;
    EXPECT_TRUE(Form1().unload()); // window state normal: no test of it either
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(link.raw.size(), 4u);
    EXPECT_EQ(letzteLogZeile(), "12-12-2026 10:00:00 Programm Beendet");
}

// The signal ends a logged-out program with changed data and times without asking, sending four
// stops and closing the port.
TEST_F(Ende, TheSystemsRequestEndsALoggedOutProgramWithoutQuestions) {
    sh.DatenGeaendert = true;
    schedule.SchaltzeitenGeaendert = true;
    sh.endeAufSignal();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(link.raw, (std::vector<std::string>(4, kStopp)));
    EXPECT_FALSE(link.open);
    EXPECT_FALSE(Form1().loaded());
    EXPECT_TRUE(sh.beendet());
    const auto zeilen = logZeilen();
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), "12-12-2026 10:00:00 Programm Beendet"), 1);

    sh.endeAufSignal(); // a second signal finds nothing left to do
    EXPECT_EQ(link.raw.size(), 4u);
    EXPECT_EQ(logZeilen().size(), zeilen.size());
}

// A second end while the stop frames go out, the operator's close or the system's signal,
// finds the shut-down running: the module is stopped four times and the end logged once.
struct SecondEnd : Ende, ::testing::WithParamInterface<bool> {
    bool signal() const { return GetParam(); }
};

// The second end fires 100 ms after the first unload begins, during the shut-down; either kind
// must leave frames, calls and the single log line as for one end.
TEST_P(SecondEnd, ArrivingDuringTheStopFramesIsRefused) {
    angemeldet();
    boxes.expect(kVerlassen, Answer::Yes);
    bool zweiterVersuch = false;
    loop.callLater(100, [&] {
        if (signal()) sh.endeAufSignal();
        else zweiterVersuch = Form1().unload();
    });
    EXPECT_TRUE(Form1().unload());
    EXPECT_FALSE(zweiterVersuch);
    EXPECT_EQ(link.raw, (std::vector<std::string>(4, kStopp)));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"programmEndet", "portSchliessen"}));
    const auto zeilen = logZeilen();
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), "12-12-2026 10:00:00 Programm Beendet"), 1);
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

INSTANTIATE_TEST_SUITE_P(, SecondEnd, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Signal" : "Close"); });

// The system's signal comes while "Programm verlassen?" waits, and the operator answers Yes
// before the end has closed the box: the signal has ended the program, the Yes adds nothing.
TEST_F(Ende, AYesGivenAfterTheSignalEndedTheProgramEndsNothingMore) {
    angemeldet();
    // whileShown delivers the signal while the leave box is open; the Yes returned afterwards must
    // not start a second end.
    boxes.expect(kVerlassen, Answer::Yes).whileShown([&] { sh.endeAufSignal(); });
    Form1().unload();
    EXPECT_TRUE(sh.beendet());
    EXPECT_FALSE(Form1().loaded());
    EXPECT_EQ(link.raw, (std::vector<std::string>(4, kStopp)));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"programmEndet", "portSchliessen"}));
    const auto zeilen = logZeilen();
    EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), "12-12-2026 10:00:00 Programm Beendet"), 1);
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

// Beenden_Click unloads Diagnose before asking, so after No only the main window is still loaded.
TEST_F(Ende, BeendenUnloadsTheDiagnosticsWindowThenTheMainWindow) {
    angemeldet();
    windows["Diagnose"].show();
    boxes.expect(kVerlassen, Answer::No);
    sh.Beenden_Click();
    EXPECT_FALSE(windows["Diagnose"].loaded());
    EXPECT_TRUE(Form1().loaded());
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}
