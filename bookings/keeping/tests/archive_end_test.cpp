// What finishes a block of old lines in the archive, from the archive's bytes where the block
// began: the block once whatever the cut, nothing glued; bytes it cannot account for refused.
#include "bookings/keeping/archive_end.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvant::bookings {
namespace {

// Two lines that begin alike, after the line end the run put first.
const std::string kBlock = "\r\nA1\r\nBx-1\r\nBx-2\r\n";

TEST(ArchiveEnd, TheRestOfTheBlockAfterWhereTheArchiveStops) {
    struct Case {
        const char* what;
        std::string from; // the archive's bytes from where the block began
        std::optional<std::string> rest;
    };
    const Case cases[] = {
        {"cut before the block", "", kBlock},
        {"cut inside the first line end", "\r", "\nA1\r\nBx-1\r\nBx-2\r\n"},
        {"cut in a line", "\r\nA", "1\r\nBx-1\r\nBx-2\r\n"},
        {"cut between CR and LF", "\r\nA1\r", "\nBx-1\r\nBx-2\r\n"},
        {"cut where two lines begin alike", "\r\nA1\r\nBx-", "1\r\nBx-2\r\n"},
        {"cut at a line end", "\r\nA1\r\nBx-1\r\n", "Bx-2\r\n"},
        {"whole block", kBlock, ""},
        {"whole block, then a line", kBlock + "Notiz\r\n", ""},
        // Anything else: which of the block's lines stand there cannot be told.
        {"a line of the block removed", "\r\nA1\r\nBx-2\r\n", std::nullopt},
        {"the first line removed", "\r\nBx-1\r\nBx-2\r\n", std::nullopt},
        {"a character of a line changed", "\r\nA1\r\nBx-9\r\nBx-2\r\n", std::nullopt},
        {"a character changed, then cut", "\r\nA2\r\nB", std::nullopt},
        {"the line end before the block removed", "A1\r\nBx-1\r\nBx-2\r\n", std::nullopt},
        {"a line after a line end", "\r\nA1\r\nNotiz\r\n", std::nullopt},
        {"a line glued to a cut line", "\r\nA1\r\nBx-Notiz\r\n", std::nullopt},
        {"a line beginning as the next one", "\r\nA1\r\nBx-1 Notiz", std::nullopt},
        {"a line after a CR", "\r\nA1\r\nBx-1\rNotiz\r", std::nullopt},
        {"other bytes from the start", "Notiz\r\n", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(blockRest(kBlock, c.from), c.rest) << c.what;
}

TEST(ArchiveEnd, AShorterArchiveGetsTheWholeBlockAfterALineEnd) {
    EXPECT_EQ(blockInAnotherArchive(kBlock, ""), "A1\r\nBx-1\r\nBx-2\r\n");
    EXPECT_EQ(blockInAnotherArchive(kBlock, "Z\r\n"), "A1\r\nBx-1\r\nBx-2\r\n");
    EXPECT_EQ(blockInAnotherArchive(kBlock, "Z\r"), "\nA1\r\nBx-1\r\nBx-2\r\n");
    EXPECT_EQ(blockInAnotherArchive("A1\r\n", "Z"), "\r\nA1\r\n");
}

// An archive that no longer ends where the block began holds the block when it holds the
// block's first line whole, its line end with it, wherever it stands.
TEST(ArchiveEnd, TheBlocksFirstLineWholeInTheArchive) {
    struct Case {
        const char* what;
        std::string bytes;
        bool holds;
    };
    const Case cases[] = {
        {"the whole block", "Z\r\n" + kBlock, true},
        {"the first line, without the line end before it", "A1\r\n", true},
        {"the first line, then other lines", "Z\r\nA1\r\nNotiz\r\n", true},
        {"the first line cut", "Z\r\nA1\r", false},
        {"the first line's beginning", "Z\r\nA", false},
        {"the other lines only", "Z\r\nBx-1\r\nBx-2\r\n", false},
        {"none of it", "alt", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(holdsFirstLine(c.bytes, kBlock), c.holds) << c.what;
    EXPECT_FALSE(holdsFirstLine("A1\r\n", "\r\n"));
}

TEST(ArchiveEnd, TheLineEndBeforeTheFirstAppendedByte) {
    EXPECT_EQ(lineEndAfter(""), "");
    EXPECT_EQ(lineEndAfter("alt\r\n"), "");
    EXPECT_EQ(lineEndAfter("alt\n"), "");
    EXPECT_EQ(lineEndAfter("alt\r"), "\n");
    EXPECT_EQ(lineEndAfter("alt"), "\r\n");
    EXPECT_EQ(blockLines("\nA1\r\n"), "A1\r\n");
    EXPECT_EQ(blockLines("A1\r\n"), "A1\r\n");
}

} // namespace
} // namespace korvant::bookings
