// Keeping "daten.dat" to the bookings of the last MaxDay days: which lines stay and which go
// to the archive, the three files afterwards, the progress window, and that no booking is
// lost or doubled when a write fails on the way.
#include "bookings/keeping/keeping.h"
#include "bookings/lines/tests/booking_lines.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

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
        {"", {today}},                 {"-5", {today}},                   {"1", {yesterday, today}},
        {"99999999999", {old, yesterday, today}},
    };
    for (const Case& c : cases) {
        plant.optionen.MaxDay = c.maxDay;
        file("daten.dat", fileOf({old, yesterday, today}));
        keeping.Datenbegrenzung();
        EXPECT_EQ(read("daten.dat"), fileOf(c.kept)) << c.maxDay;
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

// A disk that fills up at each step of the run: "daten.dat" stays as it was, every booking is
// still in "daten.dat" (and perhaps in the archive as well), and the log says why.
TEST_F(Trimming, AFailedWriteLeavesDatenDatWholeAndLosesNothing) {
    const std::string old = fileOf({booking("26-01-01"), booking("26-06-01"), booking("26-02-01"), booking("26-06-02")});
    const std::string kept = fileOf({booking("26-06-01"), booking("26-06-02")});
    const std::string archived = fileOf({booking("26-01-01"), booking("26-02-01")});
    const std::string archiveBefore = fileOf({booking("24-01-01")});
    struct Case {
        const char* what;
        long long budget;
        std::string archive;
    };
    const Case cases[] = {
        {"work file", 10, archiveBefore},
        {"archive", static_cast<long long>(kept.size()) + 5, archiveBefore},
        {"replacement", static_cast<long long>(kept.size() + archived.size()) + 5, archiveBefore + archived},
    };
    for (const Case& c : cases) {
        file("daten.dat", old);
        file("altedaten.dat", archiveBefore);
        data.remove("aktueledaten.dat");
        shell.log.clear();
        shell.list1.clear();
        {
            platform::ScopedWriteFailure full(c.budget);
            keeping.Datenbegrenzung();
        }
        EXPECT_EQ(read("daten.dat"), old) << c.what;
        EXPECT_EQ(read("altedaten.dat"), c.archive) << c.what;
        ASSERT_EQ(shell.log.size(), 1u) << c.what;
        EXPECT_EQ(shell.log[0].rfind(" Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: Datei ", 0), 0u)
            << shell.log[0];
        EXPECT_NE(shell.log[0].find("No space left on device"), std::string::npos) << shell.log[0];
        ASSERT_EQ(shell.list1.size(), 1u) << c.what;
        EXPECT_EQ(shell.list1[0], "15-06-2026 00:00:05" + shell.log[0]);
        EXPECT_FALSE(windows["Dialog4"].visible()) << c.what;
        EXPECT_FALSE(bookings.Begrenzunglaeuft) << c.what;
    }
    // The next run, with room on the disk, finishes the job.
    keeping.Datenbegrenzung();
    EXPECT_EQ(read("daten.dat"), kept);
    EXPECT_EQ(read("altedaten.dat"), archiveBefore + archived + archived);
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
