// Keeping "daten.dat" to the bookings of the last MaxDay days: which lines stay and which go
// to the archive, the three files afterwards, the progress window, and that no booking is
// lost or doubled when a write fails on the way.
#include "bookings/keeping/keeping.h"
#include "bookings/lines/tests/booking_lines.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace korvant::bookings {
namespace {

using testing::bookingLine;
using testing::fileOf;

std::string booking(const std::string& date, char terminal = '1') {
    return bookingLine(terminal, "0815", "4711", '0', date, "10:15:30");
}

struct Trimming : ::testing::Test, program::testing::ProgramFixture {
    Keeping keeping{ctx};

    Trimming() {
        plant.optionen.MaxDay = "30";
        clock.set({2026, 6, 15, 0, 0, 5});
    }
    void file(const std::string& name, const std::string& bytes) { ASSERT_TRUE(data.rewriteBytes(name, bytes).ok); }
    std::string read(const std::string& name) { return data.readBytes(name).value_or("<none>"); }
};

TEST_F(Trimming, OlderBookingsGoToTheArchiveTheOthersStayInOrder) {
    file("daten.dat", fileOf({booking("26-05-14"), booking("26-05-16", '2'), booking("26-05-15"),
                             booking("26-06-15", '3')}));
    file("altedaten.dat", fileOf({booking("25-01-01")}));
    keeping.Datenbegrenzung();
    const std::string kept = fileOf({booking("26-05-16", '2'), booking("26-06-15", '3')});
    EXPECT_EQ(read("daten.dat"), kept);
    EXPECT_EQ(read("aktueledaten.dat"), kept);
    EXPECT_EQ(read("altedaten.dat"), fileOf({booking("25-01-01"), booking("26-05-14"), booking("26-05-15")}));
    EXPECT_TRUE(shell.log.empty());
    EXPECT_EQ(shell.trace, std::vector<std::string>{"Datenbegrenzung"});
}

TEST_F(Trimming, RealDatesAcrossTheYearEndAndUnreadableDatesStay) {
    clock.set({2027, 1, 5, 0, 0, 5});
    const std::vector<std::string> file1 = {
        booking("26-01-05"),             // a year ago: goes
        "2; ,,,, kein Datum",            // no date: stays
        booking("26-11-30"),             // 36 days ago: goes
        booking("26-12-06"),             // 30 days ago: stays
        booking("26-02-30"),             // no such day: stays
        booking("27-01-05"),             // today
    };
    file("daten.dat", fileOf(file1));
    keeping.Datenbegrenzung();
    EXPECT_EQ(read("daten.dat"), fileOf({file1[1], file1[3], file1[4], file1[5]}));
    EXPECT_EQ(read("altedaten.dat"), fileOf({file1[0], file1[2]}));
}

TEST_F(Trimming, MaxDayByItsNumericValue) {
    // On 15 June: a booking of 40 days ago, one of yesterday, one of today.
    const std::string old = booking("26-05-06"), yesterday = booking("26-06-14"), today = booking("26-06-15");
    struct Case {
        const char* maxDay;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"30", {yesterday, today}},    {" 45 ", {old, yesterday, today}}, {"0", {today}},
        {"-5", {today}},               {"1", {yesterday, today}},          {"99999999999", {old, yesterday, today}},
        {"+2", {yesterday, today}},
    };
    for (const Case& c : cases) {
        plant.optionen.MaxDay = c.maxDay;
        file("daten.dat", fileOf({old, yesterday, today}));
        keeping.Datenbegrenzung();
        EXPECT_EQ(read("daten.dat"), fileOf(c.kept)) << c.maxDay;
    }
    EXPECT_TRUE(shell.log.empty());
}

// MaxDay holds no number when no plant file gave one (a damaged plant file leaves it empty)
// or the one read was "MaxDay =" alone: no booking moves, and the log says why.
TEST_F(Trimming, WithoutAMaxDayNumberNoBookingMoves) {
    const std::string bookings = fileOf({booking("25-01-01"), booking("26-05-06"), booking("26-06-15")});
    const std::string archive = fileOf({booking("24-01-01")});
    for (const char* maxDay : {"", "   ", "abc", "-", "x5"}) {
        plant.optionen.MaxDay = maxDay;
        file("daten.dat", bookings);
        file("altedaten.dat", archive);
        file("aktueledaten.dat", "");
        shell.log.clear();
        shell.list1.clear();
        keeping.Datenbegrenzung();
        EXPECT_EQ(read("daten.dat"), bookings) << maxDay;
        EXPECT_EQ(read("altedaten.dat"), archive) << maxDay;
        EXPECT_EQ(shell.log, std::vector<std::string>{" Datenbegrenzung übergangen: kein MaxDay in der Anlagedatei"})
            << maxDay;
        EXPECT_EQ(shell.list1,
                  std::vector<std::string>{"15-06-2026 00:00:05 Datenbegrenzung übergangen: kein MaxDay in der Anlagedatei"});
        EXPECT_EQ(windows["Dialog4"].get<platform::ProgressBar>("ProgressBar1").max(), 3) << maxDay; // the grid's count
        EXPECT_FALSE(windows["Dialog4"].visible()) << maxDay;
    }
}

TEST_F(Trimming, AFileOfOneBookingOrNoneIsNotTouched) {
    for (const std::string& content : {std::string{}, fileOf({booking("20-01-01")}), booking("20-01-01") + "\r\n\r\n"}) {
        file("daten.dat", content);
        keeping.Datenbegrenzung();
        EXPECT_EQ(read("daten.dat"), content);
        EXPECT_FALSE(data.exists("altedaten.dat"));
        EXPECT_FALSE(data.exists("aktueledaten.dat"));
        EXPECT_TRUE(windows["Dialog4"].visible()); // the bookings load closes it
    }
    data.remove("daten.dat");
    keeping.Datenbegrenzung();
    EXPECT_EQ(read("daten.dat"), ""); // created empty
}

TEST_F(Trimming, NothingToArchiveLeavesTheFileAsItIs) {
    const std::string content = booking("26-06-01") + "\n\n" + booking("26-06-02") + "\n";
    file("daten.dat", content);
    keeping.Datenbegrenzung();
    EXPECT_EQ(read("daten.dat"), content);
    EXPECT_EQ(read("aktueledaten.dat"), fileOf({booking("26-06-01"), booking("26-06-02")}));
    EXPECT_FALSE(data.exists("altedaten.dat"));
}

TEST_F(Trimming, TheProgressWindowCountsTheBookingsAndShowsTheDays) {
    file("daten.dat", fileOf({booking("26-05-01"), booking("26-06-01"), "", booking("26-06-02")}));
    platform::Form& progress = windows["Dialog4"];
    auto& bar = progress.get<platform::ProgressBar>("ProgressBar1");
    std::vector<int> values;
    bar.observers.add([&](platform::Prop p) {
        if (p == platform::Prop::Value) values.push_back(static_cast<int>(bar.value()));
    });
    keeping.Datenbegrenzung();
    EXPECT_EQ(progress.caption(), " 3 Einträge begrenzen auf  30 Tage");
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), 3);
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(progress.control("Label1").caption(), " ");
    EXPECT_FALSE(progress.visible());
}

// A disk that fills up at each step of the run: the bookings are all still in "daten.dat"
// (and perhaps in the archive as well) and the log says why; the next run, with room on the
// disk, leaves every booking in exactly one of the two files, once.
TEST_F(Trimming, AFailedWriteLosesNothingAndTheNextRunStoresNothingTwice) {
    const std::string old = fileOf({booking("26-01-01"), booking("26-06-01"), booking("26-02-01"), booking("26-06-02")});
    const std::string kept = fileOf({booking("26-06-01"), booking("26-06-02")});
    const std::string archived = fileOf({booking("26-01-01"), booking("26-02-01")});
    const std::string archiveBefore = fileOf({booking("24-01-01")});
    const std::string stopped = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: Datei ";
    struct Case {
        const char* what;
        long long budget;
        std::string bookings, archive, logStart;
    };
    const long long a = static_cast<long long>(archived.size()), k = static_cast<long long>(kept.size());
    const Case cases[] = {
        {"archive, nothing written", 0, old, archiveBefore, stopped},
        {"archive, half a line", 10, old, archiveBefore, stopped},
        {"archive, one line of two", a / 2, old, archiveBefore, stopped},
        {"replacement", a + 5, old, archiveBefore + archived, stopped},
        {"work file", a + k + 5, kept, archiveBefore + archived,
         " Datenbegrenzung beendet, Arbeitsdatei nicht geschrieben: Datei "},
    };
    for (const Case& c : cases) {
        file("daten.dat", old);
        file("altedaten.dat", archiveBefore);
        file("aktueledaten.dat", "");
        shell.log.clear();
        shell.list1.clear();
        {
            platform::ScopedWriteFailure full(c.budget);
            keeping.Datenbegrenzung();
        }
        EXPECT_EQ(read("daten.dat"), c.bookings) << c.what;
        EXPECT_EQ(read("altedaten.dat"), c.archive) << c.what;
        EXPECT_FALSE(data.exists("aktueledaten.dat")) << c.what;
        ASSERT_EQ(shell.log.size(), 1u) << c.what;
        EXPECT_EQ(shell.log[0].rfind(c.logStart, 0), 0u) << shell.log[0];
        EXPECT_NE(shell.log[0].find("No space left on device"), std::string::npos) << shell.log[0];
        ASSERT_EQ(shell.list1.size(), 1u) << c.what;
        EXPECT_EQ(shell.list1[0], "15-06-2026 00:00:05" + shell.log[0]);
        EXPECT_FALSE(windows["Dialog4"].visible()) << c.what;
        EXPECT_FALSE(bookings.Begrenzunglaeuft) << c.what;

        // The next run, with room on the disk, finishes the job.
        keeping.Datenbegrenzung();
        EXPECT_EQ(read("daten.dat"), kept) << c.what;
        EXPECT_EQ(read("altedaten.dat"), archiveBefore + archived) << c.what;
        EXPECT_EQ(read("aktueledaten.dat"), kept) << c.what;
    }
}

// After a finished run the archive's end is its own: the same booking text due again (a
// terminal whose clock went back books the same card at the same time) is stored again.
TEST_F(Trimming, TheSameBookingTextAfterAFinishedRunIsArchivedAgain) {
    const std::string again = booking("26-01-01");
    file("daten.dat", fileOf({again, booking("26-06-01")}));
    file("altedaten.dat", fileOf({booking("25-01-01"), again}));
    file("aktueledaten.dat", fileOf({booking("26-06-01")}));
    keeping.Datenbegrenzung();
    EXPECT_EQ(read("daten.dat"), fileOf({booking("26-06-01")}));
    EXPECT_EQ(read("altedaten.dat"), fileOf({booking("25-01-01"), again, again}));
}

// An archive whose last line has no line end (written by another program) gets one before
// the first booking, so no booking is glued onto it.
TEST_F(Trimming, AnArchiveWithoutALastLineEndGetsOneFirst) {
    file("daten.dat", fileOf({booking("26-01-01"), booking("26-06-01")}));
    file("aktueledaten.dat", "");
    for (const char* before : {"alt", "alt\r"}) {
        file("altedaten.dat", before);
        file("daten.dat", fileOf({booking("26-01-01"), booking("26-06-01")}));
        keeping.Datenbegrenzung();
        EXPECT_EQ(read("altedaten.dat"), "alt\r\n" + fileOf({booking("26-01-01")}));
    }
}

// A run killed after any byte it writes, then the program started again (the same day, a
// later day, and once more): every booking is in exactly one of the two files, once, on a
// line of its own. The killed run runs in a child process that dies at its n-th byte.
struct KilledRun : Trimming {
    // Old on 15 June with 30 days: the two of terminal 1 (the first twice, by the same text);
    // B and A begin alike up to the date's last digit. M is old ten days later too.
    const std::string A = booking("26-05-01"), M = booking("26-05-20", '2'), B = booking("26-05-02"),
                      K = booking("26-06-10", '3');
    const std::string bookings = fileOf({A, M, B, A, K});
    const std::string before = fileOf({booking("25-12-01")});

    // The bytes written by a run: the archive lines, the new "daten.dat", the work file.
    const std::vector<std::string> writes = {fileOf({A, B, A}), fileOf({M, K}), fileOf({M, K})};

    // Where a kill can leave a file: before a line's first byte, after one, inside its text,
    // before its CR, between CR and LF.
    std::vector<long long> killPoints() const {
        std::vector<long long> points;
        long long start = 0;
        for (const std::string& w : writes) {
            for (long long line = start, end = start + static_cast<long long>(w.size()); line < end;) {
                const long long len = static_cast<long long>(w.find('\n', static_cast<std::size_t>(line - start))) + 1 -
                                      (line - start);
                for (long long at : {0LL, 1LL, len / 2, len - 2, len - 1}) points.push_back(line + at);
                line += len;
            }
            start += static_cast<long long>(w.size());
        }
        return points;
    }

    // Lays the files as a finished run left them, then kills a run at byte n. False when the
    // run wrote fewer bytes and finished.
    bool killedAt(long long n) {
        file("daten.dat", bookings);
        file("altedaten.dat", before);
        file("aktueledaten.dat", fileOf({A}));
        const pid_t child = ::fork();
        if (child == 0) {
            platform::killOnWritesAfter(n);
            keeping.Datenbegrenzung();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        data.removeLeftoverTemporaries(); // as the program's start does
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
};

TEST_F(KilledRun, TheSameDayLeavesWhatAFinishedRunLeaves) {
    for (long long n : killPoints()) {
        ASSERT_TRUE(killedAt(n)) << n;
        keeping.Datenbegrenzung();
        ASSERT_EQ(read("daten.dat"), fileOf({M, K})) << n;
        ASSERT_EQ(read("altedaten.dat"), before + fileOf({A, B, A})) << n;
        ASSERT_EQ(read("aktueledaten.dat"), fileOf({M, K})) << n;
        keeping.Datenbegrenzung(); // and once more: nothing moves
        ASSERT_EQ(read("daten.dat"), fileOf({M, K})) << n;
        ASSERT_EQ(read("altedaten.dat"), before + fileOf({A, B, A})) << n;
    }
    // The run writes nothing beyond these bytes.
    long long all = 0;
    for (const std::string& w : writes) all += static_cast<long long>(w.size());
    EXPECT_TRUE(killedAt(all - 1));
    EXPECT_FALSE(killedAt(all));
}

TEST_F(KilledRun, ALaterDayArchivesTheRestOnce) {
    const long long a = static_cast<long long>(A.size() + 2), b = static_cast<long long>(B.size() + 2);
    for (long long n : killPoints()) {
        ASSERT_TRUE(killedAt(n)) << n;
        clock.set({2026, 6, 25, 0, 0, 5}); // M is old now as well
        keeping.Datenbegrenzung();
        ASSERT_EQ(read("daten.dat"), fileOf({K})) << n;
        // M goes in after the lines the killed run had begun.
        const std::string archived = n <= a ? fileOf({A, M, B, A}) : n <= a + b ? fileOf({A, B, M, A}) : fileOf({A, B, A, M});
        ASSERT_EQ(read("altedaten.dat"), before + archived) << n;
        keeping.Datenbegrenzung();
        ASSERT_EQ(read("altedaten.dat"), before + archived) << n;
        clock.set({2026, 6, 15, 0, 0, 5});
    }
}

TEST_F(Trimming, TheBookingWriterIsHeldOffExactlyWhileTheRunHoldsTheFile) {
    file("daten.dat", fileOf({booking("26-01-01"), booking("26-06-01")}));
    std::vector<bool> held;
    auto& bar = windows["Dialog4"].get<platform::ProgressBar>("ProgressBar1");
    bar.observers.add([&](platform::Prop p) {
        if (p == platform::Prop::Value) held.push_back(bookings.Begrenzunglaeuft);
    });
    keeping.Datenbegrenzung();
    EXPECT_EQ(held, (std::vector<bool>{true, true}));
    EXPECT_FALSE(bookings.Begrenzunglaeuft);
}

} // namespace
} // namespace korvant::bookings
