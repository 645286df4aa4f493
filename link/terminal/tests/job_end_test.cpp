// How terminal jobs end when the operator steps in, and what comes after the end: polling
// resumed by hand (Command11) ends the job that runs at once, in each of its phases, and the
// failed save of an image confirmed before finds the job stopped, as at the program's end; the
// manual switch back to 19200 baud (Command17) gives up a download that waits at 2400 baud;
// answers that come after a job ended start no step of it.
#include "link/terminal/tests/terminal_fixture.h"
#include "platform/text/vbstring.h"

#include <algorithm>
#include <filesystem>

namespace korvant::link::testing {
namespace {

struct JobEnd : ::testing::Test, TerminalFixture {
    sim::Installation module{loop, sim::InstallationConfig{}}; // terminals 1 to 4
    std::array<sim::Image, 4> held{};

    JobEnd() {
        anlage.optionen.Betriebsart = "11110000";
        for (int t = 1; t <= 4; ++t) {
            const auto s = static_cast<std::size_t>(t - 1);
            held[s] = patternImage(t, t);
            module.terminal(t).image = held[s];
            anlage.Speicherabbild[s] = imageOf(held[s]);
            anlage.Terminalabbild[s] = imageOf(held[s]);
            nameTerminal(t, "Tür " + std::to_string(t));
        }
        module.attach(line.farEnd());
        line.clearCapture();
    }

    // A new image for terminal 2, then the download as the menu starts it.
    void download() {
        anlage.Speicherabbild[1] = imageOf(patternImage(2, 40));
        shell.KorvantGeaendert[1] = true;
        link.Zervostop();
        auto& bar = form().get<platform::ProgressBar>("ProgressBar1");
        bar.setMin(0);
        bar.setMax(2050);
        jobs.Command16_Click();
    }
    // Where the line's capture stands now, and the program's bytes handed to it since.
    std::size_t mark() const { return line.capture().size(); }
    std::string sentSince(std::size_t mark) const { return portBytesSince(line, mark); }
    // What only a terminal job sends.
    std::string jobBytesIn(const std::string& bytes) const {
        std::vector<std::string> job = {"P0", "AT\r", std::string(kToSlow),
                                        imageBlock(bytesOf(anlage.Speicherabbild[1]))};
        for (int t = 1; t <= 4; ++t)
            for (const char* d : {"D", "E", "V"}) job.push_back(toTerminal(t, d));
        std::string found;
        for (const std::string& b : job)
            if (bytes.find(b) != std::string::npos) found += " [" + platform::oneLine(b.substr(0, 8)) + "]";
        return found;
    }
    std::string dialogueTimersOn() { return korvant::link::testing::dialogueTimersOn(form()); }
    void expectBox(const std::string& detail) {
        doubles.messages.expect("Download von Tür 2 fehlerhaft!\r\n" + detail + "\r\nBitte Download wiederholen.",
                                platform::Answer::OK);
    }
};

// ---------------------------------------------------------------- resumed by hand

enum class Phase { AwaitingAto, BeforeTheImage, AwaitingConfirmation, Confirmed, AwaitingImage, ChainAwaitingImage, VersionQuery };

struct ByHandCase {
    const char* name;
    Phase phase;
    const char* box;  // the detail of the download's failure box; null: none
    bool saved;       // terminal 2's image became its reference image
    bool startUp;     // the module start-up runs after (the plant load left it to the job)
};

struct ResumedByHand : JobEnd, ::testing::WithParamInterface<ByHandCase> {
    void reach(Phase phase) {
        switch (phase) {
        case Phase::AwaitingAto:
            download();
            ASSERT_TRUE(runUntilSent(toTerminal(2, "D")));
            module.faults().silent = true;
            ASSERT_TRUE(runUntil([&] { return ctx.port.settings() == kSlowSettings; }));
            loop.advance(1'000);
            break;
        case Phase::BeforeTheImage:
            download();
            ASSERT_TRUE(runUntil([&] { return on("Timer6"); }));
            break;
        case Phase::AwaitingConfirmation:
            download();
            ASSERT_TRUE(runUntil([&] { return link.empfang.AbbildUebertragung; }));
            loop.advance(1'000);
            break;
        case Phase::Confirmed:
            download();
            ASSERT_TRUE(runUntil([&] { return on("Timer7"); }));
            break;
        case Phase::AwaitingImage:
            link.Zervostop();
            jobs.Command14_Click();
            ASSERT_TRUE(runUntilSent(toTerminal(1, "E")));
            module.faults().silent = true;
            break;
        case Phase::ChainAwaitingImage:
            // What the plant load does for a terminal its file marks for read-out.
            anlage.AuslesenOffen[2] = true;
            link.Zervostop();
            link.Terminaladresse = '0' + 2;
            link.Terminalauftrag = TerminalDialogue::kReadOut;
            link.Command12_Click();
            ASSERT_TRUE(runUntilSent(toTerminal(3, "E")));
            module.faults().silent = true;
            break;
        case Phase::VersionQuery:
            jobs.Command10_Click();
            ASSERT_TRUE(runUntilSent(toTerminal(1, "V")));
            break;
        }
    }
};

TEST_P(ResumedByHand, TheJobEndsAtOnceAndNothingOfItFollows) {
    const ByHandCase& c = GetParam();
    if (c.box) expectBox(c.box);
    ASSERT_NO_FATAL_FAILURE(reach(c.phase));
    const std::size_t clicked = mark();
    form().control("Command11").operatorClick();
    loop.advance(1); // a box comes after the handler

    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_EQ(dialogueTimersOn(), "");
    EXPECT_FALSE(link.empfang.Rohempfang);
    EXPECT_FALSE(link.empfang.AbbildUebertragung);
    EXPECT_FALSE(anlage.AuslesenOffenAktiv);
    EXPECT_TRUE(on("Timer1"));
    EXPECT_EQ(on("Timer2"), c.startUp);
    EXPECT_TRUE(enabled("Command16"));
    EXPECT_TRUE(enabled("Command14"));
    const bool saved = anlage.Terminalabbild[1].sameAs(imageOf(patternImage(2, 40)));
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(shell.KorvantGeaendert[1], !c.saved && c.box);
    EXPECT_EQ(fileExists("Tür 2.S2D"), c.saved);

    module.faults().silent = false;
    loop.advance(30'000);
    EXPECT_EQ(jobBytesIn(sentSince(clicked)), "");
    if (!c.startUp) {
        EXPECT_EQ(sentSince(clicked).find(moduleFrame(kStopForStartUp)), std::string::npos);
    }
    EXPECT_EQ(dialogueTimersOn(), "");
    EXPECT_EQ(anlage.Terminalabbild[1].sameAs(imageOf(patternImage(2, 40))), c.saved);
    EXPECT_EQ(anlage.Speicherabbild[0], imageOf(held[0])); // no image read after the end
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

INSTANTIATE_TEST_SUITE_P(
    , ResumedByHand,
    ::testing::Values(
        ByHandCase{"DownloadAwaitingAto", Phase::AwaitingAto, "Das Modul hat auf 2400 Baud nicht geantwortet.", false, false},
        ByHandCase{"DownloadBeforeItsImage", Phase::BeforeTheImage,
                   "Das KORVANT hat den Empfang des Abbilds nicht bestätigt.", false, false},
        ByHandCase{"DownloadAwaitingConfirmation", Phase::AwaitingConfirmation,
                   "Das KORVANT hat den Empfang des Abbilds nicht bestätigt.", false, false},
        ByHandCase{"DownloadConfirmed", Phase::Confirmed, nullptr, true, false},
        ByHandCase{"ReadOutAwaitingImage", Phase::AwaitingImage, nullptr, false, false},
        ByHandCase{"MarkedReadOutAwaitingImage", Phase::ChainAwaitingImage, nullptr, false, true},
        ByHandCase{"VersionQuery", Phase::VersionQuery, nullptr, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The download is ended from outside once terminal 2 has confirmed its image, and the image
// file cannot be written (a directory in its place). Its box runs the event loop, as a modal
// box does, long past the confirmed download's next step: by then the job has stopped, so the
// step does not run in the box: no second save and box, no "U19###" of its own, no PIN step
// of a next terminal. (At the program's end the real shell says the end runs, and the save
// shows no box at all.)
enum class EndedBy { ResumedByHand, ProgramEnd };

struct EndedAfterTheConfirmation : JobEnd, ::testing::WithParamInterface<EndedBy> {};

TEST_P(EndedAfterTheConfirmation, TheFailedSaveFindsTheJobStopped) {
    download();
    ASSERT_TRUE(runUntil([&] { return on("Timer7"); }));
    std::filesystem::create_directory(file("Tür 2.S2D"));
    bool jobStoppedInTheBox = false;
    doubles.messages.expectContaining("konnte nicht geschrieben werden", platform::Answer::OK).whileShown([&] {
        jobStoppedInTheBox = dialogueTimersOn().empty();
        loop.advance(5'000);
    });
    const std::size_t ended = mark();
    const std::string at2400Before = sentAt(2400);
    if (GetParam() == EndedBy::ResumedByHand) form().control("Command11").operatorClick();
    else link.programmEndet();
    loop.advance(1);

    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(doubles.messages.shown().size(), 1u) << doubles.messages.report();
    EXPECT_TRUE(jobStoppedInTheBox);
    EXPECT_EQ(dialogueTimersOn(), "");
    // The module was called back to 19200 once, by the end of the job, not by its step.
    EXPECT_EQ(sentAt(2400).substr(at2400Before.size()), kToFast);
    EXPECT_EQ(count(sentSince(ended), std::string(kToFast)), 1u);
    EXPECT_EQ(jobBytesIn(sentSince(ended)), "");
    EXPECT_TRUE(std::filesystem::is_directory(file("Tür 2.S2D")));
    EXPECT_EQ(std::count_if(shell.log.begin(), shell.log.end(),
                            [](const std::string& l) { return l.starts_with(" KORVANT Speichern "); }),
              1);
}

INSTANTIATE_TEST_SUITE_P(, EndedAfterTheConfirmation,
                         ::testing::Values(EndedBy::ResumedByHand, EndedBy::ProgramEnd),
                         [](const auto& info) {
                             return std::string(info.param == EndedBy::ResumedByHand ? "ResumedByHand" : "ProgramEnd");
                         });

// ---------------------------------------------------------------- manual switch back

// Nothing a download waits for at 2400 baud can come once the line is back at 19200: the
// download is given up at once, as when its wait is over.
TEST_F(JobEnd, SwitchingBackByHandGivesUpADownloadWaitingAt2400) {
    expectBox("Das Modul hat auf 2400 Baud nicht geantwortet.");
    download();
    ASSERT_TRUE(runUntilSent(toTerminal(2, "D")));
    module.faults().silent = true;
    ASSERT_TRUE(runUntil([&] { return ctx.port.settings() == kSlowSettings; }));
    loop.advance(1'000);
    const std::size_t clicked = mark();
    form().control("Command17").operatorClick();
    loop.advance(1);

    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(panel(1), "Download von Tür 2 fehlerhaft: keine Antwort vom Modul auf 2400 Baud");
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_EQ(dialogueTimersOn(), "");
    EXPECT_EQ(ctx.port.settings(), "19200,n,8,1");
    EXPECT_TRUE(shell.KorvantGeaendert[1]);
    EXPECT_TRUE(on("Timer2")); // the module start-up, as after any download given up
    module.faults().silent = false;
    loop.advance(30'000);
    EXPECT_EQ(jobBytesIn(sentSince(clicked)), "");
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

// ---------------------------------------------------------------- answers after the end

// A download given up for want of "ATO"; then what it waited for comes after all, each
// answer the way it would have come: none of them carries the download on.
TEST_F(JobEnd, AnswersAfterTheEndStartNoStep) {
    expectBox("Das Modul hat auf 2400 Baud nicht geantwortet.");
    download();
    ASSERT_TRUE(runUntilSent(toTerminal(2, "D")));
    module.faults().silent = true; // from here on only the answers below come
    ASSERT_TRUE(runUntil([&] { return link.Terminalmodus == 0; }));
    const std::size_t ended = mark();

    std::string echo;
    for (std::uint8_t b : patternImage(2, 40)) echo.push_back(static_cast<char>(b));
    struct Late {
        const char* what;
        std::string bytes;
    };
    const Late late[] = {
        {"the module's ATO", "ATO\r"},
        {"the terminal's J", sim::terminalFrame('1', "J")},
        {"an ACK in a frame", std::string{STX, ACK}},
        {"the image returned", echo + ETX},
        {"the image returned, ended by ACK", echo + ACK},
    };
    for (const Late& l : late) {
        line.farEnd().send(l.bytes, 19200);
        EXPECT_FALSE(runUntil([&] { return !dialogueTimersOn().empty(); }, 3'000)) << l.what << ":" << dialogueTimersOn();
    }
    loop.advance(10'000);
    EXPECT_EQ(jobBytesIn(sentSince(ended)), "");
    EXPECT_TRUE(shell.KorvantGeaendert[1]);
    EXPECT_EQ(anlage.Terminalabbild[1], imageOf(held[1]));
    EXPECT_FALSE(fileExists("Tür 2.S2D"));
    EXPECT_FALSE(link.empfang.Rohempfang);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

} // namespace
} // namespace korvant::link::testing
