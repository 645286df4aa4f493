// The switching-time read-out against the module simulator: the order of the requests, the
// limit lowered by empty slots, the comparison with the list and its questions, the offer
// when the module holds nothing, and the bound on every wait.
#include "schedule/tests/transfer_fixture.h"

#include <gtest/gtest.h>

namespace korvant::schedule::testing {
namespace {

// The read requests among the frames sent, as "terminal/index".
std::vector<std::string> leseanfragen(const std::vector<std::string>& telegramme) {
    std::vector<std::string> out;
    // A read request is 18 characters: the terminal digit, "~01:3~02:", a three-digit index at 10
    // to 12 and "~03:0". "3~01:3~02:005~03:0" gives "3/005". Write requests and answers fail the
    // length or suffix test and are left out.
    for (const auto& t : telegramme)
        if (t.size() == 18 && t.substr(1, 9) == "~01:3~02:" && t.substr(13) == "~03:0")
            out.push_back(t.substr(0, 1) + "/" + t.substr(10, 3));
    return out;
}

// The fixture's sent switching-time frames, filtered down to the read requests in the order they
// went out.
struct Auslesen : ::testing::Test, TransferFixture {
    std::vector<std::string> anfragen() const { return leseanfragen(zeitTelegramme()); }
};

// The same Monday entry in two forms: as the simulator holds it, and as a "Zeiten.dat" line for
// mask 1-3. The tests store it on terminals 1 and 3 so the comparison finds its row.
const sim::SwitchingTime kMontag{"4", "mo", "073000", "53"};
const std::string kMontagZeile = "1-3-----;07:30:00;Montag      ;4;101;";

// Requests go in rounds by index. Index 001 goes to all eight terminals. A later index goes only
// to terminals whose earlier answer was not empty. LeseGrenze ends as each terminal's first empty
// index: terminal 1 with one entry gives 2, terminal 3 with two gives 3, and empty terminals give
// 1.
TEST_F(Auslesen, EveryTerminalIsAskedIndexByIndexUntilItsFirstEmptySlot) {
    module.terminal(1).switchingTimes = {{1, kMontag}};
    module.terminal(3).switchingTimes = {{1, kMontag}, {2, {"2", "t", "180000", "48"}}};
    liste({kMontagZeile, "--3-----;18:00:00;Jeden       ;2;---;"});
    menue("mnAuslesen");
    // The start is logged to list1 with the fixture clock's time stamp, and once to the shell log
    // without one.
    EXPECT_EQ(shell.list1.back(), "12-12-2026 10:00:02 Schaltzeit Auslesen ");
    EXPECT_EQ(shell.log.back(), " Schaltzeit Auslesen");
    EXPECT_TRUE(Form1().control("ProgressBar1").visible());
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(anfragen(), (std::vector<std::string>{"1/001", "2/001", "3/001", "4/001", "5/001", "6/001", "7/001",
                                                     "8/001", "1/002", "3/002", "3/003"}));
    EXPECT_EQ(zeiten().LeseGrenze, (std::array<int, 8>{2, 1, 3, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(boxes().shown().empty());
    // The end.
    EXPECT_TRUE(gelistet(" Schaltzeit Auslesen Fertig !!!"));
    EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), " Schaltzeit Auslesen Fertig !!!"), 1);
    EXPECT_EQ(label5(), "Fertig ");
    EXPECT_FALSE(zeiten().SchaltzeitenGeaendert);
    EXPECT_FALSE(Form1().control("ProgressBar1").visible());
    EXPECT_TRUE(on("Timer1"));
    EXPECT_EQ(verbindung().leitungsinhaber(), nullptr);
    // Every answer matched a row, so the file is written back unchanged, with CRLF line ends.
    EXPECT_EQ(zeitenDat(), kMontagZeile + "\r\n--3-----;18:00:00;Jeden       ;2;---;\r\n");
}

// Eight terminals with 50 entries each make 8 × 50 = 400 requests. a[8] opens round two, and
// a[399] is terminal 8's fiftieth. No index 051 is asked, so the limit stays 50.
TEST_F(Auslesen, ATerminalWithFullListsIsAskedFiftyTimesAndTheLastRequestIsTheFourHundredth) {
    std::vector<std::string> z;
    for (int i = 0; i < 50; ++i) {
        // i / 2 gives the hour and i % 2 the half hour, so the 50 times are all different.
        const std::string hh = std::string(i / 2 < 10 ? "0" : "") + std::to_string(i / 2), mm = i % 2 ? "30" : "00";
        z.push_back("12345678;" + hh + ":" + mm + ":00;Jeden       ;1;---;");
        for (int t = 1; t <= 8; ++t) module.terminal(t).switchingTimes[i + 1] = {"1", "t", hh + mm + "00", "48"};
    }
    liste(z);
    menue("mnAuslesen");
    ASSERT_TRUE(bisFertig(120'000));
    const auto a = anfragen();
    ASSERT_EQ(a.size(), 400u);
    EXPECT_EQ(a[0], "1/001");
    EXPECT_EQ(a[8], "1/002");
    EXPECT_EQ(a[399], "8/050");
    EXPECT_TRUE(boxes().shown().empty());
    EXPECT_EQ(zeiten().LeseGrenze, (std::array<int, 8>{50, 50, 50, 50, 50, 50, 50, 50}));
}

// The extra 500 ms delays the answer to the second request, 2/001. The label and the progress bar
// can then be read while that request is still open.
TEST_F(Auslesen, TheStepIsShownWhileTheRequestWaits) {
    module.terminal(2).switchingTimes = {{1, kMontag}};
    liste({"-2------;07:30:00;Montag      ;4;101;"});
    menue("mnAuslesen");
    module.faults().extraDelay = 500;
    while (anfragen().size() < 2) loop.advance(1);
    EXPECT_EQ(label5(), "Lese 001/ 2  2");
    EXPECT_EQ(Form1().get<platform::ProgressBar>("ProgressBar1").value(), 2);
    ASSERT_TRUE(bisFertig());
}

// The question the comparison asks about terminal 3's unmatched answer. The expectation adds " 2",
// the row the entry would take.
const std::string kFehlt = "Eintrag nicht gefunden 3~01:3~02:001~03:1~04:4~05:mo~06:073000~07:5\r"
                           "Soll es Eingetragen werden an Stelle";

// The list's Tuesday row does not match the module's Monday entry, so the question comes. No
// leaves list and file as they were. Yes adds row 002 and its file line. Either way nine requests
// go out: eight for index 001 and terminal 3's 002.
TEST_F(Auslesen, AnEntryTheListLacksIsAddedOnlyWhenTheOperatorAgrees) {
    module.terminal(3).switchingTimes = {{1, kMontag}};
    for (auto antwort : {platform::Answer::No, platform::Answer::Yes}) {
        liste({"--3-----;07:30:00;Dienstag    ;4;101;"});
        boxes().expect(kFehlt + " 2", antwort);
        menue("mnAuslesen");
        ASSERT_TRUE(bisFertig());
        EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
        const auto& box = boxes().shown().back();
        EXPECT_EQ(box.title, "Meldung");
        EXPECT_EQ(box.icon, platform::Icon::Exclamation);
        EXPECT_EQ(box.buttons, platform::Buttons::YesNo);
        if (antwort == platform::Answer::No) {
            EXPECT_EQ(zeilen().size(), 1u);
            EXPECT_EQ(zeitenDat(), "--3-----;07:30:00;Dienstag    ;4;101;\r\n");
        } else {
            EXPECT_EQ(zeilen(), (std::vector<std::string>{"001|--3-----|07:30:00|Dienstag    |Kontrolliert|1|0|1",
                                                          "002|--3-----|07:30:00|Montag    |Kontrolliert|1|0|1"}));
            EXPECT_EQ(zeitenDat(), "--3-----;07:30:00;Dienstag    ;4;101;\r\n--3-----;07:30:00;Montag      ;4;101;\r\n");
        }
        // The read-out went on after the question: terminals 4 to 8 were asked as well.
        EXPECT_TRUE(gelistet(" Schaltzeit Auslesen Fertig !!!"));
        EXPECT_EQ(anfragen().size(), 9u);
        // Capture and list1 are cleared so the second pass counts only its own requests and end
        // line.
        line.clearCapture();
        shell.list1.clear();
    }
}

// The list starts empty, so the grid's first row stays blank and the added rows are numbered 002
// and 003. The module's date entry shows as "24-12-02". The download afterwards must leave the
// module's map equal to what it held, which checks that added rows send back as they came.
TEST_F(Auslesen, AddedRowsCarryTheListsTextsAndSaveAndSendAsTheyCame) {
    module.terminal(1).switchingTimes = {{1, {"2", "t", "060000", "48"}}, {2, {"1", "021224", "180000", "48"}}};
    liste({});
    boxes().expectContaining("Eintrag nicht gefunden 1~01:3~02:001", platform::Answer::Yes);
    boxes().expectContaining("Eintrag nicht gefunden 1~01:3~02:002", platform::Answer::Yes);
    menue("mnAuslesen");
    ASSERT_TRUE(bisFertig());
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"|||||||", "002|1-------|06:00:00|Jeden     |Geöffnet|-|-|-",
                                                  "003|1-------|18:00:00|24-12-02|Geschlossen|-|-|-"}));
    EXPECT_EQ(zeitenDat(), "1-------;06:00:00;Jeden       ;2;---;\r\n1-------;18:00:00;24-12-02    ;1;---;\r\n");
    // Sent back, they are what the module held.
    const auto vorher = module.terminal(1).switchingTimes;
    line.clearCapture();
    menue("mnDownload");
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(module.terminal(1).switchingTimes, vorher);
}

// Terminal 1's first answer is empty, so the read-out offers a download.
TEST_F(Auslesen, NoSwitchingTimesInTheModuleOffersTheDownload) {
    const std::string frage = " Keine Schaltzeiten im KORVANT VAVEDE ModulSollen jetzt die Schaltzeiten übertragen werden?";
    liste({"-2------;07:30:00;Jeden       ;2;---;"});
    // No: the read-out ends there, without its end, and everything is given back.
    zeiten().SchaltzeitenGeaendert = true;
    boxes().expect(frage, platform::Answer::No);
    menue("mnAuslesen");
    ASSERT_TRUE(bisFertig());
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(boxes().shown().back().icon, platform::Icon::Question);
    EXPECT_EQ(anfragen(), (std::vector<std::string>{"1/001"}));
    // No ends without the "Fertig" line, empties label5, returns ZrwSchritt to 0 and gives back
    // the tab, the bar, Timer1 and the line.
    EXPECT_FALSE(gelistet("Fertig"));
    EXPECT_EQ(label5(), "");
    EXPECT_TRUE(zeiten().SchaltzeitenGeaendert);
    EXPECT_EQ(zeiten().ZrwSchritt, 0);
    EXPECT_FALSE(Form1().control("ProgressBar1").visible());
    EXPECT_TRUE(Form1().control("SSTab1").enabled());
    EXPECT_TRUE(on("Timer1"));
    EXPECT_EQ(verbindung().leitungsinhaber(), nullptr);
    // Two more seconds bring no further request, so nothing resumes after the refusal.
    loop.advance(2000);
    EXPECT_EQ(anfragen().size(), 1u);

    // Yes: the download follows at once.
    line.clearCapture();
    // With Yes, the next frame after the one read request is already terminal 2's write. The frame
    // "1~01:4~03:4" closes the transfer, and the changed flag is cleared.
    boxes().expect(frage, platform::Answer::Yes);
    menue("mnAuslesen");
    ASSERT_TRUE(bisFertig());
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(zeitTelegramme().front(), "1~01:3~02:001~03:0");
    EXPECT_EQ(zeitTelegramme()[1], "2~01:3~02:001~03:1~04:2~10:t~11:073000~35:48");
    EXPECT_EQ(zeitTelegramme().back(), "1~01:4~03:4");
    EXPECT_EQ(module.terminal(2).switchingTimes.size(), 1u);
    EXPECT_FALSE(zeiten().SchaltzeitenGeaendert);
}

// Fifty-one rows for terminal 2 pass the offer but fail the download's limit of 50. Both boxes are
// shown, everything is given back, and terminal 2 receives nothing.
TEST_F(Auslesen, ADownloadOfferedButRefusedByTheLimitLeavesNothingHanging) {
    liste(std::vector<std::string>(51, "-2------;07:30:00;Jeden       ;2;---;"));
    boxes().expect(" Keine Schaltzeiten im KORVANT VAVEDE ModulSollen jetzt die Schaltzeiten übertragen werden?",
                   platform::Answer::Yes);
    boxes().expect("Zuviele Zeiten für den Korvant \"Tor 2\"\r\nGrenze ist 50, hat =  51\r\nDownload wird abgebrochen",
                   platform::Answer::OK);
    menue("mnAuslesen");
    ASSERT_TRUE(bisFertig());
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(verbindung().leitungsinhaber(), nullptr);
    EXPECT_TRUE(Form1().control("SSTab1").enabled());
    EXPECT_FALSE(Form1().control("ProgressBar1").visible());
    EXPECT_TRUE(on("Timer1"));
    EXPECT_TRUE(module.terminal(2).switchingTimes.empty());
}

// A silent module gets 1/001 three times. The read-out is abandoned between 3000 and 3300 ms,
// which is the bound on its waits. The file keeps its row, and no "Fertig" is logged.
TEST_F(Auslesen, AReadOutAgainstASilentModuleEndsByTheBound) {
    module.faults().silent = true;
    liste({kMontagZeile});
    const platform::Millis start = loop.now();
    menue("mnAuslesen");
    ASSERT_TRUE(bisFertig(10'000));
    EXPECT_GE(loop.now() - start, 3000);
    EXPECT_LT(loop.now() - start, 3300);
    EXPECT_EQ(anfragen(), (std::vector<std::string>{"1/001", "1/001", "1/001"}));
    EXPECT_TRUE(gelistet(" Schaltzeit Auslesen abgebrochen, keine Antwort vom Modul auf 1~01:3~02:001~03:0"));
    EXPECT_EQ(panel(1), "Schaltzeit Auslesen abgebrochen!");
    EXPECT_FALSE(gelistet("Fertig"));
    EXPECT_EQ(zeitenDat(), kMontagZeile + "\r\n");
    EXPECT_TRUE(Form1().control("SSTab1").enabled());
    EXPECT_EQ(verbindung().leitungsinhaber(), nullptr);
}

TEST_F(Auslesen, AnAnswerToAnotherRequestIsNotTakenForTheOneThatWaits) {
    module.faults().silent = true;
    liste({kMontagZeile});
    menue("mnAuslesen");
    while (anfragen().empty()) loop.advance(1);
    // A late answer about terminal 1's second entry, and one of another terminal.
    module.sendMessage("1~01:3~02:002~03:1~04:~05:~06:~07:");
    module.sendMessage("2~01:3~02:001~03:1~04:~05:~06:~07:");
    loop.advance(500);
    EXPECT_EQ(zeiten().LeseGrenze[0], 50);
    EXPECT_EQ(zeiten().LeseGrenze[1], 50);
    EXPECT_EQ(anfragen().size(), 1u);
    // The answer that fits moves the read-out on.
    module.sendMessage("1~01:3~02:001~03:1~04:~05:~06:~07:");
    loop.advance(200);
    EXPECT_EQ(zeiten().LeseGrenze[0], 1);
    EXPECT_EQ(anfragen().back(), "2/001");
    ASSERT_TRUE(bisFertig(10'000));
}

// Every terminal present: polling asks one terminal about every 1.7 s, with one idle slot a
// round.
struct AuslesenBeiAbfrage : ::testing::Test, TransferFixture {
    AuslesenBeiAbfrage() : TransferFixture("11111111") {}
    std::vector<std::string> anfragen() const { return leseanfragen(zeitTelegramme()); }
};

// The read-out shares the line: status requests go on between its read requests, and a
// NAK, whichever frame the module refused, is polling's; the read request it may have met
// is sent again after its wait, and the read-out ends as on a quiet line.
TEST_F(AuslesenBeiAbfrage, ANakDuringTheReadOutStopsNeitherPollingNorTheReadOut) {
    struct Fall {
        const char* was;
        std::string abgelehnt; // the module refuses the first frame that holds this, once
        int leseanfragen;      // read requests in all
    };
    // Terminals 1 to 4 each take ten entries plus the empty slot 011, which is 4 × 11 = 44.
    // Terminals 5 to 8 take one request each, making 48. A refused read request adds its resend
    // for 49. A refused status request changes no read count.
    const Fall faelle[] = {
        {"no NAK", "", 48},
        {"a read request refused", "3~01:3~02:005", 49},
        {"a status request refused", "~01:0~03:0", 48},
    };
    std::vector<std::string> z;
    for (int i = 1; i <= 10; ++i) {
        const std::string hh = (i < 10 ? "0" : "") + std::to_string(i);
        z.push_back("1234----;" + hh + ":00:00;Jeden       ;1;---;");
        // Terminals 1 to 4 hold exactly the list's ten rows with mask 1234----, so no question box
        // appears.
        for (int t = 1; t <= 4; ++t) module.terminal(t).switchingTimes[i] = {"1", "t", hh + "0000", "48"};
    }
    for (const Fall& f : faelle) {
        liste(z);
        line.clearCapture();
        module.clearTraffic();
        module.faults().refuseOnce = f.abgelehnt;
        const platform::Millis start = loop.now();
        menue("mnAuslesen");
        ASSERT_TRUE(bisFertig()) << f.was;
        const platform::Millis ende = loop.now();
        EXPECT_TRUE(module.faults().refuseOnce.empty()) << f.was;
        EXPECT_TRUE(boxes().shown().empty()) << f.was;
        EXPECT_TRUE(gelistet(" Schaltzeit Auslesen Fertig !!!")) << f.was;
        EXPECT_EQ(zeiten().LeseGrenze, (std::array<int, 8>{11, 11, 11, 11, 1, 1, 1, 1})) << f.was;
        EXPECT_EQ(anfragen().size(), static_cast<std::size_t>(f.leseanfragen)) << f.was;
        EXPECT_EQ(zeitenDat(), [&] {
            std::string d;
            for (const auto& l : z) d += l + "\r\n";
            return d;
        }()) << f.was;

        // Start and end are added to the status times so the gap check also covers the stretch
        // before the first and after the last status request.
        std::vector<platform::Millis> status{start}, lesen;
        for (const auto& s : link::testing::sentFrames(line.capture())) {
            if (s.text.size() == 11 && s.text.substr(1) == "~01:0~03:0") status.push_back(s.at);
            if (s.text == "3~01:3~02:005~03:0") lesen.push_back(s.at);
        }
        status.push_back(ende);
        int naks = 0;
        // The count covers module-to-PC traffic containing the ASCII NAK byte; exactly one is
        // expected when a frame is refused.
        for (const auto& t : module.traffic())
            if (t.kind == sim::TrafficEntry::Kind::ToPc && t.bytes.find('\x15') != std::string::npos) ++naks;
        EXPECT_EQ(naks, f.abgelehnt.empty() ? 0 : 1) << f.was;
        // Polling asked all along, also after the NAK: at most an idle slot, or the pause
        // after a NAK, between two requests.
        EXPECT_GE(status.size(), 2u + 3u) << f.was; // three requests at least
        for (std::size_t i = 1; i < status.size(); ++i) EXPECT_LT(status[i] - status[i - 1], 4000) << f.was << i;
        // The read request the module refused is sent again after its wait, and only then.
        ASSERT_EQ(lesen.size(), f.leseanfragen == 49 ? 2u : 1u) << f.was;
        if (lesen.size() == 2) {
            EXPECT_GE(lesen[1] - lesen[0], Schedule::kAntwortfrist) << f.was;
            EXPECT_LT(lesen[1] - lesen[0], Schedule::kAntwortfrist + 50) << f.was;
        }
        EXPECT_TRUE(on("Timer1") || on("weitertimer1")) << f.was;
        shell.list1.clear();
        loop.advance(3000);
    }
}

} // namespace
} // namespace korvant::schedule::testing
