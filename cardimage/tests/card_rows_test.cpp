// One card-list line on one decimal terminal: its fields, the records it gets and the
// message texts, with the paths that carry one blank more.
#include "cardimage/card_layout.h"
#include "cardimage/card_list_line.h"
#include "cardimage/card_rows.h"

#include <gtest/gtest.h>

namespace korvant::cardimage {
namespace {

// Zone bits come from the three zone fields. A field holding a "1" adds 1 for zone 1, 2 for zone 2
// and 4 for zone 3, so "1", "-", "1" gives 5.
TEST(CardLineFields, EachFieldKeepsTheBlankBeforeAndAfterItsCell) {
    const LineFields f = lineFields(kartenlistenZeile({" 1", "12------", "Müller", " 123 ", "2", "Ja", "1", "-", "1", "x"}));
    EXPECT_EQ(f, (LineFields{"1 ", " 12------ ", " Müller ", "  123  ", " 2 ", " Ja ", " 1 ", " - ", " 1 ", " x ", ""}));
    EXPECT_EQ(zoneBits(f), 5);
}

TEST(CardLineFields, OddLines) {
    // Bars in a cell shift the later fields; whatever follows the tenth bar is not read.
    EXPECT_EQ(lineFields("a |  b|c|d|e|f|g|h|i|j|k|l|m"),
              (LineFields{" ", " b", "", "", "", "", "", "", "", "", ""}));
    // A line that starts with a bar leaves every field empty.
    EXPECT_EQ(lineFields("|x|y|"), (LineFields{"", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(lineFields("ä|  ö |"), (LineFields{"", " ö ", "", "", "", "", "", "", "", "", ""}));
    // Without any bar, every field stays empty.
    EXPECT_EQ(lineFields("ohne Striche"), LineFields{});
    EXPECT_EQ(lineFields(""), LineFields{});
    LineFields zones;
    zones[field::Zone1] = " 11 ";
    zones[field::Zone3] = " 1";
    // A zone field counts once however many "1"s it holds, and blanks or other characters around
    // the "1" do not matter: " 11 " and " 1" give 5, and "x1x" adds 2 to make 7.
    EXPECT_EQ(zoneBits(zones), 5);
    zones[field::Zone2] = "x1x";
    EXPECT_EQ(zoneBits(zones), 7);
}

// Puts each list pointer at the start of its list, with parity 0. It sets the data lengths to the
// raw lengths given, even where the layout leaves a track out.
TerminalLists lists(char mode, int flags, int tracks, int rl2, int rl3) {
    const CardLayout l = layOutCardArea({static_cast<std::uint8_t>(flags), static_cast<std::uint8_t>(tracks),
                                         static_cast<std::uint8_t>(rl2), static_cast<std::uint8_t>(rl3), 0, "2"});
    TerminalLists t;
    t.mode = mode;
    t.name = "Tor";
    for (std::size_t i = 0; i < 4; ++i) {
        t.pointer[i] = l.lists[i].start;
        t.end[i] = l.lists[i].end;
    }
    t.recordLength = l.recordLength;
    t.dataLength = {rl2, rl3};
    return t;
}

// The terminal the line meets, the card's number, tracks and access cell, and an optional list to
// fill in advance. Then the messages expected and the number of records each list must take.
struct RowCase {
    const char* what;
    TerminalLists terminal;
    std::string card, track, access;
    int fullList = -1; // a list whose pointer stands where no record fits any more
    std::vector<std::string> messages;
    std::array<int, 4> stored; // records stored per list
};

const std::string c7 = "1234567";
// The texts differ by path. A wrong length on mode 1 and a blocked card on mode 2 read "9für",
// while modes 3 and 2 with "Ja" read "9 für". Mode 3 on a full track 2 reads "am  Tor". Without
// block lists, a blocked card gets one message for each track asked.
const std::vector<RowCase> kCases = {
    {"1, track 3 wrong length", lists('1', 0x00, 0x02, 0, 4), "12345", "3", "Ja", -1,
     {"NR 9für Tor Karte 12345 länge nicht ok! Ist: 5 Soll: 4"}, {0, 0, 0, 0}},
    {"3, track 3 wrong length", lists('3', 0x00, 0x02, 0, 4), "12345", "3", "Ja", -1,
     {"NR 9 für Tor Karte 12345 länge nicht ok! Ist: 5 Soll: 4"}, {0, 0, 0, 0}},
    {"2, track 3 wrong length", lists('2', 0x40, 0x02, 0, 4), "12345", "3", "Ja", -1,
     {"NR 9 für Tor Karte 12345 länge nicht ok! Ist: 5 Soll: 4"}, {0, 0, 0, 0}},
    {"2, blocked track 3 wrong length", lists('2', 0x40, 0x02, 0, 4), "12345", "3", "Nein", -1,
     {"NR 9für Tor Karte 12345 länge nicht ok! Ist: 5 Soll: 4"}, {0, 0, 0, 0}},
    {"2, track 2 wrong length, track 3 stored", lists('2', 0x00, 0x03, 3, 4), c7, "23", "Ja", -1,
     {"NR 9für Tor Karte 1234567 länge nicht ok! Ist: 7 Soll: 3"}, {0, 1, 0, 0}},
    {"1, blocked", lists('1', 0x40, 0x03, 4, 4), c7, "23", "Nein", -1, {"Karte  1234567  am Tor Keine sperrliste"},
     {0, 0, 0, 0}},
    {"3, blocked", lists('3', 0x40, 0x01, 4, 0), c7, "2", "Nein", -1, {"Karte  1234567  am Tor Keine sperrliste"},
     {0, 0, 0, 0}},
    {"2, blocked without block lists", lists('2', 0x00, 0x03, 4, 4), c7, "23", "Nein", -1,
     {"Karte  1234567  am Tor nicht übertragbar", "Karte  1234567  am Tor nicht übertragbar"}, {0, 0, 0, 0}},
    {"2, blocked on both tracks", lists('2', 0x40, 0x03, 4, 4), c7, "23", "Nein", -1, {}, {0, 0, 1, 1}},
    {"2, blocked on a terminal without track 2", lists('2', 0x40, 0x02, 0, 4), c7, "2", "Nein", -1, {}, {0, 0, 0, 0}},
    {"3, track 2 without its list", lists('3', 0x00, 0x02, 0, 4), c7, "2", "Ja", -1, {}, {0, 0, 0, 0}},
    {"3, track 3 without its list", lists('3', 0x00, 0x01, 4, 0), c7, "3", "Ja", -1,
     {"Karte  1234567  am Tor nicht übertragbar"}, {0, 0, 0, 0}},
    {"1, both tracks", lists('1', 0x00, 0x03, 4, 4), c7, "32", "Ja", -1, {}, {1, 1, 0, 0}},
    {"1, track 2 full", lists('1', 0x00, 0x03, 4, 4), c7, "23", "Ja", AuthTrack2,
     {"Karte 1234567 am Tor speicher voll "}, {0, 0, 0, 0}},
    {"3, track 2 full", lists('3', 0x00, 0x03, 4, 4), c7, "2", "Ja", AuthTrack2,
     {"Karte 1234567 am  Tor speicher voll "}, {0, 0, 0, 0}},
    {"3, track 3 full", lists('3', 0x00, 0x03, 4, 4), c7, "3", "Ja", AuthTrack3,
     {"Karte 1234567 am Tor speicher voll "}, {0, 0, 0, 0}},
    {"2, block list track 2 full", lists('2', 0x40, 0x03, 4, 4), c7, "23", "Nein", BlockTrack2,
     {"Karte 1234567 am Tor speicher voll "}, {0, 0, 0, 0}},
    {"4 and 0 take nothing", lists('4', 0x00, 0x01, 4, 0), c7, "2", "Ja", -1, {}, {0, 0, 0, 0}},
    {"no track asked", lists('1', 0x00, 0x03, 4, 4), c7, "BIN", "Ja", -1, {}, {0, 0, 0, 0}},
};

TEST(CardRow, RecordsAndMessagesByModeAndList) {
    for (const auto& c : kCases) {
        TerminalLists t = c.terminal;
        // Moving the pointer to four bytes before the list's end leaves no room for a 4-byte
        // record, so that list counts as full.
        if (c.fullList >= 0) t.pointer[static_cast<std::size_t>(c.fullList)] = t.end[static_cast<std::size_t>(c.fullList)] - 4;
        const std::array<int, 4> start = t.pointer;
        plant::Image image;
        // Every byte starts at 255, so any byte the conversion writes shows up in the comparison
        // below.
        for (int i = 0; i < plant::kImageBytes; ++i) image.set(i, 255);
        const plant::Image before = image;
        LineFields f = lineFields(kartenlistenZeile({" 9", "1-------", "N", c.card, c.track, c.access, "1", "-", "-", ""}));
        std::vector<std::string> messages;

        convertForTerminal(t, image, f, 9, messages);

        EXPECT_EQ(messages, c.messages) << c.what;
        int written = 0;
        for (std::size_t l = 0; l < 4; ++l) {
            // Lists 0 and 2 hold track 2 records and lists 1 and 3 track 3 records, hence the
            // index l % 2 into the two record lengths.
            const int len = t.recordLength[l % 2];
            EXPECT_EQ(t.pointer[l], start[l] + c.stored[l] * len) << c.what << " list " << l;
            written += c.stored[l] * len;
            if (c.stored[l]) {
                // The record's first byte carries the lead: the zones, or 14 for a blocked card.
                EXPECT_EQ(image.byte(start[l]), l < 2 ? 0x11 : 0x1E) << c.what << " list " << l;
            }
        }
        int differing = 0;
        for (int i = 0; i < plant::kImageBytes; ++i) differing += image.byte(i) != before.byte(i);
        // No more bytes may change than the records stored could cover, so nothing is written
        // outside them.
        EXPECT_LE(differing, written) << c.what;
    }
}

// The pointer starts at 2041, and the 4-byte record 0x11 0x32 0x54 0x76 fills bytes 2041 to 2044,
// leaving the pointer at 2045. Byte 2045 stays empty. A second record would run from 2045 to 2048,
// past the end at 2046, and is refused as full.
TEST(CardRow, ARecordFitsWhileItEndsBeforeTheLastByteOfItsList) {
    TerminalLists t = lists('1', 0x00, 0x01, 4, 0);
    plant::Image image;
    LineFields f = lineFields(kartenlistenZeile({"1", "1", "", "1234567", "2", "Ja", "", "", "", ""}));
    std::vector<std::string> messages;
    t.pointer[AuthTrack2] = 2046 - 4 - 1;
    convertForTerminal(t, image, f, 1, messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(t.pointer[AuthTrack2], 2045);
    EXPECT_EQ(image.byte(2044), 0x76);
    EXPECT_TRUE(image.empty(2045));
    convertForTerminal(t, image, f, 2, messages);
    EXPECT_EQ(messages, std::vector<std::string>{"Karte 1234567 am Tor speicher voll "});
}

} // namespace
} // namespace korvant::cardimage
