// The card area's layout from the settings bytes: every combination of block lists and
// tracks, binary terminals, record lengths that leave no room, and what the settings page
// shows.
#include "cardimage/card_layout.h"
#include "cardimage/tests/cardimage_fixture.h"

namespace korvant::cardimage::testing {
namespace {

using Lists = std::array<ListPlace, 4>;
using Labels = std::array<std::string, 4>;
// A list the layout does not place at all: start, end and capacity are all -1.
constexpr ListPlace kAbsent{-1, -1, -1};
// A list the tracks ask for but whose record length leaves no room: it has no start or end, yet
// its capacity is 0 and not -1, so the two cases stay apart.
constexpr ListPlace kNoRoom{-1, -1, 0};

// One row of the table: the settings bytes in, then what the layout must give for them. That is
// the four list places in the order track 2 authorisations, track 3 authorisations, track 2
// blocks, track 3 blocks, the record length and parity per track (-1 for a track not used), and
// the four texts of the settings page.
struct LayoutCase {
    const char* what;
    Settings settings;
    Lists lists;
    std::array<int, 2> length;
    std::array<int, 2> parity;
    Labels labels;
};

// The texts are compared whole, so the blanks inside them matter: some rows end in "0" and others
// in "0 Karten" or " 0 Karten".
const std::string kA2 = "Mögliche Berechtigung Spur 2 :", kA3 = "Mögliche Berechtigung Spur 3 :";
const std::string kS2 = "Mögliche Sperrungen Spur 2 :", kS3 = "Mögliche Sperrungen Spur 3 :";

// Track 2 records of 8 bytes, track 3 of 7, parity bit of track 3 set.
const LayoutCase kDecimal[] = {
    {"off, track 2", {0x00, 0x01, 8, 7, 0x02}, {ListPlace{272, 2046, 221}, kAbsent, kAbsent, kAbsent}, {8, -1}, {0, -1},
     {kA2 + " 221 Karten", "", kS2 + "0", ""}},
    {"off, track 3", {0x00, 0x02, 8, 7, 0x02}, {kAbsent, ListPlace{272, 2046, 253}, kAbsent, kAbsent}, {-1, 7}, {-1, 1},
     {"", kA3 + " 253 Karten", "", kS3 + "0"}},
    {"off, both", {0x00, 0x03, 8, 7, 0x02}, {ListPlace{272, 759, 60}, ListPlace{760, 2046, 183}, kAbsent, kAbsent},
     {8, 7}, {0, 1}, {kA2 + " 60 Karten", kA3 + " 183 Karten", kS2 + "0 Karten", kS3 + "0 Karten"}},
    {"on, track 2", {0x40, 0x01, 8, 7, 0x02}, {ListPlace{272, 1294, 126}, kAbsent, ListPlace{1295, 2046, 106}, kAbsent},
     {8, -1}, {0, -1}, {kA2 + " 126 Karten", "", kS2 + " 106 Karten", ""}},
    {"on, track 3", {0x40, 0x02, 8, 7, 0x02}, {kAbsent, ListPlace{272, 1294, 145}, kAbsent, ListPlace{1295, 2046, 124}},
     {-1, 7}, {-1, 1}, {"", kA3 + " 145 Karten", "", kS3 + " 124 Karten"}},
    // The block-list texts divide by the whole record length, the capacities by one less.
    {"on, both", {0x40, 0x03, 8, 7, 0x02},
     {ListPlace{272, 759, 60}, ListPlace{760, 1294, 76}, ListPlace{1295, 1783, 69}, ListPlace{1784, 2046, 43}}, {8, 7},
     {0, 1}, {kA2 + " 60 Karten", kA3 + " 76 Karten", kS2 + " 61 Karten", kS3 + " 37 Karten"}},
    {"on, both, 8 and 8", {0x40, 0x03, 8, 8, 0x00},
     {ListPlace{272, 759, 60}, ListPlace{760, 1294, 66}, ListPlace{1295, 1783, 69}, ListPlace{1784, 2046, 37}}, {8, 8},
     {0, 0}, {kA2 + " 60 Karten", kA3 + " 66 Karten", kS2 + " 61 Karten", kS3 + " 32 Karten"}},
    {"off, no track", {0x00, 0x00, 8, 7, 0x03}, {kAbsent, kAbsent, kAbsent, kAbsent}, {-1, -1}, {-1, -1}, {}},
    {"on, no track", {0x40, 0x00, 8, 7, 0x03}, {kAbsent, kAbsent, kAbsent, kAbsent}, {-1, -1}, {-1, -1}, {}},
    // Record lengths that leave a list no room: capacity 0, no place, and no division.
    {"off, track 2 of length 0", {0x00, 0x01, 0, 7, 0}, {kNoRoom, kAbsent, kAbsent, kAbsent}, {0, -1}, {0, -1},
     {kA2 + " 0 Karten", "", kS2 + "0", ""}},
    {"off, both, track 3 of length 0", {0x00, 0x03, 8, 0, 0}, {ListPlace{272, 759, 60}, kNoRoom, kAbsent, kAbsent},
     {8, 0}, {0, 0}, {kA2 + " 60 Karten", kA3 + " 0 Karten", kS2 + "0 Karten", kS3 + "0 Karten"}},
    {"on, track 2 of length 1", {0x40, 0x01, 1, 7, 0}, {ListPlace{272, 1294, 1021}, kAbsent, kNoRoom, kAbsent}, {1, -1},
     {0, -1}, {kA2 + " 1021 Karten", "", kS2 + " 0 Karten", ""}},
    {"on, track 3 of length 0", {0x40, 0x02, 8, 0, 0}, {kAbsent, kNoRoom, kAbsent, kNoRoom}, {-1, 0}, {-1, 0},
     {"", kA3 + " 0 Karten", "", kS3 + " 0 Karten"}},
    {"on, both, 1 and 0", {0x40, 0x03, 1, 0, 0}, {ListPlace{272, 759, 487}, kNoRoom, kNoRoom, kNoRoom}, {1, 0}, {0, 0},
     {kA2 + " 487 Karten", kA3 + " 0 Karten", kS2 + " 0 Karten", kS3 + " 0 Karten"}},
};

// Checks the per-slot arrays that MaxKarten fills on the conversion object against one table row,
// for the slot given 0-based, and then the first four Label8 captions.
struct Layout : CardImageFixture {
    void expectLayout(int slot, const LayoutCase& c) {
        // Slot is 0-based here, while the fixture's terminal and image helpers are 1-based:
        // terminal 3 is slot 2 and terminal 5 is slot 4.
        const auto s = static_cast<std::size_t>(slot);
        for (std::size_t l = 0; l < 4; ++l) {
            EXPECT_EQ(conversion.Listenzeiger[s][l], c.lists[l].start) << c.what << " list " << l;
            EXPECT_EQ(conversion.Listenende[s][l], c.lists[l].end) << c.what << " list " << l;
            EXPECT_EQ(conversion.Listenkapazitaet[s][l], c.lists[l].capacity) << c.what << " list " << l;
        }
        EXPECT_EQ(conversion.Satzlaenge[s], c.length) << c.what;
        EXPECT_EQ(conversion.Satzlaengenparitaet[s], c.parity) << c.what;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(label8(k), c.labels[static_cast<std::size_t>(k)]) << c.what << " label " << k;
    }
};

// Runs the pure layout function on each row without any window, so that its places, lengths,
// parities and texts can be checked apart from MaxKarten. Worked for "on, both": the track 2 block
// list runs from 1295 to 1783, a span of 488. 488 / 7 gives the capacity 69, and 488 / 8 gives the
// text's 61.
TEST(CardLayout, EveryCombinationOfBlockListsAndTracks) {
    for (const auto& c : kDecimal) {
        const CardLayout l = layOutCardArea({static_cast<std::uint8_t>(c.settings.flags),
                                             static_cast<std::uint8_t>(c.settings.tracks),
                                             static_cast<std::uint8_t>(c.settings.length2),
                                             static_cast<std::uint8_t>(c.settings.length3),
                                             static_cast<std::uint8_t>(c.settings.parity), "2"});
        for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(l.lists[k], c.lists[k]) << c.what << " list " << k;
        EXPECT_EQ(l.recordLength, c.length) << c.what;
        EXPECT_EQ(l.parity, c.parity) << c.what;
        EXPECT_EQ(l.labels, c.labels) << c.what;
        // No decimal row may come out binary, and the tracks byte passes through as it came in.
        EXPECT_FALSE(l.binary) << c.what;
        EXPECT_EQ(l.tracks, c.settings.tracks) << c.what;
    }
}

// Each row is laid out twice, asked for track 2 and for track 3, and both calls must give the same
// layout. The terminal is set up afresh before each call, so that nothing is left over from the
// last row.
TEST_F(Layout, MaxKartenKeepsTheValuesOfEveryCombinationAndShowsTheCapacities) {
    Form1().control("Picture2", 2).setToolTip("Einzelkarten Dezimal");
    for (const auto& c : kDecimal) {
        for (int spur : {2, 3}) {
            terminal(3, '3', c.settings, "Lager");
            shell.trace.clear();
            conversion.MaxKarten(spur, 2);
            expectLayout(2, c);
            // The fifth caption joins the terminal's name, a CR and the tooltip of that slot's
            // Picture2.
            EXPECT_EQ(label8(4), "Lager\rEinzelkarten Dezimal") << c.what;
            // One call leaves two trace lines with the same name, not one.
            EXPECT_EQ(shell.trace, (std::vector<std::string>{"MaxKarten", "MaxKarten"}));
            // A decimal terminal's image is only read.
            EXPECT_EQ(bytes(3, 0, 15), (Bytes{0, c.settings.flags, c.settings.tracks, c.settings.length2,
                                               c.settings.length3, 0, 0, 0, '2', c.settings.parity, 0, 0, 0, 0, 0, 0}));
            // Bytes 272 and 273 stay as the fixture left them, so laying out a decimal area writes
            // no record space either.
            EXPECT_EQ(bytes(3, 272, 273), (Bytes{0x11, 0x11})) << c.what;
        }
    }
}

// A first layout places the track 3 block list at 1784. Then the tracks byte is overwritten, with
// 0x00 or with 0x83, and laid out again: all four places must go back to -1 rather than keep the
// earlier ones.
TEST_F(Layout, ALayoutWithoutListsLeavesNoPlaceOfAnEarlierOne) {
    terminal(1, '2', {0x40, 0x03, 8, 8, 0});
    conversion.MaxKarten(2, 0);
    ASSERT_EQ(conversion.Listenzeiger[0][BlockTrack3], 1784);
    for (int tracks : {0x00, 0x83}) {
        terminal(1, '2', {0x40, 0x03, 8, 8, 0});
        conversion.MaxKarten(2, 0);
        image(1).set(2, tracks);
        conversion.MaxKarten(3, 0);
        for (std::size_t l = 0; l < 4; ++l) {
            EXPECT_EQ(conversion.Listenzeiger[0][l], -1) << tracks;
            EXPECT_EQ(conversion.Listenende[0][l], -1) << tracks;
        }
    }
}

// The tracks byte before, the plant's BINTRACK option, the tracks byte MaxKarten leaves, and the
// record lengths it sets.
struct BinaryCase {
    int tracks;
    const char* binTrack;
    int tracksAfter;
    std::array<int, 2> length;
};

TEST_F(Layout, ABinaryTerminalGetsThePlantsTrackAndGroupCode) {
    // The low two bits become 1 for "2" and 2 for "3", and the other bits are kept, as 0x8B
    // becomes 0x8A. An empty option leaves 0x80 as it is and gives both tracks length 8, whatever
    // lengths the settings hold.
    const BinaryCase cases[] = {
        {0x83, "3", 0x82, {-1, 8}}, {0x83, "2", 0x81, {8, -1}}, {0x80, "2", 0x81, {8, -1}},
        {0x82, "2", 0x81, {8, -1}}, {0x81, "3", 0x82, {-1, 8}}, {0x80, "", 0x80, {8, 8}},
        {0x8B, "3", 0x8A, {-1, 8}}, // other bits stay
    };
    plant.Gruppenbyte1 = 0xD4;
    plant.Gruppenbyte2 = 0xF2;
    Form1().control("Picture2", 4).setToolTip("Einzelkarten Binär");
    for (const auto& c : cases) {
        terminal(5, '4', {0x40, c.tracks, 5, 6, 0x03}, "Büro");
        plant.optionen.BINTRACK = c.binTrack;
        conversion.MaxKarten(2, 4);
        EXPECT_EQ(image(5).byte(2), c.tracksAfter) << c.tracks << c.binTrack;
        // The plant's two group bytes land at 272 and 273 between a zero and two 0x11 bytes.
        // Binary terminals get no list places and fixed texts of 4095 cards.
        EXPECT_EQ(bytes(5, 271, 275), (Bytes{0x00, 0xD4, 0xF2, 0x11, 0x11})) << c.tracks << c.binTrack;
        EXPECT_EQ(conversion.Satzlaenge[4], c.length) << c.tracks << c.binTrack;
        EXPECT_EQ(conversion.Satzlaengenparitaet[4], (std::array<int, 2>{0, 0}));
        for (std::size_t l = 0; l < 4; ++l) EXPECT_EQ(conversion.Listenzeiger[4][l], -1);
        EXPECT_EQ(label8(0), "Mögliche Berechtigung 4095 Karten");
        EXPECT_EQ(label8(1), "oder");
        EXPECT_EQ(label8(2), "Mögliche Sperrungen    4095 Karten");
        EXPECT_EQ(label8(3), "");
        EXPECT_EQ(label8(4), "Büro\rEinzelkarten Binär");
    }
}

// Slots 8 and -1 lie outside 0 to 7: the call only empties all five captions.
TEST_F(Layout, ASlotOutsideTheTerminalsOnlyEmptiesTheLabels) {
    Form1().control("Label8", 4).setCaption("alt");
    Form1().control("Label8", 0).setCaption("alt");
    conversion.MaxKarten(0, 8);
    conversion.MaxKarten(0, -1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(label8(k), "");
}

} // namespace
} // namespace korvant::cardimage::testing
