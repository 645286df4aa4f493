// Keeping "daten.dat" to the bookings of the last MaxDay days: which lines stay and which go
// to the archive, the three files afterwards, the progress window, and that no booking is
// lost or doubled when a write fails on the way.
#include "bookings/keeping/tests/trimming_fixture.h"
#include "bookings/keeping/trimming_journal.h"
#include "bookings/lines/booking_line.h"
#include "platform/loop/stop_request.h"

#include <filesystem>

namespace korvant::bookings {
namespace {

using testing::booking;
using testing::fileOf;
using testing::Trimming;
using testing::TrimmingInMemory;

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

// The journal a run on 15 June over these lines writes, the archive as given (ending with a
// line end); with withEnds false, the shorter form without the files' ends.
std::string journalFor(const std::vector<std::string>& lines, const std::string& archive, bool withEnds = true) {
    TrimmingJournal j;
    j.archiveSize = archive.size();
    RunEnds ends;
    ends.archiveTail = fnv1a(archive.substr(archive.size() - std::min<std::size_t>(archive.size(), kArchiveTailBytes)));
    LinesHash hash, kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        hash.add(lines[i]);
        if (!keptOn(lines[i], {2026, 6, 15}, 30)) {
            j.block += lines[i] + "\r\n";
            addPlace(j.archived, i);
        } else if (!lines[i].empty()) {
            kept.add(lines[i]);
            ++ends.keptCount;
        }
    }
    j.lineCount = lines.size();
    j.linesHash = hash.value();
    ends.keptHash = kept.value();
    if (withEnds) j.ends = ends;
    return journalText(j);
}

// The journal a run writes before its first archive byte: its check, where the archive
// ended with the fingerprint of its end, the lines read with their fingerprint, the lines
// that stay with theirs, the places of the old ones and the block itself.
TEST_F(Trimming, TheJournalSaysWhereTheBlockGoesAndWhichLinesItHolds) {
    const std::vector<std::string> lines = {booking("26-01-01"), "", booking("26-06-01"), booking("26-02-01"),
                                            booking("26-03-01"), booking("26-06-02")};
    file("daten.dat", fileOf(lines));
    file("altedaten.dat", "alt");
    LinesHash hash, kept;
    for (const std::string& l : lines) hash.add(l);
    kept.add(lines[2]);
    kept.add(lines[5]);
    const std::string block = "\r\n" + fileOf({lines[0], lines[3], lines[4]});
    const auto hex = [](std::uint64_t v) {
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(v));
        return std::string(digits);
    };
    const std::string body = "altedaten.dat 3 " + hex(fnv1a("alt")) + "\r\ndaten.dat 6 " + hex(hash.value()) +
                             " 2 " + hex(kept.value()) + "\r\nZeilen 2\r\n0 1\r\n3 2\r\nBlock " + std::to_string(block.size()) + "\r\n" + block;
    const std::string journal = "Datenbegrenzung\r\nPruefsumme " + hex(fnv1a(body)) + "\r\n" + body;
    {
        // The disk is full from the first archive byte on.
        platform::ScopedWriteFailure full(static_cast<long long>(journal.size()));
        keeping.Datenbegrenzung();
    }
    EXPECT_EQ(read("datenbegrenzung.dat"), journal);
    EXPECT_EQ(read("altedaten.dat"), "alt");
    EXPECT_EQ(read("daten.dat"), fileOf(lines));
}

// A disk that fills up at each step of the run: the bookings are all still in "daten.dat"
// (and perhaps in the archive as well, the journal saying so) and the log says why; the next
// run, with room on the disk, leaves every booking in exactly one of the two files, once.
TEST_F(Trimming, AFailedWriteLosesNothingAndTheNextRunStoresNothingTwice) {
    const std::vector<std::string> lines = {booking("26-01-01"), booking("26-06-01"), booking("26-02-01"),
                                            booking("26-06-02")};
    const std::string old = fileOf(lines);
    const std::string kept = fileOf({booking("26-06-01"), booking("26-06-02")});
    const std::string archived = fileOf({booking("26-01-01"), booking("26-02-01")});
    const std::string archiveBefore = fileOf({booking("24-01-01")});
    const std::string journal = journalFor(lines, archiveBefore);
    const std::string stopped = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: Datei ";
    struct Case {
        const char* what;
        long long budget;
        std::string bookings, archive, journal, logStart;
    };
    const long long j = static_cast<long long>(journal.size()), a = static_cast<long long>(archived.size()),
                    k = static_cast<long long>(kept.size());
    const Case cases[] = {
        {"journal, nothing written", 0, old, archiveBefore, "<none>", stopped},
        {"journal, half", j / 2, old, archiveBefore, "<none>", stopped},
        {"archive, nothing written", j, old, archiveBefore, journal, stopped},
        {"archive, half a line", j + 10, old, archiveBefore, journal, stopped},
        {"archive, one line of two", j + a / 2, old, archiveBefore, journal, stopped},
        {"replacement", j + a + 5, old, archiveBefore + archived, journal, stopped},
        {"work file", j + a + k + 5, kept, archiveBefore + archived, "<none>",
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
        EXPECT_EQ(read("datenbegrenzung.dat"), c.journal) << c.what;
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
        EXPECT_FALSE(data.exists("datenbegrenzung.dat")) << c.what;
    }
}

// A run that stopped at the replacement of "daten.dat" (the disk full), bookings written
// during the day after it, then the midnight run: the block's lines leave "daten.dat" by
// their places, the bookings added since stay, and the archive holds the block once. An
// archive that has become shorter since (the operator cut it) gets the whole block again.
TEST_F(Trimming, TheNextRunFinishesAStoppedOneWhateverCameSince) {
    const std::string old1 = booking("26-01-01"), kept1 = booking("26-06-01"), old2 = booking("26-02-01");
    const std::string added = booking("26-06-15", '2');
    const std::string before = fileOf({booking("24-01-01")});
    for (const char* since : {"bookings added", "archive cut"}) {
        file("daten.dat", fileOf({old1, kept1, old1, old2}));
        file("altedaten.dat", before);
        data.remove("datenbegrenzung.dat");
        {
            // The journal and the block go down, "daten.dat" is not replaced.
            const long long room = static_cast<long long>(journalFor({old1, kept1, old1, old2}, before).size() +
                                                          fileOf({old1, old1, old2}).size());
            platform::ScopedWriteFailure full(room);
            keeping.Datenbegrenzung();
        }
        ASSERT_TRUE(data.exists("datenbegrenzung.dat")) << since;
        ASSERT_EQ(read("altedaten.dat"), before + fileOf({old1, old1, old2})) << since;
        ASSERT_TRUE(data.appendLines("daten.dat", {added}).ok);
        const bool cut = std::string(since) == "archive cut";
        if (cut) file("altedaten.dat", "alt");
        day(16);
        keeping.Datenbegrenzung();
        EXPECT_EQ(read("daten.dat"), fileOf({kept1, added})) << since;
        EXPECT_EQ(read("altedaten.dat"), (cut ? "alt\r\n" : before) + fileOf({old1, old1, old2})) << since;
        EXPECT_FALSE(data.exists("datenbegrenzung.dat")) << since;
        day(15);
    }
}

// The same stopped run and bookings written after it; the midnight run that finishes it is
// killed at each byte it writes (and, while it replaces "daten.dat", just after the rename
// as well), then the program starts again: the bookings written after the stop stay in
// "daten.dat" and every booking stands once in one of the two files.
TEST_F(TrimmingInMemory, BookingsWrittenAfterAStoppedRunStayWhereverTheRunFinishingItIsKilled) {
    const std::string old1 = booking("26-01-01"), kept1 = booking("26-06-01"), old2 = booking("26-02-01");
    const std::string added = booking("26-06-15", '2');
    const std::string before = fileOf({booking("24-01-01")});
    file("daten.dat", fileOf({old1, kept1, old1, old2}));
    file("altedaten.dat", before);
    {
        const long long room = static_cast<long long>(journalFor({old1, kept1, old1, old2}, before).size() +
                                                      fileOf({old1, old1, old2}).size());
        platform::ScopedWriteFailure full(room);
        keeping.Datenbegrenzung();
    }
    ASSERT_TRUE(data.appendLines("daten.dat", {added}).ok);
    const std::string bookings = read("daten.dat"), archive = read("altedaten.dat"), journal = read("datenbegrenzung.dat");
    ASSERT_EQ(archive, before + fileOf({old1, old1, old2}));
    shell.log.clear();
    day(16);
    int replacing = 0;
    const int kills = killsAlong(1, [&] {
        file("daten.dat", bookings);
        file("altedaten.dat", archive);
        file("datenbegrenzung.dat", journal);
    }, [&](long long n) {
        const std::string left = read("datenbegrenzung.dat"), archived = read("altedaten.dat");
        std::vector<std::string> daten = {read("daten.dat")};
        if (replacingBookings()) {
            daten.push_back(fileOf({kept1, added})); // the rename done, the journal not yet removed
            ++replacing;
        }
        for (const std::string& found : daten) {
            file("daten.dat", found);
            file("altedaten.dat", archived);
            if (left != "<none>") file("datenbegrenzung.dat", left);
            keeping.Datenbegrenzung();
            ASSERT_EQ(read("daten.dat"), fileOf({kept1, added})) << n;
            ASSERT_EQ(read("altedaten.dat"), archive) << n;
            ASSERT_FALSE(data.exists("datenbegrenzung.dat")) << n;
            ASSERT_TRUE(shell.log.empty()) << n << " " << shell.log.front();
        }
    });
    EXPECT_GT(kills, static_cast<int>(fileOf({kept1, added}).size()));
    EXPECT_EQ(replacing, static_cast<int>(fileOf({kept1, added}).size()));
}

// Without a journal the archive's end is taken as it stands, the work file there or not: a
// booking whose text stands at the archive's end is a booking of its own.
TEST_F(Trimming, ABookingTextAtTheArchivesEndIsNotTakenAsArchived) {
    const std::string again = booking("26-01-01");
    for (const char* workFile : {"there", "missing"}) {
        file("daten.dat", fileOf({again, booking("26-06-01")}));
        file("altedaten.dat", fileOf({booking("25-01-01"), again}));
        if (std::string(workFile) == "there") file("aktueledaten.dat", "");
        else data.remove("aktueledaten.dat");
        keeping.Datenbegrenzung();
        EXPECT_EQ(read("daten.dat"), fileOf({booking("26-06-01")})) << workFile;
        EXPECT_EQ(read("altedaten.dat"), fileOf({booking("25-01-01"), again, again})) << workFile;
    }
}

// A file of the run that is there but cannot be read: named with its reason in the event
// list and the log; nothing is written, "daten.dat" keeps every booking.
TEST_F(Trimming, AFileThatCannotBeReadIsNamedWithItsReasonAndNothingIsWritten) {
    const std::string stored = fileOf({booking("26-01-01"), booking("26-06-01")});
    const std::string archive = fileOf({booking("25-01-01")});
    struct Case {
        const char* name;
        bool folder; // else a damaged journal
        std::string reason;
    };
    const Case cases[] = {
        {"daten.dat", true, " konnte nicht gelesen werden: Is a directory"},
        {"altedaten.dat", true, " konnte nicht gelesen werden: Is a directory"},
        {"datenbegrenzung.dat", true, " konnte nicht gelesen werden: Is a directory"},
        {"datenbegrenzung.dat", false, " ist beschädigt"},
    };
    for (const Case& c : cases) {
        for (const char* name : {"daten.dat", "altedaten.dat", "datenbegrenzung.dat"}) std::filesystem::remove_all(folder.path / name);
        file("daten.dat", stored);
        file("altedaten.dat", archive);
        file("aktueledaten.dat", "");
        std::filesystem::remove_all(folder.path / c.name);
        if (c.folder) std::filesystem::create_directory(folder.path / c.name);
        else file(c.name, "Datenbegrenzung\r\naltedaten.dat 12\r\n");
        // The journal's box: see ADamagedJournalStopsTheTrimmingAndIsSaidOnce.
        if (std::string(c.name) == "datenbegrenzung.dat") doubles.messages.allowInformational();
        shell.log.clear();
        shell.list1.clear();
        keeping.Datenbegrenzung();
        const std::string text = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: Datei " +
                                 (folder.path / c.name).string() + c.reason;
        EXPECT_EQ(shell.log, std::vector<std::string>{text}) << c.name;
        EXPECT_EQ(shell.list1, std::vector<std::string>{"15-06-2026 00:00:05" + text}) << c.name;
        if (std::string(c.name) != "daten.dat") {
            EXPECT_EQ(read("daten.dat"), stored) << c.name;
        }
        if (std::string(c.name) != "altedaten.dat") {
            EXPECT_EQ(read("altedaten.dat"), archive) << c.name;
        }
        EXPECT_TRUE(std::filesystem::exists(folder.path / c.name)) << c.name;
        EXPECT_FALSE(windows["Dialog4"].visible()) << c.name;
    }
}

// A journal that stops the trimming: found damaged (a changed byte anywhere, a cut, bytes
// added), there but unreadable, or one that "daten.dat" or the archive no longer fits
// because it was edited by hand after a run was cut between the archive's append and the
// journal's removal (lines gone or changed; finishing the run from it would store bookings
// twice). It stops the trimming at every start and no file changes; the event list and the
// log say so each time, and a box once in the session names the file, says that
// "daten.dat" is no longer trimmed and what to compare before removing the journal.
TEST_F(Trimming, ADamagedJournalStopsTheTrimmingAndIsSaidOnce) {
    const std::vector<std::string> lines = {booking("26-01-01"), booking("26-06-01"), booking("26-02-01"),
                                            booking("26-06-02")};
    const std::string oldest = booking("24-01-01"), note(200, 'N');
    const std::string archive = fileOf({oldest, booking("24-02-01")});
    const std::string journal = journalFor(lines, archive);
    const std::string block = fileOf({lines[0], lines[2]}), archived = archive + block;
    const auto replaced = [&](const std::string& from, const std::string& to, bool last = false) {
        std::string s = journal;
        const std::size_t at = last ? s.rfind(from) : s.find(from);
        return s.replace(at, from.size(), to);
    };
    const auto byteChanged = [&](std::size_t at) {
        std::string s = journal;
        s[at] = s[at] == '0' ? '1' : '0';
        return s;
    };
    std::string changed = fileOf(lines);
    changed[changed.find("4711")] = '5'; // a card number, in the first booking
    std::string blockChanged = archived;
    blockChanged[archive.size() + blockChanged.substr(archive.size()).find("4711")] = '5'; // in the block's first booking
    const std::string path = (folder.path / "datenbegrenzung.dat").string();
    const std::string rest = "\r\nBitte vor dem Entfernen die Buchungen hinter der Zeile \"Block\" mit dem Ende von "
                             "altedaten.dat und mit daten.dat vergleichen: jede Buchung muss genau einmal in einer der "
                             "beiden Dateien stehen.";
    const std::string damaged = "Datei " + path + " ist beschädigt";
    const std::string damagedBox = "Die " + damaged + ".\r\ndaten.dat wird nicht mehr begrenzt, bis die Datei entfernt ist." + rest;
    const auto doesNotFit = [&](const char* name) {
        const std::string file = (folder.path / name).string();
        return std::pair<std::string, std::string>{
            "Datei " + file + " passt nicht mehr zur Datei " + path,
            "Die Datei " + file + " passt nicht mehr zur Datei " + path +
                ": sie wurde verändert, seit die Datenbegrenzung unterbrochen wurde.\r\ndaten.dat wird nicht mehr "
                "begrenzt, bis die Datei " + path + " entfernt ist." + rest};
    };
    const auto [bookingsLine, bookingsBox] = doesNotFit("daten.dat");
    const auto [archiveLine, archiveBox] = doesNotFit("altedaten.dat");
    const std::string unreadable = "Datei " + path + " konnte nicht gelesen werden: Is a directory";
    struct Case {
        const char* what;
        std::optional<std::string> journal; // none: a folder in its place
        std::string bookings, archive, line, box;
    };
    const Case cases[] = {
        {"a byte of the block", replaced("26-02-01", "26-02-07", true), fileOf(lines), archive, damaged, damagedBox},
        {"the archive's size",
         replaced("altedaten.dat " + std::to_string(archive.size()), "altedaten.dat " + std::to_string(archive.size() + 2)),
         fileOf(lines), archive, damaged, damagedBox},
        {"a line's place", replaced("\r\n2 1\r\n", "\r\n3 1\r\n"), fileOf(lines), archive, damaged, damagedBox},
        {"the fingerprint", byteChanged(journal.find("\r\nZeilen") - 1), fileOf(lines), archive, damaged, damagedBox},
        {"the fingerprint of the lines read", byteChanged(journal.find(" 2 ") - 1), fileOf(lines), archive, damaged,
         damagedBox},
        {"the fingerprint of the archive's end", byteChanged(journal.find("\r\ndaten.dat") - 1), fileOf(lines), archive,
         damaged, damagedBox},
        {"the check", byteChanged(journal.find("\r\naltedaten.dat") - 1), fileOf(lines), archive, damaged, damagedBox},
        {"a zero byte", replaced("Zeilen", std::string("Zei\0en", 6)), fileOf(lines), archive, damaged, damagedBox},
        {"cut by a byte", journal.substr(0, journal.size() - 1), fileOf(lines), archive, damaged, damagedBox},
        {"cut in the block", journal.substr(0, journal.size() - 30), fileOf(lines), archive, damaged, damagedBox},
        {"cut before the check", "Datenbegrenzung\r\n", fileOf(lines), archive, damaged, damagedBox},
        {"empty", "", fileOf(lines), archive, damaged, damagedBox},
        {"a byte added", journal + "x", fileOf(lines), archive, damaged, damagedBox},
        {"unreadable", std::nullopt, fileOf(lines), archive, unreadable, "Die " + unreadable + "." +
         "\r\ndaten.dat wird nicht mehr begrenzt, bis die Datei entfernt ist." + rest},
        // The block in the archive, "daten.dat" not yet replaced; then one edit by hand.
        {"the last line of daten.dat removed", journal, fileOf({lines[0], lines[1], lines[2]}), archived, bookingsLine,
         bookingsBox},
        {"a character of a booking changed", journal, changed, archived, bookingsLine, bookingsBox},
        {"the oldest line of the archive removed", journal, fileOf(lines), archived.substr(oldest.size() + 2),
         archiveLine, archiveBox},
        {"the archive's oldest line, longer than the block, removed", journalFor(lines, fileOf({note, oldest})),
         fileOf(lines), fileOf({oldest}) + block, archiveLine, archiveBox},
        // The same edits inside the block in the archive, "daten.dat" replaced or not: which
        // of the block's bookings stand there can no longer be told.
        {"a line inside the archived block removed", journal, fileOf({lines[1], lines[3]}), archive + fileOf({lines[2]}),
         archiveLine, archiveBox},
        {"a character inside the archived block changed", journal, fileOf(lines), blockChanged, archiveLine, archiveBox},
    };
    doubles.messages.allowInformational(); // each box looked at below
    for (const Case& c : cases) {
        ASSERT_TRUE(c.journal != journal || c.bookings != fileOf(lines) || c.archive != archived) << c.what;
        file("daten.dat", c.bookings);
        file("altedaten.dat", c.archive);
        file("aktueledaten.dat", "");
        std::filesystem::remove_all(folder.path / "datenbegrenzung.dat");
        if (c.journal) file("datenbegrenzung.dat", *c.journal);
        else std::filesystem::create_directory(folder.path / "datenbegrenzung.dat");
        shell.log.clear();
        shell.list1.clear();
        const std::size_t boxes = doubles.messages.shown().size();
        Keeping session(ctx); // a start of the program
        session.Datenbegrenzung();
        day(16); // and the midnight run
        session.Datenbegrenzung();
        day(15);
        EXPECT_EQ(read("daten.dat"), c.bookings) << c.what;
        EXPECT_EQ(read("altedaten.dat"), c.archive) << c.what;
        EXPECT_EQ(read("aktueledaten.dat"), "") << c.what;
        if (c.journal) {
            EXPECT_EQ(read("datenbegrenzung.dat"), *c.journal) << c.what;
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(folder.path / "datenbegrenzung.dat")) << c.what;
        }
        const std::string line = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: " + c.line;
        EXPECT_EQ(shell.log, (std::vector<std::string>{line, line})) << c.what;
        EXPECT_EQ(shell.list1, (std::vector<std::string>{"15-06-2026 00:00:05" + line, "16-06-2026 00:00:05" + line}))
            << c.what;
        ASSERT_EQ(doubles.messages.shown().size(), boxes + 1) << c.what;
        const platform::ShownBox& shown = doubles.messages.shown().back();
        EXPECT_EQ(shown.prompt, c.box) << c.what;
        EXPECT_EQ(shown.buttons, platform::Buttons::OK) << c.what;
        EXPECT_EQ(shown.icon, platform::Icon::Exclamation) << c.what;
        EXPECT_FALSE(windows["Dialog4"].visible()) << c.what;
    }
}

// A journal of a shorter form found at the start, without the files' ends (with its check,
// or without one as well): the run it describes is finished, every booking once.
TEST_F(Trimming, AJournalWithoutTheFilesEndsIsFinished) {
    const std::vector<std::string> lines = {booking("26-01-01"), booking("26-06-01"), booking("26-02-01")};
    const std::string archive = fileOf({booking("24-01-01")});
    const std::string checked = journalFor(lines, archive, false);
    std::string unchecked = checked;
    unchecked.erase(unchecked.find("Pruefsumme"), unchecked.find("altedaten.dat") - unchecked.find("Pruefsumme"));
    ASSERT_NE(checked.find("\r\naltedaten.dat " + std::to_string(archive.size()) + "\r\n"), std::string::npos);
    ASSERT_EQ(unchecked.rfind("Datenbegrenzung\r\naltedaten.dat ", 0), 0u);
    const std::string block = fileOf({lines[0], lines[2]});
    for (const std::string& journal : {checked, unchecked}) {
        for (std::size_t cut : {std::size_t{0}, std::size_t{10}, block.size()}) {
            file("daten.dat", fileOf(lines));
            file("altedaten.dat", archive + block.substr(0, cut));
            file("datenbegrenzung.dat", journal);
            keeping.Datenbegrenzung();
            EXPECT_EQ(read("daten.dat"), fileOf({lines[1]})) << cut << journal;
            EXPECT_EQ(read("altedaten.dat"), archive + block) << cut << journal;
            EXPECT_FALSE(data.exists("datenbegrenzung.dat")) << cut << journal;
        }
    }
    EXPECT_TRUE(shell.log.empty());
}

// A stop signal while the lines are sorted ends the run as a kill there would: nothing
// written. One asked for before the run lets it write nothing either.
TEST_F(Trimming, AStopSignalEndsTheRunWithoutWriting) {
    const std::string stored = fileOf({booking("26-01-01"), booking("26-06-01"), booking("26-02-01")});
    const std::string archive = fileOf({booking("25-01-01")});
    auto& bar = windows["Dialog4"].get<platform::ProgressBar>("ProgressBar1");
    int values = 0;
    bar.observers.add([&](platform::Prop p) {
        if (p == platform::Prop::Value && ++values == 2) platform::requestStop();
    });
    for (const char* when : {"while sorting", "before"}) {
        file("daten.dat", stored);
        file("altedaten.dat", archive);
        file("aktueledaten.dat", fileOf({booking("26-06-01")}));
        if (std::string(when) == "before") platform::requestStop();
        values = 0;
        keeping.Datenbegrenzung();
        platform::clearStopRequest();
        EXPECT_EQ(read("daten.dat"), stored) << when;
        EXPECT_EQ(read("altedaten.dat"), archive) << when;
        EXPECT_EQ(read("aktueledaten.dat"), fileOf({booking("26-06-01")})) << when;
        EXPECT_FALSE(data.exists("datenbegrenzung.dat")) << when;
        EXPECT_TRUE(shell.log.empty()) << when;
    }
    EXPECT_EQ(values, 0); // the run that was asked to stop before sorted nothing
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
