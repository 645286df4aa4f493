// What a trimming run appends to the archive after the archive's end as it finds it: the
// whole block after a finished run, the rest of a block that a stopped run began (cut
// anywhere), and never a line glued onto another.
#include "bookings/keeping/archive_end.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

// Four lines of "daten.dat": A, B and D old, C kept. B and D begin alike.
const std::vector<std::string_view> kLines = {"A1", "Bx-1", "C22", "Bx-2"};
const std::vector<bool> kOld = {true, true, false, true};

struct Case {
    const char* what;
    std::vector<bool> old;
    std::string end;
    bool startsTheFile;
    bool interrupted;
    std::string append;
    std::vector<bool> archived;
};

TEST(ArchiveEnd, AppendsWhatTheEndDoesNotHoldAndNeverGlues) {
    const std::vector<bool> old = kOld;
    const std::vector<bool> all = {true, true, true, true};
    const Case cases[] = {
        {"empty archive", old, "", true, false, "A1\r\nBx-1\r\nBx-2\r\n", old},
        {"finished run before", old, "Z\r\n", true, false, "A1\r\nBx-1\r\nBx-2\r\n", old},
        // The same booking text again after a finished run is a booking of its own.
        {"same text after a finished run", old, "Z\r\nA1\r\n", true, false, "A1\r\nBx-1\r\nBx-2\r\n", old},
        {"end without line end", old, "Z\r\nA", true, false, "\r\nA1\r\nBx-1\r\nBx-2\r\n", old},
        {"end after CR", old, "Z\r", true, false, "\nA1\r\nBx-1\r\nBx-2\r\n", old},
        {"stopped before the append", old, "Z\r\n", true, true, "A1\r\nBx-1\r\nBx-2\r\n", old},
        {"cut in the first line", old, "Z\r\nA", true, true, "1\r\nBx-1\r\nBx-2\r\n", old},
        {"cut inside CR LF", old, "Z\r\nA1\r", true, true, "\nBx-1\r\nBx-2\r\n", old},
        {"at a line end", old, "Z\r\nA1\r\n", true, true, "Bx-1\r\nBx-2\r\n", old},
        // "Bx-" begins B and D alike: the next line due is B.
        {"cut where two lines begin alike", old, "Z\r\nA1\r\nBx-", true, true, "1\r\nBx-2\r\n", old},
        {"cut in the last line", old, "Z\r\nA1\r\nBx-1\r\nBx", true, true, "-2\r\n", old},
        {"after the whole block", old, "Z\r\nA1\r\nBx-1\r\nBx-2\r\n", true, true, "", old},
        {"block is the whole archive", old, "A1\r\nBx-1\r\nBx-2\r\n", true, true, "", old},
        // A later day: C is due now as well; the stopped run had archived A and B only.
        {"later day, cut in B", all, "Z\r\nA1\r\nBx-", false, true, "1\r\nC22\r\nBx-2\r\n", all},
        {"later day, at a line end", all, "\r\nA1\r\nBx-1\r\n", false, true, "C22\r\nBx-2\r\n", all},
        // A line the stopped run archived that this run would keep (the clock went back):
        // it stays in the archive alone.
        {"archived line now kept", old, "Z\r\nA1\r\nBx-1\r\nC22\r\n", true, true, "Bx-2\r\n", all},
        {"cut beginning no line", old, "Z\r\nQ", true, true, "\r\nA1\r\nBx-1\r\nBx-2\r\n", old},
        // The bytes read begin inside a line: its end is no line of daten.dat.
        {"read from inside a line", old, "1\r\n", false, true, "A1\r\nBx-1\r\nBx-2\r\n", old},
        {"read inside one long line", old, "xyzA", false, true, "\r\nA1\r\nBx-1\r\nBx-2\r\n", old},
        // A line ended by LF alone is not the program's: nothing before it counts.
        {"foreign line between", old, "A1\r\nZ\nBx-1\r\n", true, true, "A1\r\nBx-2\r\n", old},
    };
    for (const Case& c : cases) {
        const ArchivePlan plan = planArchive(kLines, c.old, c.end, c.startsTheFile, c.interrupted);
        EXPECT_EQ(plan.append, c.append) << c.what;
        EXPECT_EQ(plan.archived, c.archived) << c.what;
    }
}

// Two old lines of one text: the end holds the first one only, the second is appended.
TEST(ArchiveEnd, ARepeatedBookingTextIsStoredAsOftenAsItCame) {
    const std::vector<std::string_view> lines = {"X", "K", "X", "Y"};
    const std::vector<bool> old = {true, false, true, true};
    const ArchivePlan once = planArchive(lines, old, "Z\r\nX\r\n", true, true);
    EXPECT_EQ(once.append, "X\r\nY\r\n");
    const ArchivePlan twice = planArchive(lines, old, "Z\r\nX\r\nX\r\n", true, true);
    EXPECT_EQ(twice.append, "Y\r\n");
    const ArchivePlan cut = planArchive(lines, old, "Z\r\nX\r\nX\r\nY", true, true);
    EXPECT_EQ(cut.append, "\r\n");
    EXPECT_EQ(cut.archived, (std::vector<bool>{true, false, true, true}));
}

TEST(ArchiveEnd, TheEndNeededCoversTheWholeFileAfterAStoppedRun) {
    EXPECT_EQ(archiveEndNeeded(kLines, false), 1u);
    EXPECT_EQ(archiveEndNeeded(kLines, true), 2u + 4 + 3 + 4 + 4 * 2 + 1);
}

} // namespace
} // namespace korvant::bookings
