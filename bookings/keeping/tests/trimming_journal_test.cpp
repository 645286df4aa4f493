// The journal of a trimming run: its exact text, read back as written, journals of the
// shorter forms (without the files' ends, and without a check as well) read as well, and any
// other text refused: every changed byte and every cut, and every text of the wrong shape
// even with a check that fits it.
#include "bookings/keeping/trimming_journal.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace korvant::bookings {
namespace {

const std::string kBody = "altedaten.dat 5120\r\n"
                          "daten.dat 7 009c1f03a2e4b5d6\r\n"
                          "Zeilen 2\r\n"
                          "0 1\r\n"
                          "3 2\r\n"
                          "Block 9\r\n"
                          "A\r\nB\r\nC\r\n";
const std::string kText = "Datenbegrenzung\r\nPruefsumme aa23955452c3c6d7\r\n" + kBody; // without the ends
const std::string kUnchecked = "Datenbegrenzung\r\n" + kBody; // without a check as well
// With the fingerprint of the archive's end and the lines that replace "daten.dat".
const std::string kEnds = "Datenbegrenzung\r\n"
                          "Pruefsumme 7fe46a73b88fed33\r\n"
                          "altedaten.dat 5120 0123456789abcdef\r\n"
                          "daten.dat 7 009c1f03a2e4b5d6 4 fedcba9876543210\r\n"
                          "Zeilen 2\r\n"
                          "0 1\r\n"
                          "3 2\r\n"
                          "Block 9\r\n"
                          "A\r\nB\r\nC\r\n";

// A text without a check given the check line that fits the rest.
std::string checked(std::string text) {
    const std::size_t first = text.find("\r\n");
    if (first == std::string::npos) return text;
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(fnv1a(text.substr(first + 2))));
    return text.insert(first + 2, "Pruefsumme " + std::string(check) + "\r\n");
}

TrimmingJournal journal() {
    TrimmingJournal j;
    j.archiveSize = 5120;
    j.lineCount = 7;
    j.linesHash = 0x009c1f03a2e4b5d6ULL;
    j.archived = {{0, 1}, {3, 2}};
    j.block = "A\r\nB\r\nC\r\n";
    return j;
}

TrimmingJournal withEnds() {
    TrimmingJournal j = journal();
    j.ends = RunEnds{0x0123456789abcdefULL, 4, 0xfedcba9876543210ULL};
    return j;
}

TEST(TrimmingJournal, WrittenAndReadBack) {
    EXPECT_EQ(journalText(withEnds()), kEnds);
    EXPECT_EQ(journalText(journal()), kText);
    EXPECT_EQ(checked(kUnchecked), kText);
    for (const std::string& text : {kEnds, kText, kUnchecked}) {
        const auto read = readJournal(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->archiveSize, 5120u);
        EXPECT_EQ(read->lineCount, 7u);
        EXPECT_EQ(read->linesHash, 0x009c1f03a2e4b5d6ULL);
        EXPECT_EQ(read->ends, text == kEnds ? withEnds().ends : std::nullopt);
        EXPECT_EQ(read->archived, journal().archived);
        EXPECT_EQ(read->block, "A\r\nB\r\nC\r\n");
    }
    // A block of any bytes, line ends in it too.
    TrimmingJournal binary = journal();
    binary.block = std::string("\r\n\0\xff Block 3\r\n", 13);
    const auto back = readJournal(journalText(binary));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->block, binary.block);
}

// Any byte changed (each bit of it alone, or the whole byte), any cut, anything added.
TEST(TrimmingJournal, ADamagedJournalIsRefused) {
    for (const std::string& text : {kEnds, kText}) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            for (unsigned char flip : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0xff}) {
                std::string damaged = text;
                damaged[i] = static_cast<char>(damaged[i] ^ flip);
                EXPECT_FALSE(readJournal(damaged)) << i << " " << int(flip);
            }
            EXPECT_FALSE(readJournal(text.substr(0, i))) << i;
            EXPECT_FALSE(readJournal(text.substr(0, i) + text.substr(i + 1))) << i;
        }
        EXPECT_FALSE(readJournal(text + "x"));
        EXPECT_FALSE(readJournal(text + "\r\n"));
    }
}

TEST(TrimmingJournal, AnyOtherTextIsRefused) {
    const auto replaced = [](std::string from, std::string to) {
        std::string s = kUnchecked;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string refused[] = {
        "",
        kUnchecked.substr(0, kUnchecked.size() - 1),      // the block cut
        kUnchecked + "x",                               // more than the block
        kUnchecked.substr(0, kUnchecked.find("Block")),   // no block line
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
        replaced("altedaten.dat", "Pruefsumme 0000000000000000\r\naltedaten.dat"), // a check that does not fit
        // The files' ends: on both lines, each fingerprint of sixteen lower-case digits.
        replaced("5120", "5120 0123456789abcdef"),
        replaced("d6\r\n", "d6 4 fedcba9876543210\r\n"),
        replaced("5120", "5120 0123456789abcde"),
        replaced("5120", "5120 0123456789ABCDEF"),
        replaced("5120\r\ndaten.dat 7 009c1f03a2e4b5d6", "5120 0123456789abcdef\r\ndaten.dat 7 009c1f03a2e4b5d6 4"),
        replaced("5120\r\ndaten.dat 7 009c1f03a2e4b5d6",
                 "5120 0123456789abcdef\r\ndaten.dat 7 009c1f03a2e4b5d6 04 fedcba9876543210"),
        replaced("5120\r\ndaten.dat 7 009c1f03a2e4b5d6",
                 "5120 0123456789abcdef\r\ndaten.dat 7 009c1f03a2e4b5d6 4 fedcba9876543210 1"),
    };
    // Each without a check and with the check line that fits it.
    for (const std::string& text : refused) {
        EXPECT_FALSE(readJournal(text)) << text;
        EXPECT_FALSE(readJournal(checked(text))) << checked(text);
    }
    // The files' ends only with a check.
    std::string unchecked = kEnds;
    unchecked.erase(unchecked.find("Pruefsumme"), unchecked.find("altedaten.dat") - unchecked.find("Pruefsumme"));
    EXPECT_FALSE(readJournal(unchecked));
    EXPECT_TRUE(readJournal(checked(unchecked)));
    // The check itself: sixteen lower-case hexadecimal digits after one blank.
    const auto check = [](std::string from, std::string to) {
        std::string s = kText;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    for (const std::string& text : {check("aa2395", "AA2395"), check(" aa", "  aa"), check(" aa", " 0aa"),
                                    check("aa", ""), check("Pruefsumme", "Prüfsumme")})
        EXPECT_FALSE(readJournal(text)) << text;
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
    // FNV-1a as published.
    EXPECT_EQ(fnv1a(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a("foobar"), 0x85944171f73967e8ULL);
    EXPECT_EQ(fnv1a("bar", fnv1a("foo")), fnv1a("foobar"));
    EXPECT_EQ(of({"a"}), fnv1a("a\n"));
}

} // namespace
} // namespace korvant::bookings
