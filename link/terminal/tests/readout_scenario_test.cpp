// Reading terminals out in the whole program against the simulator, on virtual time.
// The terminals the plant file marks for read-out are read at start, one after the other,
// saved and logged, before the module starts up and polling runs; a refused PIN is asked for
// again, a cancelled prompt lets the start-up go on. A read-out of several terminals passes
// over a terminal that does not answer, reads the rest and names the ones not read.
#include "link/frames.h"
#include "link/terminal/terminal_dialogue.h"
#include "link/terminal/tests/terminal_fixture.h"
#include "plant/s2d_file.h"
#include "platform/text/codec.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "schedule/schedule.h"
#include "sim/frame_codec.h"
#include "sim/installation.h"
#include "sim/module_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvant::link::testing {
namespace {

using namespace program::testing;

constexpr const char* kPlant = "33300000"; // Tuer1, Tuer2 and Tuer3

std::string tuer(int t) { return "Tuer" + std::to_string(t); }
// The plant file's entry of terminal t marked for read-out.
std::string markedEntry(int t) { return "AUSLESEN " + std::to_string(47 + t) + " NAME " + tuer(t); }
std::string notReadBox(const std::string& names) {
    return "Auslesen unvollständig!\r\nNicht ausgelesen: " + names + "\r\nBitte Auslesen wiederholen.";
}

struct ReadOutScenario : ::testing::Test, ProgramFixture, WholeProgram {
    std::unique_ptr<sim::Installation> module;
    plant::Image loaded[3]; // the image files of the unmarked terminals

    ReadOutScenario() : WholeProgram(ctx) {
        for (int t = 1; t <= 3; ++t) loaded[t - 1] = blankTerminalImage(t - 1, 0x11, 0x01, 8, 0, kPin);
    }

    // The plant file: the marked terminals by their entries, the others by their image files.
    void writePlantFile(const std::vector<int>& marked) {
        std::vector<std::pair<std::string, plant::Image>> files;
        std::vector<std::string> entries;
        for (int t = 1; t <= 3; ++t) {
            if (std::find(marked.begin(), marked.end(), t) != marked.end()) entries.push_back(markedEntry(t));
            else files.emplace_back(tuer(t) + ".S2D", loaded[t - 1]);
        }
        writePlant(data, kPlant, files, entries);
    }
    // The module with these terminals, each holding an image of its own.
    void attachModule(const std::string& kinds) {
        module = std::make_unique<sim::Installation>(loop, simulatedModule(kinds, kPin));
        for (int t = 1; t <= 3; ++t) module->terminal(t).image = patternImage(t, 10 * t);
        module->attach(line.farEnd());
    }
    // Until the module has started up and no terminal job holds it any more.
    bool started(platform::Millis limit) {
        return advanceUntil(
            [&] {
                return verbindung.Modulbereit && !on("Timer2") && verbindung.Terminalmodus == 0 &&
                       !anlage.AuslesenOffenAktiv && !on("TimerMles") && !on("Timer10");
            },
            limit, 10);
    }

    bool on(const char* timer) { return Form1().get<platform::Timer>(timer).enabled(); }
    std::string sent() const { return line.sentBy(platform::LineSide::Port); }
    std::string file(const std::string& name) { return data.readBytes(name).value_or("<missing>"); }
    bool logged(const std::string& text) {
        return platform::cp1252ToUtf8(file("LogDatei.dat")).find(text) != std::string::npos;
    }
    static std::string pinTo(int t, const std::string& pin) { return TerminalFixture::pinFrame(t, pin); }
    static std::string eTo(int t) { return TerminalFixture::toTerminal(t, "E"); }

    // Terminal t was read: both images and its file hold what the terminal holds, and the
    // event list and the log say so.
    void expectRead(int t) {
        const auto s = static_cast<std::size_t>(t - 1);
        const sim::Image& held = module->terminal(t).image;
        EXPECT_EQ(TerminalFixture::bytesOf(anlage.Speicherabbild[s]), held) << tuer(t);
        EXPECT_EQ(TerminalFixture::bytesOf(anlage.Terminalabbild[s]), held) << tuer(t);
        EXPECT_EQ(file(tuer(t) + ".S2D"), TerminalFixture::s2dText(held)) << tuer(t);
        EXPECT_FALSE(anlage.AuslesenOffen[s]) << tuer(t);
        EXPECT_TRUE(logged(" " + tuer(t) + " Auslesen\r\n")) << tuer(t);
        EXPECT_EQ(Form1().control("Label6", t - 1).caption(), tuer(t));
    }
};

// ---------------------------------------------------------------- the marked terminals at start

struct MarkedCase {
    const char* name;
    std::vector<int> marked;
    const char* moduleKinds; // the terminals the module has
    std::vector<PinAnswer> prompt;
    std::vector<int> read;
    int prompts;
    const char* notRead; // named in the box at the end, or none
};

void PrintTo(const MarkedCase& c, std::ostream* os) { *os << c.name; }

struct MarkedAtStart : ReadOutScenario, ::testing::WithParamInterface<MarkedCase> {};

TEST_P(MarkedAtStart, EachIsReadSavedAndLoggedThenTheModuleStartsUpAndPollingRuns) {
    const MarkedCase& c = GetParam();
    writePlantFile(c.marked);
    attachModule(c.moduleKinds);
    scriptPinPrompt(modal, loop, c.prompt);
    for (int t : c.marked)
        doubles.messages.expect(markedEntry(t) + " muss noch Ausgelesen werden!", platform::Answer::OK);
    if (c.notRead[0] != '\0') doubles.messages.expect(notReadBox(c.notRead), platform::Answer::OK);

    Form1().load();
    ASSERT_TRUE(started(120'000));
    loop.advance(20'000);

    for (int t : c.read) expectRead(t);
    for (int t : c.marked) {
        if (std::find(c.read.begin(), c.read.end(), t) != c.read.end()) continue;
        EXPECT_EQ(file(tuer(t) + ".S2D"), "<missing>") << tuer(t);
        EXPECT_TRUE(anlage.AuslesenOffen[static_cast<std::size_t>(t - 1)]) << tuer(t);
    }
    EXPECT_EQ(pinPromptRuns(modal), c.prompts);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();

    const std::string bytes = sent();
    const std::size_t startUp = bytes.find(moduleFrame(kStopForStartUp));
    ASSERT_NE(startUp, std::string::npos);
    for (int t = 1; t <= 3; ++t) {
        const bool marked = std::find(c.marked.begin(), c.marked.end(), t) != c.marked.end();
        // A terminal the plant file does not mark is asked nothing.
        if (!marked) {
            EXPECT_EQ(bytes.find(pinTo(t, kPin)), std::string::npos) << tuer(t);
        }
        // Every read-out is done before the module's start-up begins.
        const auto e = bytes.rfind(eTo(t));
        if (e != std::string::npos) {
            EXPECT_LT(e, startUp) << tuer(t);
        }
        const auto p = bytes.rfind(pinTo(t, kPin));
        if (p != std::string::npos) {
            EXPECT_LT(p, startUp) << tuer(t);
        }
    }
    // One after the other: the second terminal's PIN after the first one's image request.
    if (c.read.size() == 2) {
        EXPECT_LT(bytes.find(eTo(c.read[0])), bytes.find(pinTo(c.read[1], kPin)));
    }
    EXPECT_TRUE(pollingAnsweredSince(*module, loop.now() - 20'000));
}

INSTANTIATE_TEST_SUITE_P(
    , MarkedAtStart,
    ::testing::Values(
        MarkedCase{"OneMarked", {1}, kPlant, {{kPin}}, {1}, 1, ""},
        MarkedCase{"TwoMarked", {1, 3}, kPlant, {{kPin}}, {1, 3}, 2, ""},
        MarkedCase{"TwoMarkedOnePinForBoth", {1, 3}, kPlant, {{kPin, true}}, {1, 3}, 1, ""},
        MarkedCase{"WrongPinFirst", {1}, kPlant, {{"654321"}, {kPin}}, {1}, 2, ""},
        MarkedCase{"PromptCancelled", {1}, kPlant, {{"", false, true}}, {}, 1, ""},
        MarkedCase{"TwoMarkedPromptCancelled", {1, 3}, kPlant, {{"", false, true}}, {}, 1, ""},
        MarkedCase{"MarkedTerminalAbsent", {1, 3}, "33000000", {{kPin, true}}, {1}, 1, "Tuer3"}),
    [](const auto& info) { return std::string(info.param.name); });

// A module frame that comes in terminal mode is taken as a terminal's frame, and the byte
// after it as its check byte. Between two terminals of the read-outs it does no harm: the
// next PIN step starts the receive afresh. Just before a terminal's answer it costs that
// answer: the terminal is given up after the answer time-out and named, and the read-outs
// go on with the next.
struct StrayCase {
    const char* name;
    bool beforeTheFirstAnswer;
    std::vector<int> read;
    const char* notRead;
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

struct StrayModuleFrame : ReadOutScenario, ::testing::WithParamInterface<StrayCase> {};

TEST_P(StrayModuleFrame, CostsAtMostTheAnswerItPrecedes) {
    const StrayCase& c = GetParam();
    writePlantFile({1, 3});
    attachModule(kPlant);
    scriptPinPrompt(modal, loop, {{kPin, true}});
    for (int t : {1, 3}) doubles.messages.expect(markedEntry(t) + " muss noch Ausgelesen werden!", platform::Answer::OK);
    if (c.notRead[0] != '\0') doubles.messages.expect(notReadBox(c.notRead), platform::Answer::OK);
    // Tuer1 takes a second over its answer.
    module->faults().answerPause = [](std::string_view a) -> platform::Millis {
        return a == sim::terminalFrame('0', "J") ? 1'000 : 0;
    };

    Form1().load();
    if (c.beforeTheFirstAnswer) {
        loop.advance(500);
    } else {
        ASSERT_TRUE(advanceUntil([&] { return file("Tuer1.S2D") != "<missing>"; }, 20'000));
        ASSERT_TRUE(on("Timer10"));
    }
    line.farEnd().send(sim::moduleFrame(sim::statusMessage(2, 0, '1', 0, 0)), 19200);
    ASSERT_TRUE(started(120'000));
    loop.advance(20'000);

    for (int t : c.read) expectRead(t);
    if (c.beforeTheFirstAnswer) {
        EXPECT_EQ(file("Tuer1.S2D"), "<missing>");
        EXPECT_TRUE(anlage.AuslesenOffen[0]);
        EXPECT_TRUE(logged(" Tuer1 Auslesen: keine Antwort auf die Geheimzahl"));
    }
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_TRUE(pollingAnsweredSince(*module, loop.now() - 20'000));
}

INSTANTIATE_TEST_SUITE_P(, StrayModuleFrame,
                         ::testing::Values(StrayCase{"BetweenTheTerminals", false, {1, 3}, ""},
                                           StrayCase{"JustBeforeTheFirstAnswer", true, {3}, "Tuer1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the save question at start

// Tuer1 marked for read-out or not; Tuer2's image holds the chip-card flag its mode "3" does
// not have, so the plant load fits it and the start-up's log-out asks whether to save. While
// the read-out runs, a Yes starts no download: the status bar says the terminal is busy, the
// fitted image stays marked as unsent and goes out with the next download. When no read-out
// runs (none marked, or its prompt cancelled), Yes downloads it, and afterwards the module
// start-up the download's stop broke off runs and polling starts.
struct SaveCase {
    const char* name;
    bool marked;
    bool promptCancelled;
    platform::Answer answer;
    bool downloaded; // Tuer2 holds the fitted image afterwards
    bool busy;       // the status bar says the terminal job runs, right after the start-up
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

struct SaveQuestionAtStart : ReadOutScenario, ::testing::WithParamInterface<SaveCase> {
    std::optional<schedule::Schedule> zeiten;
    SaveQuestionAtStart() {
        loaded[1] = blankTerminalImage(1, 0x19, 0x01, 8, 0, kPin);
        zeiten.emplace(ctx);
        ctx.sub.schedule = &*zeiten;
    }
};

TEST_P(SaveQuestionAtStart, StartsNoDownloadInTheMiddleOfTheReadOut) {
    const SaveCase& c = GetParam();
    writePlantFile(c.marked ? std::vector<int>{1} : std::vector<int>{});
    attachModule(kPlant);
    const sim::Image heldByTuer2 = module->terminal(2).image;
    if (c.promptCancelled) scriptPinPrompt(modal, loop, {{"", false, true}, {kPin}});
    else scriptPinPrompt(modal, loop, {{kPin}});
    if (c.marked) doubles.messages.expect(markedEntry(1) + " muss noch Ausgelesen werden!", platform::Answer::OK);
    doubles.messages.expect("Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?", c.answer);

    Form1().load();
    const std::string panel1 = Form1().get<platform::StatusBar>("StatusBar1").panel(1).text;
    EXPECT_EQ(panel1 == kTerminalBelegt, c.busy) << panel1;
    const sim::Image fitted = TerminalFixture::bytesOf(anlage.Speicherabbild[1]);
    ASSERT_NE(fitted, heldByTuer2);
    ASSERT_TRUE(started(120'000));
    loop.advance(20'000);

    const std::string bytes = sent();
    if (c.promptCancelled) {
        EXPECT_TRUE(anlage.AuslesenOffen[0]);
    } else if (c.marked) {
        expectRead(1);
    }
    EXPECT_EQ(module->terminal(2).image, c.downloaded ? fitted : heldByTuer2);
    EXPECT_EQ(sh.KorvantGeaendert[1], !c.downloaded);
    EXPECT_EQ(TerminalFixture::bytesOf(anlage.Speicherabbild[1]), fitted);
    if (!c.downloaded) {
        EXPECT_EQ(bytes.find(pinTo(2, kPin)), std::string::npos);
        EXPECT_EQ(file("Tuer2.S2D"), plant::s2dBytes(loaded[1]));
    }
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_TRUE(pollingAnsweredSince(*module, loop.now() - 20'000));
}

INSTANTIATE_TEST_SUITE_P(
    , SaveQuestionAtStart,
    ::testing::Values(SaveCase{"YesDuringTheReadOut", true, false, platform::Answer::Yes, false, true},
                      SaveCase{"NoDuringTheReadOut", true, false, platform::Answer::No, false, false},
                      SaveCase{"YesAfterTheReadOutWasCancelled", true, true, platform::Answer::Yes, true, false},
                      SaveCase{"YesWithNothingMarked", false, false, platform::Answer::Yes, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- other jobs during the read-outs

// While the marked terminals are read, every other terminal job asked for (the menu's
// download and read-out, the version query, the job buttons) is refused with the busy text
// before it sends anything: no stop frame, no "D", no "V". The read-outs go on to their end,
// then the module starts up and polling runs.
enum class ChainState { PinAwaited, ImageAwaited, BetweenTerminals };

struct OtherJobCase {
    std::string name;
    ChainState state;
    std::function<void(ReadOutScenario&)> ask;
};

void PrintTo(const OtherJobCase& c, std::ostream* os) { *os << c.name; }

struct OtherJobDuringReadOut : ReadOutScenario, ::testing::WithParamInterface<OtherJobCase> {
    std::optional<schedule::Schedule> zeiten;
    OtherJobDuringReadOut() {
        zeiten.emplace(ctx);
        ctx.sub.schedule = &*zeiten;
    }
};

TEST_P(OtherJobDuringReadOut, IsRefusedAndTheReadOutsGoOn) {
    const OtherJobCase& c = GetParam();
    writePlantFile({1, 3});
    attachModule(kPlant);
    scriptPinPrompt(modal, loop, {{kPin, true}});
    for (int t : {1, 3}) doubles.messages.expect(markedEntry(t) + " muss noch Ausgelesen werden!", platform::Answer::OK);
    Form1().load();
    // Tuer2 changed, so that a download would have a terminal to send.
    anlage.Speicherabbild[1].set(0, 6);
    sh.Testaktuel();
    ASSERT_TRUE(sh.KorvantGeaendert[1]);
    switch (c.state) {
    case ChainState::PinAwaited:
        ASSERT_TRUE(on("Timer8"));
        break;
    case ChainState::ImageAwaited:
        ASSERT_TRUE(advanceUntil([&] { return sent().find(eTo(1)) != std::string::npos; }, 20'000));
        break;
    case ChainState::BetweenTerminals:
        ASSERT_TRUE(advanceUntil([&] { return on("Timer10"); }, 20'000));
        break;
    }
    const std::size_t before = sent().size();
    c.ask(*this);
    EXPECT_EQ(sent().size(), before);
    EXPECT_EQ(Form1().get<platform::StatusBar>("StatusBar1").panel(1).text, kTerminalBelegt);
    ASSERT_TRUE(started(120'000));
    loop.advance(20'000);

    expectRead(1);
    expectRead(3);
    const std::string bytes = sent();
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(bytes.find(TerminalFixture::toTerminal(t, "D")), std::string::npos) << tuer(t);
        EXPECT_EQ(bytes.find(TerminalFixture::toTerminal(t, "V")), std::string::npos) << tuer(t);
    }
    const std::string stop = moduleFrame(kStopForTerminal);
    EXPECT_EQ(bytes.find(stop, bytes.find(stop) + 1), std::string::npos);
    EXPECT_EQ(pinPromptRuns(modal), 1);
    EXPECT_TRUE(sh.KorvantGeaendert[1]);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_TRUE(pollingAnsweredSince(*module, loop.now() - 20'000));
}

void onPage(ReadOutScenario& s, int page) {
    auto& tabs = s.Form1().get<platform::TabStrip>("SSTab1");
    tabs.setEnabled(true);
    tabs.setTab(page);
}
void menuDownload(ReadOutScenario& s) {
    onPage(s, 1);
    s.ctx.sub.schedule->mnDownload_Click();
}
void menuReadOut(ReadOutScenario& s) {
    onPage(s, 3);
    s.ctx.sub.schedule->mnAuslesen_Click();
}
void timesDownload(ReadOutScenario& s) {
    onPage(s, 2);
    s.ctx.sub.schedule->mnDownload_Click();
}
void button(ReadOutScenario& s, const char* name) {
    auto& b = s.Form1().control(name);
    b.setEnabled(true);
    b.operatorClick();
}

std::vector<OtherJobCase> otherJobCases() {
    const std::pair<const char*, ChainState> states[] = {{"PinAwaited", ChainState::PinAwaited},
                                                         {"ImageAwaited", ChainState::ImageAwaited},
                                                         {"BetweenTerminals", ChainState::BetweenTerminals}};
    const std::pair<const char*, std::function<void(ReadOutScenario&)>> asks[] = {
        {"MenuDownload", menuDownload},
        {"MenuReadOut", menuReadOut},
        {"SwitchingTimesDownload", timesDownload},
        {"VersionQuery", [](ReadOutScenario& s) { button(s, "Command10"); }},
        {"ReadOutButton", [](ReadOutScenario& s) { button(s, "Command14"); }},
        {"DownloadButton", [](ReadOutScenario& s) { button(s, "Command16"); }},
    };
    std::vector<OtherJobCase> cases;
    for (const auto& [stateName, state] : states)
        for (const auto& [askName, ask] : asks) cases.push_back({std::string(askName) + "While" + stateName, state, ask});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, OtherJobDuringReadOut, ::testing::ValuesIn(otherJobCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- settings during a job

// While a read-out of every terminal or a download waits for a terminal's answer, the
// settings dialog's OK comes. The settings are saved at once, but the port is opened afresh
// and the module started up only when the job has ended: the job's exchange with its terminal
// keeps its port, nothing of the module's start-up goes into it, and neither the new settings
// nor the start-up the OK asked for are lost. The job reads (sends) every terminal, then the module starts up and polling runs.
enum class Job { ReadOutAll, Download };
enum class Moment { PinAwaited, AnswerAwaited };

struct SettingsCase {
    std::string name;
    Job job;
    Moment moment;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

struct SettingsDuringAJob : ReadOutScenario, ::testing::WithParamInterface<SettingsCase> {
    std::optional<schedule::Schedule> zeiten;
    SettingsDuringAJob() {
        zeiten.emplace(ctx);
        ctx.sub.schedule = &*zeiten;
    }
};

TEST_P(SettingsDuringAJob, TakeEffectWhenTheJobHasEnded) {
    const SettingsCase& c = GetParam();
    writePlantFile({});
    attachModule(kPlant);
    answerPinPrompts(modal, kPin);
    Form1().load();
    ASSERT_TRUE(started(30'000));
    // Tuer2 changed, so that the download has a terminal to send.
    anlage.Speicherabbild[1].set(0, 6);
    sh.Testaktuel();
    ASSERT_TRUE(sh.KorvantGeaendert[1]);
    const sim::Image heldByTuer2 = module->terminal(2).image;

    const std::size_t jobStart = sent().size();
    Form1().control(c.job == Job::ReadOutAll ? "Command14" : "Command16").operatorClick();
    const std::string firstPin = pinTo(c.job == Job::ReadOutAll ? 1 : 2, kPin);
    const std::string answerAwaited = c.job == Job::ReadOutAll ? eTo(1) : std::string(kToSlow);
    if (c.moment == Moment::PinAwaited) {
        ASSERT_TRUE(advanceUntil([&] { return sent().find(firstPin, jobStart) != std::string::npos; }, 10'000));
        ASSERT_TRUE(on("Timer8"));
    } else {
        ASSERT_TRUE(advanceUntil([&] { return sent().find(answerAwaited, jobStart) != std::string::npos; }, 10'000));
    }

    const std::size_t before = sent().size();
    const std::size_t openedBefore = line.openings().size();
    modal.respond("Dialog", [this](platform::Form& f) {
        data.rewriteBytes("Anlage.ini", ""); // saved again by the OK
        f.get<platform::TextBox>("Text1").setText("90"); // "Verfügbare Tage"
        f.control("OKButton").operatorClick();
    });
    Form1().control("Option").setVisible(true); // the settings menu, as a login shows it
    Form1().get<platform::Menu>("Bearbeiten").operatorClick();
    EXPECT_EQ(modal.runs.back(), "Dialog");
    EXPECT_NE(file("Anlage.ini").find("IDNUMMER =4711"), std::string::npos);
    EXPECT_EQ(sent().size(), before);
    ASSERT_TRUE(started(120'000));
    loop.advance(20'000);

    // The module's start-up begins only after the job has resumed the module.
    const std::string bytes = sent();
    const std::size_t resumed = bytes.find(moduleFrame(kResume), before);
    ASSERT_NE(resumed, std::string::npos);
    const std::size_t startUp = bytes.find(moduleFrame(kStopForStartUp), before);
    ASSERT_NE(startUp, std::string::npos);
    EXPECT_GT(startUp, resumed);
    // The port stays open through the job, but for the job's own switches of speed; it is
    // opened afresh with the new settings once, after the job has resumed the module.
    std::vector<int> inTheJob, afterIt;
    for (std::size_t i = openedBefore; i < line.openings().size(); ++i) {
        const platform::PortOpening& o = line.openings()[i];
        (o.sentBefore <= resumed ? inTheJob : afterIt).push_back(o.baud);
    }
    std::vector<int> switches;
    if (c.job == Job::Download && c.moment == Moment::PinAwaited) switches = {2400, 19200};
    if (c.job == Job::Download && c.moment == Moment::AnswerAwaited) switches = {19200};
    EXPECT_EQ(inTheJob, switches);
    EXPECT_EQ(afterIt, std::vector<int>{19200});
    if (c.job == Job::ReadOutAll) {
        for (int t = 1; t <= 3; ++t) expectRead(t);
    } else {
        EXPECT_NE(module->terminal(2).image, heldByTuer2);
        EXPECT_EQ(module->terminal(2).image, TerminalFixture::bytesOf(anlage.Speicherabbild[1]));
        EXPECT_FALSE(sh.KorvantGeaendert[1]);
    }
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_TRUE(pollingAnsweredSince(*module, loop.now() - 20'000));
}

std::vector<SettingsCase> settingsCases() {
    std::vector<SettingsCase> cases;
    for (const auto& [jobName, job] : {std::pair{"ReadOutAll", Job::ReadOutAll}, std::pair{"Download", Job::Download}})
        for (const auto& [momentName, moment] :
             {std::pair{"PinAwaited", Moment::PinAwaited}, std::pair{"AnswerAwaited", Moment::AnswerAwaited}})
            cases.push_back({std::string("SettingsOkDuring") + jobName + "While" + momentName, job, moment});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, SettingsDuringAJob, ::testing::ValuesIn(settingsCases()),
                         [](const auto& info) { return info.param.name; });

// Opening another plant while a read-out of every terminal waits for a terminal's answer is
// turned down with the busy text: no file dialog, no image replaced; the read-out goes on.
TEST_F(ReadOutScenario, OpeningAPlantDuringAJobIsTurnedDown) {
    writePlantFile({});
    attachModule(kPlant);
    answerPinPrompts(modal, kPin);
    Form1().load();
    ASSERT_TRUE(started(30'000));
    const std::size_t jobStart = sent().size();
    Form1().control("Command14").operatorClick();
    ASSERT_TRUE(advanceUntil([&] { return sent().find(eTo(1), jobStart) != std::string::npos; }, 10'000));

    Form1().control("Option").setVisible(true); // the settings menu, as a login shows it
    Form1().get<platform::Menu>("mnopen").operatorClick();
    EXPECT_TRUE(doubles.files.calls().empty());
    EXPECT_EQ(Form1().get<platform::StatusBar>("StatusBar1").panel(1).text, kTerminalBelegt);
    ASSERT_TRUE(started(120'000));
    for (int t = 1; t <= 3; ++t) expectRead(t);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

// ---------------------------------------------------------------- every terminal, one absent

// Three terminals in the plant, the second absent from the module: it is given up after the
// answer time-out, the third is read, and the box at the end names the second.
TEST_F(ReadOutScenario, BatchGoesOnPastATerminalThatDoesNotAnswerAndNamesIt) {
    writePlantFile({});
    attachModule("30300000");
    answerPinPrompts(modal, kPin);
    Form1().load();
    ASSERT_TRUE(started(30'000));
    doubles.messages.expect(notReadBox("Tuer2"), platform::Answer::OK);

    Form1().control("Command14").operatorClick();
    ASSERT_TRUE(advanceUntil([&] { return sent().find(pinTo(2, kPin)) != std::string::npos; }, 30'000));
    const platform::Millis askedTuer2 = loop.now();
    ASSERT_TRUE(advanceUntil([&] { return sent().find(pinTo(3, kPin)) != std::string::npos; }, 30'000));
    // Given up at the answer time-out, and the next terminal asked at once.
    EXPECT_GE(loop.now() - askedTuer2, 10'000);
    EXPECT_LE(loop.now() - askedTuer2, 10'050);
    ASSERT_TRUE(started(30'000));
    loop.advance(20'000);

    expectRead(1);
    expectRead(3);
    EXPECT_EQ(file("Tuer2.S2D"), plant::s2dBytes(loaded[1]));
    EXPECT_EQ(anlage.Terminalabbild[1], loaded[1]);
    EXPECT_TRUE(logged(" Tuer2 Auslesen: keine Antwort auf die Geheimzahl"));
    EXPECT_TRUE(logged(" Auslesen unvollständig, nicht ausgelesen: Tuer2"));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_TRUE(pollingAnsweredSince(*module, loop.now() - 20'000));
    EXPECT_TRUE(Form1().control("Command14").enabled());
}

} // namespace
} // namespace korvant::link::testing
