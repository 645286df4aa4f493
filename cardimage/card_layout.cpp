/*
 * Turns a terminal's settings bytes into the placement of its card record lists inside bytes 272
 * to 2046 of its image, 1774 bytes in all. A binary terminal gets fixed 8-byte records, no lists
 * and fixed texts. A decimal terminal gets one authorisation list per active track, plus one block
 * list per active track when byte 1 turns block lists on. Each list's capacity is the integer
 * quotient of its share of the area by the record length, and place marks a list that gets no
 * room.
 */
#include "cardimage/card_layout.h"

#include "platform/text/vbstring.h"

namespace korvant::cardimage {

namespace {

using platform::str;

// Where each list lies in the rows of the layout table.
constexpr int kSplitBoth = 760;       // track 3 after track 2 when both are on
constexpr int kBlockStart = 1295;     // block lists after the authorisations
constexpr int kBlockSplitBoth = 1784; // block list track 3 after track 2

const std::string kAuthText[2] = {"Mögliche Berechtigung Spur 2 :", "Mögliche Berechtigung Spur 3 :"};
const std::string kBlockText[2] = {"Mögliche Sperrungen Spur 2 :", "Mögliche Sperrungen Spur 3 :"};
const std::string kCards = " Karten";

// Fix(numerator / divisor); a divisor that leaves no room counts 0.
int fits(int numerator, int divisor) { return divisor > 0 ? numerator / divisor : 0; }

// A list given no room still counts as laid out, with capacity 0, whereas a list that is never
// placed keeps the default capacity -1.
void place(CardLayout& l, CardList list, int start, int end, int capacity, bool room) {
    l.lists[list] = room ? ListPlace{start, end, capacity} : ListPlace{-1, -1, 0};
}

void layOutBinary(const LayoutSettings& s, CardLayout& l) {
    l.binary = true;
    std::uint8_t tracks = s.tracks;
    // The plant's binary track becomes the only track bit.
    if (s.binaryTrack == "2") {
        tracks |= kTrack2On;
        tracks &= static_cast<std::uint8_t>(~kTrack3On);
    } else if (s.binaryTrack == "3") {
        tracks |= kTrack3On;
        tracks &= static_cast<std::uint8_t>(~kTrack2On);
    }
    l.tracks = tracks;
    l.recordLength = {8, 8};
    l.parity = {0, 0};
    l.labels = {"Mögliche Berechtigung 4095" + kCards, "oder", "Mögliche Sperrungen    4095" + kCards, ""};
    // If both bits still stand, the track 3 line wins and the result is {-1, 8}. With neither bit
    // set, both tracks keep length 8.
    if (tracks & kTrack2On) l.recordLength = {8, -1};
    if (tracks & kTrack3On) l.recordLength = {-1, 8};
}

} // namespace

CardLayout layOutCardArea(const LayoutSettings& s) {
    CardLayout l;
    l.tracks = s.tracks;
    if (s.tracks & kBinaryCards) {
        layOutBinary(s, l);
        return l;
    }
    // Byte 2's bits 0x01 and 0x02 choose the tracks, and a track left off keeps record length and
    // parity -1.
    const bool blockLists = s.flags & kBlockListsOn;
    const bool two = s.tracks & kTrack2On;
    const bool three = s.tracks & kTrack3On;
    const int rl2 = s.length2, rl3 = s.length3;
    if (two) {
        l.recordLength[0] = rl2;
        // Parity is 1 or 0, taken from byte 9's bit for that track.
        l.parity[0] = s.parity & 0x01 ? 1 : 0;
    }
    if (three) {
        l.recordLength[1] = rl3;
        l.parity[1] = s.parity & 0x02 ? 1 : 0;
    }
    auto authText = [&](int track, int n) { return kAuthText[track] + str(n) + kCards; };
    auto blockText = [&](int track, int n) { return kBlockText[track] + str(n) + kCards; };

    if (!blockLists) {
        if (two && three) {
            // Track 2 gets bytes 272 to 759 and track 3 the rest up to 2046. With record length 10
            // they hold 486/10 = 48 and 1286/10 = 128 cards.
            place(l, AuthTrack2, kCardAreaStart, kSplitBoth - 1, fits(486, rl2), rl2 > 0);
            place(l, AuthTrack3, kSplitBoth, kCardAreaEnd, fits(1774 - 488, rl3), rl3 > 0);
            l.labels = {authText(0, l.lists[AuthTrack2].capacity), authText(1, l.lists[AuthTrack3].capacity),
                        kBlockText[0] + "0" + kCards, kBlockText[1] + "0" + kCards};
        } else if (two) {
            // A single track has the whole area, so record length 10 gives 1774/10 = 177 cards.
            place(l, AuthTrack2, kCardAreaStart, kCardAreaEnd, fits(1774, rl2), rl2 > 0);
            l.labels = {authText(0, l.lists[AuthTrack2].capacity), "", kBlockText[0] + "0", ""};
        } else if (three) {
            place(l, AuthTrack3, kCardAreaStart, kCardAreaEnd, fits(1774, rl3), rl3 > 0);
            l.labels = {"", authText(1, l.lists[AuthTrack3].capacity), "", kBlockText[1] + "0"};
        }
        // With neither track on, every list stays absent and every text stays empty.
        return l;
    }
    if (two && three) {
        place(l, AuthTrack2, kCardAreaStart, kSplitBoth - 1, fits(487, rl2), rl2 > 0);
        place(l, AuthTrack3, kSplitBoth, kBlockStart - 1, fits(534, rl3), rl3 > 0);
        // A block list divides its share by one less than the record length, and a length of 1
        // leaves it no room. With both lengths 10 the four lists hold 48, 53, 54 and 29 cards.
        place(l, BlockTrack2, kBlockStart, kBlockSplitBoth - 1, fits(488, rl2 - 1), rl2 > 1);
        place(l, BlockTrack3, kBlockSplitBoth, kCardAreaEnd, fits(262, rl3 - 1), rl3 > 1);
        // The block-list texts divide by the whole record length.
        l.labels = {authText(0, l.lists[AuthTrack2].capacity), authText(1, l.lists[AuthTrack3].capacity),
                    blockText(0, rl2 > 1 ? fits(488, rl2) : 0), blockText(1, rl3 > 1 ? fits(262, rl3) : 0)};
    } else if (two) {
        // A single track joins both authorisation shares and both block shares. Record length 10
        // gives 48 + 53 = 101 authorisations and 54 + 29 = 83 block records.
        place(l, AuthTrack2, kCardAreaStart, kBlockStart - 1, fits(487, rl2) + fits(534, rl2), rl2 > 0);
        place(l, BlockTrack2, kBlockStart, kCardAreaEnd, fits(488, rl2 - 1) + fits(262, rl2 - 1), rl2 > 1);
        // Here the block text shows the list's own capacity.
        l.labels = {authText(0, l.lists[AuthTrack2].capacity), "", blockText(0, l.lists[BlockTrack2].capacity), ""};
    } else if (three) {
        place(l, AuthTrack3, kCardAreaStart, kBlockStart - 1, fits(487, rl3) + fits(534, rl3), rl3 > 0);
        place(l, BlockTrack3, kBlockStart, kCardAreaEnd, fits(488, rl3 - 1) + fits(262, rl3 - 1), rl3 > 1);
        l.labels = {"", authText(1, l.lists[AuthTrack3].capacity), "", blockText(1, l.lists[BlockTrack3].capacity)};
    }
    return l;
}

} // namespace korvant::cardimage
