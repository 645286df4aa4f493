// A terminal job's box in the whole program against the simulator, on virtual time: while the
// operator reads it, the job waits. The box is held open for seconds; meanwhile the program
// sends nothing and no PIN prompt opens, and afterwards the job goes on where it stood: one
// PIN frame per terminal, each to its own address and with its own PIN, and every terminal
// read out or downloaded.
#include "link/terminal/tests/terminal_fixture.h"
#include "program/testing/program_fixture.h"
#include "platform/services/scripted_message_box.h"
#include "program/testing/whole_program.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace korvant::link::testing {
namespace {

using namespace program::testing;

constexpr const char* kPlant = "33300000"; // Tuer1, Tuer2 and Tuer3
constexpr platform::Millis kHeldOpen = 5'000;

std::string tuer(int t) { return "Tuer" + std::to_string(t); }

struct JobBoxes : ::testing::Test, ProgramFixture, WholeProgram {
    std::unique_ptr<sim::Installation> module;
    plant::Image loaded[3];

    JobBoxes() : WholeProgram(ctx) {}

    // The plant and its module; each terminal holds the image of its file, with its own PIN.
    void start(const std::vector<std::string>& pins) {
        std::vector<std::pair<std::string, plant::Image>> files;
        for (int t = 1; t <= 3; ++t) {
            loaded[t - 1] = blankTerminalImage(t - 1, 0x11, 0x01, 8, 0, pins[static_cast<std::size_t>(t - 1)]);
            files.emplace_back(tuer(t) + ".S2D", loaded[t - 1]);
        }
        writePlant(data, kPlant, files);
        module = std::make_unique<sim::Installation>(loop, simulatedModule(kPlant, pins[0]));
        for (int t = 1; t <= 3; ++t) module->terminal(t).image = TerminalFixture::bytesOf(loaded[t - 1]);
        module->attach(line.farEnd());
        Form1().load();
        ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit && !on("Timer2"); }, 20'000));
    }
    // Every terminal's image changed in the program, then the download button.
    void downloadAll() {
        for (std::size_t s = 0; s < 3; ++s) anlage.Speicherabbild[s].set(30, 'X');
        sh.Testaktuel();
        Form1().control("Command16").operatorClick();
    }
    // Until the job has ended and the module polls again.
    bool jobOver() {
        return advanceUntil([&] { return verbindung.Terminalmodus == 0 && !jobs.laeuft(); }, 120'000, 10);
    }

    // The operator holds the box open: nothing goes out and no prompt opens meanwhile.
    void holdOpen() {
        const std::string before = sent();
        const std::size_t prompts = modal.runs.size();
        EXPECT_FALSE(windows["Geheimzahl"].visible()) << "a PIN prompt is open with the box";
        loop.advance(kHeldOpen);
        const std::string during = sent().substr(before.size());
        EXPECT_TRUE(during.empty()) << during.size() << " bytes sent while the box was open, beginning "
                                    << platform::visibleText(during.substr(0, 24));
        EXPECT_EQ(modal.runs.size(), prompts) << "a window opened while the box was open";
        EXPECT_FALSE(windows["Geheimzahl"].visible());
    }

    bool on(const char* timer) { return Form1().get<platform::Timer>(timer).enabled(); }
    std::string sent() const { return line.sentBy(platform::LineSide::Port); }
    std::vector<std::string> pinFrames(const std::vector<std::string>& pins) const {
        return TerminalFixture::pinFramesIn(sent(), pins);
    }
    bool asked(int t, const char* what) const {
        return sent().find(TerminalFixture::toTerminal(t, what)) != std::string::npos;
    }
};

// ---------------------------------------------------------------- a PIN one digit short

enum class Job { ReadOut, Download };

struct ShortPinCase {
    const char* name;
    Job job;
};

void PrintTo(const ShortPinCase& c, std::ostream* os) { *os << c.name; }

struct ShortPin : JobBoxes, ::testing::WithParamInterface<ShortPinCase> {};

TEST_P(ShortPin, TheBoxHoldsTheJobAndThePromptOpensAgainForTheSameTerminal) {
    const std::vector<std::string> pins = {"111111", "222222", "333333"};
    start(pins);
    // One digit short at the first prompt, then each terminal's own PIN.
    scriptPinPrompt(modal, loop, {{"11111"}, {"111111"}, {"222222"}, {"333333"}});
    doubles.messages.expect("Geheimzahl muss 6 Stellen lang sein!", platform::Answer::OK).whileShown([&] {
        EXPECT_EQ(pinFrames(pins), std::vector<std::string>{});
        holdOpen();
    });
    if (GetParam().job == Job::ReadOut) Form1().control("Command14").operatorClick();
    else downloadAll();
    ASSERT_TRUE(jobOver());

    EXPECT_EQ(pinFrames(pins), (std::vector<std::string>{"Tuer1 111111", "Tuer2 222222", "Tuer3 333333"}));
    EXPECT_EQ(pinPromptRuns(modal), 4);
    EXPECT_TRUE(modal.gaveUp.empty());
    const char* step = GetParam().job == Job::ReadOut ? "E" : "D";
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(asked(t, step)) << tuer(t);
    if (GetParam().job == Job::Download) {
        for (std::size_t s = 0; s < 3; ++s) EXPECT_FALSE(sh.KorvantGeaendert[s]) << s;
    }
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

const ShortPinCase kShortPinCases[] = {{"ReadOut", Job::ReadOut}, {"Download", Job::Download}};
INSTANTIATE_TEST_SUITE_P(Jobs, ShortPin, ::testing::ValuesIn(kShortPinCases),
                         [](const ::testing::TestParamInfo<ShortPinCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- another image returned

struct ReturnCase {
    const char* name;
    bool forAll; // "für alle gemeinsam": one PIN for every terminal, typed once
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

struct OtherImageReturned : JobBoxes, ::testing::WithParamInterface<ReturnCase> {};

TEST_P(OtherImageReturned, TheDownloadWaitsForTheBoxBeforeTheNextTerminal) {
    const std::string pin = "123456";
    start({pin, pin, pin});
    scriptPinPrompt(modal, loop, {{pin, GetParam().forAll}});
    module->faults().imageEcho = sim::ImageEcho::Corrupted; // Tuer1 returns another image
    doubles.messages
        .expect("Download von Tuer1 fehlerhaft!\r\nDas KORVANT hat ein anderes Abbild zurückgemeldet.\r\n"
                "Bitte Download wiederholen.",
                platform::Answer::OK)
        .whileShown([&] {
            module->faults().imageEcho = sim::ImageEcho::Whole;
            EXPECT_EQ(pinFrames({pin}), std::vector<std::string>{"Tuer1 " + pin});
            EXPECT_FALSE(asked(2, "D"));
            holdOpen();
        });
    downloadAll();
    ASSERT_TRUE(jobOver());

    EXPECT_EQ(pinFrames({pin}), (std::vector<std::string>{"Tuer1 " + pin, "Tuer2 " + pin, "Tuer3 " + pin}));
    EXPECT_EQ(pinPromptRuns(modal), GetParam().forAll ? 1 : 3);
    EXPECT_TRUE(sh.KorvantGeaendert[0]); // stays changed for the next download
    EXPECT_FALSE(sh.KorvantGeaendert[1]);
    EXPECT_FALSE(sh.KorvantGeaendert[2]);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

const ReturnCase kReturnCases[] = {{"APromptForEachTerminal", false}, {"OnePinForAll", true}};
INSTANTIATE_TEST_SUITE_P(Prompts, OtherImageReturned, ::testing::ValuesIn(kReturnCases),
                         [](const ::testing::TestParamInfo<ReturnCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the program ends meanwhile

struct EndCase {
    const char* name;
    bool shortPin; // the box of a short PIN in a read-out, else the box of another image returned
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

struct EndWhileTheBoxIsOpen : JobBoxes, ::testing::WithParamInterface<EndCase> {};

TEST_P(EndWhileTheBoxIsOpen, NothingOfTheJobFollowsTheBox) {
    const std::string pin = "123456";
    start({pin, pin, pin});
    std::size_t prompts = 0;
    std::string sentAtTheEnd;
    const auto endNow = [&] {
        sh.endeAufSignal();
        prompts = modal.runs.size();
        sentAtTheEnd = sent();
    };
    if (GetParam().shortPin) {
        scriptPinPrompt(modal, loop, {{"12345"}, {pin}});
        doubles.messages.expect("Geheimzahl muss 6 Stellen lang sein!", platform::Answer::OK).whileShown(endNow);
        Form1().control("Command14").operatorClick();
    } else {
        scriptPinPrompt(modal, loop, {{pin, true}});
        module->faults().imageEcho = sim::ImageEcho::Corrupted;
        doubles.messages.expectContaining("Das KORVANT hat ein anderes Abbild zurückgemeldet.", platform::Answer::OK)
            .whileShown(endNow);
        downloadAll();
    }
    ASSERT_TRUE(advanceUntil([&] { return !sentAtTheEnd.empty(); }, 60'000));
    loop.advance(15'000);

    EXPECT_EQ(modal.runs.size(), prompts) << "a window opened after the end";
    EXPECT_EQ(sent().size(), sentAtTheEnd.size()) << "sent after the end";
    const std::vector<std::string> before = GetParam().shortPin ? std::vector<std::string>{}
                                                                : std::vector<std::string>{"Tuer1 " + pin};
    EXPECT_EQ(pinFrames({pin, "12345"}), before);
    const std::string log = data.readBytes("LogDatei.dat").value_or("");
    EXPECT_EQ(log.substr(log.size() - std::string(" Programm Beendet\r\n").size()), " Programm Beendet\r\n");
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

const EndCase kEndCases[] = {{"ShortPinInAReadOut", true}, {"OtherImageInADownload", false}};
INSTANTIATE_TEST_SUITE_P(Boxes, EndWhileTheBoxIsOpen, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace korvant::link::testing
