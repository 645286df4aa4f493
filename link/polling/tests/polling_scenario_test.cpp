// Polling and bookings against the module simulator on virtual time: the pace of the round,
// a day across midnight, a ring counter that wraps, a full disk, a NAK storm, and a
// terminal or a module that stops answering.
#include "link/polling/tests/scenario_fixture.h"
#include "sim/booking_load.h"
#include "platform/text/data_folder.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace korvant::link::testing {
namespace {

struct TwoTerminals : ::testing::Test, PollingScenario {
    TwoTerminals() : PollingScenario("01001000") {}
};

TEST_F(TwoTerminals, RoundAsksThePresentTerminalsAtAFixedPace) {
    ASSERT_TRUE(link.Modulbereit);
    run(60'000);
    const auto asked = sentStartingWith("");
    std::vector<SentFrame> requests;
    for (const auto& f : asked)
        if (f.text.size() == 11 && f.text.substr(1) == "~01:0~03:0") requests.push_back(f);
    ASSERT_GE(requests.size(), 6u);
    // Slots 2 and 5 of nine, 1.7 s each (1.5 s weitertimer1 and one Timer1 interval).
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].text, i % 2 == 0 ? "2~01:0~03:0" : "5~01:0~03:0") << i;
        if (i > 0) {
            EXPECT_EQ(requests[i].at - requests[i - 1].at, i % 2 == 1 ? 3 * 1700 : 6 * 1700) << i;
        }
    }
    // Each status answer is acknowledged; nothing else goes out.
    for (const auto& f : asked)
        EXPECT_TRUE(f.text.substr(1) == "~01:0~03:0" || f.text == "2ACK" || f.text == "5ACK") << f.text;
    EXPECT_EQ(icon(2).picture(), 110);
    EXPECT_EQ(icon(5).picture(), 110);
    EXPECT_EQ(Form1().get<platform::Label>("Label7", 4).caption(), " 5 Geschlossen");
    EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), " Tor 5 Geschlossen "), 1);
}

TEST_F(TwoTerminals, BookingsOfBothTerminalsAreStoredOnceInTheirOrder) {
    run(5000);
    for (int i = 0; i < 5; ++i) {
        module.presentCard(2, "0815", "10" + std::to_string(i), '0');
        module.presentCard(5, "0815", "50" + std::to_string(i), '1');
    }
    run(30'000);
    std::vector<std::string> two, five;
    for (const auto& l : datenLines()) (l[0] == '2' ? two : five).push_back(l.substr(17, 3));
    EXPECT_EQ(two, (std::vector<std::string>{"100", "101", "102", "103", "104"}));
    EXPECT_EQ(five, (std::vector<std::string>{"500", "501", "502", "503", "504"}));
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
    EXPECT_EQ(module.terminal(5).bookings.size(), 0u);
    EXPECT_EQ(grid().textMatrix(1, 0), " 00010");
    // The program's count of fetched bookings catches up one status answer at a time.
    run(90'000);
    EXPECT_EQ(datenLines().size(), 10u);
    EXPECT_EQ(link.RingzahlAbgeholt[1], module.terminal(2).bookings.counter());
    EXPECT_EQ(link.RingzahlAbgeholt[4], module.terminal(5).bookings.counter());
}


// The card numbers in "daten.dat" in file order.
std::vector<std::string> cardsStored(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(platform::trim(l.substr(17, 16)));
    return out;
}

std::vector<std::string> cardRange(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(std::to_string(i));
    return out;
}

TEST_F(TwoTerminals, RingCounterWrapsFrom98ToZeroAndNothingIsLostOrDoubled) {
    // More bookings than the fetch of one status answer gets through before the next request
    // goes out: the booking in flight then is offered again.
    for (int i = 0; i < 97; ++i) module.presentCard(2, "0815", std::to_string(1000 + i), '0');
    // The first status answer's fetch runs until the next request goes out; the next status
    // answer's fetch goes on from the last booking taken.
    run(60'000);
    EXPECT_GT(datenLines().size(), 30u);
    run(30 * 60'000);
    EXPECT_EQ(cardsStored(datenLines()), cardRange(1000, 1097));
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
    ASSERT_EQ(module.terminal(2).bookings.counter(), 97);
    ASSERT_EQ(link.RingzahlAbgeholt[1], 97);

    for (int i = 0; i < 5; ++i) module.presentCard(2, "0815", std::to_string(2000 + i), '0');
    EXPECT_EQ(module.terminal(2).bookings.counter(), 3); // 98, 0, 1, 2, 3
    run(120'000);
    std::vector<std::string> want = cardRange(1000, 1097);
    for (const auto& c : cardRange(2000, 2005)) want.push_back(c);
    EXPECT_EQ(cardsStored(datenLines()), want);
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
    EXPECT_EQ(grid().textMatrix(1, 0), " 00102");
    EXPECT_EQ(grid().textMatrix(1, 2), " 0815        2004            ");
    run(10 * 60'000);
    EXPECT_EQ(link.RingzahlAbgeholt[1], 3);
    // Polling never stopped: terminal 5 was asked all along.
    EXPECT_GT(sentStartingWith("5~01:0~03:0").size(), 140u);
}

// Stores every booking with the real writer and then takes the program down, before its
// follow-up and ACK have reached the module: what a kill between the flush and the ACK does.
struct KilledAfterTheFlush : BookingWriter {
    BookingRecorder& writer;
    sim::Installation& module;
    bool killed = false;
    KilledAfterTheFlush(BookingRecorder& w, sim::Installation& m) : writer(w), module(m) {}
    void Buchungsmeldung(int terminal, std::string& b) override {
        writer.Buchungsmeldung(terminal, b);
        killed = true;
        module.faults().silent = true; // nothing the program sent from now on arrives
    }
};

TEST_F(TwoTerminals, BookingStoredBeforeAKillIsNotStoredAgainByTheNextRun) {
    KilledAfterTheFlush killing(recorder, module);
    link.plugBookingWriter(&killing);
    module.presentCard(2, "0815", "4711", '0');
    for (int i = 0; i < 200 && !killing.killed; ++i) run(100);
    ASSERT_TRUE(killing.killed);
    ASSERT_EQ(datenLines().size(), 1u);

    // The next run: its counters start at nothing, its booking writer reads "daten.dat".
    link.plugBookingWriter(nullptr);
    link.RingzahlAbgeholt.fill(0);
    link.zuletztAbgeholt.fill(-1);
    link.neuesterZaehler.fill(-1);
    BookingRecorder nextRun(ctx, link);
    link.plugBookingWriter(&nextRun);
    module.faults().silent = false;
    ASSERT_EQ(module.terminal(2).bookings.size(), 1u); // the module offers it again
    run(60'000);
    EXPECT_EQ(cardsStored(datenLines()), (std::vector<std::string>{"4711"}));
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u); // acknowledged

    // Later bookings, the same card among them, are stored as before.
    module.presentCard(2, "0815", "4711", '0');
    module.presentCard(5, "0815", "4711", '0');
    run(60'000);
    EXPECT_EQ(cardsStored(datenLines()), (std::vector<std::string>{"4711", "4711", "4711"}));
    link.plugBookingWriter(&recorder);
}

struct OneDoor : ::testing::Test, PollingScenario {
    OneDoor() : PollingScenario("10000000") {}
};

// The frames of the fetch, one polling round each (from a status request of terminal 1 to
// the next), with the record index written as "kkk": the shape of the round.
std::vector<std::vector<std::string>> fetchRounds(const std::vector<SentFrame>& sent) {
    std::vector<std::vector<std::string>> rounds;
    for (const auto& f : sent) {
        std::string t = f.text;
        if (t.rfind("1~01:0~03:0", 0) == 0) rounds.emplace_back();
        if (rounds.empty() || !(t.rfind("1~01:", 0) == 0 || t == "1ACK") || t.rfind("1~01:7", 0) == 0) continue;
        if (const auto at = t.find("~02:"); at != std::string::npos) t.replace(at + 4, 3, "kkk");
        rounds.back().push_back(t);
    }
    return rounds;
}

// The record indexes the follow-up frames of a round carry.
std::vector<int> followUpIndexes(const std::vector<SentFrame>& sent, std::size_t round) {
    std::vector<int> out;
    std::size_t r = 0;
    bool in = false;
    for (const auto& f : sent) {
        if (f.text.rfind("1~01:0~03:0", 0) == 0) {
            if (in) ++r;
            in = true;
        }
        if (in && r == round && f.text.rfind("1~01:3~02:", 0) == 0) out.push_back(std::stoi(f.text.substr(10, 3)));
    }
    return out;
}

TEST_F(OneDoor, ABookingEveryThreeSecondsIsFetchedAcrossSeveralWrapsOfTheCounter) {
    std::size_t overwritten = 0;
    module.onBooking = [&](const sim::BookingEvent& e) {
        if (e.kind == sim::BookingEvent::Kind::Overwritten) ++overwritten;
    };
    // 3.06 s: five cards in each polling round of 15.3 s.
    sim::BookingLoad load(loop, module, sim::LoadPlan{{1}, 1000.0 / 3060, 0, '7'});
    load.start();
    run(11 * 60'000); // over ten minutes: two hundred bookings and more, past 98 twice
    load.stop();
    const auto rounds = fetchRounds(sentLog);
    run(60'000);
    module.onBooking = nullptr;

    EXPECT_EQ(overwritten, 0u);
    ASSERT_GE(load.generated(), 210);
    std::vector<std::string> want;
    for (long long n = 1; n <= load.generated(); ++n) want.push_back(sim::BookingLoad::cardNumber(n));
    EXPECT_EQ(cardsStored(datenLines()), want);
    EXPECT_EQ(module.terminal(1).bookings.size(), 0u);

    // Every full round has the same frames: the status request, one booking request, and the
    // follow-up and ACK of each of the five bookings; the rounds in which the record index or
    // the fetched count wraps as well.
    const std::vector<std::string> shape = {"1~01:0~03:0", "1~01:1~03:3",        "1~01:3~02:kkk~03:2", "1ACK",
                                            "1~01:3~02:kkk~03:2", "1ACK",        "1~01:3~02:kkk~03:2", "1ACK",
                                            "1~01:3~02:kkk~03:2", "1ACK",        "1~01:3~02:kkk~03:2", "1ACK"};
    ASSERT_GE(rounds.size(), 42u);
    int wraps = 0;
    for (std::size_t r = 2; r + 1 < rounds.size(); ++r) {
        EXPECT_EQ(rounds[r], shape) << "round " << r;
        const auto before = followUpIndexes(sentLog, r - 1), now = followUpIndexes(sentLog, r);
        if (!before.empty() && !now.empty() && now.front() < before.front()) ++wraps;
    }
    EXPECT_GE(wraps, 2);
}

// The bookings part, noting when its midnight jobs run.
struct TimedBookings : program::BookingsStandIn {
    platform::Clock& clock;
    explicit TimedBookings(platform::Clock& c) : clock(c) {}
    void Datenbegrenzung() override { note("Datenbegrenzung " + platform::formatStamp(clock.now())); }
    void ListeLaden() override { note("ListeLaden " + platform::formatStamp(clock.now())); }
};

TEST_F(TwoTerminals, DayOfPollingAcrossMidnight) {
    TimedBookings timed(clock);
    timed.Buchungszaehler = 1;
    ctx.sub.bookings = &timed;
    // A card at terminal 2 every hour, the first at 10:30.
    run(30 * 60'000 - 2000);
    for (int h = 0; h < 24; ++h) {
        module.presentCard(2, "0815", std::to_string(100 + h), '0');
        run(60 * 60'000);
    }
    // 10:30:00 the next day.

    // The midnight jobs ran once, on the first idle tick of the new day.
    ASSERT_EQ(timed.calls.size(), 2u);
    EXPECT_EQ(timed.calls[0].substr(0, 29), "Datenbegrenzung 13-12-2026 00");
    EXPECT_EQ(timed.calls[1].substr(0, 24), "ListeLaden 13-12-2026 00");
    EXPECT_LE(timed.calls[1].substr(11), "13-12-2026 00:00:16");

    // The radio clock was asked every ten minutes, on the first idle tick after hh:m1:50
    // (one round of nine slots at most), and once more by the midnight jobs.
    const auto queries = sentStartingWith("1~01:7~03:0");
    std::vector<long long> late;
    int atMidnight = 0;
    const long long start = clock.now().toSeconds() - loop.now() / 1000; // the clock at loop time 0
    for (const auto& q : queries) {
        const long long t = start + q.at / 1000;
        const long long intoTen = (t - 110) % 600; // seconds since the last hh:m1:50
        if (t % 86400 < 20) {
            ++atMidnight;
            continue;
        }
        late.push_back(intoTen);
    }
    EXPECT_EQ(atMidnight, 1);
    EXPECT_EQ(late.size(), 24u * 6 + 3); // 10:01:50 to 10:21:50 the next day
    for (long long l : late) EXPECT_LE(l, 16);

    // Polling went on all day at its pace.
    const auto two = sentStartingWith("2~01:0~03:0");
    EXPECT_GE(two.size(), 24u * 3600 * 1000 / 15300);
    for (std::size_t i = 1; i < two.size(); ++i) EXPECT_LE(two[i].at - two[i - 1].at, 15300) << i;

    // Every booking once, the dates turning at midnight.
    const auto lines = datenLines();
    ASSERT_EQ(lines.size(), 24u);
    for (int h = 0; h < 24; ++h) {
        const std::string& l = lines[static_cast<std::size_t>(h)];
        EXPECT_EQ(platform::trim(l.substr(17, 16)), std::to_string(100 + h));
        const int hour = (10 + h) % 24;
        EXPECT_EQ(l.substr(38, 8), hour >= 10 ? "26-12-12" : "26-12-13") << l;
        EXPECT_EQ(l.substr(48, 2), (hour < 10 ? "0" : "") + std::to_string(hour)) << l;
    }
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
}

TEST_F(TwoTerminals, FullDiskKeepsTheBookingsInTheModuleUntilTheyCanBeStored) {
    data.appendLines("Daten.dat", {});
    doubles.messages.expect("Die Buchung von KORVANT 2 konnte nicht gespeichert werden!\r\nDatei " + shell::Programmpfad(data) +
                                   "Daten.dat konnte nicht geschrieben werden: No space left on device\r\n"
                                   "Das Modul behält die Buchung und bietet sie wieder an.", platform::Answer::OK);
    for (int i = 0; i < 3; ++i) module.presentCard(2, "0815", std::to_string(100 + i), '0');
    {
        // Room for one line and a half: the second is cut back, nothing half is left.
        platform::ScopedWriteFailure full(60 + 30);
        run(120'000);
        EXPECT_EQ(cardsStored(datenLines()), (std::vector<std::string>{"100"}));
        EXPECT_EQ(data.readBytes("Daten.dat")->size(), 60u);
        EXPECT_EQ(module.terminal(2).bookings.size(), 2u);
        EXPECT_GE(std::count(shell.log.begin(), shell.log.end(),
                             " KORVANT 2: Buchung nicht gespeichert: Datei " + data.resolve("Daten.dat").string() +
                                 " konnte nicht geschrieben werden: No space left on device"),
                  2);
        EXPECT_EQ(doubles.messages.shown().size(), 1u);
        // Polling went on all the while.
        EXPECT_GE(sentStartingWith("5~01:0~03:0").size(), 7u);
    }
    run(5 * 60'000);
    EXPECT_EQ(cardsStored(datenLines()), (std::vector<std::string>{"100", "101", "102"}));
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
    EXPECT_EQ(grid().textMatrix(1, 2), " 0815        102             ");
    EXPECT_EQ(grid().textMatrix(3, 2), " 0815        100             ");
    EXPECT_TRUE(logged(" Buchungen werden wieder gespeichert"));
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

TEST_F(TwoTerminals, NakStormDoesNotStopPolling) {
    run(5000);
    module.faults().refuse = true;
    module.presentCard(5, "0815", "4711", '0');
    clearSent();
    sentLog.clear();
    run(120'000);
    const auto requests = sentStartingWith("");
    std::vector<platform::Millis> at;
    for (const auto& f : requests) {
        if (f.text == "1~01:7~03:0") continue; // the radio clock's query, refused as well
        EXPECT_TRUE(f.text == "2~01:0~03:0" || f.text == "5~01:0~03:0") << f.text;
        at.push_back(f.at);
    }
    ASSERT_GE(at.size(), 14u);
    // After each NAK: weitertimer1, a tick that only lets the next one ask, then the round
    // goes on: at most six slots and the pauses of the NAKs between two requests.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_LE(at[i] - at[i - 1], 12'000) << i;
    EXPECT_GE(at.back(), loop.now() - 12'000);
    EXPECT_TRUE(datenLines().empty());

    module.faults().refuse = false;
    run(40'000);
    EXPECT_EQ(cardsStored(datenLines()), (std::vector<std::string>{"4711"}));
    EXPECT_EQ(module.terminal(5).bookings.size(), 0u);
    EXPECT_EQ(icon(2).picture(), 110);
}

TEST_F(TwoTerminals, TerminalTakenOffTheBusIsShownAndTheOtherGoesOn) {
    run(20'000);
    module.terminal(5).removed = true;
    module.presentCard(2, "0815", "4711", '0');
    run(40'000);
    EXPECT_EQ(icon(5).picture(), 111);
    EXPECT_EQ(Form1().get<platform::Label>("Label7", 4).caption(), " 5 Entfernt");
    // Only the first door state after the start is written to the log.
    EXPECT_FALSE(logged(" Tor 5 Entfernt "));
    EXPECT_EQ(cardsStored(datenLines()), (std::vector<std::string>{"4711"}));
    EXPECT_GE(sentStartingWith("5~01:0~03:0").size(), 2u);
}

TEST_F(TwoTerminals, SilentModuleIsAskedOnAtThePaceOfTheRoundAndAnswersAgainLater) {
    run(5000);
    module.faults().silent = true;
    module.presentCard(2, "0815", "4711", '0');
    clearSent();
    sentLog.clear();
    run(60'000);
    const auto requests = sentStartingWith("");
    ASSERT_GE(requests.size(), 6u);
    for (std::size_t i = 1; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].text, requests[i - 1].text[0] == '2' ? "5~01:0~03:0" : "2~01:0~03:0");
        EXPECT_EQ(requests[i].at - requests[i - 1].at, requests[i].text[0] == '5' ? 3 * 1700 : 6 * 1700);
    }
    EXPECT_EQ(icon(2).picture(), 109); // asked, not answered
    EXPECT_TRUE(datenLines().empty());

    module.faults().silent = false;
    run(30'000);
    EXPECT_EQ(cardsStored(datenLines()), (std::vector<std::string>{"4711"}));
    EXPECT_EQ(icon(2).picture(), 110);
}

} // namespace
} // namespace korvant::link::testing
