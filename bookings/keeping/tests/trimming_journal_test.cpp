// The journal of a trimming run: its exact text, read back as written, and any other text
// refused.
#include "bookings/keeping/trimming_journal.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

const std::string kText = "Datenbegrenzung\r\n"
                          "altedaten.dat 5120\r\n"
                          "daten.dat 7 009c1f03a2e4b5d6\r\n"
                          "Zeilen 2\r\n"
                          "0 1\r\n"
                          "3 2\r\n"
                          "Block 9\r\n"
                          "A\r\nB\r\nC\r\n";

TrimmingJournal journal() {
    TrimmingJournal j;
    j.archiveSize = 5120;
    j.lineCount = 7;
    j.linesHash = 0x009c1f03a2e4b5d6ULL;
    j.archived = {{0, 1}, {3, 2}};
    j.block = "A\r\nB\r\nC\r\n";
    return j;
}

TEST(TrimmingJournal, WrittenAndReadBack) {
    EXPECT_EQ(journalText(journal()), kText);
    const auto read = readJournal(kText);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->archiveSize, 5120u);
    EXPECT_EQ(read->lineCount, 7u);
    EXPECT_EQ(read->linesHash, 0x009c1f03a2e4b5d6ULL);
    EXPECT_EQ(read->archived, journal().archived);
    EXPECT_EQ(read->block, "A\r\nB\r\nC\r\n");
    // A block of any bytes, line ends in it too.
    TrimmingJournal binary = journal();
    binary.block = std::string("\r\n\0\xff Block 3\r\n", 13);
    const auto back = readJournal(journalText(binary));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->block, binary.block);
}

TEST(TrimmingJournal, AnyOtherTextIsRefused) {
    const auto replaced = [](std::string from, std::string to) {
        std::string s = kText;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string refused[] = {
        "",
        kText.substr(0, kText.size() - 1),            // the block cut
        kText + "x",                                  // more than the block
        kText.substr(0, kText.find("Block")),         // no block line
        replaced("Datenbegrenzung", "Datenbegrenzun"),
        replaced("\r\n", "\n"),
        replaced("5120", "-5120"),
        replaced("5120", "05120"),
        replaced("5120", ""),
        replaced("5120", "5120 "),
        replaced(" 009c1f03a2e4b5d6", " 9c1f03a2e4b5d6"), // the fingerprint has sixteen digits
        replaced("009c1f", "009C1f"),                      // in lower case
        replaced("Zeilen 2", "Zeilen 3"),
        replaced("3 2\r\n", "1 2\r\n"),              // ranges touch: they would be one
        replaced("3 2\r\n", "0 2\r\n"),              // not ascending
        replaced("3 2\r\n", "3 0\r\n"),              // empty
        replaced("3 2\r\n", "6 2\r\n"),              // beyond the lines read
        replaced("3 2\r\n", "18446744073709551615 2\r\n"),
        replaced("0 1\r\n", "0 18446744073709551615\r\n"),
        replaced("Block 9", "Block 99999999999999999999999"),
    };
    for (const std::string& text : refused) EXPECT_FALSE(readJournal(text)) << text;
}

TEST(TrimmingJournal, PlacesGoIntoRangesAndAreFoundInOrder) {
    std::vector<LineRange> ranges;
    for (std::uint64_t i : {2u, 3u, 4u, 7u, 9u, 10u}) addPlace(ranges, i);
    EXPECT_EQ(ranges, (std::vector<LineRange>{{2, 3}, {7, 1}, {9, 2}}));
    PlaceCursor cursor(ranges);
    std::string held;
    for (std::uint64_t i = 0; i < 12; ++i) held += cursor.holds(i) ? 'x' : '.';
    EXPECT_EQ(held, "..xxx..x.xx.");
}

TEST(TrimmingJournal, TheFingerprintTellsLinesApart) {
    const auto of = [](std::initializer_list<std::string_view> lines) {
        LinesHash h;
        for (std::string_view l : lines) h.add(l);
        return h.value();
    };
    EXPECT_EQ(of({"a", "b"}), of({"a", "b"}));
    EXPECT_NE(of({"a", "b"}), of({"ab"}));
    EXPECT_NE(of({"a", "b"}), of({"b", "a"}));
    EXPECT_NE(of({"a", ""}), of({"a"}));
    EXPECT_EQ(of({}), 0xcbf29ce484222325ULL);
}

} // namespace
} // namespace korvant::bookings
