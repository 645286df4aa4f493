#include "bookings/keeping/keeping.h"

#include "bookings/keeping/archive_end.h"
#include "bookings/lines/booking_line.h"
#include "platform/text/data_folder.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

#include <cctype>
#include <cmath>
#include <optional>

namespace korvant::bookings {
namespace {

// The start of every report of a run that stopped before it changed "daten.dat".
constexpr const char* kAbgebrochen = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: ";

constexpr const char* kBookings = "daten.dat";
constexpr const char* kWorkFile = "aktueledaten.dat";
constexpr const char* kArchive = "altedaten.dat";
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

} // namespace

Keeping::Keeping(program::Context& ctx) : ctx_(ctx) {}

void Keeping::Datenbegrenzung() {
    ctx_.sub.shell->Ablaufprotokoll("Datenbegrenzung");
    platform::Form& progress = ctx_.windows["Dialog4"];
    progress.show();

    if (const auto r = ctx_.data.appendLines(kBookings, {}); !r.ok) return failed(r.error);
    Holding holding(ctx_.sub.bookings->Begrenzunglaeuft);
    const std::optional<std::string> bytes = ctx_.data.readBytes(kBookings);
    if (!bytes) return failed("Datei " + ctx_.data.resolve(kBookings).string() + " konnte nicht gelesen werden");
    // Views into the file's text: the plan of a stopped run needs the lines in any order.
    const std::vector<std::string_view> lines = filledLines(*bytes);
    const long long count = static_cast<long long>(lines.size());
    if (count <= 1) return; // nothing to trim; the bookings load that follows closes the progress window

    auto& bar = progress.get<platform::ProgressBar>("ProgressBar1");
    bar.setMin(0);
    bar.setMax(static_cast<double>(count));
    const std::optional<long long> days = daysToKeep(ctx_.sub.plant->optionen.MaxDay);
    if (days) {
        progress.setCaption(platform::str(count) + " Einträge begrenzen auf " + platform::str(*days) + " Tage");
        progress.control("Label1").setCaption(" ");
    } else {
        logged(" Datenbegrenzung übergangen: kein MaxDay in der Anlagedatei");
    }

    // Without a number of days nothing is due; a run stopped before still gets finished.
    std::vector<bool> old(lines.size(), false);
    if (days) {
        const platform::DateTime now = ctx_.clock.now();
        const Date today{now.year, now.month, now.day};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bar.setValue(static_cast<double>(i));
            old[i] = !keptOn(lines[i], today, *days);
        }
    }
    if (store(lines, old)) progress.hide();
}

bool Keeping::store(const std::vector<std::string_view>& lines, const std::vector<bool>& old) {
    // Without the work file, the last run stopped between its first archive line and its
    // last file: the archive's end may hold lines of "daten.dat" already.
    const bool interrupted = !ctx_.data.exists(kWorkFile);
    if (const auto r = ctx_.data.remove(kWorkFile); !r.ok) {
        failed(kAbgebrochen + r.error);
        return false;
    }
    const auto archivePath = ctx_.data.resolve(kArchive);
    std::optional<platform::FileTail> end = platform::FileTail{};
    if (ctx_.data.exists(kArchive)) end = platform::readFileTail(archivePath, archiveEndNeeded(lines, interrupted));
    if (!end) {
        failed(std::string(kAbgebrochen) + "Datei " + archivePath.string() +
               " konnte nicht gelesen werden");
        return false;
    }
    const ArchivePlan plan = planArchive(lines, old, end->bytes, end->fromStart, interrupted);

    std::string kept;
    kept.reserve(archiveEndNeeded(lines, true)); // every line with its CR LF: room enough
    bool moved = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        moved = moved || plan.archived[i];
        if (plan.archived[i]) continue;
        kept.append(lines[i]);
        kept += "\r\n";
    }
    // The archive first: should the replacement fail, the lines are in both files, and the
    // next run, finding no work file, stores them in the archive no second time.
    if (!plan.append.empty()) {
        if (const auto r = platform::appendFileBytes(archivePath, plan.append); !r.ok) {
            failed(kAbgebrochen + r.error);
            return false;
        }
    }
    // Nothing moved: "daten.dat" holds just these lines already.
    if (moved) {
        if (const auto r = ctx_.data.rewriteBytes(kBookings, kept); !r.ok) {
            failed(kAbgebrochen + r.error +
                   " (die archivierten Buchungen stehen auch noch in daten.dat)");
            return false;
        }
    }
    if (const auto r = ctx_.data.rewriteBytes(kWorkFile, kept); !r.ok) {
        failed(" Datenbegrenzung beendet, Arbeitsdatei nicht geschrieben: " + r.error);
        return false;
    }
    return true;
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
