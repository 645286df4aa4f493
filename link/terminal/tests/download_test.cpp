// Downloading changed images against the simulator: two changed terminals one after the
// other at 2400 baud and polling back at 19200, a removed terminal, nothing changed, a
// corrupted return of the image, silence after "D" and after "ATO", and the manual switch
// back to 19200.
#include "link/terminal/tests/terminal_fixture.h"

#include <algorithm>
#include <iostream>

namespace korvant::link::testing {
namespace {

// Sends a status request on every poll tick, so that a test sees polling run.
struct StatusPoller : PollingSteps {
    Link& link;
    int next = 1;
    explicit StatusPoller(Link& l) : link(l) {}
    void Timer1_Timer() override {
        link.TelegrammSenden(statusRequest(next));
        link.statusAnfrageGesendet(); // as polling does
        next = next % 4 + 1;
    }
    void weitertimer1_Timer() override {}
};

struct Download : ::testing::Test, TerminalFixture {
    sim::Installation module{loop, sim::InstallationConfig{}}; // terminals 1 to 4
    StatusPoller poller{link};
    std::array<sim::Image, 8> before{};

    Download() {
        anlage.optionen.Betriebsart = "11110000";
        link.plugPolling(&poller);
        for (int t = 1; t <= 4; ++t) {
            module.terminal(t).image = patternImage(t, t);
            before[static_cast<std::size_t>(t - 1)] = module.terminal(t).image;
            // The program holds what the terminals hold.
            anlage.Speicherabbild[static_cast<std::size_t>(t - 1)] = imageOf(module.terminal(t).image);
            anlage.Terminalabbild[static_cast<std::size_t>(t - 1)] = imageOf(module.terminal(t).image);
            nameTerminal(t, "Tür " + std::to_string(t));
        }
        module.attach(line.farEnd());
        line.clearCapture();
    }
    ~Download() override { link.plugPolling(nullptr); }

    // A new image for terminal t in the program, marked as changed.
    sim::Image change(int t, int seed) {
        const sim::Image img = patternImage(t, seed);
        anlage.Speicherabbild[static_cast<std::size_t>(t - 1)] = imageOf(img);
        shell.KorvantGeaendert[static_cast<std::size_t>(t - 1)] = true;
        return img;
    }
    // What the download menu does.
    void download() {
        link.Zervostop();
        auto& bar = form().get<platform::ProgressBar>("ProgressBar1");
        bar.setMin(0);
        bar.setMax(2050);
        jobs.Command16_Click();
    }
    void reportDoor(int t) {
        link.TelegrammSenden(statusRequest(t));
        loop.advance(200);
        line.clearCapture();
    }
    bool pollingAnsweredAt19200() {
        const auto& traffic = module.traffic();
        const std::size_t from = traffic.size();
        loop.advance(1'000);
        for (std::size_t i = from; i < traffic.size(); ++i)
            if (traffic[i].kind == sim::TrafficEntry::Kind::ToPc && traffic[i].baud == 19200 &&
                traffic[i].bytes.find("~01:0~02:") != std::string::npos)
                return true;
        return false;
    }
    std::string s2d(int t) { return fileText("Tür " + std::to_string(t) + ".S2D"); }
};

TEST_F(Download, TwoChangedTerminalsGetTheirImagesAndPollingResumesAt19200) {
    const sim::Image two = change(2, 40);
    const sim::Image four = change(4, 80);
    const platform::Millis start = loop.now();
    download();
    EXPECT_TRUE(cardimage.called("mnUmwandl_Click"));

    // The end: resumed, and polling at work.
    ASSERT_TRUE(runUntil([&] { return link.Terminalmodus == 0; }, 60'000));
    const platform::Millis took = loop.now() - start;
    loop.advance(100); // the last "U19###" and the resume on their way

    EXPECT_EQ(module.terminal(2).image, two);
    EXPECT_EQ(module.terminal(4).image, four);
    EXPECT_EQ(module.terminal(1).image, before[0]);
    EXPECT_EQ(module.terminal(3).image, before[2]);
    for (int t : {2, 4}) {
        const auto s = static_cast<std::size_t>(t - 1);
        EXPECT_TRUE(anlage.Terminalabbild[s].sameAs(anlage.Speicherabbild[s])) << t;
        EXPECT_FALSE(shell.KorvantGeaendert[s]) << t;
        EXPECT_EQ(s2d(t), s2dText(module.terminal(t).image)) << t;
        EXPECT_TRUE(listed("Tür " + std::to_string(t) + " Gespeichert unter")) << t;
        EXPECT_TRUE(logged(" Tür " + std::to_string(t) + " Download")) << t;
    }
    EXPECT_FALSE(fileExists("Tür 1.S2D"));
    EXPECT_FALSE(fileExists("Tür 3.S2D"));
    EXPECT_EQ(promptRuns(), 2);
    EXPECT_TRUE(listed("sende Prüfsumme :" + std::to_string(imageBlockCheck(two))));
    // The status bar's changed terminals shown anew after each saved terminal.
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "StatusAenderungenAnzeigen"), 2);

    // Each terminal: its PIN and "D" at 19200, the speed commands, the image block at 2400,
    // the ACK of its return and the way back to 19200 at 2400.
    const std::string fast = sentAt(19200), slow = sentAt(2400);
    EXPECT_NE(fast.find(pinFrame(2, kPin) + ACK + toTerminal(2, "D") + "AT\rU24###"), std::string::npos);
    EXPECT_NE(fast.find(pinFrame(4, kPin) + ACK + toTerminal(4, "D") + "AT\rU24###"), std::string::npos);
    EXPECT_EQ(slow, imageBlock(two) + ACK + "U19###" + imageBlock(four) + ACK + "U19###");
    EXPECT_EQ(fast.find(pinFrame(1, kPin)), std::string::npos);
    EXPECT_EQ(fast.find(pinFrame(3, kPin)), std::string::npos);

    EXPECT_EQ(ctx.port.settings(), "19200,n,8,1");
    EXPECT_EQ(panel(5).find("19200,n,8,1") != std::string::npos, true);
    EXPECT_EQ(module.baud(), 19200);
    EXPECT_EQ(module.state(), sim::ModuleState::Running);
    EXPECT_TRUE(on("Timer1"));
    EXPECT_TRUE(enabled("Command16"));
    EXPECT_TRUE(enabled("SSTab1"));
    EXPECT_TRUE(pollingAnsweredAt19200());
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();

    // The time on the virtual clock against the time the line needs for every byte of the
    // download (either way).
    platform::Millis lineMs = 0;
    double lineUs = 0;
    for (const auto& r : line.capture())
        if (!r.lineError && r.sentAt < start + took) lineUs += 10.0 * 1e6 / r.baud;
    lineMs = static_cast<platform::Millis>(lineUs / 1e3 + 0.5);
    std::cout << "[ download ] two terminals: " << took << " ms on the virtual clock, " << lineMs
              << " ms of line time, " << (took - lineMs) << " ms beyond the line\n";
    RecordProperty("download_ms", static_cast<int>(took));
    RecordProperty("line_ms", static_cast<int>(lineMs));
    // The fixed steps of each terminal: Timer9 once (300), Timer5 (100), Timer6 (400) and
    // Timer7 (1000), the simulator's answer delays and the PIN round trip.
    EXPECT_LT(took - lineMs, 4'000);
}

// The module misses the "U19###" after a download (or takes it) and runs on at 2400 baud
// while the port is back at 19200.
struct DownloadReturn : Download {
    static constexpr const char* kNoAnswer =
        "Keine Antwort vom Modul nach Rückkehr auf 19200 Baud! Modul wird neu gestartet.";
    // Downloads terminal 2; with `missed`, the module takes nothing while it is told to go back.
    void downloadTwo(bool missed) {
        change(2, 40);
        download();
        ASSERT_TRUE(runUntil([&] { return on("Timer7"); }));
        module.faults().silent = missed;
        ASSERT_TRUE(runUntil([&] { return !on("Timer7"); }));
        loop.advance(100); // "U19###" through the line at 2400 baud
        module.faults().silent = false;
        ASSERT_EQ(module.baud(), missed ? 2400 : 19200);
        ASSERT_TRUE(runUntil([&] { return link.Terminalmodus == 0; }));
        line.clearCapture();
    }
};

TEST_F(DownloadReturn, AnAnsweredStatusRequestLeavesTheModuleAlone) {
    downloadTwo(false);
    loop.advance(5'000);
    EXPECT_NE(panel(1), kNoAnswer);
    EXPECT_FALSE(logged("Keine Antwort vom Modul nach Rückkehr"));
    EXPECT_EQ(sentAt(2400), "");
    EXPECT_FALSE(on("Timer2"));
    EXPECT_TRUE(pollingAnsweredAt19200());
}

// The module refuses for a moment (a NAK) the first status request after the return, and
// the end of its handshake frame is lost to a line error: the NAK alone tells that it hears
// the PC at 19200 baud, so it is neither brought back nor started up again.
TEST_F(DownloadReturn, ARefusedStatusRequestIsAnAnswer) {
    downloadTwo(false);
    module.faults().silent = true; // only the refusal below comes
    ASSERT_TRUE(runUntil([&] { return sent().find(moduleFrame(statusRequest(1))) != std::string::npos; }, 2'000));
    line.farEnd().send(std::string{STX, '1', NAK}, 19200);
    loop.advance(5);
    line.farEnd().lineError(1004); // a framing error where its ETX was
    ASSERT_TRUE(runUntil([&] { return link.Antwortcode == 21; }, 100));
    loop.advance(5'000);
    module.faults().silent = false;
    EXPECT_NE(sent().find(moduleFrame(statusRequest(1))), std::string::npos);
    EXPECT_NE(panel(1), kNoAnswer);
    EXPECT_FALSE(logged("Keine Antwort vom Modul nach Rückkehr"));
    EXPECT_EQ(sentAt(2400), "");
    EXPECT_EQ(sent().find(moduleFrame(kStopForStartUp)), std::string::npos);
    EXPECT_FALSE(on("Timer2"));
}

TEST_F(DownloadReturn, AModuleLeftAt2400IsBroughtBackAndPollingResumes) {
    downloadTwo(true);
    // The first status request goes unanswered for polling's usual wait.
    ASSERT_TRUE(runUntil([&] { return sent().find(moduleFrame(statusRequest(1))) != std::string::npos; }, 2'000));
    const platform::Millis asked = loop.now();
    ASSERT_TRUE(runUntil([&] { return panel(1) == kNoAnswer; }, 5'000));
    EXPECT_LE(loop.now() - asked, 1'500 + 5);
    EXPECT_TRUE(logged(" Keine Antwort vom Modul nach Rückkehr auf 19200 Baud: Modulstart"));
    EXPECT_EQ(sentAt(2400), "U19###");
    EXPECT_EQ(panel(5), "19200,n,8,1");
    EXPECT_TRUE(on("Timer2")); // the module start-up runs
    loop.advance(100);
    EXPECT_EQ(module.baud(), 19200);
    ASSERT_TRUE(runUntil([&] { return !on("Timer2"); }, 20'000));
    EXPECT_TRUE(pollingAnsweredAt19200());
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

TEST_F(Download, NoChangedTerminalSendsNoPinAndResumes) {
    download();
    loop.advance(1'000);
    EXPECT_EQ(promptRuns(), 0);
    EXPECT_EQ(sent().find("P0"), std::string::npos);
    EXPECT_EQ(count(sent(), moduleFrame(kResume)), 2u);
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_TRUE(enabled("Command16"));
}

TEST_F(Download, RemovedTerminalIsPassedOverAndKeepsNoChangedMark) {
    module.terminal(2).removed = true;
    reportDoor(2);
    change(2, 40);
    const sim::Image three = change(3, 60);
    download();
    ASSERT_TRUE(runUntil([&] { return link.Terminalmodus == 0; }, 60'000));
    EXPECT_EQ(sent().find(pinFrame(2, kPin)), std::string::npos);
    EXPECT_FALSE(shell.KorvantGeaendert[1]);
    EXPECT_EQ(module.terminal(2).image, before[1]);
    EXPECT_EQ(module.terminal(3).image, three);
    EXPECT_EQ(promptRuns(), 1);
}

// The terminal took its image, but its file cannot be written (a folder in its place): the
// terminal counts as downloaded, the save's own box says why, and nothing says it was saved.
TEST_F(Download, AnImageFileThatCannotBeWrittenIsNotReportedAsSaved) {
    const sim::Image two = change(2, 40);
    std::filesystem::create_directories(file("Tür 2.S2D"));
    doubles.messages.expectContaining("Tür 2.S2D", platform::Answer::OK);
    download();
    ASSERT_TRUE(runUntil([&] { return link.Terminalmodus == 0; }, 60'000));
    loop.advance(100);

    EXPECT_EQ(module.terminal(2).image, two);
    EXPECT_FALSE(shell.KorvantGeaendert[1]);
    EXPECT_FALSE(listed("Tür 2 Gespeichert unter"));
    EXPECT_FALSE(logged("Tür 2 Gespeichert unter" + file("Tür 2.S2D").string()));
    EXPECT_TRUE(std::filesystem::is_directory(file("Tür 2.S2D")));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

TEST_F(Download, CorruptedReturnKeepsTheTerminalChangedAndTellsTheOperator) {
    module.faults().imageEcho = sim::ImageEcho::Corrupted;
    doubles.messages.expect("Download von Tür 2 fehlerhaft!\r\nDas KORVANT hat ein anderes Abbild zurückgemeldet.\r\nBitte Download wiederholen.",
                            platform::Answer::OK);
    doubles.messages.expect("Download von Tür 3 fehlerhaft!\r\nDas KORVANT hat ein anderes Abbild zurückgemeldet.\r\nBitte Download wiederholen.", platform::Answer::OK);
    change(2, 40);
    change(3, 60);
    std::filesystem::create_directories(folder.path);
    ASSERT_TRUE(platform::rewriteFileBytes(file("Tür 2.S2D"), "old").ok);
    download();
    ASSERT_TRUE(runUntil([&] { return link.Terminalmodus == 0; }, 60'000));
    loop.advance(100);

    for (int t : {2, 3}) {
        const auto s = static_cast<std::size_t>(t - 1);
        EXPECT_TRUE(shell.KorvantGeaendert[s]) << t;
        EXPECT_EQ(anlage.Terminalabbild[s], imageOf(before[s])) << t;
        EXPECT_TRUE(logged("Tür " + std::to_string(t) + " Download: Rückmeldung weicht vom gesendeten Abbild ab"));
    }
    EXPECT_EQ(fileText("Tür 2.S2D"), "old");
    EXPECT_FALSE(fileExists("Tür 3.S2D"));
    // Both terminals were tried, and the line is back at 19200.
    EXPECT_EQ(count(sentAt(2400), "U19###"), 2u);
    EXPECT_EQ(ctx.port.settings(), "19200,n,8,1");
    EXPECT_EQ(module.state(), sim::ModuleState::Running);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

// The echo of a downloaded image is raw bytes and ETX: whatever follows it (a check byte some
// terminals send, or nothing), the module's first frame after the download reaches the
// message handler as itself, and nothing in the echo is taken for the module's "ATO".
struct EchoCase {
    const char* name;
    bool checkByte;   // the terminal sends a byte after the echo's ETX
    bool atoInImage;  // the image holds the bytes "ATO"
};

struct DownloadEcho : Download, ::testing::WithParamInterface<EchoCase> {};

TEST_P(DownloadEcho, FirstModuleFrameAfterTheEchoIsHandledAsItself) {
    const EchoCase c = GetParam();
    module.faults().echoCheckByte = c.checkByte;
    form().get<platform::CheckBox>("Check6").setValue(1); // every handled message goes to comuni.dat
    sim::Image img = change(2, 40);
    if (c.atoInImage) {
        img[300] = 'A';
        img[301] = 'T';
        img[302] = 'O';
        anlage.Speicherabbild[1] = imageOf(img);
    }
    download();
    ASSERT_TRUE(runUntil([&] { return link.Terminalmodus == 0; }, 60'000));
    loop.advance(5'000);
    EXPECT_EQ(module.terminal(2).image, img);

    // The module's first frame after the echo, as it went out.
    const auto& traffic = module.traffic();
    std::size_t echo = traffic.size();
    for (std::size_t i = 0; i < traffic.size(); ++i)
        if (traffic[i].kind == sim::TrafficEntry::Kind::ToPc && traffic[i].bytes.size() > 2048) echo = i;
    ASSERT_LT(echo, traffic.size());
    EXPECT_EQ(traffic[echo].bytes.size(), c.checkByte ? 2050u : 2049u);
    std::string first;
    for (std::size_t i = echo + 1; i < traffic.size() && first.empty(); ++i) {
        const std::string& b = traffic[i].bytes;
        if (traffic[i].kind == sim::TrafficEntry::Kind::ToPc && b.size() > 2 && b.front() == STX && b.back() == ETX)
            first = b.substr(1, b.size() - 2);
    }
    // A handshake byte ends the frame's text: the module's ACK "1" ACK reaches the handler as "1".
    std::erase_if(first, [](char ch) { return ch == ACK || ch == NAK; });
    ASSERT_FALSE(first.empty());

    // comuni.dat holds one line per handled message: its first line is that frame alone.
    const std::string comuni = fileText("comuni.dat");
    const std::size_t end = comuni.find("\r\n");
    ASSERT_NE(end, std::string::npos) << comuni.substr(0, 80);
    ASSERT_GT(end, 9u);
    EXPECT_EQ(comuni.substr(9, end - 9), first);
    EXPECT_EQ(count(sent(), imageBlock(img)), 1u);
    EXPECT_FALSE(link.empfang.PruefbyteErwartet);
}

INSTANTIATE_TEST_SUITE_P(, DownloadEcho,
                         ::testing::Values(EchoCase{"EchoAlone", false, false}, EchoCase{"EchoAndCheckByte", true, false},
                                           EchoCase{"AtoInEchoAlone", false, true},
                                           EchoCase{"AtoInEchoAndCheckByte", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A download that loses its counterpart at some point ends as the answer time-out does, and
// leaves the terminal changed with its reference image and file as they were.
struct DownloadSilence : Download {
    // The operator is told which terminal failed and why.
    void expectBox(const std::string& detail) {
        doubles.messages.expect("Download von Tür 2 fehlerhaft!\r\n" + detail + "\r\nBitte Download wiederholen.",
                                platform::Answer::OK);
    }
    // startUpRuns: the check comes right after the failure, while the module start-up runs.
    void expectGivenUp(const std::string& why, bool startUpRuns = true) {
        const auto s = std::size_t{1};
        EXPECT_TRUE(logged("Tür 2 Download: " + why));
        EXPECT_TRUE(listed(" Tür 2 Download: " + why));
        EXPECT_EQ(panel(1), "Download von Tür 2 fehlerhaft: " + why);
        loop.advance(1); // the box comes after the step that failed
        EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
        EXPECT_FALSE(form().control("ProgressBar1").visible());
        EXPECT_TRUE(shell.KorvantGeaendert[s]);
        EXPECT_EQ(anlage.Terminalabbild[s], imageOf(before[s]));
        EXPECT_FALSE(fileExists("Tür 2.S2D"));
        EXPECT_EQ(ctx.port.settings(), "19200,n,8,1");
        EXPECT_EQ(link.Terminalmodus, 0);
        if (startUpRuns) {
            EXPECT_TRUE(on("Timer2")); // the module start-up runs again
        }
        EXPECT_TRUE(enabled("Command16"));
        EXPECT_TRUE(enabled("mnDownload"));
        EXPECT_FALSE(link.empfang.AbbildUebertragung);
        EXPECT_FALSE(link.empfang.Rohempfang);
    }
};

TEST_F(DownloadSilence, NoAtoAfterDEndsAfterItsBound) {
    expectBox("Das Modul hat auf 2400 Baud nicht geantwortet.");
    change(2, 40);
    download();
    ASSERT_TRUE(runUntilSent(toTerminal(2, "D")));
    module.faults().silent = true;
    const platform::Millis dSent = loop.now();
    ASSERT_TRUE(runUntil([&] { return sent().find("U24###") != std::string::npos; }));
    line.clearCapture();
    const platform::Millis switched = loop.now();
    loop.advance(TerminalDialogue::kAtoWaitMs - 1);
    EXPECT_EQ(sent(), "");
    loop.advance(1);
    EXPECT_EQ(loop.now() - switched, TerminalDialogue::kAtoWaitMs);
    EXPECT_LT(switched - dSent, 200);
    EXPECT_EQ(sentAt(2400), "U19###");
    expectGivenUp("keine Antwort vom Modul auf 2400 Baud");
}

TEST_F(DownloadSilence, NoReturnAfterAtoEndsAfterItsBound) {
    expectBox("Das KORVANT hat den Empfang des Abbilds nicht bestätigt.");
    change(2, 40);
    download();
    ASSERT_TRUE(runUntil([&] { return link.empfang.AbbildUebertragung; }));
    module.faults().silent = true;
    const platform::Millis blockSent = loop.now();
    loop.advance(TerminalDialogue::kConfirmationWaitMs - 1);
    EXPECT_TRUE(link.empfang.AbbildUebertragung);
    loop.advance(1);
    EXPECT_EQ(loop.now() - blockSent, TerminalDialogue::kConfirmationWaitMs);
    EXPECT_EQ(count(sentAt(2400), "U19###"), 1u);
    expectGivenUp("keine Bestätigung vom KORVANT");
}

TEST_F(DownloadSilence, ShortReturnIsNoConfirmation) {
    expectBox("Das KORVANT hat den Empfang des Abbilds nicht bestätigt.");
    module.faults().imageEcho = sim::ImageEcho::Short;
    change(2, 40);
    download();
    ASSERT_TRUE(runUntil([&] { return link.empfang.AbbildUebertragung; }));
    loop.advance(TerminalDialogue::kConfirmationWaitMs);
    expectGivenUp("keine Bestätigung vom KORVANT");
}

TEST_F(DownloadSilence, NoAnswerToThePinEndsTheDownloadAfterItsBound) {
    expectBox("Das KORVANT hat auf die Geheimzahl nicht geantwortet.");
    change(2, 40);
    module.faults().silent = true;
    download();
    ASSERT_TRUE(runUntilSent(pinFrame(2, kPin)));
    loop.advance(10'000);
    module.faults().silent = false;
    expectGivenUp("keine Antwort auf die Geheimzahl");
}

// The operator resumes polling by hand while the download waits at 2400 baud: module and port
// go back to 19200 at once, and the download ends as failed.
TEST_F(DownloadSilence, ResumingByHandAt2400BringsModuleAndPortBack) {
    expectBox("Das KORVANT hat den Empfang des Abbilds nicht bestätigt.");
    module.faults().imageEcho = sim::ImageEcho::Short;
    change(2, 40);
    download();
    ASSERT_TRUE(runUntil([&] { return link.empfang.AbbildUebertragung; }));
    loop.advance(9'500); // the block and the short return through the line
    ASSERT_EQ(ctx.port.settings(), "2400,n,8,1");
    line.clearCapture();
    form().control("Command11").operatorClick();
    EXPECT_EQ(ctx.port.settings(), "19200,n,8,1");
    EXPECT_EQ(panel(5), "19200,n,8,1");
    loop.advance(100);
    EXPECT_EQ(sentAt(2400), "U19###");
    EXPECT_EQ(module.baud(), 19200);
    loop.advance(TerminalDialogue::kConfirmationWaitMs);
    EXPECT_TRUE(link.Modulbereit); // the start-up after the failure is through
    EXPECT_EQ(panel(1), "Download von Tür 2 fehlerhaft: keine Bestätigung vom KORVANT"); // not "Ok"
    expectGivenUp("keine Bestätigung vom KORVANT", false);
}

TEST_F(DownloadSilence, NextChangedTerminalIsNotTriedAfterAFailure) {
    expectBox("Das Modul hat auf 2400 Baud nicht geantwortet.");
    change(2, 40);
    change(3, 60);
    download();
    ASSERT_TRUE(runUntilSent(toTerminal(2, "D")));
    module.faults().silent = true;
    loop.advance(TerminalDialogue::kAtoWaitMs + 1'000);
    module.faults().silent = false;
    loop.advance(20'000);
    EXPECT_EQ(sent().find(pinFrame(3, kPin)), std::string::npos);
    EXPECT_TRUE(shell.KorvantGeaendert[2]);
}

TEST_F(Download, ManualSwitchBackTo19200) {
    ctx.port.close();
    ctx.port.setSettings("2400,n,8,1");
    ctx.port.open();
    line.clearCapture();
    form().control("Command17").operatorClick();
    EXPECT_EQ(sentAt(2400), std::string(1, ACK) + "U19###U19###U19###");
    EXPECT_EQ(ctx.port.settings(), "19200,n,8,1");
    EXPECT_EQ(panel(5), "19200,n,8,1");
}

} // namespace
} // namespace korvant::link::testing
