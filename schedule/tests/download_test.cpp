// The switching-time download against the module simulator: the frames in their order, the
// end of the job, and every wait bounded (NAK, silence, a closed port).
#include "schedule/tests/transfer_fixture.h"

#include <gtest/gtest.h>

namespace korvant::schedule::testing {
namespace {

// Fixture for the download tests; each test fills the list, starts the download from the menu and
// drives the simulated loop until the job ends.
struct Download : ::testing::Test, TransferFixture {};

// The frames an empty list produces: one end frame for each of the eight terminals, each numbered
// 001 because no entry went before it, then the closing frame.
const std::vector<std::string> kEndeLeer = {"1~01:3~02:001~03:2", "2~01:3~02:001~03:2", "3~01:3~02:001~03:2",
                                            "4~01:3~02:001~03:2", "5~01:3~02:001~03:2", "6~01:3~02:001~03:2",
                                            "7~01:3~02:001~03:2", "8~01:3~02:001~03:2", "1~01:4~03:4"};

TEST_F(Download, AnEmptyListSendsOnlyTheEndFramesAndTheClosingFrame) {
    // Gives terminal 2 an entry before the download, so the final check shows that the download
    // leaves the module's list for it empty.
    module.terminal(2).switchingTimes[1] = {"1", "t", "060000", "48"};
    menue("mnDownload");
    // The frames are only compared once the job has reported its end.
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(zeitTelegramme(), kEndeLeer);
    // The module's lists are empty now.
    EXPECT_TRUE(module.terminal(2).switchingTimes.empty());
}

// The mask "1-3-----" sends the row to terminals 1 and 3 only; each gets it as 001.
TEST_F(Download, OneRowGoesToEachTerminalOfItsMaskAndEndsWithEveryTerminalsCount) {
    liste({"1-3-----;07:30:00;Montag      ;4;101;"});
    // Marked as changed, so the start has a reason to save the list before sending.
    zeiten().SchaltzeitenGeaendert = true;
    menue("mnDownload");
    ASSERT_TRUE(bisFertig());
    // The ~02 field of each end frame is the next number per terminal: terminals 1 and 3 carry one
    // entry and end with 002, and the other six end with 001.
    EXPECT_EQ(zeitTelegramme(),
              (std::vector<std::string>{"1~01:3~02:001~03:1~04:4~10:mo~11:073000~35:53",
                                        "3~01:3~02:001~03:1~04:4~10:mo~11:073000~35:53", "1~01:3~02:002~03:2",
                                        "2~01:3~02:001~03:2", "3~01:3~02:002~03:2", "4~01:3~02:001~03:2",
                                        "5~01:3~02:001~03:2", "6~01:3~02:001~03:2", "7~01:3~02:001~03:2",
                                        "8~01:3~02:001~03:2", "1~01:4~03:4"}));
    // The module stores "Montag" as "mo" and the time without colons. It stores the entry under
    // number 1 on each terminal of the mask.
    const sim::SwitchingTime montag{"4", "mo", "073000", "53"};
    EXPECT_EQ(module.terminal(1).switchingTimes, (std::map<int, sim::SwitchingTime>{{1, montag}}));
    EXPECT_EQ(module.terminal(3).switchingTimes, (std::map<int, sim::SwitchingTime>{{1, montag}}));
    // Terminal 2 is outside the mask, so it receives only its end frame.
    EXPECT_TRUE(module.terminal(2).switchingTimes.empty());
}

// Numbering restarts for each terminal. Terminal 3 is in both masks, so the second row becomes its
// 002.
TEST_F(Download, TwoRowsAreNumberedPerTerminalInRowOrder) {
    liste({"1-3-----;07:30:00;Montag      ;4;101;", "--3--6--;18:00:00;24-12-02    ;1;---;"});
    menue("mnDownload");
    ASSERT_TRUE(bisFertig());
    const auto t = zeitTelegramme();
    // There are 3 entry frames for 4 terminal entries, so 4 entry frames, plus 8 end frames and
    // the closing frame, give 13.
    ASSERT_EQ(t.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 4),
              (std::vector<std::string>{"1~01:3~02:001~03:1~04:4~10:mo~11:073000~35:53",
                                        "3~01:3~02:001~03:1~04:4~10:mo~11:073000~35:53",
                                        "3~01:3~02:002~03:1~04:1~10:021224~11:180000~35:48",
                                        "6~01:3~02:001~03:1~04:1~10:021224~11:180000~35:48"}));
    // t[4] is the first end frame. Terminal 1 ends at 002 after one entry, terminal 3 at 003 after
    // two, and terminal 6 at 002.
    EXPECT_EQ(t[4], "1~01:3~02:002~03:2");
    EXPECT_EQ(t[6], "3~01:3~02:003~03:2");
    EXPECT_EQ(t[9], "6~01:3~02:002~03:2");
    EXPECT_EQ(module.terminal(3).switchingTimes.size(), 2u);
    // Terminal 6 holds only the date row, so that row is its number 1.
    EXPECT_EQ(module.terminal(6).switchingTimes.at(1), (sim::SwitchingTime{"1", "021224", "180000", "48"}));
}

// Checks the state straight after the menu click, before any reply: the list is saved, the job is
// in mode 2, and the page, the menu and both polling timers are off.
TEST_F(Download, TheStartSavesTheListStopsPollingAndLocksThePageAndTheMenu) {
    liste({"-2------;07:30:00;Jeden       ;2;---;"});
    grid().setTextMatrix(1, 2, "08:15:00"); // changed in the grid, not yet saved
    module.faults().extraDelay = 300;      // a slow module: the download takes seconds
    menue("mnDownload");
    // The saved file holds the grid's edited time, not the time the list was loaded with.
    EXPECT_EQ(zeitenDat(), "-2------;08:15:00;Jeden       ;2;---;\r\n");
    EXPECT_EQ(zeiten().ZrwModus, 2);
    EXPECT_FALSE(Form1().control("SSTab1").enabled());
    EXPECT_FALSE(Form1().control("mnKorvant").enabled());
    EXPECT_FALSE(on("Timer1"));
    EXPECT_FALSE(on("weitertimer1"));
    EXPECT_TRUE(Form1().control("ProgressBar1").visible());
    // The start is both listed with a timestamp and written to the log.
    EXPECT_EQ(shell.list1.back(), "12-12-2026 10:00:02  Download vom Schaltzeiten ");
    EXPECT_EQ(shell.log.back(), " Download vom Schaltzeiten");
    // The download holds the line while it runs.
    EXPECT_EQ(verbindung().leitungsinhaber() != nullptr, true);
    // Polling asks nothing while the download holds the line.
    line.clearCapture();
    ASSERT_TRUE(bisFertig());
    // With the extra 300 ms per reply, the job lasts more than five seconds.
    EXPECT_GT(loop.now(), 5000);
    const auto gesendet = link::testing::framesOf(line.sentBy(platform::LineSide::Port));
    // The ten frames are one entry for terminal 2, eight end frames and the closing frame. Polling
    // frames would raise the count.
    EXPECT_EQ(gesendet.size(), 10u);
    // substr(1) drops the leading terminal digit, so any polling frame is caught, whatever its
    // terminal.
    for (const auto& f : gesendet) EXPECT_NE(f.substr(1), "~01:0~03:0") << f;
}

// Checks what a successful end reports and restores: the texts, the marker, the cleared flags, the
// unlocked controls and the released line.
TEST_F(Download, TheEndReportsTheDownloadAndGivesEverythingBack) {
    liste({"-2------;07:30:00;Jeden       ;2;---;"});
    zeiten().SchaltzeitenGeaendert = true;
    menue("mnDownload");
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(panel(1), "Schaltzeit Download Fertig!");
    EXPECT_TRUE(gelistet(" Schaltzeit Download Fertig !!! "));
    EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), " Schaltzeit Download Fertig !!!"), 1);
    EXPECT_EQ(label5(), "Fertig");
    EXPECT_EQ(Form1().get<platform::PictureBox>("Picture4", 8).picture(), 118);
    EXPECT_EQ(Form1().control("Picture4", 8).toolTip(), "");
    // A finished download clears the changed flag. An aborted one leaves it set, as the fault test
    // checks.
    EXPECT_FALSE(zeiten().SchaltzeitenGeaendert);
    EXPECT_EQ(zeiten().ZrwSchritt, 0);
    EXPECT_TRUE(Form1().control("SSTab1").enabled());
    EXPECT_TRUE(Form1().control("mnKorvant").enabled());
    EXPECT_FALSE(Form1().control("ProgressBar1").visible());
    EXPECT_EQ(verbindung().leitungsinhaber(), nullptr);
    // Polling runs again.
    line.clearCapture();
    // Three seconds after the end, polling frames are on the line again.
    loop.advance(3000);
    EXPECT_NE(line.sentBy(platform::LineSide::Port).find("~01:0~03:0"), std::string::npos);
}

// Sixty rows alternate between terminals 1 and 2. Row i goes at hour i/10 and minute (i%10)*10, so
// i = 13 gives "-2------;01:30:00".
TEST_F(Download, TheProgressBarStaysAheadOfALongDownload) {
    std::vector<std::string> z;
    for (int i = 0; i < 60; ++i)
        z.push_back(std::string(i % 2 ? "-2------" : "1-------") + ";0" + std::to_string(i / 10) + ":" +
                    std::to_string(i % 10) + "0:00;Jeden       ;1;---;");
    liste(z);
    menue("mnDownload");
    auto& bar = Form1().get<platform::ProgressBar>("ProgressBar1");
    double hoechstens = 0;
    // Steps 10 ms at a time and checks that the bar never runs past its maximum, with a limit of
    // two minutes in case the job never ends.
    while (zeiten().ZrwModus != 0 && loop.now() < 120'000) {
        loop.advance(10);
        if (bar.visible()) {
            EXPECT_LE(bar.value(), bar.max());
            hoechstens = std::max(hoechstens, bar.max());
        }
    }
    EXPECT_EQ(zeiten().ZrwModus, 0);
    // For 60 rows this is 498.
    EXPECT_EQ(hoechstens, 60 * 8 + 8 + 10); // the closing frame's step and ten more
    // The odd rows, 30 of the 60, carry terminal 2's mask.
    EXPECT_EQ(module.terminal(2).switchingTimes.size(), 30u);
}

// ---------------------------------------------------------------- faults

// Runs until the module has sent a NAK, then lets it take commands again.
void einmalAblehnen(TransferFixture& fx) {
    // The module refuses every command while this flag is set.
    fx.module.faults().refuse = true;
    // Clears the record first, so that only a NAK sent after this point ends the wait.
    fx.module.clearTraffic();
    // Bounded to 5000 ms in 1 ms steps. If no NAK comes in that time, the function returns with
    // refusing still switched on.
    for (int i = 0; i < 5000; ++i) {
        fx.loop.advance(1);
        for (const auto& e : fx.module.traffic())
            if (e.kind == sim::TrafficEntry::Kind::ToPc && e.bytes.find('\x15') != std::string::npos) {
                // Switched off at the first NAK, so exactly one command is refused.
                fx.module.faults().refuse = false;
                return;
            }
    }
}

// Two rows for terminal 3. The second is refused once and must go out again as 002, not as the
// next number.
TEST_F(Download, ARefusedFrameIsSentAgainWithTheSameNumber) {
    liste({"--3-----;06:00:00;Jeden       ;1;---;", "--3-----;07:00:00;Jeden       ;1;---;"});
    menue("mnDownload");
    // The first entry goes through; the second is refused once.
    loop.advance(160);
    ASSERT_EQ(module.terminal(3).switchingTimes.size(), 1u);
    einmalAblehnen(*this);
    ASSERT_TRUE(bisFertig());
    const auto t = zeitTelegramme();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], "3~01:3~02:001~03:1~04:1~10:t~11:060000~35:48");
    EXPECT_EQ(t[1], "3~01:3~02:002~03:1~04:1~10:t~11:070000~35:48");
    // The repeat is identical to the refused frame, number included.
    EXPECT_EQ(t[2], t[1]);
    // The same frame goes out 300 ms after the NAK.
    const auto naks = nakZeiten();
    const auto zweite = sendezeiten(t[1]);
    ASSERT_EQ(naks.size(), 1u);
    ASSERT_EQ(zweite.size(), 2u);
    // The repeat goes out exactly 300 ms after the NAK, not after the first send.
    EXPECT_EQ(zweite[1], naks[0] + 300);
    // The frames are two entries, one repeat, then end frames for terminals 1 and 2, so t[5] is
    // terminal 3's end frame. After two entries its number is 003.
    EXPECT_EQ(t[5], "3~01:3~02:003~03:2");
    EXPECT_EQ(module.terminal(3).switchingTimes.size(), 2u);
    EXPECT_EQ(label5(), "Fertig");
}

// One way to make a download fail, with the reason the abort must report.
struct Abbruch {
    const char* was;
    // Sets the fault up on the fixture before the menu click.
    std::function<void(TransferFixture&)> stoerung;
    // The text that follows "abgebrochen, " in the list and the log.
    std::string grund;
    platform::Millis dauer; // from the first send to the end; 0: 3 s from the first NAK
};

// All three faults run one after another on the same fixture. Each pass first resets what the
// previous pass changed.
TEST_F(Download, AStepUnansweredThreeTimesOrRefusedForThreeSecondsEndsTheDownload) {
    const std::string eintrag = "1~01:3~02:001~03:1~04:2~10:t~11:073000~35:48";
    const Abbruch faelle[] = {
        {"silence", [](TransferFixture& fx) { fx.module.faults().silent = true; },
         "keine Antwort vom Modul auf " + eintrag, 3000},
        {"NAK", [](TransferFixture& fx) { fx.module.faults().refuse = true; }, "vom Modul abgelehnt: " + eintrag, 0},
        {"port closed", [](TransferFixture& fx) { fx.ctx.port.close(); }, "keine Antwort vom Modul auf " + eintrag,
         3000},
    };
    for (const auto& f : faelle) {
        // Clears the faults left by the previous pass.
        module.faults() = {};
        // Reopens the port if the "port closed" pass closed it.
        if (!ctx.port.isOpen()) verbindung().EistelLaden();
        liste({"1-------;07:30:00;Jeden       ;2;---;"});
        zeiten().SchaltzeitenGeaendert = false;
        // Snapshot of the file, used to check that an abort saves nothing more.
        const std::string vorher = zeitenDat();
        shell.list1.clear();
        shell.log.clear();
        line.clearCapture();
        f.stoerung(*this);
        const platform::Millis start = loop.now();
        menue("mnDownload");
        ASSERT_TRUE(bisFertigGenau(10'000)) << f.was;
        if (f.dauer) {
            // The end falls within 200 ms after the 3000 ms limit.
            EXPECT_GE(loop.now() - start, f.dauer) << f.was;
            EXPECT_LT(loop.now() - start, f.dauer + 200) << f.was;
            if (ctx.port.isOpen()) {
                // Silence means three sends of the same entry and nothing after it. With the port
                // closed nothing reaches the module, so the frames are not checked.
                EXPECT_EQ(zeitTelegramme(), std::vector<std::string>(3, eintrag)) << f.was;
            }
        } else {
            // Sent again 300 ms after each NAK until 3 s after the first; a send in flight then
            // is given up with the frame.
            const auto sendungen = sendezeiten(eintrag);
            ASSERT_FALSE(sendungen.empty()) << f.was;
            std::vector<platform::Millis> naks;
            // Only NAKs after the first send and no later than the end count.
            for (platform::Millis n : nakZeiten(sendungen.front()))
                if (n <= loop.now()) naks.push_back(n);
            // Refusals every ~300 ms over three seconds must give at least eight NAKs.
            ASSERT_GE(naks.size(), 8u) << f.was;
            // Each send except the first follows a NAK, and a NAK may be left unanswered at the
            // deadline.
            ASSERT_LE(sendungen.size(), naks.size() + 1) << f.was;
            for (std::size_t i = 1; i < sendungen.size(); ++i) EXPECT_EQ(sendungen[i], naks[i - 1] + 300) << i;
            // If the last NAK got no repeat, its repeat would have fallen at or after the
            // deadline.
            if (sendungen.size() == naks.size()) {
                EXPECT_GE(naks.back() + 300, naks.front() + 3000) << "the last NAK came too late for a send";
            }
            // The job ends exactly 3000 ms after the first NAK.
            EXPECT_EQ(loop.now(), naks.front() + 3000) << f.was;
            // Every frame sent was the first entry, so no end frames went out.
            EXPECT_EQ(zeitTelegramme(), std::vector<std::string>(sendungen.size(), eintrag)) << f.was;
        }
        EXPECT_TRUE(gelistet(" Schaltzeit Download abgebrochen, " + f.grund)) << f.was;
        // The abort is logged exactly once.
        EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), " Schaltzeit Download abgebrochen, " + f.grund), 1)
            << f.was;
        EXPECT_EQ(panel(1), "Schaltzeit Download abgebrochen!") << f.was;
        EXPECT_EQ(label5(), "Abgebrochen") << f.was;
        // Nothing counts as sent, nothing more is saved, everything is given back.
        EXPECT_TRUE(zeiten().SchaltzeitenGeaendert) << f.was;
        EXPECT_EQ(zeitenDat(), vorher) << f.was;
        EXPECT_FALSE(gelistet("Fertig")) << f.was;
        EXPECT_TRUE(Form1().control("SSTab1").enabled()) << f.was;
        EXPECT_TRUE(Form1().control("mnKorvant").enabled()) << f.was;
        EXPECT_FALSE(Form1().control("ProgressBar1").visible()) << f.was;
        EXPECT_FALSE(on("ZrwTimer")) << f.was;
        EXPECT_EQ(verbindung().leitungsinhaber(), nullptr) << f.was;
        // Either polling timer counts as polling resumed.
        EXPECT_TRUE(on("Timer1") || on("weitertimer1")) << f.was;
    }
}

TEST_F(Download, SilenceAfterANakEndsThreeSecondsAfterTheNak) {
    // Refused once, then no answer: the frame goes out 300 ms after the NAK and again each
    // time its second passes unanswered, until 3 s after the NAK.
    const std::string eintrag = "1~01:3~02:001~03:1~04:2~10:t~11:073000~35:48";
    liste({"1-------;07:30:00;Jeden       ;2;---;"});
    menue("mnDownload");
    const platform::Millis t0 = loop.now();
    while (sendezeiten(eintrag).empty() && loop.now() < t0 + 10'000) loop.advance(1);
    einmalAblehnen(*this);
    module.faults().silent = true;
    ASSERT_TRUE(bisFertigGenau(10'000));
    const auto sendungen = sendezeiten(eintrag);
    ASSERT_FALSE(sendungen.empty());
    // Only one NAK, because the module is silent after it.
    const auto naks = nakZeiten(sendungen.front());
    ASSERT_EQ(naks.size(), 1u);
    const platform::Millis w = Schedule::kAntwortfrist;
    EXPECT_EQ(std::vector<platform::Millis>(sendungen.begin() + 1, sendungen.end()),
              (std::vector<platform::Millis>{naks[0] + 300, naks[0] + 300 + w, naks[0] + 300 + 2 * w}));
    EXPECT_EQ(loop.now(), naks[0] + 3000);
    EXPECT_TRUE(gelistet(" Schaltzeit Download abgebrochen, keine Antwort vom Modul auf " + eintrag));
}

TEST_F(Download, TheEndFramesAreBoundedToo) {
    // The module takes the entries but never confirms the closing frame.
    liste({"1-------;07:30:00;Jeden       ;2;---;"});
    menue("mnDownload");
    while (zeitTelegramme().size() < 10 && loop.now() < 20'000) loop.advance(1);
    module.faults().silent = true;
    ASSERT_TRUE(bisFertig(10'000));
    // The reason names the closing frame, so that step has its own time limit as well.
    EXPECT_TRUE(gelistet(" Schaltzeit Download abgebrochen, keine Antwort vom Modul auf 1~01:4~03:4"));
    EXPECT_FALSE(gelistet("Fertig"));
}

} // namespace
} // namespace korvant::schedule::testing
