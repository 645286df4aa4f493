// "Übertragen": the block list goes to the module frame by frame, each awaited; NAK and
// silence are bounded; the line is held alone; the record of what was sent.
#include "cards/transfer/tests/transfer_fixture.h"
#include "platform/text/data_folder.h"

#include <optional>

namespace korvant::cards::testing {
namespace {

// Wraps a frame text in STX and ETX, the form in which list and log show entries.
std::string framed(const std::string& text) { return "\x02" + text + "\x03"; }

TEST_F(TransferFixture, SendsEveryEntryThenTheEndMarksEachAfterTheModulesAck) {
    cardList(kTwoTerminals);
    // A leftover entry at terminal 5, which the plant lacks: it must survive, because no end mark
    // reaches that terminal.
    module.terminal(5).blockList[1] = {"Alt", "9"}; // left over from an earlier list
    // Polling is on before the press, so the test sees the transfer switch it off and back on.
    timer("Timer1").setEnabled(true);
    uebertragen();
    EXPECT_FALSE(on("Timer1")) << "polling is off while the transfer runs";
    // The transfer holds the line while it runs and gives it back at the end.
    EXPECT_EQ(link.leitungsinhaber(), &transfer);
    untilEnded();

    EXPECT_EQ(transferFrames, kTwoTerminalFrames);
    ASSERT_EQ(transferTimes.size(), kTwoTerminalFrames.size());
    // The first frame waits kSettleMs after the press.
    EXPECT_EQ(transferTimes[0], BlockListTransfer::kSettleMs);
    EXPECT_EQ(label3(), "Fertig");
    EXPECT_TRUE(on("Timer1")) << "polling resumes";
    EXPECT_EQ(link.leitungsinhaber(), nullptr);

    EXPECT_EQ(module.terminal(1).blockList, (std::map<int, sim::BlockListEntry>{{1, {"Werkstat", "1234567890123456"}}}));
    EXPECT_EQ(module.terminal(3).blockList,
              (std::map<int, sim::BlockListEntry>{{1, {"Werkstat", "1234567890123456"}}, {2, {"Lager", "77"}}}));
    EXPECT_EQ(module.terminal(5).blockList, (std::map<int, sim::BlockListEntry>{{1, {"Alt", "9"}}}))
        << "no end mark for a terminal the plant lacks";

    // Entries are listed and logged with STX and ETX, end marks are not.
    EXPECT_EQ(shell.list1.front().substr(0, 19), "12-12-2026 10:00:00");
    // The first three of kTwoTerminalFrames are the entries. The log adds a leading blank to each;
    // the list does not.
    std::vector<std::string> expectedList, expectedLog;
    for (int i = 0; i < 3; ++i) {
        expectedList.push_back(framed(kTwoTerminalFrames[static_cast<std::size_t>(i)]));
        expectedLog.push_back(" " + framed(kTwoTerminalFrames[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(list1WithoutStamps(), expectedList);
    EXPECT_EQ(shell.log, expectedLog);
    EXPECT_EQ(shell.trace.front(), "Command3_Click");
    // The record has one CRLF-ended line per row sent, with whole cells.
    EXPECT_EQ(record(), "001;1-3-----;Werkstatt;1234567890123456\r\n002;--3-----;Lager;77\r\n");
    EXPECT_FALSE(data.exists("sperrl.dat"));
}

TEST_F(TransferFixture, Label3ShowsTheRowAndPositionOfTheFrameInFlight) {
    cardList(kTwoTerminals);
    uebertragen();
    // During the settle time the caption is still empty.
    EXPECT_EQ(label3(), "");
    std::vector<std::string> seen;
    // Samples every 2 ms for 3 s and keeps only changes of the caption.
    for (int ms = 0; ms < 3000; ms += 2) {
        loop.advance(2);
        if (seen.empty() || seen.back() != label3()) seen.push_back(label3());
    }
    // The caption names the row and mask position of the entry in flight: row 1 position 1, row 1
    // position 3, row 2 position 3. It is kept through the end marks until "Fertig".
    EXPECT_EQ(seen, (std::vector<std::string>{"", "Sende Nr  1 /  1", "Sende Nr  1 /  3", "Sende Nr  2 /  3", "Fertig"}));
}

TEST_F(TransferFixture, ANakSendsTheSameFrameAgainWithTheSameIndex) {
    cardList(kTwoTerminals);
    module.faults().refuseBlockList = 2; // the first entry is refused twice: its third send is taken
    runTransfer();
    std::vector<std::string> expected = kTwoTerminalFrames;
    // The two refused sends of the first entry come before the full list.
    expected.insert(expected.begin(), 2, kTwoTerminalFrames[0]);
    EXPECT_EQ(transferFrames, expected);
    // Each send again follows its NAK by 300 ms.
    const auto naks = nakTimes();
    ASSERT_EQ(naks.size(), 2u);
    ASSERT_GE(transferTimes.size(), 3u);
    // Each resend leaves exactly 300 ms after its NAK.
    EXPECT_EQ(transferTimes[1], naks[0] + 300);
    EXPECT_EQ(transferTimes[2], naks[1] + 300);
    EXPECT_EQ(label3(), "Fertig");
    EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), " " + framed(kTwoTerminalFrames[0])), 3);
    // Three sends with the same index leave one entry at the module.
    EXPECT_EQ(module.terminal(1).blockList.size(), 1u);
}

TEST_F(TransferFixture, AFrameRefusedForThreeSecondsFromItsFirstNakEndsTheTransferAndSaysWhichEntryFailed) {
    cardList(kTwoTerminals);
    timer("Timer1").setEnabled(true);
    uebertragen();
    // The first entry has been taken by now, so the refusals fall on the second frame.
    loop.advance(BlockListTransfer::kSettleMs + 45); // the first entry is through
    module.faults().refuseBlockList = 1000;
    untilEnded();
    const platform::Millis endedAt = loop.now();

    // Sent again 300 ms after each NAK, as often as NAK comes back, until 3 s after the first
    // NAK; a send in flight then is given up with the frame.
    std::vector<platform::Millis> naks;
    // NAKs after the end do not count.
    for (platform::Millis n : nakTimes())
        if (n <= endedAt) naks.push_back(n);
    // NAKs come often enough that at least 8 fall within the 3 s.
    ASSERT_GE(naks.size(), 8u);
    // One send per NAK, plus the first entry and the second frame's first send. A send in flight
    // at the limit adds one more.
    ASSERT_GE(transferTimes.size(), naks.size() + 1);
    ASSERT_LE(transferTimes.size(), naks.size() + 2);
    // From index 2 on, each send follows the NAK before it by 300 ms; index 0 is the first entry
    // and index 1 the second frame's first send.
    for (std::size_t i = 2; i < transferTimes.size(); ++i) EXPECT_EQ(transferTimes[i], naks[i - 2] + 300) << i;
    // When no send follows the last NAK, its 300 ms resend would have fallen at or past the limit.
    if (transferTimes.size() == naks.size() + 1) {
        EXPECT_GE(naks.back() + 300, naks.front() + 3000) << "the last NAK came too late for a send";
    }
    EXPECT_EQ(endedAt, naks.front() + 3000);
    std::vector<std::string> expected(transferTimes.size(), kTwoTerminalFrames[1]);
    expected.front() = kTwoTerminalFrames[0];
    EXPECT_EQ(transferFrames, expected);

    // "Nr  1 /  3" is row 1, position 3: the second frame.
    EXPECT_EQ(label3(), "Abbruch bei Nr  1 /  3");
    EXPECT_EQ(panel(1), "Sperrliste nicht vollständig übertragen: Modul lehnt ab bei Nr  1 /  3");
    EXPECT_EQ(shell.log.back(), " Sperrliste Übertragung abgebrochen bei Nr  1 /  3: Modul lehnt ab");
    EXPECT_EQ(list1WithoutStamps().back(), " Sperrliste Übertragung abgebrochen bei Nr  1 /  3: Modul lehnt ab");
    EXPECT_TRUE(on("Timer1"));
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
    // Row 1's entry for terminal 3 was never taken, so row 1 is not recorded.
    EXPECT_EQ(record(), "") << "no row went out whole";
}

TEST_F(TransferFixture, SilenceAfterANakEndsThreeSecondsAfterTheFirstNak) {
    // The module refuses the first entry twice, then falls silent: the frame goes out 300 ms
    // after each NAK and again when its answer does not come, until 3 s after the first NAK.
    cardList(kTwoTerminals);
    module.faults().refuseBlockList = 2;
    uebertragen();
    // Steps 1 ms at a time, for at most 2 s, until the two NAKs are in.
    for (int i = 0; i < 2000 && nakTimes().size() < 2; ++i) loop.advance(1);
    module.faults().silent = true;
    untilEnded();
    const auto naks = nakTimes();
    ASSERT_EQ(naks.size(), 2u);
    const platform::Millis s = BlockListTransfer::kSettleMs, w = BlockListTransfer::kAnswerWaitMs;
    // The first send, a resend 300 ms after each NAK, and one more when the third answer fails to
    // come within kAnswerWaitMs. The 3 s limit ends the transfer before the next send.
    EXPECT_EQ(transferTimes, (std::vector<platform::Millis>{s, naks[0] + 300, naks[1] + 300, naks[1] + 300 + w}));
    EXPECT_EQ(loop.now(), naks[0] + 3000);
    EXPECT_EQ(label3(), "Abbruch bei Nr  1 /  1");
    EXPECT_EQ(panel(1), "Sperrliste nicht vollständig übertragen: keine Antwort vom Modul bei Nr  1 /  1");
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
}

// With no answer at all, there are three sends kAnswerWaitMs apart, and the transfer ends when the
// third wait runs out.
TEST_F(TransferFixture, SilenceIsWaitedForTwoSecondsPerSendThreeSendsInAll) {
    cardList(kTwoTerminals);
    module.faults().silent = true;
    uebertragen();
    // One millisecond before the third wait runs out.
    loop.advance(BlockListTransfer::kSettleMs + 3 * BlockListTransfer::kAnswerWaitMs - 1);
    EXPECT_EQ(label3(), "Sende Nr  1 /  1") << "still waiting for the third answer";
    EXPECT_EQ(link.leitungsinhaber(), &transfer);
    loop.advance(1);
    const platform::Millis s = BlockListTransfer::kSettleMs, w = BlockListTransfer::kAnswerWaitMs;
    EXPECT_EQ(blockFrameTimes(), (std::vector<platform::Millis>{s, s + w, s + 2 * w}));
    EXPECT_EQ(label3(), "Abbruch bei Nr  1 /  1");
    EXPECT_EQ(panel(1), "Sperrliste nicht vollständig übertragen: keine Antwort vom Modul bei Nr  1 /  1");
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
    EXPECT_TRUE(on("Timer1"));

    // A late answer after the end is not the transfer's: nothing more is sent.
    module.faults().silent = false;
    clearSent();
    // The transfer has released the line, so this answer causes no further send.
    fromModule(link::testing::ack('1'));
    EXPECT_EQ(frames(), std::vector<std::string>{});
}

TEST_F(TransferFixture, AnEndMarkIsAwaitedLikeAnEntry) {
    const std::string e1 = "1~01:2~02:001~03:2";
    const std::vector<std::string> rest = {"2~01:2~02:001~03:2", "3~01:2~02:001~03:2", "4~01:2~02:001~03:2"};
    // The fixture's plant has terminals 1 to 4, so an empty list sends four end marks.
    cardList({});
    for (int refusals : {1, 3, 5}) {
        clearSent();
        module.faults().refuseBlockList = refusals;
        runTransfer();
        // Each refusal adds one more send of the first end mark ahead of the others.
        std::vector<std::string> expected(static_cast<std::size_t>(refusals) + 1, e1);
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(transferFrames, expected) << refusals;
        EXPECT_EQ(label3(), "Fertig") << refusals;
    }
    clearSent();
    module.faults().refuseBlockList = 1000;
    runTransfer();
    EXPECT_GE(transferFrames.size(), 8u);
    EXPECT_EQ(transferFrames, std::vector<std::string>(transferFrames.size(), e1));
    // A failed end mark is named by its terminal rather than by row and position.
    EXPECT_EQ(label3(), "Abbruch bei Endmarke KORVANT 1");
    EXPECT_EQ(panel(1), "Sperrliste nicht vollständig übertragen: Modul lehnt ab bei Endmarke KORVANT 1");
    EXPECT_EQ(record(), "") << "the card list was empty";
}

TEST_F(TransferFixture, EndMarksGoToThePlantsTerminalsAndToEveryTerminalThatGotAnEntry) {
    struct Case {
        const char* what;
        const char* betriebsart;
        std::vector<BlockListRow> rows;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"a plant of two terminals", "32000000", {{"1-------", "Tor", "42"}},
         {"1~01:2~02:001~03:1~20:Tor~21:42", "1~01:2~02:002~03:2", "2~01:2~02:001~03:2"}},
        {"an entry for terminal 5, which the plant lacks", "32000000", {{"1---5---", "Tor", "42"}},
         {"1~01:2~02:001~03:1~20:Tor~21:42", "5~01:2~02:001~03:1~20:Tor~21:42", "1~01:2~02:002~03:2",
          "2~01:2~02:001~03:2", "5~01:2~02:002~03:2"}},
    };
    for (const Case& c : cases) {
        // The Betriebsart is changed for each case.
        plant.optionen.Betriebsart = c.betriebsart;
        cardList(c.rows);
        clearSent();
        runTransfer();
        EXPECT_EQ(transferFrames, c.frames) << c.what;
        EXPECT_EQ(label3(), "Fertig") << c.what;
    }
    // The entry for terminal 5 is stored because its end mark follows it.
    EXPECT_EQ(module.terminal(5).blockList, (std::map<int, sim::BlockListEntry>{{1, {"Tor", "42"}}}));
}

TEST_F(TransferFixture, APlantWithoutTerminalsAndAnEmptyListSendsNothingAndEnds) {
    plant.optionen.Betriebsart = "00000000";
    cardList({});
    timer("Timer1").setEnabled(true);
    runTransfer();
    // Nothing at all goes out, yet the transfer still ends with "Fertig" and polling resumes.
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(label3(), "Fertig");
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
    EXPECT_TRUE(on("Timer1"));
}

TEST_F(TransferFixture, PollingStaysOffAtTheEndWhileTheModuleIsNotIdentified) {
    cardList(kTwoTerminals);
    // With Modulbereit false, polling is not switched back on at the end.
    link.Modulbereit = false;
    timer("Timer1").setEnabled(true);
    runTransfer();
    EXPECT_EQ(label3(), "Fertig");
    EXPECT_FALSE(on("Timer1"));
}

TEST_F(TransferFixture, AClosedPortRefusesTheTransferBeforeAnythingIsSent) {
    cardList(kTwoTerminals);
    link.portSchliessen();
    timer("Timer1").setEnabled(true);
    // The message is answered OK; the transfer then stops before taking the line or writing the
    // record.
    doubles.messages.expect("Die Schnittstelle ist nicht geöffnet!\r\nDie Sperrliste wird nicht übertragen.",
                            platform::Answer::OK);
    uebertragen();
    loop.advance(3000);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(label3(), "");
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
    EXPECT_FALSE(data.exists(BlockListTransfer::kRecordFile));
}

TEST_F(TransferFixture, ALostPortEndsTheTransferAsFailed) {
    cardList(kTwoTerminals);
    uebertragen();
    loop.advance(BlockListTransfer::kSettleMs + 30); // the first entry is on its way
    // The port goes while the first entry awaits its answer, so the abort names the port rather
    // than silence or refusal.
    line.unplug();
    loop.advance(3 * BlockListTransfer::kAnswerWaitMs);
    EXPECT_EQ(label3(), "Abbruch bei Nr  1 /  1");
    EXPECT_EQ(panel(1), "Sperrliste nicht vollständig übertragen: Schnittstelle nicht verfügbar bei Nr  1 /  1");
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
}

TEST_F(TransferFixture, MoreThan998EntriesForOneTerminalAreRefusedWithAMessage) {
    // 999 rows for position 4 give terminal 4 one entry over the limit of 998.
    std::vector<BlockListRow> rows(999, BlockListRow{"---4----", "N", "1"});
    cardList(rows);
    doubles.messages.expect("KORVANT 4: mehr als 998 Einträge!\r\nDie Sperrliste wird nicht übertragen.",
                            platform::Answer::OK);
    uebertragen();
    loop.advance(3000);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
}

TEST_F(TransferFixture, WhileItRunsASecondPressAndTheTerminalJobsAreRefusedAndEditsChangeNothingSent) {
    cardList(kTwoTerminals);
    uebertragen();
    loop.advance(BlockListTransfer::kSettleMs + 30);
    // These edits come after the press; the frames and the record below show that they changed
    // nothing that was sent.
    grid2().setTextMatrix(2, 2, "Geändert");
    grid2().setTextMatrix(2, 1, "-2------");
    uebertragen();
    EXPECT_EQ(panel(1), "Sperrliste wird übertragen, bitte warten!");
    // Each terminal job is refused with the same panel text, and Terminalmodus stays 0.
    for (const char* job : {"Command10", "Command12", "Command14", "Command16"}) {
        statusBarText("");
        Form1().get<platform::CommandButton>(job).Click();
        EXPECT_EQ(link.Terminalmodus, 0) << job;
        EXPECT_EQ(panel(1), "Sperrliste wird übertragen, bitte warten!") << job;
    }
    untilEnded();
    EXPECT_EQ(transferFrames, kTwoTerminalFrames);
    EXPECT_EQ(label3(), "Fertig");
    EXPECT_EQ(record(), "001;1-3-----;Werkstatt;1234567890123456\r\n002;--3-----;Lager;77\r\n");
}

// A minimal line holder whose belegtText is what a refused transfer shows.
struct OtherTransfer : link::LineTransfer {
    void modulAck() override {}
    void modulNak() override {}
    std::string belegtText() const override { return "Schaltzeiten werden übertragen!"; }
};

TEST_F(TransferFixture, IsRefusedWhileAnotherTransferOrATerminalJobHoldsTheLine) {
    cardList(kTwoTerminals);
    OtherTransfer other;
    ASSERT_TRUE(link.leitungBelegen(other));
    uebertragen();
    EXPECT_EQ(panel(1), "Schaltzeiten werden übertragen!");
    // The line is free again, but a running terminal job (Terminalmodus 1) refuses the transfer as
    // well.
    link.leitungFreigeben(other);
    link.Terminalmodus = 1;
    uebertragen();
    EXPECT_EQ(panel(1), "KORVANT Verbindung läuft: Sperrliste jetzt nicht übertragen!");
    link.Terminalmodus = 0;
    loop.advance(3000);
    EXPECT_EQ(sent(), "");
    EXPECT_FALSE(transfer.laeuft());
}

// The old record is written first, so it can be shown to stay.
TEST_F(TransferFixture, ARecordThatCannotBeWrittenIsReportedAndTheOldOneStays) {
    cardList(kTwoTerminals);
    ASSERT_TRUE(data.rewriteLines(BlockListTransfer::kRecordFile, {"001;alt;alt;alt"}).ok);
    {
        // Writes fail inside this scope.
        platform::ScopedWriteFailure full(0);
        runTransfer();
    }
    // The transfer itself still ends "Fertig"; only the record fails, and the panel and log report
    // it.
    EXPECT_EQ(label3(), "Fertig");
    EXPECT_EQ(record(), "001;alt;alt;alt\r\n");
    EXPECT_NE(panel(1).find(BlockListTransfer::kRecordFile), std::string::npos) << panel(1);
    EXPECT_NE(shell.log.back().find("konnte nicht geschrieben werden"), std::string::npos) << shell.log.back();
}

TEST_F(TransferFixture, ATransferThatEndsWithTheProgramGivesTheLineBack) {
    cardList(kTwoTerminals);
    std::optional<BlockListTransfer> second;
    // A second transfer built on the same context takes the Command3 click, so the press starts
    // it.
    second.emplace(ctx); // takes Command3 over
    uebertragen();
    loop.advance(BlockListTransfer::kSettleMs + 30);
    ASSERT_EQ(link.leitungsinhaber(), &*second);
    // Destroying the holder gives the line back, and any timers it had set send nothing
    // afterwards.
    second.reset();
    // Hands the click back to the fixture's transfer.
    Form1().get<platform::CommandButton>("Command3").Click = [this] { transfer.Command3_Click(); };
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
    clearSent();
    loop.advance(3 * BlockListTransfer::kAnswerWaitMs); // nothing of it is left to run
    for (const auto& f : frames()) EXPECT_EQ(f.find("~01:2~"), std::string::npos) << f;
}

} // namespace
} // namespace korvant::cards::testing
