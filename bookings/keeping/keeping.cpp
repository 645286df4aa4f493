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

// The box about a damaged journal: what it stops, and what to compare before removing it.
std::string damagedJournal(const std::string& path) {
    return "Die Datei " + path + " ist beschädigt.\r\n"
           "daten.dat wird nicht mehr begrenzt, bis die Datei entfernt ist.\r\n"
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
    LinesHash hash;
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
        }
        return true;
    });
    if (platform::stopRequested()) return;
    if (sorted.unreadable()) return failed(kAbgebrochen + unreadable(kBookings, sorted.reason));
    journal.lineCount = place;
    journal.linesHash = hash.value();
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
    journal.block.insert(0, lineEndAfter(end->last)); // nothing glued onto its last line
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
    if (read.unreadable()) {
        failed(kAbgebrochen + unreadable(kJournal, read.reason));
        return false;
    }
    std::optional<TrimmingJournal> journal = readJournal(std::move(text));
    if (!journal) {
        const std::string path = ctx_.data.resolve(kJournal).string();
        failed(std::string(kAbgebrochen) + "Datei " + path + " ist beschädigt");
        // Every start says it in the event list; the box comes once.
        if (!damageShown_) {
            damageShown_ = true;
            ctx_.services.messageBox.show(damagedJournal(path), platform::Buttons::OK, platform::Icon::Exclamation, "");
        }
        return false;
    }

    // What the archive still owes from its end. A cut append goes on where it stopped. Any
    // other (after bytes someone added, or to an archive shorter than where it began) starts
    // where the archive ends now, and the journal says so before its first byte: else a kill
    // in it would leave the next start comparing from the old place, and storing twice.
    const std::optional<ArchiveEnd> end = archiveEnd();
    if (!end) return false;
    bool newStart = end->size < journal->archiveSize;
    if (end->size > journal->archiveSize) {
        platform::FileTail from;
        if (const auto r = platform::readFileTail(ctx_.data.resolve(kArchive), end->size - journal->archiveSize, from);
            !r.read()) {
            failed(kAbgebrochen + unreadable(kArchive, r.unreadable() ? r.reason : std::strerror(ENOENT)));
            return false;
        }
        newStart = !std::string_view(journal->block).starts_with(from.bytes);
        if (newStart) journal->block = blockRest(journal->block, from.bytes);
        else journal->block.erase(0, from.bytes.size());
    } else if (newStart) {
        journal->block = blockAfterShorterArchive(journal->block, end->last);
    }
    if (platform::stopRequested()) return false;
    if (!journal->block.empty()) {
        if (newStart) {
            journal->archiveSize = end->size;
            if (!writeJournal(*journal) || platform::stopRequested()) return false;
        }
        if (!appendToArchive(journal->block)) return false;
    }

    // "daten.dat" without the block's lines, unless it was replaced already: then its lines
    // are no longer those the journal names. Lines added after them are kept.
    LinesHash hash;
    PlaceCursor archived(journal->archived);
    std::uint64_t place = 0;
    std::string kept;
    const platform::ReadResult r = ctx_.data.readEachLine(kBookings, [&](std::string_view line) {
        if (platform::stopRequested()) return false;
        const std::uint64_t i = place++;
        if (i < journal->lineCount) hash.add(line);
        if (!line.empty() && !(i < journal->lineCount && archived.holds(i))) appendLine(kept, line);
        return true;
    });
    if (platform::stopRequested()) return false;
    if (r.unreadable()) {
        failed(kAbgebrochen + unreadable(kBookings, r.reason));
        return false;
    }
    if (place >= journal->lineCount && hash.value() == journal->linesHash && !replaceBookings(kept)) return false;
    if (const auto w = ctx_.data.remove(kJournal); !w.ok) {
        failed(" Datenbegrenzung abgebrochen, Journal nicht gelöscht: " + w.error);
        return false;
    }
    return true;
}

std::optional<Keeping::ArchiveEnd> Keeping::archiveEnd() {
    platform::FileTail last;
    const platform::ReadResult r = platform::readFileTail(ctx_.data.resolve(kArchive), 1, last);
    if (r.missing()) return ArchiveEnd{};
    if (r.unreadable()) {
        failed(kAbgebrochen + unreadable(kArchive, r.reason));
        return std::nullopt;
    }
    return ArchiveEnd{last.fileSize, std::move(last.bytes)};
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
