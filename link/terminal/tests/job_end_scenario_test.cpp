// Terminal jobs in the whole program against the simulator, on virtual time. An answer that
// comes just inside its wait carries the job on; one just outside finds the job ended, and an
// ended job sends nothing more, marks and saves nothing, leaves raw receive off and shows one
// box at most, and polling runs afterwards. Also: the module that answers "ATO" late within
// its wait, the failure shown until a download saves every terminal, and the end of the
// program while a download waits.
#include "link/frames.h"
#include "link/terminal/terminal_dialogue.h"
#include "link/terminal/tests/terminal_fixture.h"
#include "plant/s2d_file.h"
#include "platform/serial/line_settings.h"
#include "platform/services/settings_store.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "shell/shell.h"
#include "sim/frame_codec.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>

namespace korvant::link::testing {
namespace {

using namespace program::testing;

constexpr const char* kKinds = "33000000"; // Tuer1 and Tuer2

// A download's failure: on panel 1 and in the event list, and in the box.
struct Failure {
    const char* why;
    const char* detail;
};
const Failure kPinUnanswered{"keine Antwort auf die Geheimzahl", "Das KORVANT hat auf die Geheimzahl nicht geantwortet."};
const Failure kAtoMissing{"keine Antwort vom Modul auf 2400 Baud", "Das Modul hat auf 2400 Baud nicht geantwortet."};
const Failure kNotConfirmed{"keine Bestätigung vom KORVANT", "Das KORVANT hat den Empfang des Abbilds nicht bestätigt."};

sim::Image bytesOf(const plant::Image& image) { return TerminalFixture::bytesOf(image); }

struct JobEnd : ::testing::Test, ProgramFixture, WholeProgram {
    sim::InstallationConfig config = simulatedModule(kKinds, kPin);
    std::unique_ptr<sim::Installation> module;
    plant::Image loaded[2]; // what the plant files hold, and the terminals too

    JobEnd() : WholeProgram(ctx) {
        loaded[0] = blankTerminalImage(0, 0x11, 0x01, 8, 0, kPin);
        loaded[1] = blankTerminalImage(1, 0x11, 0x01, 8, 0, kPin);
        writePlant(data, kKinds, {{"Tuer1.S2D", loaded[0]}, {"Tuer2.S2D", loaded[1]}});
        answerPinPrompts(modal, kPin);
        // Every box is recorded; the tests count them.
        doubles.messages.allowInformational();
    }

    // The program loads and the module, as configured, starts up.
    void start() {
        module = std::make_unique<sim::Installation>(loop, config);
        for (int t = 1; t <= 2; ++t) module->terminal(t).image = bytesOf(loaded[t - 1]);
        module->attach(line.farEnd());
        Form1().load();
        ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit && !on("Timer2"); }, 20'000));
    }
    // Tuer1's image changed in the program, then the download button.
    void download() {
        anlage.Speicherabbild[0].set(30, 'X');
        sh.Testaktuel();
        ASSERT_TRUE(sh.KorvantGeaendert[0]);
        Form1().control("Command16").operatorClick();
    }
    // Tuer1 holds another image than the program has, then the read-out button.
    void readOut() {
        module->terminal(1).image[30] = 'R';
        module->terminal(2).image[30] = 'S';
        Form1().control("Command14").operatorClick();
    }

    // The settings dialog through its menu, as a login shows it.
    void openSettings() {
        Form1().control("Option").setVisible(true);
        Form1().get<platform::Menu>("Bearbeiten").operatorClick();
    }
    // "Verfügbare Tage" and the port changed, then OK.
    static void confirmSettings(platform::Form& d) {
        d.get<platform::TextBox>("Text1").setText("90");
        d.get<platform::OptionButton>("Option6").setValue(true); // COM 3
        d.control("OKButton").operatorClick();
    }

    bool on(const char* timer) { return Form1().get<platform::Timer>(timer).enabled(); }
    // The lines "LogDatei.dat" got after the text it held, without their time stamps
    // ("DD-MM-YYYY hh:mm:ss"), each ended by "\n".
    std::string loggedSince(const std::string& before) {
        const std::string since = file("LogDatei.dat").substr(before.size());
        std::string logged;
        for (std::size_t at = 0, end; (end = since.find("\r\n", at)) != std::string::npos; at = end + 2)
            logged += since.substr(std::min(at + 19, end), end - std::min(at + 19, end)) + "\n";
        return logged;
    }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    std::string file(const std::string& name) { return data.readBytes(name).value_or("<missing>"); }
    // Where the line's capture stands now, and the program's bytes handed to it since.
    std::size_t mark() const { return line.capture().size(); }
    std::string sentSince(std::size_t mark) const { return portBytesSince(line, mark); }
    // The same, only what went at this speed.
    std::string sentSince(std::size_t mark, int baud) const { return portBytesSince(line, mark, baud); }
    // The program's last bytes on the line.
    bool lastSentWas(const std::string& bytes) const {
        std::string tail;
        const auto& c = line.capture();
        for (auto r = c.rbegin(); r != c.rend() && tail.size() < bytes.size(); ++r)
            if (r->from == platform::LineSide::Port && !r->lineError) tail.insert(tail.begin(), static_cast<char>(r->byte));
        return tail == bytes;
    }
    // What only a terminal job sends: the PIN, "D" and "E", the switch to 2400 baud and the
    // image block.
    std::string jobBytesIn(const std::string& bytes) const {
        std::string found;
        for (const std::string& b :
             {std::string("P0"), std::string("AT\r"), std::string(kToSlow), terminalFrame('0', "D").bytes(),
              terminalFrame('0', "E").bytes(), terminalFrame('1', "E").bytes(),
              imageBlock(bytesOf(anlage.Speicherabbild[0]))})
            if (bytes.find(b) != std::string::npos) found += " [" + b.substr(0, 8) + "]";
        return found;
    }
    bool pollingAnsweredSince(platform::Millis from) const { return program::testing::pollingAnsweredSince(*module, from); }
    std::string box(const Failure& f) {
        return std::string("Download von Tuer1 fehlerhaft!\r\n") + f.detail + "\r\nBitte Download wiederholen.";
    }
    std::size_t boxes() const { return doubles.messages.shown().size(); }
};

// ---------------------------------------------------------------- each wait at its bound

enum class Awaited { PinOfDownload, Ato, Return, ReturnEndedByAck, PinOfReadOut, ReadOutImage };

struct WaitCase {
    const char* name;
    Awaited awaited;
};

struct WaitBound : JobEnd, ::testing::WithParamInterface<std::tuple<WaitCase, bool>> {
    Awaited awaited() const { return std::get<0>(GetParam()).awaited; }
    bool inside() const { return std::get<1>(GetParam()); }
    bool downloads() const { return awaited() != Awaited::PinOfReadOut && awaited() != Awaited::ReadOutImage; }

    // The moment the wait begins.
    bool begun() {
        switch (awaited()) {
        case Awaited::PinOfDownload:
        case Awaited::PinOfReadOut:
            return on("Timer8");
        case Awaited::Ato:
            return ctx.port.settings() == kSlowSettings;
        case Awaited::Return:
        case Awaited::ReturnEndedByAck:
            return verbindung.empfang.AbbildUebertragung;
        case Awaited::ReadOutImage:
            return lastSentWas(terminalFrame('0', "E").bytes());
        }
        return false;
    }
    platform::Millis bound() {
        switch (awaited()) {
        case Awaited::PinOfDownload:
        case Awaited::PinOfReadOut:
            return Form1().get<platform::Timer>("Timer8").interval();
        case Awaited::Ato:
            return TerminalDialogue::kAtoWaitMs;
        case Awaited::Return:
        case Awaited::ReturnEndedByAck:
            return TerminalDialogue::kConfirmationWaitMs;
        case Awaited::ReadOutImage:
            return TerminalDialogue::kImageWaitMs;
        }
        return 0;
    }
    // The awaited answer among the module's, and how many of its bytes reach the program
    // before it counts as arrived (up to ETX, the "O" of "ATO", the ACK).
    std::optional<std::size_t> arrivedWith(std::string_view a) const {
        switch (awaited()) {
        case Awaited::PinOfDownload:
        case Awaited::PinOfReadOut:
            if (a == sim::terminalFrame('0', "J")) return a.find(sim::kEtx) + 1;
            break;
        case Awaited::Ato:
            if (a == "ATO\r") return 3;
            break;
        case Awaited::Return:
        case Awaited::ReturnEndedByAck:
            if (a.size() == plant::kImageBytes + 1) return a.size();
            break;
        case Awaited::ReadOutImage:
            if (a.size() > 4000 && a[1] == '0') return a.find(sim::kEtx) + 1;
            break;
        }
        return std::nullopt;
    }
    const Failure& failure() const {
        switch (awaited()) {
        case Awaited::PinOfDownload:
            return kPinUnanswered;
        case Awaited::Ato:
            return kAtoMissing;
        default:
            return kNotConfirmed;
        }
    }
};

TEST_P(WaitBound, AnswerInsideCarriesTheJobOnOutsideFindsItEndedOnce) {
    ASSERT_NO_FATAL_FAILURE(start());
    if (awaited() == Awaited::ReturnEndedByAck) module->faults().imageEcho = sim::ImageEcho::EndedByAck;

    // The awaited answer arrives 3 ms before or after the wait's bound.
    platform::Millis due = -1;
    bool paused = false;
    module->faults().answerPause = [&](std::string_view a) -> platform::Millis {
        const auto bytes = arrivedWith(a);
        if (paused || due < 0 || !bytes) return 0;
        paused = true;
        const std::int64_t nanos = static_cast<std::int64_t>(*bytes) * platform::byteTimeNanos(module->baud());
        return due - loop.now() - config.answerDelay - (nanos + 999'999) / 1'000'000;
    };

    if (downloads()) ASSERT_NO_FATAL_FAILURE(download());
    else readOut();
    // The module's "ATO" is held back and comes at the speed the port runs at when it
    // arrives: whole, also once the port is back at 19200.
    if (awaited() == Awaited::Ato) module->faults().atoLostAfter = module->atoAnswered();
    ASSERT_TRUE(advanceUntil([&] { return begun(); }, 60'000));
    due = loop.now() + bound() + (inside() ? -3 : 3);
    if (awaited() == Awaited::Ato) {
        const int baud = inside() ? 2400 : 19200;
        const std::int64_t nanos = 3 * platform::byteTimeNanos(baud); // up to its "O"
        loop.callLater(due - loop.now() - (nanos + 999'999) / 1'000'000, [&, baud] {
            paused = true;
            line.farEnd().send("ATO\r", baud);
        });
    }
    const sim::Image held = module->terminal(1).image;

    // A read-out of every terminal passes the silent one over and goes on with the next: its
    // wait ends there, the job after the last terminal.
    const bool passedOver = !downloads() && !inside();
    ASSERT_TRUE(advanceUntil([&] { return passedOver ? jobs.Uebergangen[0] : verbindung.Terminalmodus == 0; }, 60'000));
    const platform::Millis ended = loop.now();
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Terminalmodus == 0; }, 60'000));
    const std::size_t atTheEnd = mark();
    EXPECT_EQ(ended >= due, inside()) << "ended " << ended << ", the answer due at " << due;
    EXPECT_FALSE(verbindung.empfang.Rohempfang);
    EXPECT_FALSE(verbindung.empfang.AbbildUebertragung);
    const bool changed = sh.KorvantGeaendert[0];
    const plant::Image terminalImage = anlage.Terminalabbild[0];
    const plant::Image workingImage = anlage.Speicherabbild[0];
    const std::string tuer1 = file("Tuer1.S2D");

    // Long enough for the late answer, a step that would follow it, and a wait it would
    // start: no step of a terminal job comes due.
    std::string steps;
    for (int ms = 0; ms < 30'000; ++ms) {
        if (steps.empty()) steps = dialogueTimersOn(Form1());
        loop.advance(1);
    }
    ASSERT_TRUE(paused); // the awaited answer came
    EXPECT_EQ(steps, "");
    EXPECT_EQ(jobBytesIn(sentSince(atTheEnd)), "");
    EXPECT_FALSE(verbindung.empfang.Rohempfang);
    EXPECT_EQ(sh.KorvantGeaendert[0], changed);
    EXPECT_EQ(anlage.Terminalabbild[0], terminalImage);
    EXPECT_EQ(anlage.Speicherabbild[0], workingImage);
    EXPECT_EQ(file("Tuer1.S2D"), tuer1);
    EXPECT_FALSE(on("Timer2"));
    EXPECT_TRUE(pollingAnsweredSince(loop.now() - 20'000));

    if (downloads() && inside()) {
        EXPECT_EQ(module->terminal(1).image, bytesOf(anlage.Speicherabbild[0]));
        EXPECT_FALSE(changed);
        EXPECT_TRUE(terminalImage.sameAs(workingImage));
        EXPECT_EQ(tuer1, plant::s2dBytes(workingImage));
        EXPECT_EQ(boxes(), 0u) << doubles.messages.report();
    } else if (downloads()) {
        ASSERT_EQ(boxes(), 1u) << doubles.messages.report();
        EXPECT_EQ(doubles.messages.shown()[0].prompt, box(failure()));
        EXPECT_EQ(panel(1), std::string("Download von Tuer1 fehlerhaft: ") + failure().why);
        EXPECT_TRUE(changed);
        EXPECT_EQ(terminalImage, loaded[0]);
        EXPECT_EQ(tuer1, plant::s2dBytes(loaded[0]));
    } else if (inside()) {
        EXPECT_EQ(bytesOf(workingImage), held);
        EXPECT_EQ(tuer1, plant::s2dBytes(workingImage));
        EXPECT_EQ(boxes(), 0u) << doubles.messages.report();
    } else {
        EXPECT_EQ(workingImage, loaded[0]);
        EXPECT_EQ(tuer1, plant::s2dBytes(loaded[0]));
        // Tuer2 was read all the same, and the end names Tuer1.
        EXPECT_EQ(bytesOf(anlage.Speicherabbild[1]), module->terminal(2).image);
        EXPECT_EQ(file("Tuer2.S2D"), plant::s2dBytes(anlage.Speicherabbild[1]));
        EXPECT_EQ(anlage.Speicherabbild[1].byte(30), 'S');
        ASSERT_EQ(boxes(), 1u) << doubles.messages.report();
        EXPECT_EQ(doubles.messages.shown()[0].prompt,
                  "Auslesen unvollständig!\r\nNicht ausgelesen: Tuer1\r\nBitte Auslesen wiederholen.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    , WaitBound,
    ::testing::Combine(::testing::Values(WaitCase{"PinOfDownload", Awaited::PinOfDownload}, WaitCase{"Ato", Awaited::Ato},
                                         WaitCase{"Return", Awaited::Return},
                                         WaitCase{"ReturnEndedByAck", Awaited::ReturnEndedByAck},
                                         WaitCase{"PinOfReadOut", Awaited::PinOfReadOut},
                                         WaitCase{"ReadOutImage", Awaited::ReadOutImage}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Inside" : "Outside");
    });

// ---------------------------------------------------------------- single courses

// The module takes its time over the switch to 2400 baud: "ATO" 4.8 s after it, inside the
// wait, and the download goes on as usual.
TEST_F(JobEnd, AtoLateInsideItsWaitDownloadsNormally) {
    config.speedSwitchTime = 4'780;
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(download());
    ASSERT_TRUE(advanceUntil([&] { return ctx.port.settings() == kSlowSettings; }, 30'000));
    const platform::Millis switched = loop.now();
    ASSERT_TRUE(advanceUntil([&] { return module->atoAnswered() == 1 && on("Timer6"); }, 10'000));
    EXPECT_GT(loop.now() - switched, 4'790);
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Terminalmodus == 0; }, 60'000));
    loop.advance(30'000);

    EXPECT_EQ(module->terminal(1).image, bytesOf(anlage.Speicherabbild[0]));
    EXPECT_FALSE(sh.KorvantGeaendert[0]);
    EXPECT_EQ(file("Tuer1.S2D"), plant::s2dBytes(anlage.Speicherabbild[0]));
    EXPECT_EQ(boxes(), 0u) << doubles.messages.report();
    EXPECT_EQ(panel(1), "Ok");
    std::size_t blocks = 0;
    const std::string block = imageBlock(bytesOf(anlage.Speicherabbild[0]));
    const std::string sent = sentSince(0);
    for (auto p = sent.find(block); p != std::string::npos; p = sent.find(block, p + 1)) ++blocks;
    EXPECT_EQ(blocks, 1u);
    EXPECT_TRUE(pollingAnsweredSince(loop.now() - 20'000));
}

// After a failed download panel 1 keeps the failure through the module's start-up; the next
// download that saves every changed terminal takes it off.
TEST_F(JobEnd, DownloadThatSavesEveryTerminalTakesTheEarlierFailureOffPanel1) {
    ASSERT_NO_FATAL_FAILURE(start());
    module->faults().atoLostAfter = 0; // the first switch to 2400 baud goes unanswered
    ASSERT_NO_FATAL_FAILURE(download());
    ASSERT_TRUE(advanceUntil([&] { return boxes() == 1; }, 30'000));
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit && !on("Timer2"); }, 30'000));
    loop.advance(2'000);
    const std::string failed = std::string("Download von Tuer1 fehlerhaft: ") + kAtoMissing.why;
    EXPECT_EQ(panel(1), failed);

    Form1().control("Command16").operatorClick();
    ASSERT_TRUE(advanceUntil([&] { return !sh.KorvantGeaendert[0]; }, 60'000));
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Terminalmodus == 0; }, 10'000));
    EXPECT_EQ(panel(1), "Ok");
    loop.advance(10'000);
    EXPECT_EQ(panel(1), "Ok");
    EXPECT_EQ(boxes(), 1u) << doubles.messages.report();
}

// The program ends while a download waits for "ATO": module and port go back to 19200
// first, and between the shut-down's frames nothing of the download, its failure or a module
// start-up goes out, and no box comes up.
TEST_F(JobEnd, ProgramEndingWhileADownloadWaitsEndsItSilently) {
    ASSERT_NO_FATAL_FAILURE(start());
    module->faults().atoLostAfter = 0;
    ASSERT_NO_FATAL_FAILURE(download());
    ASSERT_TRUE(advanceUntil([&] { return ctx.port.settings() == kSlowSettings; }, 30'000));
    // The wait runs out during the pauses between the stop frames.
    loop.advance(TerminalDialogue::kAtoWaitMs - 100);
    const std::size_t from = mark();
    sh.endeAufSignal();
    loop.advance(30'000);

    const std::string resume = std::string{STX} + "8Ho9" + ETX + ENQ;
    const std::string stop = std::string{STX} + "7Pi8" + ETX + ENQ;
    EXPECT_EQ(sentSince(from), std::string(kToFast) + resume + stop + stop + stop + stop);
    EXPECT_EQ(sentSince(from, 2400), kToFast);
    EXPECT_EQ(boxes(), 0u) << doubles.messages.report();
    EXPECT_EQ(module->baud(), 19200);
}

// ---------------------------------------------------------------- answers no job waits for

// Each answer a terminal job waits for, arriving when no job waits for it: while the program
// ends after SIGTERM, after its job ended (polling resumed by hand), and inside the next job
// of another kind. It is logged as passed over and does nothing else: no handshake, no step,
// no prompt, no box, no image, mark or file; the shut-down sends exactly its frames.
enum class Answer { J, N, Ato, Version, Image, Ack };
enum class Moment { AfterSigterm, AfterTheJob, InTheNextJob };

const char* momentName(Moment m) {
    switch (m) {
    case Moment::AfterSigterm:
        return "AfterSigterm";
    case Moment::AfterTheJob:
        return "AfterTheJob";
    case Moment::InTheNextJob:
        return "InTheNextJob";
    }
    return "";
}

struct LateCase {
    const char* name;
    Answer answer;
};

struct LateAnswer : JobEnd, ::testing::WithParamInterface<std::tuple<LateCase, Moment>> {
    Answer answer() const { return std::get<0>(GetParam()).answer; }
    Moment moment() const { return std::get<1>(GetParam()); }
    int portBaud() const { return ctx.port.settings() == kSlowSettings ? 2400 : 19200; }

    // The job that asks for the answer, up to its wait; the module is silent from there on,
    // so that only the test's answer comes.
    void awaitIt() {
        switch (answer()) {
        case Answer::J:
        case Answer::N:
            module->faults().silent = true;
            Form1().control("Command14").operatorClick();
            ASSERT_TRUE(advanceUntil([&] { return on("Timer8"); }, 10'000));
            break;
        case Answer::Ato:
            module->faults().atoLostAfter = module->atoAnswered();
            ASSERT_NO_FATAL_FAILURE(download());
            ASSERT_TRUE(advanceUntil([&] { return ctx.port.settings() == kSlowSettings; }, 30'000));
            module->faults().silent = true;
            break;
        case Answer::Version:
            module->faults().silent = true;
            Form1().control("Command10").operatorClick();
            ASSERT_TRUE(advanceUntil([&] { return lastSentWas(terminalFrame('0', "V").bytes()); }, 10'000));
            break;
        case Answer::Image:
            readOut();
            ASSERT_TRUE(advanceUntil([&] { return lastSentWas(terminalFrame('0', "E").bytes()); }, 30'000));
            module->faults().silent = true;
            break;
        case Answer::Ack:
            ASSERT_NO_FATAL_FAILURE(download());
            ASSERT_TRUE(advanceUntil([&] { return verbindung.empfang.AbbildUebertragung; }, 30'000));
            module->faults().silent = true;
            break;
        }
    }
    // The next job, of another kind, up to its first wait; and the timers of its steps.
    std::vector<std::string> nextJob() {
        if (answer() == Answer::Version) {
            Form1().control("Command14").operatorClick();
            EXPECT_TRUE(advanceUntil([&] { return on("Timer8"); }, 10'000));
            return {"Timer8", "TimerMles"};
        }
        // The query runs about 3.5 s: long enough for an image to come during it.
        Form1().control("Command10").operatorClick();
        EXPECT_TRUE(on("Timer3"));
        return {"Timer3", "Timer4"};
    }
    // Tuer1's answer as the line carries it.
    std::string bytes() const {
        switch (answer()) {
        case Answer::J:
            return sim::terminalFrame('0', "J");
        case Answer::N:
            return sim::terminalFrame('0', "N");
        case Answer::Ato:
            return "ATO\r";
        case Answer::Version:
            return sim::terminalFrame('0', "Ver 9.99 SPAET");
        case Answer::Image: {
            sim::Image other = bytesOf(loaded[0]);
            other[40] = 'L';
            return sim::terminalFrame('0', sim::encodeImageNibbles(other));
        }
        case Answer::Ack:
            return std::string{STX, ACK};
        }
        return "";
    }
    platform::Millis lineMs(std::size_t n, int baud) const {
        return (static_cast<std::int64_t>(n) * platform::byteTimeNanos(baud) + 999'999) / 1'000'000;
    }
    int promptRuns() const {
        int n = 0;
        for (const auto& r : modal.runs) n += r == "Geheimzahl";
        return n;
    }
    // The answers the dialogue is handed: those in terminal mode and "ATO". Once a job has
    // ended, the link is back in module mode, where a terminal's frame is a message like any
    // unknown one; and a handshake is the module's as often as a terminal's.
    bool reachesTheDialogue() const {
        return answer() == Answer::Ato || (answer() != Answer::Ack && moment() != Moment::AfterTheJob);
    }
    bool passedOverListed() {
        auto& list = Form1().get<platform::ListBox>("List1");
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i).find("übergangen, kein Auftrag wartet darauf") != std::string::npos) return true;
        return false;
    }
};

TEST_P(LateAnswer, IsLoggedAndDoesNothingElse) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(awaitIt());
    std::vector<std::string> allowed;
    if (moment() != Moment::AfterSigterm) {
        Form1().control("Command11").operatorClick(); // the job ends: polling resumed by hand
        ASSERT_TRUE(advanceUntil([&] { return verbindung.Terminalmodus == 0; }, 1'000));
        loop.advance(500);
        if (moment() == Moment::InTheNextJob) allowed = nextJob();
    }
    Form1().get<platform::ListBox>("List1").clear();
    const std::size_t from = mark();
    const std::size_t shown = boxes();
    const int prompts = promptRuns();
    const plant::Image working = anlage.Speicherabbild[0], terminal = anlage.Terminalabbild[0];
    const std::string tuer1 = file("Tuer1.S2D");
    const bool changed = sh.KorvantGeaendert[0], data = sh.DatenGeaendert;
    const auto versions = verbindung.Versionstext;
    const std::string answerBytes = bytes();

    std::string steps;
    if (moment() == Moment::AfterSigterm) {
        // The answer's last bytes arrive 100 ms into the shut-down, at the port's speed then.
        const bool at2400 = portBaud() == 2400;
        const platform::Millis d = lineMs(answerBytes.size(), 19200);
        if (d > 100) {
            line.farEnd().send(answerBytes, 19200);
            loop.advance(d - 100);
        } else {
            loop.callLater(100 - d, [&] { line.farEnd().send(answerBytes, portBaud()); });
        }
        const std::size_t sigterm = mark();
        const platform::Millis began = loop.now();
        sh.endeAufSignal();
        EXPECT_LE(loop.now() - began, 2'000);
        const std::string resume = std::string{STX} + "8Ho9" + ETX + ENQ;
        const std::string stop = std::string{STX} + "7Pi8" + ETX + ENQ;
        EXPECT_EQ(sentSince(sigterm), std::string(at2400 ? kToFast : "") + resume + stop + stop + stop + stop);
        EXPECT_EQ(sentSince(sigterm, 2400), at2400 ? kToFast : "");
        EXPECT_FALSE(ctx.port.isOpen());
        loop.advance(3'000);
        steps = dialogueTimersOn(Form1());
    } else {
        line.farEnd().send(answerBytes, portBaud());
        for (int ms = 0; ms < 3'000; ++ms) {
            if (steps.empty()) steps = dialogueTimersOn(Form1(), allowed);
            loop.advance(1);
        }
        const std::string sent = sentSince(from);
        EXPECT_EQ(jobBytesIn(sent), "");
        EXPECT_EQ(sent.find_first_of(std::string{ACK, NAK}), std::string::npos) << "a handshake went out";
    }
    EXPECT_EQ(steps, "");
    EXPECT_EQ(promptRuns(), prompts);
    EXPECT_EQ(boxes(), shown) << doubles.messages.report();
    EXPECT_EQ(anlage.Speicherabbild[0], working);
    EXPECT_EQ(anlage.Terminalabbild[0], terminal);
    EXPECT_EQ(file("Tuer1.S2D"), tuer1);
    EXPECT_EQ(sh.KorvantGeaendert[0], changed);
    EXPECT_EQ(sh.DatenGeaendert, data);
    if (answer() == Answer::Version) {
        EXPECT_EQ(verbindung.Versionstext, versions);
    }
    EXPECT_EQ(passedOverListed(), reachesTheDialogue());
}

INSTANTIATE_TEST_SUITE_P(
    , LateAnswer,
    ::testing::Combine(::testing::Values(LateCase{"J", Answer::J}, LateCase{"N", Answer::N}, LateCase{"Ato", Answer::Ato},
                                         LateCase{"Version", Answer::Version}, LateCase{"Image", Answer::Image},
                                         LateCase{"Ack", Answer::Ack}),
                       ::testing::Values(Moment::AfterSigterm, Moment::AfterTheJob, Moment::InTheNextJob)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + momentName(std::get<1>(info.param)); });

// A read-out waits for Tuer1's answer to its PIN: a "J" from Tuer2 is not it. Only Tuer1's
// own "J" gets the handshake and the request for its image.
TEST_F(JobEnd, APinAnswerFromAnotherTerminalIsNotTheAwaitedOne) {
    ASSERT_NO_FATAL_FAILURE(start());
    module->faults().silent = true;
    Form1().control("Command14").operatorClick();
    ASSERT_TRUE(advanceUntil([&] { return on("Timer8"); }, 10'000));
    const std::size_t from = mark();
    line.farEnd().send(sim::terminalFrame('1', "J"), 19200);
    loop.advance(1'000);
    EXPECT_EQ(sentSince(from), "");
    EXPECT_TRUE(on("Timer8"));
    line.farEnd().send(sim::terminalFrame('0', "J"), 19200);
    loop.advance(100);
    EXPECT_EQ(sentSince(from), std::string(1, ACK) + terminalFrame('0', "E").bytes());
}

// ---------------------------------------------------------------- the PIN step after a job

// However a job has ended, it leaves no job and no terminal behind: "passwort Senden" then
// finds nothing to send a PIN to. No prompt opens, no PIN or other frame of a job goes out,
// the module is not told to resume, and polling goes on.
enum class JobEnding { DownloadDone, DownloadGivenUp, DownloadCancelled, ResumedByHand, ReadOutDone, VersionsDone };

struct EndingCase {
    const char* name;
    JobEnding ending;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

struct PinStepAfterTheJob : JobEnd, ::testing::WithParamInterface<EndingCase> {
    void runToTheEnd() {
        switch (GetParam().ending) {
        case JobEnding::DownloadDone:
            ASSERT_NO_FATAL_FAILURE(download());
            break;
        case JobEnding::DownloadGivenUp:
            ASSERT_NO_FATAL_FAILURE(download());
            loop.advance(100); // the module has stopped; its PIN goes unanswered
            module->faults().silent = true;
            ASSERT_TRUE(advanceUntil([&] { return boxes() == 1; }, 30'000));
            module->faults().silent = false;
            break;
        case JobEnding::DownloadCancelled:
            modal.respond("Geheimzahl", [](platform::Form& f) { f.control("CancelButton").operatorClick(); });
            ASSERT_NO_FATAL_FAILURE(download());
            ASSERT_TRUE(advanceUntil([&] { return promptRuns() == 1; }, 10'000));
            break;
        case JobEnding::ResumedByHand:
            ASSERT_NO_FATAL_FAILURE(download());
            loop.advance(100);
            module->faults().silent = true;
            ASSERT_TRUE(advanceUntil([&] { return on("Timer8"); }, 10'000));
            module->faults().silent = false;
            Form1().control("Command11").operatorClick(); // "Abfrage fortsetzen"
            break;
        case JobEnding::ReadOutDone:
            readOut();
            break;
        case JobEnding::VersionsDone:
            Form1().get<platform::ListBox>("List2").setListIndex(17); // the row "Version"
            ASSERT_TRUE(on("Timer3"));
            break;
        }
        ASSERT_TRUE(advanceUntil(
            [&] {
                return verbindung.Terminalmodus == 0 && dialogueTimersOn(Form1()).empty() && verbindung.Modulbereit &&
                       !on("Timer2");
            },
            60'000));
        loop.advance(2'000);
    }
    int promptRuns() const { return pinPromptRuns(modal); }
};

TEST_P(PinStepAfterTheJob, FindsNoTerminalAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(runToTheEnd());
    const std::size_t from = mark();
    const std::size_t shown = boxes();
    const int prompts = promptRuns();

    const platform::Millis clicked = loop.now();
    Form1().control("Command12").operatorClick(); // "passwort Senden"
    std::string steps;
    for (int ms = 0; ms < 20'000; ++ms) { // past the PIN's answer time-out, and a round of polling
        if (steps.empty()) steps = dialogueTimersOn(Form1());
        loop.advance(1);
    }

    EXPECT_EQ(promptRuns(), prompts);
    EXPECT_EQ(steps, "");
    const std::string sent = sentSince(from);
    EXPECT_EQ(jobBytesIn(sent), "");
    EXPECT_EQ(sent.find(moduleFrame(kResume)), std::string::npos);
    EXPECT_EQ(verbindung.Terminalmodus, 0);
    EXPECT_EQ(boxes(), shown) << doubles.messages.report();
    EXPECT_TRUE(pollingAnsweredSince(clicked));
}

INSTANTIATE_TEST_SUITE_P(, PinStepAfterTheJob,
                         ::testing::Values(EndingCase{"DownloadDone", JobEnding::DownloadDone},
                                           EndingCase{"DownloadGivenUp", JobEnding::DownloadGivenUp},
                                           EndingCase{"DownloadCancelledAtThePrompt", JobEnding::DownloadCancelled},
                                           EndingCase{"DownloadResumedByHand", JobEnding::ResumedByHand},
                                           EndingCase{"ReadOutOfEveryTerminalDone", JobEnding::ReadOutDone},
                                           EndingCase{"VersionQueryDone", JobEnding::VersionsDone}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the controls at the program's end

// The program ends on SIGTERM. While the shut-down's stop frames go out the window still takes
// the operator's clicks, the module may still say something, and a PIN prompt or the settings
// dialog open at the signal closes. None of it starts or goes on with a terminal job, polling
// or the module's start-up, or stores anything: no prompt, nothing on the line but the stop
// frames, the port is not opened again, no timer runs afterwards, the plant file stays as it
// was, and nothing but the end is logged.
struct AtTheEndCase {
    const char* name;
    std::function<void(JobEnd&)> act; // what the operator does, or the module
    // The window act opens, when the signal comes while it is open; act then runs before the
    // signal, and inTheWindow is what the operator does in it while the stop frames go out.
    const char* openAtSignal = nullptr;
    std::function<void(JobEnd&)> inTheWindow = nullptr;
};

void PrintTo(const AtTheEndCase& c, std::ostream* os) { *os << c.name; }

struct AtTheProgramsEnd : JobEnd, ::testing::WithParamInterface<AtTheEndCase> {
    static std::string timersOn(const platform::Form& form) {
        std::string on;
        for (const auto& c : form.controls())
            if (c->kind() == resources::Kind::Timer && c->enabled()) on += " " + c->name();
        return on;
    }
};

TEST_P(AtTheProgramsEnd, NothingStartsOrGoesOn) {
    const AtTheEndCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    loop.advance(2'000);
    std::string logBefore;
    std::size_t from = 0, opened = 0;
    int prompts = pinPromptRuns(modal);
    bool ended = false;
    const auto sigterm = [&] {
        logBefore = file("LogDatei.dat");
        from = mark();
        opened = line.openings().size();
        sh.endeAufSignal();
        ended = true;
    };
    const std::string plantFile = file("Anlage.ini");
    const auto port = [&] { return doubles.settings.get(platform::kSettingsApplication, platform::kComSection, platform::kPortKey, "-"); };
    const std::string portBefore = port();
    if (c.openAtSignal) {
        // The window stays open; the signal comes 500 ms after it opened.
        modal.respond(c.openAtSignal, [&](platform::Form&) {
            loop.callLater(500, [&] {
                if (c.inTheWindow) loop.callLater(shell::kStopPauseMs / 2, [&] { c.inTheWindow(*this); });
                sigterm();
            });
        });
        c.act(*this);
        prompts = pinPromptRuns(modal);
        ASSERT_TRUE(ended);
    } else {
        loop.callLater(shell::kStopPauseMs / 2, [&] { c.act(*this); }); // between the first stop frames
        sigterm();
    }
    loop.advance(30'000);

    const std::string stop = std::string{STX} + "7Pi8" + ETX + ENQ;
    const std::string resume = std::string{STX} + "8Ho9" + ETX + ENQ;
    const std::string sent = sentSince(from);
    // A job that runs (the read-out's PIN prompt is open) is ended with the module's resume first.
    const bool jobRuns = c.openAtSignal && std::string(c.openAtSignal) == "Geheimzahl";
    EXPECT_EQ(sent, (jobRuns ? resume : "") + stop + stop + stop + stop);
    EXPECT_EQ(pinPromptRuns(modal), prompts);
    EXPECT_EQ(line.openings().size(), opened);
    EXPECT_EQ(timersOn(Form1()), "");
    EXPECT_EQ(file("Anlage.ini"), plantFile);
    EXPECT_EQ(port(), portBefore);
    EXPECT_EQ(loggedSince(logBefore), " Programm Beendet\n");
}

INSTANTIATE_TEST_SUITE_P(
    , AtTheProgramsEnd,
    ::testing::Values(
        AtTheEndCase{"VersionAktualisieren", [](JobEnd& t) { t.Form1().control("Command10").operatorClick(); }},
        AtTheEndCase{"Auslesen", [](JobEnd& t) { t.Form1().control("Command14").operatorClick(); }},
        AtTheEndCase{"Download", [](JobEnd& t) { t.Form1().control("Command16").operatorClick(); }},
        AtTheEndCase{"RowVersionThenPasswortSenden",
                     [](JobEnd& t) {
                         t.Form1().get<platform::ListBox>("List2").setListIndex(17);
                         t.Form1().control("Command12").operatorClick();
                     }},
        AtTheEndCase{"Baud19200", [](JobEnd& t) { t.Form1().control("Command17").operatorClick(); }},
        AtTheEndCase{"AbfrageFortsetzen", [](JobEnd& t) { t.Form1().control("Command11").operatorClick(); }},
        AtTheEndCase{"Testeintrag", [](JobEnd& t) { t.Form1().control("Command8").operatorClick(); }},
        AtTheEndCase{"SettingsOpenedAndConfirmed",
                     [](JobEnd& t) {
                         t.modal.respond("Dialog", [](platform::Form& d) { JobEnd::confirmSettings(d); });
                         t.openSettings();
                     }},
        AtTheEndCase{"SettingsOpenAtTheSignalConfirmed", [](JobEnd& t) { t.openSettings(); }, "Dialog",
                     [](JobEnd& t) { JobEnd::confirmSettings(t.windows["Dialog"]); }},
        AtTheEndCase{"FunkuhrzeitAbfragen", [](JobEnd& t) { t.Form1().control("Command7").operatorClick(); }},
        AtTheEndCase{"SperrlisteUebertragen",
                     [](JobEnd& t) {
                         t.Form1().get<platform::TabStrip>("SSTab1").setTab(3);
                         t.Form1().control("Command3").operatorClick();
                     }},
        AtTheEndCase{"ModuleRestarts", [](JobEnd& t) { t.module->restart(); }},
        AtTheEndCase{"ModuleAcknowledges",
                     [](JobEnd& t) { t.line.farEnd().send(sim::handshakeFrame('1', true), 19200); }},
        AtTheEndCase{"PinPromptOfTheReadOutOpen", [](JobEnd& t) { t.Form1().control("Command14").operatorClick(); },
                     "Geheimzahl"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the next start

// The program ends during a download's 2400-baud phase, by SIGTERM or by a kill that sends
// nothing more, and starts again against the same module: the module answers the start-up,
// polling runs and a booking stored meanwhile is fetched. After SIGTERM the module is back at
// 19200 before the stop frames; after a kill the start-up calls it back from 2400 once.
enum class Phase2400 { AwaitingAto, ImageDue, AwaitingReturn, Confirmed };
enum class Ending { Sigterm, Kill };

struct RestartCase {
    const char* name;
    Phase2400 phase;
    Ending ending;
};

struct NextStart : ::testing::Test, ProgramFixture, ::testing::WithParamInterface<RestartCase> {
    sim::Installation module{loop, simulatedModule(kKinds, kPin)};
    std::unique_ptr<WholeProgram> program;

    NextStart() {
        const plant::Image one = blankTerminalImage(0, 0x11, 0x01, 8, 0, kPin);
        const plant::Image two = blankTerminalImage(1, 0x11, 0x01, 8, 0, kPin);
        writePlant(data, kKinds, {{"Tuer1.S2D", one}, {"Tuer2.S2D", two}});
        module.terminal(1).image = bytesOf(one);
        module.terminal(2).image = bytesOf(two);
        module.attach(line.farEnd());
        answerPinPrompts(modal, kPin);
        doubles.messages.allowInformational();
        windows.snapshot(); // the windows as a new process finds them
    }
    ~NextStart() override { program.reset(); }

    bool on(const char* timer) { return Form1().get<platform::Timer>(timer).enabled(); }
    bool started() { return program->verbindung.Modulbereit && !on("Timer2"); }
    void startProgram() {
        program = std::make_unique<WholeProgram>(ctx);
        Form1().load();
    }
    // The process is gone: its windows with it, the port closed, the module as it was left.
    void processGone() {
        program.reset();
        if (ctx.port.isOpen()) ctx.port.close();
        windows.restore();
    }
    bool listed(const std::string& text) {
        auto& list = Form1().get<platform::ListBox>("List1");
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_P(NextStart, ReachesPollingAndFetchesBookings) {
    startProgram();
    ASSERT_TRUE(advanceUntil([&] { return started(); }, 20'000));
    auto& first = *program;
    first.anlage.Speicherabbild[0].set(30, 'X');
    first.sh.Testaktuel();
    if (GetParam().phase == Phase2400::AwaitingAto) module.faults().atoLostAfter = module.atoAnswered();
    Form1().control("Command16").operatorClick();
    const auto reached = [&] {
        switch (GetParam().phase) {
        case Phase2400::AwaitingAto:
            return ctx.port.settings() == kSlowSettings;
        case Phase2400::ImageDue:
            return on("Timer6");
        case Phase2400::AwaitingReturn:
            return first.verbindung.empfang.AbbildUebertragung;
        case Phase2400::Confirmed:
            return on("Timer7");
        }
        return false;
    };
    ASSERT_TRUE(advanceUntil(reached, 60'000));
    loop.advance(GetParam().phase == Phase2400::AwaitingReturn ? 1'000 : 50);
    ASSERT_EQ(ctx.port.settings(), kSlowSettings);

    if (GetParam().ending == Ending::Sigterm) {
        first.sh.endeAufSignal();
        loop.advance(100);
        if (GetParam().phase != Phase2400::AwaitingReturn) {
            // (A module taking the image block takes "U19###" as part of it.)
            EXPECT_EQ(module.baud(), 19200);
        }
    }
    processGone();
    loop.advance(1'000);
    module.presentCard(2, "4711", "000000001234567", '7');

    const platform::Millis restarted = loop.now();
    startProgram();
    ASSERT_TRUE(advanceUntil([&] { return started(); }, 30'000));
    EXPECT_TRUE(on("Timer1"));
    EXPECT_EQ(module.baud(), 19200);
    EXPECT_TRUE(advanceUntil(
        [&] { return data.readBytes("daten.dat").value_or("").find("1234567") != std::string::npos; }, 30'000))
        << "started after " << loop.now() - restarted << " ms";
    if (GetParam().ending == Ending::Sigterm && GetParam().phase != Phase2400::AwaitingReturn) {
        EXPECT_FALSE(listed("Keine Antwort vom Zervo")); // the module answered the first command
    }
}

INSTANTIATE_TEST_SUITE_P(, NextStart,
                         ::testing::Values(RestartCase{"SigtermAwaitingAto", Phase2400::AwaitingAto, Ending::Sigterm},
                                           RestartCase{"SigtermImageDue", Phase2400::ImageDue, Ending::Sigterm},
                                           RestartCase{"SigtermAwaitingReturn", Phase2400::AwaitingReturn, Ending::Sigterm},
                                           RestartCase{"SigtermConfirmed", Phase2400::Confirmed, Ending::Sigterm},
                                           RestartCase{"KillAwaitingAto", Phase2400::AwaitingAto, Ending::Kill},
                                           RestartCase{"KillAwaitingReturn", Phase2400::AwaitingReturn, Ending::Kill},
                                           RestartCase{"KillConfirmed", Phase2400::Confirmed, Ending::Kill}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvant::link::testing
