// The page frame and the three list printouts.
#include "bookings/printing/printouts.h"

#include "bookings/lines/booking_line.h"
#include "bookings/printing/print_rows.h"
#include "platform/services/print_failure.h"
#include "platform/text/vbstring.h"
#include "resources/strings.h"

namespace korvant::bookings {
namespace {

// The list printouts print at 8 points: a 16-digit card number fits its column, and a line
// its row.
constexpr double kListFontSize = 8;

// Loads a resource string in German, whatever language the program is set to.
std::string german(int id) { return resources::loadString(id, resources::Language::German); }

} // namespace

// The line spacing and the left and top margins are read from the bookings part each time, so a
// change takes effect on the next printout.
PageLayout Printouts::layout() const {
    const auto& b = *ctx_.sub.bookings;
    return {b.Zeilenabstand, b.RandLinks, b.RandOben};
}

// Reads the eight terminal captions from the Label6 array and builds the frame for `welche`. It
// stores the frame in `frame_` and `Spaltentabelle` so that the rows printed after it use its
// columns, then draws it.
void Printouts::Rahmen(int welche) {
    ctx_.sub.shell->Ablaufprotokoll("Rahmen", "welche", std::to_string(welche));
    std::array<std::string, 8> names;
    for (int t = 0; t < 8; ++t) names[static_cast<std::size_t>(t)] = ctx_.Form1().control("Label6", t).caption();
    const Frame frame = frameOf(welche, layout(), ctx_.sub.plant->optionen.Betriebsart, names);
    frame_ = frame;
    Spaltentabelle = frame.columns;
    drawFrame(printer(), frame, layout());
}

// Ends the document and returns what `reportPrintFailure` reports for this printer.
bool Printouts::finish() {
    printer().endDoc();
    return platform::reportPrintFailure(ctx_.services.messageBox, printer());
}

// Prints `kRowsPerPage` rows per page from the file's filled lines. Each page starts with the
// title, a footer made of stamp, `seite` and the page number, and the frame. Row n lands on page n
// / `kRowsPerPage` + 1, and `rowOf` gets n as the running row number.
bool Printouts::listPrintout(const char* name, const char* file, const std::string& title, const std::string& seite,
                             int kind, const RowTexts& rowOf) {
    ctx_.sub.shell->Ablaufprotokoll(name);
    ctx_.data.appendLines(file, {}); // so that the file exists
    const std::string bytes = ctx_.data.readBytes(file).value_or(std::string{});
    const PageLayout l = layout();
    // The footer stands at the first column of this printout's own table on every page.
    const ColumnTable columns = frameOf(kind, l, "", {}).columns;
    const std::string stamp = footerStamp(ctx_.clock.now());
    auto& p = printer();
    p.setFontSize(kListFontSize);
    long long n = 0;
    for (std::string_view line : filledLines(bytes)) {
        // `Rahmen` runs before the page's first row, so `frame_` is current when `rowOf` reads it.
        if (n % kRowsPerPage == 0) {
            const long long page = n / kRowsPerPage;
            // The first page is started by the first print, so it needs no `newPage`.
            if (page != 0) p.newPage();
            printAt(p, titleAt(title, l));
            printAt(p, footerAt(stamp + seite + platform::str(page + 1), columns, l));
            Rahmen(kind);
        }
        for (const PrintText& t : rowOf(line, n)) printAt(p, t);
        ++n;
    }
    // With no filled lines nothing is printed, but `finish` still ends the document and reports
    // any failure.
    return finish();
}

bool Printouts::Bewegungdrucken() {
    return listPrintout("Bewegungdrucken", "daten.dat", "KORVANT" + german(115), german(210), kBookingsTable,
                        [this](std::string_view line, long long n) {
                            return bookingPrintRow(line, n, frame_, layout());
                        });
}

bool Printouts::SperlisteDrucken() {
    return listPrintout("SperlisteDrucken", "sperrl.dat", "KORVANT " + german(137), " Seite ", kCardListTable,
                        [this](std::string_view line, long long n) {
                            return cardListPrintRow(line, n, frame_, layout());
                        });
}

bool Printouts::schaltzeitenDrucken() {
    return listPrintout("schaltzeitenDrucken", "Zeiten.dat", "KORVANT Schaltzeiten", " Seite ", kSwitchingTimesTable,
                        [this](std::string_view line, long long n) {
                            return switchingTimePrintRow(line, n, frame_, layout());
                        });
}

} // namespace korvant::bookings
