// Trimming runs killed at their written bytes (a power cut), in a forked process, then the
// program started again, on the same day or a later one, killed again or not, with the
// archive edited by hand meanwhile: every booking is in "daten.dat" and the archive together
// as often as it was in "daten.dat" before, each on a line of its own, and nothing the
// archive held is removed; or, where the archive's bytes no longer show which of the cut
// run's bookings went in, the start changes no file and says so.
#include "bookings/keeping/archive_end.h"
#include "bookings/keeping/tests/trimming_fixture.h"

#include <fstream>
#include <optional>

namespace korvant::bookings {
namespace {

using testing::booking;
using testing::fileOf;
using testing::lineCounts;

struct KilledRuns : testing::TrimmingInMemory {
    // The files of the run, as they are at one moment.
    using Files = std::map<std::string, std::optional<std::string>>;
    static constexpr const char* kNames[] = {"daten.dat", "altedaten.dat", "aktueledaten.dat", "datenbegrenzung.dat"};
    Files files() {
        Files f;
        for (const char* name : kNames) f[name] = data.readBytes(name);
        return f;
    }
    // Laid again as they were; plain writes, no flush: the runs need no power cut safety.
    void lay(const Files& f) {
        for (const auto& [name, bytes] : f) {
            if (!bytes) {
                data.remove(name);
                continue;
            }
            std::ofstream out(data.resolve(name), std::ios::binary | std::ios::trunc);
            out << *bytes;
        }
    }

    KilledRuns() { doubles.messages.allowInformational(); } // each box looked at in refused()

    // A start of the program (its first trimming) that the archive stops: true when it
    // changed no file and said, in the log and in a box, that the archive no longer fits the
    // journal; false when it finished.
    bool refused(const std::string& at) {
        const Files laid = files();
        const std::size_t boxes = doubles.messages.shown().size();
        Keeping start(ctx);
        start.Datenbegrenzung();
        if (!data.exists("datenbegrenzung.dat")) return false;
        EXPECT_EQ(files(), laid) << at;
        const std::string doesNotFit = "Datei " + data.resolve("altedaten.dat").string() + " passt nicht mehr zur Datei " +
                                       data.resolve("datenbegrenzung.dat").string();
        EXPECT_EQ(shell.log.back(), " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: " + doesNotFit) << at;
        EXPECT_EQ(doubles.messages.shown().size(), boxes + 1) << at;
        EXPECT_EQ(doubles.messages.shown().back().prompt.rfind("Die " + doesNotFit + ": ", 0), 0u) << at;
        return true;
    }
};

struct KilledRun : KilledRuns {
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
// editor adds it) stays where it is. After all of the block it changes nothing else; while a
// cut block's journal lies there, the archive's bytes after where the block began no longer
// show which of its bookings went in, so the start changes no file and says so.
TEST_F(KilledRun, ALineTheOperatorAddsToTheArchiveStaysAndACutBlockIsNotGuessed) {
    const std::string note = "Notiz vom Betreiber";
    int refusals = 0;
    killsAlong(7, [this] { laid(); }, [&](long long n) {
        const std::string cut = read("altedaten.dat");
        const bool blockCut = data.exists("datenbegrenzung.dat") && cut != before + fileOf({A, B, A});
        const std::string added = cut + std::string(lineEndAfter(cut)) + note + "\r\n";
        file("altedaten.dat", added);
        const bool stopped = refused(std::to_string(n));
        ASSERT_EQ(stopped, blockCut) << n;
        if (stopped) {
            ++refusals;
            return;
        }
        const std::string archive = read("altedaten.dat");
        ASSERT_EQ(archive.substr(0, added.size()), added) << n;
        ASSERT_EQ(read("daten.dat"), fileOf({M, K})) << n;
        ASSERT_EQ(lineCounts({read("daten.dat"), archive}), lineCounts({bookings, before, note})) << n << "\n" << archive;
        ASSERT_FALSE(data.exists("datenbegrenzung.dat")) << n;
    });
    EXPECT_GT(refusals, static_cast<int>(fileOf({A, B, A}).size() / 7));
}

// A run killed once its block's first two lines went into the archive, at each byte it writes
// up to the journal's removal (for kills inside the replacement also just after the rename of
// "daten.dat"); then the block's first line removed from the archive, or a character of it
// changed, as in an editor. Finishing from the changed line would store the rest of the block
// twice: the start changes no file and says so.
TEST_F(KilledRun, AnEditInsideTheArchivedBlockStopsTheStartWithNoFileChanged) {
    const std::size_t first = A.size() + 2, second = B.size() + 2;
    int refusals = 0;
    killsAlong(1, [this] { laid(); }, [&](long long n) {
        const Files left = files();
        const std::string cut = read("altedaten.dat");
        if (!data.exists("datenbegrenzung.dat") || cut.size() < before.size() + first + second) return;
        std::vector<std::string> daten = {read("daten.dat")};
        if (replacingBookings()) daten.push_back(fileOf({M, K}));
        std::string removed = cut, changed = cut;
        removed.erase(before.size(), first);
        changed[before.size() + A.find("4711")] = '5';
        for (const std::string& bookingsNow : daten) {
            for (const std::string& archive : {removed, changed}) {
                lay(left);
                file("daten.dat", bookingsNow);
                file("altedaten.dat", archive);
                ASSERT_TRUE(refused(std::to_string(n))) << n << "\n" << archive;
                ++refusals;
            }
        }
    });
    // Every kill from the block's second line end up to the journal's removal, twice.
    EXPECT_GT(refusals, static_cast<int>(2 * (fileOf({A}).size() + fileOf({M, K}).size())));
}

// "daten.dat" written terminal by terminal (not in date order), some bookings in it twice;
// a first run killed at its bytes, a second one on a later day (fewer days kept stand in for
// it) killed at its bytes, then a normal start.
struct TwoKilledRuns : KilledRuns {
    const std::string T1a = booking("26-05-01", '1'), T1b = booking("26-06-10", '1'),
                      T2a = booking("26-05-20", '2', "0042"), T2b = booking("26-06-14", '2', "0042"),
                      T3a = booking("26-05-02", '3', "0815");
    const std::string bookings = fileOf({T1a, T1a, T1b, T2a, T2a, T2b, T3a, T3a});
    const std::string before = fileOf({booking("25-12-01")});
    const std::string block = fileOf({T1a, T1a, T3a, T3a}); // the first run's
};

// Each run killed a prime step of bytes apart (so the kills fall on every place in a line)
// and at its last byte; a wider step after the operator's change, which the first kills
// that left a journal already vary. Between the two runs the operator leaves the files alone,
// or, while the first run's journal lies there: adds a line to the archive (on a line of its
// own, as an editor adds it), moves the archive away (the new archive then gets the whole
// block), removes the block's first line from the archive or changes a character of it. An
// added line after a cut block, and a changed character, stop the start with no file
// changed; a removed line does unless what is left of the block is still a beginning of it
// (the block is then finished as it was).
TEST_F(TwoKilledRuns, EveryBookingIsStoredAsOftenAsItCameOrTheStartStops) {
    const std::string note = "Notiz vom Betreiber";
    file("daten.dat", bookings);
    file("altedaten.dat", before);
    file("aktueledaten.dat", "");
    const Files laid = files();
    const std::size_t first = T1a.size() + 2;
    struct Case {
        std::string meanwhile;
        int combinations, refusals; // at least
    };
    const Case cases[] = {
        {"nothing", 300, 0},
        {"a line added", 40, 4},
        {"the archive moved", 80, 0},
        {"a line of the block removed", 10, 4},
        {"a character of the block changed", 0, 6},
    };
    for (const auto& [meanwhile, leastCombinations, leastRefusals] : cases) {
        int combinations = 0, refusals = 0;
        killsAlong(53, [&] { lay(laid); }, [&](long long firstKill) {
            if (meanwhile != "nothing" && !data.exists("datenbegrenzung.dat")) return;
            // What the archive must begin with from now on, and whether the start must stop.
            const std::string cut = read("altedaten.dat");
            const std::string at = meanwhile + " " + std::to_string(firstKill);
            std::string stays = cut;
            std::optional<bool> stops = false; // none: either
            if (meanwhile == "a line added") {
                stays = cut + std::string(lineEndAfter(cut)) + note + "\r\n";
                stops = !cut.ends_with(block);
            } else if (meanwhile == "the archive moved") {
                stays.clear();
            } else if (meanwhile == "a line of the block removed") {
                if (cut.size() <= before.size() + first) return; // nothing after it
                stays.erase(before.size(), first);
                stops.reset();
            } else if (meanwhile == "a character of the block changed") {
                if (cut.size() < before.size() + first) return;
                stays[before.size() + T1a.find("0815")] = '9';
                stops = true;
            }
            if (stays.empty()) data.remove("altedaten.dat");
            else file("altedaten.dat", stays);
            const Files afterFirst = files();
            day(25); // T2a is old now as well
            const bool stopped = refused(at);
            if (stops) {
                ASSERT_EQ(stopped, *stops) << at << "\n" << cut;
            }
            if (stopped) {
                ++refusals;
                day(15);
                return;
            }
            const auto expected = meanwhile == "the archive moved" ? lineCounts({bookings})
                                  : meanwhile == "a line added"   ? lineCounts({bookings, before, note})
                                                                  : lineCounts({bookings, before});
            if (meanwhile == "a line of the block removed") stays = before; // the block finished as it was
            combinations += killsAlong(meanwhile == "nothing" ? 59 : 89, [&] { lay(afterFirst); }, [&](long long second) {
                keeping.Datenbegrenzung();
                const std::string archive = read("altedaten.dat");
                const std::string both = at + " " + std::to_string(second);
                ASSERT_EQ(archive.substr(0, stays.size()), stays) << both;
                ASSERT_EQ(read("daten.dat"), fileOf({T1b, T2b})) << both;
                ASSERT_EQ(lineCounts({read("daten.dat"), archive}), expected) << both << "\n" << archive;
                ASSERT_FALSE(data.exists("datenbegrenzung.dat")) << both;
            });
            day(15);
        });
        EXPECT_GE(combinations, leastCombinations) << meanwhile;
        EXPECT_GE(refusals, leastRefusals) << meanwhile;
    }
}

} // namespace
} // namespace korvant::bookings
