// The poll tick on its own, with the module played by the test: what a tick sends by TAKT,
// the round over the present terminals, and what keeps polling going.
#include "link/polling/tests/polling_fixture.h"

#include <gtest/gtest.h>

namespace korvant::link::testing {
namespace {

using Frames = std::vector<std::string>;

struct Polling : ::testing::Test, PollingFixture {
    Polling() {
        openPort();
        link.Modulbereit = true;
    }
    // One tick of Timer1, with its outputs; Timer1 is on as it would be when it ticks.
    // The frames sent so far with this text.
    Frames sentFrames(const std::string& text) const {
        Frames out;
        for (const auto& f : frames())
            if (f == text) out.push_back(f);
        return out;
    }
    Frames pollTick() {
        timer("Timer1").setEnabled(true);
        timer("weitertimer1").setEnabled(false);
        clearSent();
        polling.Timer1_Timer();
        return frames();
    }
};

TEST_F(Polling, FirstTickAsksTheFirstTerminalAndMarksItsIcon) {
    tick("Check4");
    timer("Timer1").setEnabled(true);
    loop.advance(200); // Timer1's interval with the port open
    EXPECT_EQ(frames(), Frames{"1~01:0~03:0"});
    EXPECT_EQ(link.Abfragezeiger, 1);
    EXPECT_EQ(link.Abfrageterminal, 1);
    EXPECT_EQ(text1(), "\x02" "1~01:0~03:0\x03");
    EXPECT_EQ(icon(1).picture(), 109);
    EXPECT_FALSE(on("Timer1"));
    EXPECT_TRUE(on("weitertimer1"));
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"12-12-2026 10:00:00 Tor 1 Status anfrage "}));
    EXPECT_EQ(shell.trace, (std::vector<std::string>{"Timer1_Timer", "Bewegen"}));
}

TEST_F(Polling, RoundAsksOnlyThePresentTerminalsNineTicksARound) {
    plant.optionen.Betriebsart = "01001000";
    Frames asked;
    for (int i = 0; i < 18; ++i) {
        const Frames f = pollTick();
        asked.push_back(f.empty() ? "-" : f[0]);
        // Every tick of the round keeps polling alive, idle or not.
        EXPECT_TRUE(on("weitertimer1")) << i;
        EXPECT_FALSE(on("Timer1")) << i;
    }
    EXPECT_EQ(asked, (Frames{"-", "2~01:0~03:0", "-", "-", "5~01:0~03:0", "-", "-", "-", "-",
                             "-", "2~01:0~03:0", "-", "-", "5~01:0~03:0", "-", "-", "-", "-"}));
}

TEST_F(Polling, NoTerminalAtAllAsksNothingButPollingGoesOn) {
    plant.optionen.Betriebsart = "00000000";
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(pollTick().empty()) << i;
        EXPECT_TRUE(on("weitertimer1")) << i;
    }
}

TEST_F(Polling, TickAfterANakOnlyLetsTheNextOneAsk) {
    link.Abfragefreigabe = 0;
    link.Abfragezeiger = 3;
    EXPECT_TRUE(pollTick().empty());
    EXPECT_EQ(link.Abfragefreigabe, 1);
    EXPECT_EQ(link.Abfragezeiger, 3);
    EXPECT_TRUE(on("Timer1")); // the next tick follows one interval later
    EXPECT_EQ(shell.trace, (std::vector<std::string>{"Timer1_Timer"}));
    timer("Timer1").setEnabled(true);
    loop.advance(200);
    EXPECT_EQ(frames(), Frames{"4~01:0~03:0"});
}

TEST_F(Polling, ClosedPortAsksNothingAndPollingGoesOn) {
    link.portSchliessen();
    EXPECT_TRUE(pollTick().empty());
    EXPECT_EQ(link.Abfrageterminal, 1);
    EXPECT_TRUE(on("weitertimer1"));
    EXPECT_NE(icon(1).picture(), 109);
}

TEST_F(Polling, ModuleNotIdentifiedLeavesPollingToTheStartUp) {
    link.Modulbereit = false;
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"});
    EXPECT_FALSE(on("weitertimer1"));
    timer("weitertimer1").setEnabled(true);
    loop.advance(1500);
    EXPECT_FALSE(on("Timer1"));
}

TEST_F(Polling, HourlyAndDailyModesAskTerminalOneAndKeepPollingAlive) {
    struct Case {
        const char* what;
        int takt;
        const char* time;
        platform::DateTime now;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"hourly, first minute", 2, "17:00", {2026, 12, 12, 10, 0, 29}, true},
        {"hourly, second minute", 2, "17:00", {2026, 12, 12, 10, 1, 0}, false},
        {"daily, its minute", 3, "10:05", {2026, 12, 12, 10, 5, 59}, true},
        {"daily, other minute", 3, "10:05", {2026, 12, 12, 10, 6, 0}, false},
        {"mode 0", 0, "10:05", {2026, 12, 12, 10, 5, 0}, false},
    };
    for (const Case& c : cases) {
        plant.optionen.TAKT = c.takt;
        plant.optionen.TIME = c.time;
        plant.optionen.Betriebsart = "00000001"; // not asked in these modes
        clockAt(c.now);
        link.Abfrageterminal = 8;
        const Frames f = pollTick(); // the radio clock's query may follow: it is due by now
        EXPECT_EQ(!f.empty() && f[0] == "1~01:0~03:0", c.asks) << c.what;
        if (c.asks) {
            EXPECT_EQ(text1(), "\x02" "1~01:0~03:0\x03") << c.what;
        }
        // A tick that sends nothing does not end polling.
        EXPECT_TRUE(on("weitertimer1")) << c.what;
        EXPECT_EQ(link.Abfrageterminal, 8) << c.what;
        EXPECT_NE(icon(1).picture(), 109) << c.what;
    }
}

TEST_F(Polling, JobHoldingTheLineLeavesOnlyTheMidnightStep) {
    link.Abfragemodus = 1;
    EXPECT_TRUE(pollTick().empty());
    EXPECT_FALSE(on("Timer1"));
    EXPECT_FALSE(on("weitertimer1"));
    clockAt({2026, 12, 12, 10, 1, 50}); // the radio clock's moment: not in this state
    EXPECT_TRUE(pollTick().empty());
    clockAt({2026, 12, 13, 0, 0, 4});
    EXPECT_EQ(pollTick(), Frames{"1~01:7~03:0"});
    EXPECT_EQ(bookings.calls, (std::vector<std::string>{"Datenbegrenzung", "ListeLaden"}));
}

TEST_F(Polling, PortFaultIsRetriedAndAPortBackStartsTheModuleOver) {
    link.Schnittstellenfehler = true;
    EXPECT_TRUE(pollTick().empty());
    EXPECT_FALSE(link.Schnittstellenfehler);
    EXPECT_TRUE(on("Timer2")); // the start-up sequence switches polling on at its end
    EXPECT_FALSE(on("Timer1"));
    EXPECT_TRUE(listed(" Schnittstelle 1 ist verfügbar!"));

    timer("Timer2").setEnabled(false);
    link.Schnittstellenfehler = true;
    line.unplug();
    loop.runPending();
    EXPECT_TRUE(pollTick().empty());
    EXPECT_TRUE(link.Schnittstellenfehler);
    EXPECT_FALSE(on("Timer2"));
    EXPECT_FALSE(on("Timer1"));
    EXPECT_TRUE(listed(" Schnittstelle ist nicht verfügbar"));
}

TEST_F(Polling, Text1IsClearedOnAnIdleTickInSecondThirty) {
    Form1().get<platform::TextBox>("Text1").setText("alt");
    clockAt({2026, 12, 12, 10, 0, 30});
    link.Abfragezeiger = 8; // the next slot is the idle one
    pollTick();
    EXPECT_EQ(text1(), "");
    link.SchnittstelleEingestellt = false;
    Form1().get<platform::TextBox>("Text1").setText("alt");
    link.Abfragezeiger = 0; // terminal 1: no request while the port was never set up
    EXPECT_TRUE(pollTick().empty());
    EXPECT_EQ(text1(), "alt");
    EXPECT_FALSE(on("weitertimer1"));
}

TEST_F(Polling, RadioClockQueryOnceOnTheFirstIdleTickAfterItsMoment) {
    plant.optionen.Betriebsart = "11111111";
    clockAt({2026, 12, 12, 10, 1, 49});
    link.Abfragezeiger = 8;
    EXPECT_TRUE(pollTick().empty()); // idle, before the moment
    clockAt({2026, 12, 12, 10, 1, 50});
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"}); // a tick that asks runs no idle step
    link.Abfragezeiger = 8;
    clockAt({2026, 12, 12, 10, 1, 53});
    EXPECT_EQ(pollTick(), Frames{"1~01:7~03:0"}); // the first idle tick after it
    EXPECT_TRUE(listed(" Funkuhr Status?"));
    link.Abfragezeiger = 8;
    EXPECT_TRUE(pollTick().empty());
    EXPECT_EQ(platform::DateTime::fromSeconds(polling.radioClockDue().next), (platform::DateTime{2026, 12, 12, 10, 11, 50}));
}

TEST_F(Polling, MidnightJobsTrimAndReloadTheBookingsOnce) {
    grid().setTextMatrix(1, 2, " 0815");
    link.Abfragezeiger = 8;
    clockAt({2026, 12, 13, 0, 0, 12});
    // The radio clock is due as well: the midnight jobs' query is the one query.
    EXPECT_EQ(pollTick(), Frames{"1~01:7~03:0"});
    EXPECT_EQ(bookings.calls, (std::vector<std::string>{"Datenbegrenzung", "ListeLaden"}));
    EXPECT_EQ(grid().textMatrix(1, 2), "");
    link.Abfragezeiger = 8;
    EXPECT_TRUE(pollTick().empty());
    EXPECT_EQ(bookings.calls.size(), 2u);
    EXPECT_EQ(platform::DateTime::fromSeconds(polling.midnightDue().next), (platform::DateTime{2026, 12, 14, 0, 0, 0}));
}

TEST_F(Polling, NakToARequestLetsPollingGoOnAfterWeitertimer1) {
    pollTick();
    ASSERT_TRUE(on("weitertimer1"));
    fromModule(nak('1'));
    EXPECT_EQ(link.Abfragefreigabe, 0);
    EXPECT_FALSE(on("Timer1"));
    EXPECT_TRUE(on("weitertimer1"));
    clearSent();
    loop.advance(1500 + 200); // weitertimer1, then the tick that only lets the next one ask
    EXPECT_TRUE(frames().empty());
    EXPECT_EQ(link.Abfragefreigabe, 1);
    loop.advance(200);
    EXPECT_EQ(frames(), Frames{"2~01:0~03:0"});
}

TEST_F(Polling, NakWhileAJobHoldsTheLineLeavesPollingOff) {
    struct Case {
        const char* what;
        int zrwModus, abfragemodus;
        bool pollingOn;
    };
    const std::vector<Case> cases = {
        {"switching-time download", 2, 0, true},
        {"terminal job", 0, 1, true},
        {"polling already off", 0, 0, false},
    };
    for (const Case& c : cases) {
        schedule.ZrwModus = c.zrwModus;
        link.Abfragemodus = c.abfragemodus;
        timer("weitertimer1").setEnabled(c.pollingOn);
        timer("Timer1").setEnabled(false);
        fromModule(nak('1'));
        EXPECT_FALSE(on("weitertimer1")) << c.what;
        EXPECT_FALSE(on("Timer1")) << c.what;
    }
}

struct ReadOut : LineTransfer {
    void modulAck() override {}
    void modulNak() override {}
    std::string belegtText() const override { return "Schaltzeiten werden ausgelesen, bitte warten!"; }
    bool teiltLeitung() const override { return true; }
};

// The switching-time read-out shares the line: the round asks on between its requests, and a
// NAK, whoever's frame it refused, stops polling only until weitertimer1.
TEST_F(Polling, PollingGoesOnWhileTheSwitchingTimesAreReadOut) {
    ReadOut readOut;
    ASSERT_TRUE(link.leitungBelegen(readOut));
    schedule.ZrwModus = 1;
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"});
    EXPECT_TRUE(on("weitertimer1"));
    fromModule(nak('1'));
    EXPECT_FALSE(on("Timer1"));
    EXPECT_TRUE(on("weitertimer1"));
    clearSent();
    loop.advance(1500 + 200 + 200);
    EXPECT_EQ(frames(), Frames{"2~01:0~03:0"});
    // weitertimer1 lets Timer1 go on as well.
    timer("Timer1").setEnabled(false);
    timer("weitertimer1").setEnabled(true);
    loop.advance(1500);
    EXPECT_TRUE(on("Timer1"));
    link.leitungFreigeben(readOut);
}

TEST_F(Polling, Weitertimer1SwitchesPollingOnOnlyWithTheModuleIdentifiedAndNoTerminalJob) {
    struct Case {
        bool modulbereit;
        int terminalmodus;
        bool timer1;
    };
    for (const Case& c : std::vector<Case>{{true, 0, true}, {false, 0, false}, {true, 1, false}}) {
        link.Modulbereit = c.modulbereit;
        link.Terminalmodus = c.terminalmodus;
        timer("Timer1").setEnabled(false);
        timer("weitertimer1").setEnabled(true);
        loop.advance(1500);
        EXPECT_FALSE(on("weitertimer1"));
        EXPECT_EQ(on("Timer1"), c.timer1) << c.modulbereit << " " << c.terminalmodus;
    }
}

// A terminal whose request the module refused is asked again on the round's next idle tick,
// not a round later; twice at most before its own slot, and never instead of the radio
// clock's query when that is due. The other terminals answer, with nothing stored.
TEST_F(Polling, RefusedTerminalIsAskedAgainOnTheNextIdleTick) {
    plant.optionen.Betriebsart = "11100000";
    const auto answered = [this](char t) {
        const Frames f = pollTick();
        fromModule(ack(t) + stx(std::string(1, t) + "~01:0~02:000~03:1~04:1"));
        return f;
    };
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"});
    fromModule(nak('1'));
    EXPECT_TRUE(pollTick().empty()); // the tick after the NAK only lets the next one ask
    EXPECT_EQ(answered('2'), Frames{"2~01:0~03:0"});
    EXPECT_EQ(answered('3'), Frames{"3~01:0~03:0"});
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"}); // slot 4, idle: terminal 1 again
    EXPECT_EQ(link.Abfrageterminal, 1);
    EXPECT_EQ(icon(1).picture(), 109);
    EXPECT_TRUE(on("weitertimer1"));
    fromModule(nak('1'));
    pollTick();
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"}); // slot 5: refused again, asked again
    fromModule(nak('1'));
    pollTick();
    // Twice is the bound: the rest of the round is idle, then terminal 1 in its own slot.
    Frames round;
    for (int i = 0; i < 5; ++i) // slots 6, 7, 8, 0 and 1
        for (const auto& f : pollTick()) round.push_back(f);
    EXPECT_EQ(round, (Frames{"1~01:0~03:0"}));
    EXPECT_EQ(link.Abfragezeiger, 1);

    // Refused in its own slot, it may be asked again twice more; the radio clock's moment
    // keeps its idle tick.
    fromModule(nak('1'));
    pollTick();
    EXPECT_EQ(answered('2'), Frames{"2~01:0~03:0"});
    EXPECT_EQ(answered('3'), Frames{"3~01:0~03:0"});
    clockAt({2026, 12, 12, 10, 1, 50});
    EXPECT_EQ(pollTick(), Frames{"1~01:7~03:0"});
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"});
}

// A request the module left unanswered is asked again on an idle tick once the module is
// heard again; while it says nothing at all, the round keeps its pace.
TEST_F(Polling, UnansweredTerminalIsAskedAgainOnceTheModuleIsHeard) {
    plant.optionen.Betriebsart = "11000000";
    Frames asked;
    for (int i = 0; i < 9; ++i)
        for (const auto& f : pollTick()) asked.push_back(f);
    EXPECT_EQ(asked, (Frames{"1~01:0~03:0", "2~01:0~03:0"})); // nothing heard: no repeat
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"});
    fromModule(std::string(3, '\xFF')); // anything from the module shows the line works again
    EXPECT_EQ(pollTick(), Frames{"2~01:0~03:0"});
    fromModule(ack('2') + stx("2~01:0~02:000~03:1~04:1"));
    EXPECT_EQ(pollTick(), Frames{"1~01:0~03:0"}); // slot 3, idle: the lost request of terminal 1
    EXPECT_TRUE(pollTick().empty());
}

// The round waits while a booking fetch still brings bookings, so that the next terminal's
// request does not break it off; it goes on a second after the last booking asked for.
TEST_F(Polling, BookingFetchHoldsTheRoundWhileBookingsCome) {
    plant.optionen.Betriebsart = "11000000";
    bookings.Buchungszaehler = 1;
    plant.optionen.BERECHTIGTE.fill(true);
    timer("Timer1").setEnabled(true);
    loop.advance(200);
    ASSERT_EQ(frames(), Frames{"1~01:0~03:0"});
    fromModule(ack('1') + stx("1~01:0~02:012~03:1~04:1"));
    ASSERT_EQ(frames(), (Frames{"1~01:0~03:0", "1~01:1~03:3"}));
    clearSent();
    // A booking every 700 ms for six seconds, each answered with the follow-up and ACK.
    const platform::Millis start = loop.now();
    for (int k = 1; k <= 9; ++k) {
        const std::string kkk = "00" + std::to_string(k);
        fromModule(ack('1') + stx("1~01:1~02:" + kkk + "~03:3~04:261212~05:101530~06:0815~07:" +
                                  std::to_string(4700 + k) + "~08:0"));
        loop.advance(600);
    }
    const platform::Millis lastAsked = loop.now() - 600 - 30;
    for (const auto& f : frames()) EXPECT_NE(f, "2~01:0~03:0") << "the fetch was broken off";
    EXPECT_EQ(data.readLines("Daten.dat")->size(), 9u);
    ASSERT_TRUE(advanceUntil([&] { return !sentFrames("2~01:0~03:0").empty(); }, 3'000));
    EXPECT_GE(loop.now() - lastAsked, BookingFetch::kAnswerWaitMs);
    EXPECT_LE(loop.now() - lastAsked, BookingFetch::kAnswerWaitMs + 200 + 60);
    EXPECT_GT(loop.now() - start, 6'000);
}

// A module that offers bookings without end holds the round no longer than the limit.
TEST_F(Polling, BookingFetchHoldsTheRoundNoLongerThanItsLimit) {
    plant.optionen.Betriebsart = "11000000";
    bookings.Buchungszaehler = 1;
    timer("Timer1").setEnabled(true);
    loop.advance(200);
    fromModule(ack('1') + stx("1~01:0~02:012~03:1~04:1"));
    const platform::Millis start = loop.now();
    for (int k = 0; k < 60 && sentFrames("2~01:0~03:0").empty(); ++k) {
        fromModule(ack('1') + stx("1~01:1~02:001~03:3~04:261212~05:101530~06:0815~07:" + std::to_string(4700 + k) +
                                  "~08:0"));
        loop.advance(300);
    }
    ASSERT_FALSE(sentFrames("2~01:0~03:0").empty());
    EXPECT_LE(loop.now() - start, BookingFetch::kHoldLimitMs + 500);
}

} // namespace
} // namespace korvant::link::testing
