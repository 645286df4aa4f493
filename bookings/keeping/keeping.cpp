#include "bookings/keeping/keeping.h"

#include "bookings/keeping/archive_end.h"
#include "bookings/lines/booking_line.h"
#include "platform/loop/stop_request.h"
#include "platform/text/data_folder.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

namespace korvant::bookings {
namespace {

// The start of every report of a run that stopped before it changed "daten.dat".
constexpr const char* kAbgebrochen = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: ";

constexpr const char* kBookings = "daten.dat";
constexpr const char* kWorkFile = "aktueledaten.dat";
constexpr const char* kArchive = "altedaten.dat";
constexpr const char* kJournal = "datenbegrenzung.dat";
constexpr std::string_view kLineEnd = "\r\n";
constexpr long long kLongestKept = 3'660'000; // ten thousand years: beyond any date of the file

// Sets the flag for as long as the run holds the bookings file, however it ends.
class Holding {
public:
    explicit Holding(bool& flag) : flag_(flag) { flag_ = true; }
    ~Holding() { flag_ = false; }
    Holding(const Holding&) = delete;
    Holding& operator=(const Holding&) = delete;

private:
    bool& flag_;
};

// MaxDay by its numeric value; a negative value keeps today's bookings only. None when MaxDay
// holds no number: no plant file gave one (it starts empty, and a plant file without the
// key leaves it as it was), or the one read had no digits ("MaxDay =" alone).
std::optional<long long> daysToKeep(const std::string& maxDay) {
    std::size_t i = maxDay.find_first_not_of(" \t");
    if (i != std::string::npos && (maxDay[i] == '+' || maxDay[i] == '-')) ++i;
    if (i == std::string::npos || i >= maxDay.size() || !std::isdigit(static_cast<unsigned char>(maxDay[i])))
        return std::nullopt;
    const double v = std::floor(platform::val(maxDay));
    if (!(v > 0)) return 0;
    return v > static_cast<double>(kLongestKept) ? kLongestKept : static_cast<long long>(v);
}

// The box of a start that the journal stops: what is wrong, that it stops the trimming until
// the journal is removed (named, unless what is wrong names it), and what to compare first.
std::string stoppedBox(const std::string& what, const std::string& journal) {
    return what + "\r\n"
           "daten.dat wird nicht mehr begrenzt, bis die Datei " + (journal.empty() ? "" : journal + " ") +
           "entfernt ist.\r\n"
           "Bitte vor dem Entfernen die Buchungen hinter der Zeile \"Block\" mit dem Ende von altedaten.dat "
           "und mit daten.dat vergleichen: jede Buchung muss genau einmal in einer der beiden Dateien stehen.";
}

void appendLine(std::string& out, std::string_view line) {
    out.append(line);
    out.append(kLineEnd);
}

} // namespace

Keeping::Keeping(program::Context& ctx) : ctx_(ctx) {}

void Keeping::Datenbegrenzung() {
    ctx_.sub.shell->Ablaufprotokoll("Datenbegrenzung");
    platform::Form& progress = ctx_.windows["Dialog4"];
    progress.show();

    // An entry there that cannot be opened is reported by the read below, with its reason.
    if (const auto r = ctx_.data.appendLines(kBookings, {}); !r.ok && !ctx_.data.exists(kBookings))
        return failed(r.error);
    Holding holding(ctx_.sub.bookings->Begrenzunglaeuft);
    if (ctx_.data.exists(kJournal) && !finishCutRun()) return;

    const std::optional<long long> days = daysToKeep(ctx_.sub.plant->optionen.MaxDay);
    const platform::DateTime now = ctx_.clock.now();
    const Date firstKept = daysBefore({now.year, now.month, now.day}, days.value_or(0));
    const auto old = [&](std::string_view line) { return days && datedBefore(line, firstKept); };

    // Counted first, as the progress window shows the count; the sizes let the kept lines
    // and the block take their room once.
    long long count = 0;
    std::size_t oldBytes = 0, keptBytes = 0;
    const platform::ReadResult counted = ctx_.data.readEachLine(kBookings, [&](std::string_view line) {
        if (platform::stopRequested()) return false;
        if (line.empty()) return true;
        ++count;
        (old(line) ? oldBytes : keptBytes) += line.size() + kLineEnd.size();
        return true;
    });
    if (platform::stopRequested()) return;
    if (counted.unreadable()) return failed(kAbgebrochen + unreadable(kBookings, counted.reason));
    if (count <= 1) return; // nothing to trim; the bookings load that follows closes the progress window

    auto& bar = progress.get<platform::ProgressBar>("ProgressBar1");
    bar.setMin(0);
    bar.setMax(static_cast<double>(count));
    if (days) {
        progress.setCaption(platform::str(count) + " Einträge begrenzen auf " + platform::str(*days) + " Tage");
        progress.control("Label1").setCaption(" ");
    } else {
        logged(" Datenbegrenzung übergangen: kein MaxDay in der Anlagedatei");
    }

    // Each line by its place among all lines read, empty ones too: the journal names the
    // block's lines so. An empty line is a gap and goes nowhere.
    TrimmingJournal journal;
    std::string kept;
    journal.block.reserve(oldBytes + kLineEnd.size()); // and the line end that may go first
    kept.reserve(keptBytes);
    LinesHash hash, keptHash;
    RunEnds ends;
    std::uint64_t place = 0;
    long long filled = 0;
    const platform::ReadResult sorted = ctx_.data.readEachLine(kBookings, [&](std::string_view line) {
        if (platform::stopRequested()) return false;
        hash.add(line);
        const std::uint64_t i = place++;
        if (line.empty()) return true;
        bar.setValue(static_cast<double>(filled++));
        if (old(line)) {
            appendLine(journal.block, line);
            addPlace(journal.archived, i);
        } else {
            appendLine(kept, line);
            keptHash.add(line);
            ++ends.keptCount;
        }
        return true;
    });
    if (platform::stopRequested()) return;
    if (sorted.unreadable()) return failed(kAbgebrochen + unreadable(kBookings, sorted.reason));
    journal.lineCount = place;
    journal.linesHash = hash.value();
    ends.keptHash = keptHash.value();
    journal.ends = ends;
    if (store(journal, kept)) progress.hide();
}

bool Keeping::store(TrimmingJournal& journal, const std::string& kept) {
    if (const auto r = ctx_.data.remove(kWorkFile); !r.ok) {
        failed(kAbgebrochen + r.error);
        return false;
    }
    // Nothing moves: "daten.dat" holds just these lines already.
    if (journal.archived.empty()) return writeWorkFile(kept);

    const std::optional<ArchiveEnd> end = archiveEnd();
    if (!end) return false;
    journal.archiveSize = end->size;
    journal.ends->archiveTail = fnv1a(end->tail);
    journal.block.insert(0, lineEndAfter(end->tail)); // nothing glued onto its last line
    // The journal first: from the archive's first new byte on, a kill leaves the next run
    // what it needs to finish this one.
    if (!writeJournal(journal) || platform::stopRequested()) return false;
    if (!appendToArchive(journal.block) || platform::stopRequested()) return false;
    if (!replaceBookings(kept)) return false;
    if (const auto r = ctx_.data.remove(kJournal); !r.ok) {
        failed(" Datenbegrenzung beendet, Journal nicht gelöscht: " + r.error);
        return false;
    }
    return writeWorkFile(kept);
}

bool Keeping::writeJournal(const TrimmingJournal& journal) {
    if (const auto r = ctx_.data.rewriteBytes(kJournal, journalText(journal)); !r.ok) {
        failed(kAbgebrochen + r.error);
        return false;
    }
    return true;
}

bool Keeping::appendToArchive(const std::string& bytes) {
    if (const auto r = platform::appendFileBytes(ctx_.data.resolve(kArchive), bytes); !r.ok) {
        failed(kAbgebrochen + r.error);
        return false;
    }
    return true;
}

bool Keeping::replaceBookings(const std::string& kept) {
    if (const auto r = ctx_.data.rewriteBytes(kBookings, kept); !r.ok) {
        failed(kAbgebrochen + r.error + " (die archivierten Buchungen stehen auch noch in daten.dat)");
        return false;
    }
    return true;
}

bool Keeping::writeWorkFile(const std::string& kept) {
    if (const auto r = ctx_.data.rewriteBytes(kWorkFile, kept); !r.ok) {
        failed(" Datenbegrenzung beendet, Arbeitsdatei nicht geschrieben: " + r.error);
        return false;
    }
    return true;
}

bool Keeping::finishCutRun() {
    std::string text;
    const platform::ReadResult read = ctx_.data.readWhole(kJournal, text);
    if (read.missing()) return true;
    const std::string journalPath = ctx_.data.resolve(kJournal).string();
    if (read.unreadable()) {
        const std::string why = unreadable(kJournal, read.reason);
        return stopped(why, "Die " + why + ".", "");
    }
    std::optional<TrimmingJournal> journal = readJournal(std::move(text));
    if (!journal) {
        const std::string why = "Datei " + journalPath + " ist beschädigt";
        return stopped(why, "Die " + why + ".", "");
    }
    // Each file as the cut run found it or as it left it, with what may come after that;
    // one in neither state was changed otherwise, and finishing the run could store
    // bookings twice or lose them: nothing is written.
    const auto doesNotFit = [&](const char* name) {
        const std::string file = ctx_.data.resolve(name).string();
        return stopped("Datei " + file + " passt nicht mehr zur Datei " + journalPath,
                       "Die Datei " + file + " passt nicht mehr zur Datei " + journalPath +
                           ": sie wurde verändert, seit die Datenbegrenzung unterbrochen wurde.",
                       journalPath);
    };
    const std::optional<BookingsSince> bookings = bookingsSince(*journal);
    if (!bookings) return false;
    if (bookings->state == BookingsSince::Other) return doesNotFit(kBookings);
    const std::optional<ArchiveSince> archive = archiveSince(*journal);
    if (!archive) return false;
    if (archive->other) return doesNotFit(kArchive);
    if (platform::stopRequested()) return false;

    // The journal first says where an append that does not go on where the cut one stopped
    // begins, and which lines replace "daten.dat" when bookings came after those it names:
    // else a kill in that append or after that replacement would leave the next start
    // comparing with ends that are no longer there.
    bool record = false;
    if (!archive->owed.empty() && archive->newStart) {
        journal->archiveSize = archive->end.size;
        if (journal->ends) journal->ends->archiveTail = fnv1a(archive->end.tail);
        journal->block = archive->owed;
        record = true;
    }
    if (bookings->state == BookingsSince::AsFound && journal->ends &&
        (journal->ends->keptCount != bookings->keptCount || journal->ends->keptHash != bookings->keptHash)) {
        journal->ends->keptCount = bookings->keptCount;
        journal->ends->keptHash = bookings->keptHash;
        record = true;
    }
    if (record && (!writeJournal(*journal) || platform::stopRequested())) return false;
    if (!archive->owed.empty() && !appendToArchive(archive->owed)) return false;
    if (bookings->state == BookingsSince::AsFound && !replaceBookings(bookings->kept)) return false;
    if (const auto w = ctx_.data.remove(kJournal); !w.ok) {
        failed(" Datenbegrenzung abgebrochen, Journal nicht gelöscht: " + w.error);
        return false;
    }
    return true;
}

std::optional<Keeping::BookingsSince> Keeping::bookingsSince(const TrimmingJournal& journal) {
    BookingsSince since;
    LinesHash found, left, kept;
    PlaceCursor archived(journal.archived);
    std::uint64_t place = 0;
    const platform::ReadResult r = ctx_.data.readEachLine(kBookings, [&](std::string_view line) {
        if (platform::stopRequested()) return false;
        const std::uint64_t i = place++;
        if (i < journal.lineCount) found.add(line);
        if (journal.ends && i < journal.ends->keptCount) left.add(line);
        if (!line.empty() && !(i < journal.lineCount && archived.holds(i))) {
            appendLine(since.kept, line);
            kept.add(line);
            ++since.keptCount;
        }
        return true;
    });
    if (platform::stopRequested()) return std::nullopt;
    if (r.unreadable()) {
        failed(kAbgebrochen + unreadable(kBookings, r.reason));
        return std::nullopt;
    }
    since.keptHash = kept.value();
    // A journal without the files' ends does not say what the run left: any other file is
    // taken as replaced.
    if (place >= journal.lineCount && found.value() == journal.linesHash) since.state = BookingsSince::AsFound;
    else if (!journal.ends || (place == journal.ends->keptCount && left.value() == journal.ends->keptHash))
        since.state = BookingsSince::AsLeft;
    else since.state = BookingsSince::Other;
    return since;
}

std::optional<Keeping::ArchiveSince> Keeping::archiveSince(const TrimmingJournal& journal) {
    std::optional<ArchiveEnd> end = archiveEnd();
    if (!end) return std::nullopt;
    ArchiveSince since;
    since.end = std::move(*end);
    // The archive's bytes from where the block began, and its last bytes before that, which
    // must be those the run found (a journal without the files' ends has no fingerprint of them).
    const std::uint64_t before = journal.ends ? std::min(journal.archiveSize, kArchiveTailBytes) : 0;
    bool asFound = since.end.size >= journal.archiveSize;
    std::string from;
    if (asFound && since.end.size - journal.archiveSize + before > 0) {
        platform::FileTail tail;
        if (!readArchiveTail(since.end.size - journal.archiveSize + before, tail)) return std::nullopt;
        const std::string_view bytes = tail.bytes;
        asFound = !journal.ends || fnv1a(bytes.substr(0, before)) == journal.ends->archiveTail;
        from = bytes.substr(std::min<std::size_t>(before, bytes.size()));
    }
    if (asFound) {
        // A cut append goes on where it stopped. Bytes there that are neither a beginning of
        // the block nor all of it (a line of it removed or changed, lines added after a cut)
        // leave no way to tell which of its bookings stand there.
        std::optional<std::string> rest = blockRest(journal.block, from);
        since.other = !rest;
        if (rest) since.owed = std::move(*rest);
        return since;
    }
    // Another archive (moved away, cut or replaced) gets the whole block, unless the block's
    // bytes went into it: then it was changed otherwise.
    if (journal.ends) {
        platform::FileTail tail;
        if (!readArchiveTail(journal.block.size() + kArchiveTailBytes, tail)) return std::nullopt;
        since.other = holdsFirstLine(tail.bytes, journal.block);
    }
    since.newStart = true;
    if (!since.other) since.owed = blockInAnotherArchive(journal.block, since.end.tail);
    return since;
}

bool Keeping::readArchiveTail(std::uint64_t bytes, platform::FileTail& tail) {
    const platform::ReadResult r = platform::readFileTail(ctx_.data.resolve(kArchive), bytes, tail);
    if (r.read() || r.missing()) return true;
    failed(kAbgebrochen + unreadable(kArchive, r.reason));
    return false;
}

bool Keeping::stopped(const std::string& why, const std::string& what, const std::string& journal) {
    failed(kAbgebrochen + why);
    // Every start says it in the event list; the box comes once.
    if (!stopShown_) {
        stopShown_ = true;
        ctx_.services.messageBox.show(stoppedBox(what, journal), platform::Buttons::OK, platform::Icon::Exclamation, "");
    }
    return false;
}

std::optional<Keeping::ArchiveEnd> Keeping::archiveEnd() {
    platform::FileTail tail;
    if (!readArchiveTail(kArchiveTailBytes, tail)) return std::nullopt;
    return ArchiveEnd{tail.fileSize, std::move(tail.bytes)};
}

std::string Keeping::unreadable(const std::string& name, const std::string& reason) const {
    return platform::readError(ctx_.data.resolve(name), reason);
}

void Keeping::logged(const std::string& text) {
    ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + text);
    ctx_.sub.shell->LogDateiSchreiben(text);
}

void Keeping::failed(const std::string& text) {
    logged(text);
    ctx_.windows["Dialog4"].hide();
}

} // namespace korvant::bookings
