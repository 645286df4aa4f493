// The demo: cards at the reachable terminals only, each answered by the terminal from its
// own image; the people are those whose cards the images hold, or those the demo is given,
// and now and then a stranger.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "sim/demo.h"
#include "sim/tests/card_images.h"
#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

TEST(Demo, PlantLivesOnlyAtReachableTerminalsAndStopsWhenStopped)
{
    InstallationConfig config;
    config.kinds = "14000300";
    SimBench bench(config);
    bench.sim.terminal(2).removed = true;
    Demo demo(bench.loop, bench.sim, 7, DemoPace{1000, 2000, 3000, 4000});
    demo.start();
    bench.loop.advance(60000);

    const std::size_t atOne = bench.sim.terminal(1).bookings.size();
    const std::size_t atSix = bench.sim.terminal(6).bookings.size();
    EXPECT_GE(atOne + atSix, 30u);
    EXPECT_GT(atOne, 0u);
    EXPECT_GT(atSix, 0u);
    for (int n : {2, 3, 4, 5, 7, 8}) EXPECT_EQ(bench.sim.terminal(n).bookings.size(), 0u) << n;
    for (const Booking& b : bench.sim.terminal(1).bookings.records()) EXPECT_TRUE(b.code == '7' || b.code == '8');

    demo.stop();
    bench.loop.advance(60000);
    EXPECT_EQ(bench.sim.terminal(1).bookings.size() + bench.sim.terminal(6).bookings.size(), atOne + atSix);
}

// A booking as it was stored, with the zones that were active at that moment.
struct Seen {
    int terminal;
    Booking booking;
    int zones;
};

struct DemoBench {
    SimBench bench;
    std::vector<Seen> seen;

    DemoBench() : bench(config())
    {
        bench.sim.terminal(1).image = decimalImage();
        bench.sim.terminal(2).image = binaryImage();
        bench.sim.onBooking = [this](const BookingEvent& e) {
            if (e.kind == BookingEvent::Kind::Stored) seen.push_back({e.terminal, e.booking, bench.sim.terminal(e.terminal).zoneBits});
        };
    }
    static InstallationConfig config()
    {
        InstallationConfig c;
        c.kinds = "24000000";
        return c;
    }
};

// What the lists of decimalImage() and binaryImage() say, card by card: the zones it is let
// in (0: never).
const std::map<std::string, int> kListed = {
    {"1234567", 1}, {"7654321", 6}, {"5555555", 0}, {"98765", 7}, {"11111", 0}, // terminal 1
    {"0000", 3},    {"0017", 1},    {"4095", 4},                               // terminal 2
};

char expectedCode(const Seen& s)
{
    const auto listed = kListed.find(s.booking.card);
    const bool in = listed != kListed.end() && (listed->second & s.zones);
    if (s.terminal == 2) return in ? '3' : '5';
    const bool track3 = s.booking.card.size() <= 6;
    return track3 ? (in ? '0' : '1') : (in ? '7' : '8');
}

TEST(Demo, TheTerminalsLetInTheirOwnCardsWithinTheirZonesAndRefuseTheRest)
{
    DemoBench d;
    Demo demo(d.bench.loop, d.bench.sim, 3, DemoPace{1000, 2000, 3000, 6000});
    demo.start();
    EXPECT_EQ(d.bench.sim.terminal(1).zoneBits, 1);
    EXPECT_EQ(d.bench.sim.terminal(2).zoneBits, 1);
    d.bench.loop.advance(30 * 60 * 1000);

    ASSERT_GE(d.seen.size(), 1000u);
    std::set<std::string> cards;
    std::map<int, std::set<char>> codes;
    int strangers = 0;
    for (const Seen& s : d.seen) {
        EXPECT_EQ(s.booking.code, expectedCode(s)) << s.terminal << " " << s.booking.card << " zones " << s.zones;
        EXPECT_NE(s.zones, 0);
        cards.insert(s.booking.card);
        codes[s.terminal].insert(s.booking.code);
        if (kListed.count(s.booking.card)) continue;
        ++strangers;
        // A stranger's card has the length the terminal's records are made for.
        if (s.terminal == 1) EXPECT_TRUE(s.booking.card.size() == 8 || s.booking.card.size() == 6) << s.booking.card;
        else EXPECT_EQ(s.booking.prefix, "1234");
    }
    for (const auto& [card, zones] : kListed) EXPECT_TRUE(cards.count(card)) << card;
    // Strangers now and then: about one card in five.
    EXPECT_GT(strangers, static_cast<int>(d.seen.size()) / 8);
    EXPECT_LT(strangers, static_cast<int>(d.seen.size()) / 3);
    EXPECT_EQ(codes[1], (std::set<char>{'0', '1', '7', '8'}));
    EXPECT_EQ(codes[2], (std::set<char>{'3', '5'}));
}

TEST(Demo, TheCardHoldersItIsGivenAreTheOnesWhoCome)
{
    DemoBench d;
    // Full track contents: the record keeps one character less, the booking the whole card.
    const std::vector<CardHolder> people = {{false, 2, "", "12345670"}, {false, 3, "", "987654"},
                                            {true, 2, "1234", "0017"}, {true, 3, "1234", "4095"}};
    int asked = 0;
    Demo demo(d.bench.loop, d.bench.sim, 5, DemoPace{1000, 2000, 3000, 6000}, [&] {
        ++asked;
        return people;
    });
    demo.start();
    d.bench.loop.advance(20 * 60 * 1000);

    std::map<std::string, int> byCard;
    for (const Seen& s : d.seen) {
        ++byCard[s.booking.card];
        if (s.booking.card == "12345670") {
            EXPECT_EQ(s.booking.code, s.zones & 1 ? '7' : '8');
        } else if (s.booking.card == "987654") {
            EXPECT_EQ(s.booking.code, '0');
        }
    }
    EXPECT_EQ(asked, static_cast<int>(d.seen.size()));
    EXPECT_GT(byCard["12345670"], 50);
    EXPECT_GT(byCard["987654"], 50);
    EXPECT_GT(byCard["0017"], 100);
    // Terminal 2 reads track 2: the binary card on track 3 never comes to it.
    EXPECT_EQ(byCard.count("4095"), 0u);
    // The cards the image holds but nobody was given are not held.
    for (const char* card : {"1234567", "7654321", "5555555", "98765", "11111", "0000"})
        EXPECT_EQ(byCard.count(card), 0u) << card;
}

} // namespace
} // namespace korvant::sim::testing
