// Manual door control against the module simulator: the command reaches the terminal, the
// module's status reports it back, and no command falls between a download's frames.
#include "schedule/tests/transfer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvant::schedule::testing {
namespace {

// The same click helper as the plain fixture, here against the module simulator.
struct TuerAmModul : ::testing::Test, TransferFixture {
    void waehlen(int terminal, const char* punkt) {
        zeiten().MenueTerminal = terminal - 1;
        ctx.windows["frmMenue"].control(punkt).operatorClick();
    }
};

// Code 6 reaches the simulated terminal 2 within 50 ms.
TEST_F(TuerAmModul, TheCommandReachesTheTerminalAndTheStatusReportsItBack) {
    waehlen(2, "mn2tOffen");
    loop.advance(50);
    EXPECT_EQ(module.terminal(2).manual, 6);
    EXPECT_EQ(zeitTelegramme(), std::vector<std::string>{"2~01:8~03:1~04:6"});
    // The module's word counts: a reset on the terminal shows at the next status answer.
    module.terminal(2).manual = 0;
    // The next status answer within 5000 ms carries the module's reset, and ManuelleSteuerung
    // follows the module's word rather than what was last sent.
    loop.advance(5000);
    EXPECT_EQ(zeiten().ManuelleSteuerung[1], 0);
    waehlen(2, "mn2Closed");
    loop.advance(5000);
    EXPECT_EQ(zeiten().ManuelleSteuerung[1], 1);
    EXPECT_EQ(module.terminal(2).manual, 1);
}

// A 300 ms extra delay keeps the download running (ZrwModus 2), so the door command meets a held
// line: a box, no "~01:8" frame among the download's, and a "nicht gesendet" line.
TEST_F(TuerAmModul, NoCommandFallsBetweenTheFramesOfADownload) {
    liste({"-2------;07:30:00;Jeden       ;2;---;"});
    module.faults().extraDelay = 300;
    menue("mnDownload");
    loop.advance(500);
    ASSERT_EQ(zeiten().ZrwModus, 2);
    boxes().expect("Steuerbefehl für \"Tor 2\" nicht gesendet!\r\nSchaltzeiten werden übertragen, bitte warten!",
                   platform::Answer::OK);
    waehlen(2, "mn2Opned");
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(label5(), "Fertig");
    EXPECT_EQ(module.terminal(2).manual, 0);
    EXPECT_EQ(zeiten().ManuelleSteuerung[1], 0);
    for (const auto& t : zeitTelegramme()) EXPECT_EQ(t.find("~01:8"), std::string::npos) << t;
    EXPECT_TRUE(gelistet(" Tor 2 Manuele Steuerung: Offen nicht gesendet"));
}

// During a read-out (ZrwModus 1) the line is shared, so the command goes out without a box and the
// read-out still ends.
TEST_F(TuerAmModul, ACommandDuringAReadOutReachesTheTerminalAndTheReadOutGoesOn) {
    module.terminal(2).switchingTimes = {{1, {"2", "t", "073000", "48"}}};
    liste({"-2------;07:30:00;Jeden       ;2;---;"});
    module.faults().extraDelay = 300;
    menue("mnAuslesen");
    loop.advance(500);
    ASSERT_EQ(zeiten().ZrwModus, 1);
    waehlen(2, "mn2Opned");
    EXPECT_TRUE(boxes().shown().empty()) << boxes().report();
    EXPECT_EQ(zeiten().ManuelleSteuerung[1], 3);
    EXPECT_EQ(shell.list1.back(), "12-12-2026 10:00:02 Tor 2 Manuele Steuerung: Offen  ");
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(module.terminal(2).manual, 3);
    EXPECT_EQ(label5(), "Fertig ");
    // Terminal 2 holds entry 1, so its empty slot answers at index 2; every other terminal is
    // empty from index 1.
    EXPECT_EQ(zeiten().LeseGrenze, (std::array<int, 8>{1, 2, 1, 1, 1, 1, 1, 1}));
    const auto t = zeitTelegramme();
    EXPECT_NE(std::find(t.begin(), t.end(), "2~01:8~03:1~04:3"), t.end());
}

} // namespace
} // namespace korvant::schedule::testing
