// A terminal's answer to a card held to it, decided from its own image: records found or
// not, on which track, in which zone, blocked; binary cards by group code and zone bit.
#include <gtest/gtest.h>

#include "sim/card_reader.h"
#include "sim/installation.h"
#include "sim/tests/sim_bench.h"

namespace korvant::sim {
namespace {

void put(Image& image, int at, std::initializer_list<int> values)
{
    for (int v : values) image[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(v);
}

// Group cards with block lists on both tracks: track 2 records of 4 bytes, track 3 of 3.
Image decimalImage()
{
    Image image{};
    image.fill(255);
    put(image, 0, {5, 0x40, 0x03, 4, 3});
    put(image, 272, {0x11, 0x32, 0x54, 0x76, 0x76, 0x56, 0x34, 0x12}); // 1234567 zone 1, 7654321 zones 2, 3
    put(image, 284, {0x11, 0x22, 0x22, 0x22});                         // after the end mark: not read
    put(image, 760, {0x97, 0x78, 0x56});                               // 98765 every zone
    put(image, 1295, {0x5E, 0x55, 0x55, 0x55});                        // 5555555 blocked
    put(image, 1784, {0x1E, 0x11, 0x11});                              // 11111 blocked
    return image;
}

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
    Image image{};
    put(image, 2, {0x81});
    put(image, 272, {0xD4, 0xF2}); // group code 1234
    image[512 + 17 / 8] = 0x02;     // card 17 in zone 1
    image[1536 + 511] = 0x80;       // card 4095 in zone 3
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
