// Stored bookings: the ring counter in the status answer, the booking message, and a record
// that stays stored until the PC's ACK for it has arrived.
#include <gtest/gtest.h>

#include "sim/booking_load.h"
#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

// Two cards at terminal 2, one second apart; the module's clock reads 2024-03-05 10:15:00.
class BookingRingFixture : public ::testing::Test {
protected:
    // Two cards one second apart give ring numbers 001 and 002 and times 101500 and 101501 in the
    // expected messages.
    BookingRingFixture()
    {
        bench.sim.presentCard(2, "4711", "000000001234567", '7');
        bench.loop.advance(1000);
        bench.sim.presentCard(2, "4711", "000000009999999", '8');
    }

    SimBench bench;
    // The presentCard arguments reappear in order as fields 06, 07 and 08; field 02 is the ring
    // number, and 04 and 05 are the date and time.
    const std::string first = stx("2~01:1~02:001~03:3~04:240305~05:101500~06:4711~07:000000001234567~08:7");
    const std::string second = stx("2~01:1~02:002~03:3~04:240305~05:101501~06:4711~07:000000009999999~08:8");
};

TEST_F(BookingRingFixture, StatusAnswerReportsTheRingCounter)
{
    // Field 02 of the status answer is the ring counter as three digits: 002 for terminal 2 with
    // two stored, 000 for terminal 1 with none.
    EXPECT_EQ(bench.exchange(stx("2~01:0~03:0")), ack('2') + stx("2~01:0~02:002~03:1~04:1~35:0~36:0"));
    EXPECT_EQ(bench.exchange(stx("1~01:0~03:0")), ack('1') + stx("1~01:0~02:000~03:1~04:1~35:0~36:0"));
}

TEST_F(BookingRingFixture, RequestOffersTheOldestRecordAndAckRemovesIt)
{
    // The request hands out the oldest record but does not remove it; both stay stored.
    EXPECT_EQ(bench.exchange(stx("2~01:1~03:3")), ack('2') + first);
    EXPECT_EQ(bench.sim.terminal(2).bookings.size(), 2u);
    // An ACK carrying the terminal digit removes the offered record, and the module sends nothing
    // back.
    EXPECT_EQ(bench.exchange(ack('2')), "");
    ASSERT_EQ(bench.sim.terminal(2).bookings.size(), 1u);
    EXPECT_EQ(bench.exchange(stx("2~01:1~03:3")), ack('2') + second);
    // The counter counts stored bookings, not the ones still waiting.
    EXPECT_EQ(bench.sim.terminal(2).bookings.counter(), 2);
}

TEST_F(BookingRingFixture, WithoutAckTheSameRecordIsOfferedAgain)
{
    EXPECT_EQ(bench.exchange(stx("2~01:1~03:3")), ack('2') + first);
    // The next poll comes instead of the ACK: the offer lapses, the record stays.
    bench.exchange(stx("2~01:0~03:0"));
    EXPECT_EQ(bench.exchange(ack('2')), "") << "an ACK after another command acknowledges nothing";
    EXPECT_EQ(bench.sim.terminal(2).bookings.size(), 2u);
    // The lapsed offer is made again unchanged, still numbered 001.
    EXPECT_EQ(bench.exchange(stx("2~01:1~03:3")), ack('2') + first);
}

TEST_F(BookingRingFixture, AckWithAnotherTerminalsDigitAcknowledgesNothing)
{
    // The offer stands for terminal 2, so an ACK with digit '1' leaves both records.
    bench.exchange(stx("2~01:1~03:3"));
    bench.exchange(ack('1'));
    EXPECT_EQ(bench.sim.terminal(2).bookings.size(), 2u);
}

TEST_F(BookingRingFixture, FollowUpThenAckBringsTheNextRecord)
{
    bench.exchange(stx("2~01:1~03:3"));
    // As the PC sends them: the follow-up request, then its ACK of the booking.
    EXPECT_EQ(bench.exchange(stx("2~01:3~02:001~03:2") + ack('2')), ack('2') + second);
    EXPECT_EQ(bench.sim.terminal(2).bookings.size(), 1u);
    // With the ring emptied, the follow-up gets only the ACK and no booking message.
    EXPECT_EQ(bench.exchange(stx("2~01:3~02:001~03:2") + ack('2')), ack('2'));
    EXPECT_EQ(bench.sim.terminal(2).bookings.size(), 0u);
    // The follow-up command, for all its fields, stores no switching time.
    EXPECT_TRUE(bench.sim.terminal(2).switchingTimes.empty());
}

TEST_F(BookingRingFixture, FollowUpWithoutAckOffersTheSameRecordAfterTheGraceTime)
{
    bench.exchange(stx("2~01:1~03:3"));
    bench.received.clear();
    // The follow-up goes out without its ACK. Its own ACK comes at once, but the booking waits for
    // kFollowUpGrace.
    bench.port().output(stx("2~01:3~02:001~03:2"));
    // 100 ms short of the grace time only the ACK has come; 200 ms past it, the first record is
    // offered again.
    bench.loop.advance(Installation::kFollowUpGrace - 100);
    EXPECT_EQ(bench.received, ack('2'));
    bench.loop.advance(300);
    EXPECT_EQ(bench.received, ack('2') + first);
    EXPECT_EQ(bench.exchange(ack('2')), "");
    EXPECT_EQ(bench.sim.terminal(2).bookings.size(), 1u);
}

TEST(BookingRing, CounterRunsFromZeroToNinetyEightAndTheOldestIsOverwrittenWhenFull)
{
    BookingRing ring;
    const CivilTime at{2024, 3, 5, 10, 15, 0};
    // Cards "0" to "97" get numbers 1 to 98, so the ring is full and the counter reads 98.
    for (int i = 0; i < 98; ++i) ring.store("1", std::to_string(i), '7', at);
    EXPECT_EQ(ring.counter(), 98);
    EXPECT_EQ(ring.size(), 98u);
    // The 99th store wraps the number to 0 and replaces the oldest record, number 1 with card "0",
    // so the size stays 98.
    const Booking& next = ring.store("1", "98", '7', at);
    EXPECT_EQ(next.number, 0);
    EXPECT_EQ(ring.counter(), 0);
    EXPECT_EQ(ring.size(), 98u);
    EXPECT_EQ(ring.oldest()->card, "1") << "record 1 (card 0) was overwritten";
    // acknowledge takes a ring number and succeeds only for the oldest, here number 2; then number
    // 3 is the oldest.
    EXPECT_FALSE(ring.acknowledge(5)) << "only the oldest record can be acknowledged";
    EXPECT_TRUE(ring.acknowledge(2));
    EXPECT_EQ(ring.oldest()->number, 3);
}

TEST(BookingRing, CardsAtARemovedOrMissingTerminalAreNotStored)
{
    SimBench bench; // terminals 1 to 4
    bench.sim.terminal(3).removed = true;
    // Terminal 3 is present but off the bus, and terminal 5 lies beyond the bench's four
    // terminals.
    bench.sim.presentCard(3, "4711", "1", '7');
    bench.sim.presentCard(5, "4711", "1", '7');
    EXPECT_EQ(bench.sim.terminal(3).bookings.size(), 0u);
    EXPECT_EQ(bench.sim.terminal(5).bookings.size(), 0u);
}

// Every booking the module takes, hands over or loses is told, so that a run can be checked
// from outside.
TEST(BookingEvents, StoredAcknowledgedAndOverwrittenAreTold)
{
    SimBench bench;
    std::vector<std::string> told;
    bench.sim.onBooking = [&told](const BookingEvent& e) {
        const char* kind = e.kind == BookingEvent::Kind::Stored ? "stored"
            : e.kind == BookingEvent::Kind::Acknowledged ? "acknowledged" : "overwritten";
        told.push_back(std::string(kind) + " " + std::to_string(e.terminal) + " " + std::to_string(e.booking.number)
            + " " + e.booking.card);
    };
    bench.sim.presentCard(2, "4711", "A", '7');
    bench.exchange(stx("2~01:1~03:3"));
    bench.exchange(ack('1')); // another terminal's ACK takes nothing
    bench.exchange(ack('2'));
    EXPECT_EQ(told, (std::vector<std::string>{"stored 2 1 A", "acknowledged 2 1 A"}));
    told.clear();
    // Ninety-nine cards at terminal 3 give 98 stores, then one overwrite followed by one store:
    // 100 events. Index 97 is number 98 with card "97", index 98 overwrites number 1 with card
    // "0", and index 99 stores card "98" as number 0.
    for (int i = 0; i < 99; ++i) bench.sim.presentCard(3, "4711", std::to_string(i), '7');
    ASSERT_EQ(told.size(), 100u);
    EXPECT_EQ(told[97], "stored 3 98 97");
    EXPECT_EQ(told[98], "overwritten 3 1 0");
    EXPECT_EQ(told[99], "stored 3 0 98");
    // Drops the callback, so the bench keeps no reference to told once the test body ends.
    bench.sim.onBooking = nullptr;
}

TEST(BookingLoadTest, CardsComeAtTheirPaceAtEachTerminalUntilTheCount)
{
    InstallationConfig config;
    // Only terminals 1 and 4 are present, so the load spreads its cards over those two.
    config.kinds = "10030000";
    SimBench bench(config);
    // From the counts seen here: two cards a second at each present terminal, seven in all, each
    // with code '8'.
    BookingLoad load(bench.loop, bench.sim, LoadPlan{{}, 2, 7, '8'});
    load.start();
    bench.loop.advance(1499);
    EXPECT_EQ(bench.sim.terminal(1).bookings.size(), 2u); // at 500 and 1000 ms
    EXPECT_EQ(bench.sim.terminal(4).bookings.size(), 2u);
    bench.loop.advance(10'000);
    // Generation stops at the count of seven even though the pace runs on for ten seconds.
    EXPECT_EQ(load.generated(), 7);
    EXPECT_TRUE(load.done());
    EXPECT_EQ(bench.sim.terminal(1).bookings.size() + bench.sim.terminal(4).bookings.size(), 7u);
    const Booking& first = *bench.sim.terminal(1).bookings.oldest();
    // Cards are numbered from 1 and padded by cardNumber to fifteen digits, e.g. 123 becomes
    // "000000000000123".
    EXPECT_EQ(first.card, "000000000000001");
    EXPECT_EQ(first.code, '8');
    EXPECT_EQ(BookingLoad::cardNumber(123), "000000000000123");
}

TEST(BookingLoadTest, StopEndsTheLoad)
{
    SimBench bench;
    BookingLoad load(bench.loop, bench.sim, LoadPlan{{2}, 10, 0, '7'});
    load.start();
    bench.loop.advance(1000);
    load.stop();
    bench.loop.advance(5000);
    EXPECT_EQ(load.generated(), 10);
    EXPECT_FALSE(load.done());
}

} // namespace
} // namespace korvant::sim::testing
