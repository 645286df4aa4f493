// Trimming runs killed at their written bytes (a power cut), in a forked process, then the
// program started again, on the same day or a later one, killed again or not, with lines the
// operator added to the archive meanwhile: every booking is in "daten.dat" and the archive
// together as often as it was in "daten.dat" before, each on a line of its own, and nothing
// the archive held is removed.
#include "bookings/keeping/archive_end.h"
#include "bookings/keeping/tests/trimming_fixture.h"

#include <fstream>
#include <optional>

namespace korvant::bookings {
namespace {

using testing::booking;
using testing::fileOf;
using testing::lineCounts;

struct KilledRun : testing::TrimmingInMemory {
    // Old on 15 June with 30 days: the two of terminal 1 (the first twice, by the same text);
    // B and A begin alike up to the date's last digit. M is old ten days later too.
    const std::string A = booking("26-05-01"), M = booking("26-05-20", '2'), B = booking("26-05-02"),
                      K = booking("26-06-10", '3');
    const std::string bookings = fileOf({A, M, B, A, K});
    const std::string before = fileOf({booking("25-12-01")});

    // Lays the files as a finished run left them.
    void laid() {
        file("daten.dat", bookings);
        file("altedaten.dat", before);
        file("aktueledaten.dat", fileOf({A}));
        data.remove("datenbegrenzung.dat");
    }
};

// Killed at every byte it writes, and just after "daten.dat" was renamed into place.
TEST_F(KilledRun, TheSameDayLeavesWhatAFinishedRunLeaves) {
    int renamed = 0;
    const int kills = killsAlong(1, [this] { laid(); }, [&](long long n) {
        const auto start = [&] {
            keeping.Datenbegrenzung();
            ASSERT_EQ(read("daten.dat"), fileOf({M, K})) << n;
            ASSERT_EQ(read("altedaten.dat"), before + fileOf({A, B, A})) << n;
            ASSERT_EQ(read("aktueledaten.dat"), fileOf({M, K})) << n;
            ASSERT_FALSE(data.exists("datenbegrenzung.dat")) << n;
            keeping.Datenbegrenzung(); // and once more: nothing moves
            ASSERT_EQ(read("daten.dat"), fileOf({M, K})) << n;
            ASSERT_EQ(read("altedaten.dat"), before + fileOf({A, B, A})) << n;
        };
        const std::optional<std::string> journal = data.readBytes("datenbegrenzung.dat");
        const std::string archive = read("altedaten.dat");
        const bool replacing = replacingBookings();
        start();
        if (!replacing || HasFatalFailure()) return;
        ++renamed;
        file("daten.dat", fileOf({M, K}));
        file("altedaten.dat", archive);
        file("datenbegrenzung.dat", journal.value());
        data.remove("aktueledaten.dat");
        start();
    });
    // The journal, the block, "daten.dat" and the work file.
    EXPECT_GT(kills, static_cast<int>(fileOf({A, B, A}).size() + 2 * fileOf({M, K}).size()));
    EXPECT_EQ(renamed, static_cast<int>(fileOf({M, K}).size()));
}

// On a later day M is old as well: it goes in after the block of the killed run, which is
// finished first; a run killed before its journal was in place had begun nothing.
TEST_F(KilledRun, ALaterDayArchivesTheRestOnce) {
    killsAlong(7, [this] { laid(); }, [this](long long n) {
        const bool begun = data.exists("datenbegrenzung.dat") || read("altedaten.dat") != before ||
                           read("daten.dat") != bookings;
        day(25); // M is old now as well
        keeping.Datenbegrenzung();
        day(15);
        ASSERT_EQ(read("daten.dat"), fileOf({K})) << n;
        const std::string archived = begun ? fileOf({A, B, A, M}) : fileOf({A, M, B, A});
        ASSERT_EQ(read("altedaten.dat"), before + archived) << n;
        day(25);
        keeping.Datenbegrenzung();
        day(15);
        ASSERT_EQ(read("altedaten.dat"), before + archived) << n;
    });
}

// A line the operator adds to the archive after a killed run (on a line of its own, as an
// editor adds it) stays where it is; the block goes on after it, from the line the kill cut,
// and is not stored again whole. The cut beginning of a line stays as the kill left it.
TEST_F(KilledRun, ALineTheOperatorAddsToTheArchiveKeepsTheRuleAndStays) {
    const std::string note = "Notiz vom Betreiber";
    killsAlong(7, [this] { laid(); }, [&](long long n) {
        const std::string cut = read("altedaten.dat");
        const std::string added = cut + (cut.back() == '\n' ? "" : "\r\n") + note + "\r\n";
        file("altedaten.dat", added);
        keeping.Datenbegrenzung();
        const std::string archive = read("altedaten.dat");
        ASSERT_EQ(archive.substr(0, added.size()), added) << n;
        ASSERT_EQ(read("daten.dat"), fileOf({M, K})) << n;
        const auto expected = lineCounts({bookings, before, note});
        const auto counted = lineCounts({read("daten.dat"), archive});
        for (const auto& [line, count] : expected)
            ASSERT_EQ(counted.contains(line) ? counted.at(line) : 0, count) << n << " " << line << "\n" << archive;
        // Any other line is the beginning of a booking that the kill cut.
        for (const auto& [line, count] : counted) {
            if (!expected.contains(line)) {
                ASSERT_TRUE(count == 1 && (A.starts_with(line) || B.starts_with(line))) << n;
            }
        }
    });
}

// "daten.dat" written terminal by terminal (not in date order), some bookings in it twice;
// a first run killed at its bytes, a second one on a later day (fewer days kept stand in for
// it) killed at its bytes, then a normal start.
struct TwoKilledRuns : testing::TrimmingInMemory {
    const std::string T1a = booking("26-05-01", '1'), T1b = booking("26-06-10", '1'),
                      T2a = booking("26-05-20", '2', "0042"), T2b = booking("26-06-14", '2', "0042"),
                      T3a = booking("26-05-02", '3', "0815");
    const std::string bookings = fileOf({T1a, T1a, T1b, T2a, T2a, T2b, T3a, T3a});
    const std::string before = fileOf({booking("25-12-01")});

    // The files of the run, as they are at one moment.
    struct Files {
        std::map<std::string, std::optional<std::string>> bytes;
    };
    static constexpr const char* kNames[] = {"daten.dat", "altedaten.dat", "aktueledaten.dat", "datenbegrenzung.dat"};
    Files files() {
        Files f;
        for (const char* name : kNames) f.bytes[name] = data.readBytes(name);
        return f;
    }
    // Laid again as they were; plain writes, no flush: the runs need no power cut safety.
    void lay(const Files& f) {
        for (const auto& [name, bytes] : f.bytes) {
            if (!bytes) {
                data.remove(name);
                continue;
            }
            std::ofstream out(data.resolve(name), std::ios::binary | std::ios::trunc);
            out << *bytes;
        }
    }
};

// Each run killed a prime step of bytes apart (so the kills fall on every place in a line)
// and at its last byte; a wider step after the operator's change, which the first kills
// that left a journal already vary. Between the two runs the operator leaves the files alone, or, while
// the first run's journal lies there, adds a line to the archive (on a line of its own, as
// an editor adds it) or moves the archive away: the new archive then gets the whole block.
TEST_F(TwoKilledRuns, EveryBookingIsStoredAsOftenAsItCame) {
    const std::string note = "Notiz vom Betreiber";
    file("daten.dat", bookings);
    file("altedaten.dat", before);
    file("aktueledaten.dat", "");
    const Files laid = files();
    for (const std::string meanwhile : {"nothing", "a line added", "the archive moved"}) {
        int combinations = 0;
        killsAlong(53, [&] { lay(laid); }, [&](long long first) {
            if (meanwhile != "nothing" && !data.exists("datenbegrenzung.dat")) return;
            // What the archive must begin with from now on, and the lines each booking is
            // counted against: the beginning of a line the kill cut stays as it is.
            const std::string cut = read("altedaten.dat");
            std::string stays = cut, fragment;
            if (meanwhile == "a line added") {
                stays = cut + std::string(lineEndAfter(cut)) + note + "\r\n";
                file("altedaten.dat", stays);
                if (!cut.ends_with('\n') && !cut.ends_with('\r')) fragment = cut.substr(cut.find_last_of("\r\n") + 1);
            } else if (meanwhile == "the archive moved") {
                stays.clear();
                data.remove("altedaten.dat");
            }
            const auto expected = meanwhile == "the archive moved"
                                      ? lineCounts({bookings})
                                      : lineCounts({bookings, before, meanwhile == "a line added" ? note : "", fragment});
            const Files afterFirst = files();
            day(25); // T2a is old now as well
            combinations += killsAlong(meanwhile == "nothing" ? 59 : 89, [&] { lay(afterFirst); }, [&](long long second) {
                keeping.Datenbegrenzung();
                const std::string archive = read("altedaten.dat");
                const std::string at = meanwhile + " " + std::to_string(first) + " " + std::to_string(second);
                ASSERT_EQ(archive.substr(0, stays.size()), stays) << at;
                ASSERT_EQ(read("daten.dat"), fileOf({T1b, T2b})) << at;
                ASSERT_EQ(lineCounts({read("daten.dat"), archive}), expected) << at << "\n" << archive;
                ASSERT_FALSE(data.exists("datenbegrenzung.dat")) << at;
            });
            day(15);
        });
        EXPECT_GT(combinations, meanwhile == "nothing" ? 300 : 80) << meanwhile << " " << combinations;
    }
}

} // namespace
} // namespace korvant::bookings
