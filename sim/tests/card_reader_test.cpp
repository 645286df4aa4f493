// A terminal's answer to a card held to it, decided from its own image: records found or
// not, on which track, in which zone, blocked; binary cards by group code and zone bit.
#include <gtest/gtest.h>

#include "sim/card_reader.h"
#include "sim/installation.h"
#include "sim/tests/card_images.h"
#include "sim/tests/sim_bench.h"

namespace korvant::sim {
namespace {

using testing::decimalImage;
using testing::put;

struct DecisionCase {
    const char* what;
    char kind;
    int zones;
    int track;
    const char* card;
    char code;
};

TEST(CardDecision, DecimalTerminalsLookTheCardUpInTheirRecords)
{
    const DecisionCase cases[] = {
        {"authorised in an active zone", '2', 1, 2, "1234567", '7'},
        {"authorised, zone not active", '2', 2, 2, "1234567", '8'},
        {"an even card leaves its last character out", '2', 1, 2, "12345678", '7'},
        {"too short", '2', 1, 2, "123456", '8'},
        {"too long", '2', 1, 2, "123456789", '8'},
        {"the second record", '2', 4, 2, "7654321", '7'},
        {"behind the end mark", '2', 7, 2, "2222222", '8'},
        {"not in the list", '2', 7, 2, "9999999", '8'},
        {"blocked", '2', 7, 2, "5555555", '8'},
        {"track 3", '2', 1, 3, "98765", '0'},
        {"track 3, no zone active", '2', 0, 3, "98765", '1'},
        {"track 3 blocked", '2', 7, 3, "11111", '1'},
        {"a track 2 card on track 3", '2', 7, 3, "1234567", '1'},
        {"no terminal", '0', 7, 2, "1234567", '8'},
    };
    const Image image = decimalImage();
    for (const auto& c : cases) EXPECT_EQ(cardDecision(image, c.kind, c.zones, {c.track, "", c.card}), c.code) << c.what;

    // Without block lists the lists of track 2 end where track 3's begin.
    Image single{};
    single.fill(255);
    put(single, 0, {5, 0x00, 0x01, 4, 0});
    put(single, 272, {0x17, 0x32, 0x54, 0x76});
    put(single, 1295, {0x5E, 0x55, 0x55, 0x55}); // no block list here: an ordinary record place
    EXPECT_EQ(cardDecision(single, '3', 1, {2, "", "1234567"}), '7');
    EXPECT_EQ(cardDecision(single, '3', 1, {3, "", "98765"}), '1');
}

TEST(CardDecision, BinaryTerminalsCheckGroupCodeAndZoneBit)
{
    Image image = testing::binaryImage(); // group code 1234, card 17 in zone 1, card 4095 in zone 3
    const struct {
        int zones, track;
        const char *prefix, *card;
        char code;
    } cases[] = {
        {1, 2, "1234", "17", '3'},   {2, 2, "1234", "17", '5'}, {6, 2, "1234", "17", '5'},
        {1, 2, "1235", "17", '5'},   {7, 2, "1234", "4095", '3'}, {3, 2, "1234", "4095", '5'},
        {7, 3, "1234", "17", '6'},   {7, 2, "1234", "4096", '5'}, {7, 2, "1234", "1 7", '5'},
        {1, 2, "1234", "0017", '3'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cardDecision(image, '4', c.zones, {c.track, c.prefix, c.card}), c.code) << c.prefix << " " << c.card;
    image[2] = 0x82; // read on track 3
    EXPECT_EQ(cardDecision(image, '4', 1, {3, "1234", "17"}), '4');
    EXPECT_EQ(cardDecision(image, '4', 1, {2, "1234", "17"}), '5');
}

TEST(CardsInImage, RecordsAreReadBackAsTheTerminalFindsThem)
{
    Image image = decimalImage();
    put(image, 280, {0xA1, 0xCB, 0xED, 0x1F, 255}); // ":;<=-?1", then the end mark
    const std::vector<CardHolder> expected = {
        {false, 2, "", "1234567"}, {false, 2, "", "7654321"}, {false, 2, "", ":;<=-?1"},
        {false, 2, "", "5555555"}, {false, 3, "", "98765"},   {false, 3, "", "11111"},
    };
    EXPECT_EQ(cardsInImage(image, '2'), expected);
    // Each card read back is the one the terminal finds: let in or, from a block list, refused.
    for (const CardHolder& c : expected) {
        const bool blocked = c.card == "5555555" || c.card == "11111";
        const char accepted = c.track == 2 ? '7' : '0', refused = c.track == 2 ? '8' : '1';
        EXPECT_EQ(cardDecision(image, '2', 7, {c.track, "", c.card}), blocked ? refused : accepted) << c.card;
    }
    EXPECT_EQ(cardDecision(image, '2', 7, {2, "", ":;<=#>1"}), '7'); // "#" and ">" share their codes

    // Only the tracks the settings switch on; nothing without a terminal.
    const struct {
        int settings;
        std::vector<int> tracks;
    } tracks[] = {{0x01, {2}}, {0x02, {3}}, {0x03, {2, 3}}, {0x00, {}}, {0x80, {}}};
    for (const auto& t : tracks) {
        image[2] = static_cast<std::uint8_t>(t.settings);
        EXPECT_EQ(tracksRead(image, '2'), t.tracks) << t.settings;
        for (const CardHolder& c : cardsInImage(image, '2'))
            EXPECT_NE(std::find(t.tracks.begin(), t.tracks.end(), c.track), t.tracks.end()) << t.settings;
    }
    EXPECT_TRUE(tracksRead(image, '0').empty());
    image[2] = 0x00;
    EXPECT_TRUE(cardsInImage(image, '2').empty());
    EXPECT_TRUE(cardsInImage(decimalImage(), '0').empty());
    EXPECT_TRUE(cardsInImage(defaultImage(1, '1', "123456"), '1').empty());
}

TEST(CardsInImage, BinaryCardsAreThoseWithABitInAnyZone)
{
    Image image = testing::binaryImage();
    const std::vector<CardHolder> expected = {
        {true, 2, "1234", "0000"}, {true, 2, "1234", "0017"}, {true, 2, "1234", "4095"}};
    EXPECT_EQ(cardsInImage(image, '4'), expected);
    EXPECT_EQ(tracksRead(image, '4'), std::vector<int>{2});
    image[2] = 0x82;
    EXPECT_EQ(cardsInImage(image, '4')[1], (CardHolder{true, 3, "1234", "0017"}));
    EXPECT_EQ(tracksRead(image, '4'), std::vector<int>{3});
    put(image, 272, {0x00, 0x07}); // group code 7
    EXPECT_EQ(cardsInImage(image, '4')[0].prefix, "0007");
    EXPECT_TRUE(cardsInImage(Image{}, '4').empty());
    EXPECT_TRUE(cardsInImage(defaultImage(1, '4', "123456"), '4').empty()); // a fresh terminal
}

TEST(CardDecision, AHeldCardBecomesABookingWithTheTerminalsAnswer)
{
    InstallationConfig config;
    config.kinds = "22000000";
    testing::SimBench bench(config);
    Terminal& t = bench.sim.terminal(1);
    t.image = decimalImage();
    t.zoneBits = 1;
    bench.sim.holdCard(1, 2, "", "1234567");
    bench.sim.holdCard(1, 2, "", "5555555");
    bench.sim.holdCard(3, 2, "", "1234567"); // no terminal there: nothing stored
    const auto& records = t.bookings.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].card, "1234567");
    EXPECT_EQ(records[0].code, '7');
    EXPECT_EQ(records[1].code, '8');
    EXPECT_EQ(bench.sim.terminal(3).bookings.size(), 0u);
}

} // namespace
} // namespace korvant::sim
