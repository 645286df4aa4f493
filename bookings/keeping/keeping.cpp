#include "bookings/keeping/keeping.h"

#include "bookings/lines/booking_line.h"
#include "platform/text/data_folder.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

#include <cmath>

namespace korvant::bookings {
namespace {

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

// MaxDay by its numeric value; a negative value keeps today's bookings only.
long long daysToKeep(const std::string& maxDay) {
    const double v = std::floor(platform::val(maxDay));
    if (!(v > 0)) return 0;
    return v > static_cast<double>(kLongestKept) ? kLongestKept : static_cast<long long>(v);
}

void addLine(std::string& to, std::string_view line) {
    to.append(line);
    to += "\r\n";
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
    // The lines are counted, then walked: no list of them beside the file's text.
    long long count = 0;
    platform::forEachLineOf(*bytes, [&count](std::string_view line) {
        if (!line.empty()) ++count; // an empty line is a gap, no booking
        return true;
    });
    if (count <= 1) return; // nothing to trim; the bookings load that follows closes the progress window

    const long long days = daysToKeep(ctx_.sub.plant->optionen.MaxDay);
    const std::string caption = platform::str(count) + " Einträge begrenzen auf " + platform::str(days) + " Tage";
    progress.setCaption(caption);
    auto& bar = progress.get<platform::ProgressBar>("ProgressBar1");
    bar.setMin(0);
    bar.setMax(static_cast<double>(count));
    progress.control("Label1").setCaption(" ");

    const platform::DateTime now = ctx_.clock.now();
    const Date today{now.year, now.month, now.day};
    std::string kept, archived;
    kept.reserve(bytes->size());
    long long handled = 0;
    platform::forEachLineOf(*bytes, [&](std::string_view line) {
        if (line.empty()) return true;
        bar.setValue(static_cast<double>(handled++));
        addLine(keptOn(line, today, days) ? kept : archived, line);
        return true;
    });
    if (store(kept, archived)) progress.hide();
}

bool Keeping::store(const std::string& kept, const std::string& archived) {
    if (const auto r = ctx_.data.rewriteBytes(kWorkFile, kept); !r.ok) {
        failed(r.error);
        return false;
    }
    if (archived.empty()) return true; // "daten.dat" holds just these lines already
    // The archive first: should the replacement fail, the lines are in both files.
    if (const auto r = platform::appendFileBytes(ctx_.data.resolve(kArchive), archived); !r.ok) {
        failed(r.error);
        return false;
    }
    if (const auto r = ctx_.data.rewriteBytes(kBookings, kept); !r.ok) {
        failed(r.error + " (die archivierten Buchungen stehen auch noch in daten.dat)");
        return false;
    }
    return true;
}

void Keeping::failed(const std::string& why) {
    const std::string text = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: " + why;
    ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + text);
    ctx_.sub.shell->LogDateiSchreiben(text);
    ctx_.windows["Dialog4"].hide();
}

} // namespace korvant::bookings
