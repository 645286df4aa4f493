#pragma once
// Datenbegrenzung: "daten.dat" keeps the bookings of the last MaxDay days; older ones go to
// the archive "altedaten.dat", which only ever grows. The kept lines are also left in the
// work file "aktueledaten.dat".
//
// Nothing stored is lost or stored twice, whatever stops a run, on whatever day the next one
// comes: before the first byte goes to the archive the run writes its journal
// "datenbegrenzung.dat" (trimming_journal.h: where the archive ended, the block, which lines
// of "daten.dat" it holds, the lines that stay); then it appends the block, replaces
// "daten.dat" (temporary file, flush, rename, never deleted first), removes the journal and
// writes the work file. A run that finds a journal first finishes the cut run from it
// (archive_end.h), then runs as usual; an append there that does not go on where the cut one
// stopped, or a "daten.dat" with bookings added since, is recorded in the journal first.
// Without a journal the archive's end is taken as it stands, the work file or not.
//
// The files a journal is finished with: "daten.dat" as the run found it (the lines it read,
// bookings added after them) or as it left it (the lines that stay, nothing else); the
// archive as the run found it (its last bytes before the block unchanged) with as much of
// the block as went in (lines added after all of it stay), or another archive (moved away,
// cut or replaced) that holds none of the block. A file in neither state, a damaged journal or one
// that cannot be read stops the trimming at every start, writing nothing, with a line in the
// event list and the log and, once a session, a box that says what to compare.
//
// "daten.dat" is read twice, line by line (counted, then sorted); what the run holds is the
// kept lines and the block. A stop signal ends it early, between two lines or two files,
// as a kill there would. A file that cannot be read is named with its reason in the event
// list and the log, and nothing is written. While the run holds the file the booking writer
// appends nothing (Begrenzunglaeuft).
//
// Without a MaxDay number from the plant file (a damaged or foreign plant file) no booking
// moves by its date; the log says so.
#include "bookings/keeping/trimming_journal.h"
#include "platform/text/data_folder.h"
#include "program/context.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvant::bookings {

class Keeping {
public:
    explicit Keeping(program::Context& ctx);
    void Datenbegrenzung();

private:
    // Finishes the run the journal describes and removes the journal; false (logged unless
    // a stop was asked for) when the run must end here.
    bool finishCutRun();
    // "daten.dat" against the journal: as the run found it (its lines read, perhaps with
    // bookings added after them), with the lines that stay of it; as the run left it (the
    // kept lines alone); or neither. None (logged) when it cannot be read.
    struct BookingsSince {
        enum State { AsFound, AsLeft, Other } state = Other;
        std::string kept;
        std::uint64_t keptCount = 0, keptHash = 0;
    };
    std::optional<BookingsSince> bookingsSince(const TrimmingJournal& journal);
    // The archive against the journal: what it still owes of the block, and whether that
    // goes in other than where the cut append stopped (another archive); other when its
    // bytes from where the block began are neither a beginning of the block nor begin with
    // all of it, or when it no longer ends as the run found it yet holds the block's first
    // line. None (logged) when it cannot be read.
    struct ArchiveEnd {
        std::uint64_t size = 0;
        std::string tail; // the last kArchiveTailBytes bytes, all of a shorter archive
    };
    struct ArchiveSince {
        ArchiveEnd end;
        std::string owed;
        bool newStart = false;
        bool other = false;
    };
    std::optional<ArchiveSince> archiveSince(const TrimmingJournal& journal);
    bool readArchiveTail(std::uint64_t bytes, platform::FileTail& tail);
    // A start that the journal stops: the event list and the log say why each time, and a
    // box once a session says what (and names the journal, when given). False.
    bool stopped(const std::string& why, const std::string& what, const std::string& journal);
    // The file steps of a run with a block for the archive; false (logged) when one fails.
    bool store(TrimmingJournal& journal, const std::string& kept);
    // "daten.dat" replaced by the kept lines; false (logged) when that fails.
    bool replaceBookings(const std::string& kept);
    // The journal renamed into place; false (logged) when that fails.
    bool writeJournal(const TrimmingJournal& journal);
    bool appendToArchive(const std::string& bytes);
    bool writeWorkFile(const std::string& kept);
    // The archive's size and its last bytes; none (logged) when it cannot be read.
    std::optional<ArchiveEnd> archiveEnd();
    std::string unreadable(const std::string& name, const std::string& reason) const;
    void failed(const std::string& text);
    void logged(const std::string& text);

    program::Context& ctx_;
    bool stopShown_ = false; // the box about a journal that stops the trimming, once a session
};

} // namespace korvant::bookings
