#include "bookings/grid/bookings_grid.h"

#include "bookings/lines/booking_line.h"
#include "platform/loop/stop_request.h"
#include "platform/text/data_folder.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

#include <algorithm>
#include <cmath>

namespace korvant::bookings {
namespace {

constexpr const char* kFileName = "daten.dat";

struct Heading {
    const char* text;
    int width;
};
constexpr Heading kHeadings[] = {{"Buchung", 800}, {"Korvant", 600}, {"Karte", 2600},
                                 {"Status", 900},  {"Datum", 900},   {"Uhrzeit", 1000}};
constexpr int kCols = 6;

const char* const kCardButtons[] = {"ButBerechtigen", "ButSperren", "ButBerechtigungAufheben"};

std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

} // namespace

BookingsGrid::BookingsGrid(program::Context& ctx, long long mostRows) : ctx_(ctx), mostRows_(mostRows) {
    auto& g = grid();
    g.Click = [this] { MSFlexGrid1_Click(); };
    g.MouseDown = [this](int b, int s, double x, double y) { MSFlexGrid1_MouseDown(b, s, x, y); };
}

platform::FlexGrid& BookingsGrid::grid() const { return form1().get<platform::FlexGrid>("MSFlexGrid1"); }

void BookingsGrid::setHeadings(int rows) {
    auto& g = grid();
    g.clear();
    // Rows the grid already has are filled again as they are: a reload need not give back
    // and take anew the room of every cell.
    g.setRows(rows);
    g.setCols(kCols);
    for (int c = 0; c < kCols; ++c) {
        g.setColWidth(c, kHeadings[c].width);
        g.setTextMatrix(0, c, kHeadings[c].text);
    }
}

void BookingsGrid::ListeLaden() {
    ctx_.sub.shell->Ablaufprotokoll("ListeLaden");
    form1().setMousePointer(platform::MousePointer::Hourglass);
    ctx_.data.appendLines(kFileName, {}); // so that the file exists
    // Read twice, line by line, never held whole: first counted, then the newest shown. An
    // empty line is a gap: it takes no row and no number. A stop signal ends the load between
    // two lines; the loop's shut-down follows.
    long long n = 0;
    const platform::ReadResult counted = ctx_.data.readEachLine(kFileName, [&n](std::string_view line) {
        if (platform::stopRequested()) return false;
        if (!line.empty()) ++n;
        return true;
    });
    if (counted.unreadable()) {
        unreadable(counted.reason);
        n = 0; // what was counted is not the file: nothing is shown
    }
    const long long shown = std::min(n, mostRows_);
    setHeadings(static_cast<int>(shown) + 1);

    platform::Form& progress = ctx_.windows["Dialog4"];
    auto& bar = progress.get<platform::ProgressBar>("ProgressBar1");
    progress.show();
    progress.setCaption("Einträge Laden (ges: " + wholeNumber(bar.max()) + ")");
    progress.control("Label1").setCaption(" ");

    // Booking i (from 1, oldest first) stands in row n + 1 - i: the newest on top.
    auto& g = grid();
    const std::string groupCode = ctx_.sub.plant->optionen.GROUPCODE;
    const NameList& names = ctx_.sub.plant->Namensliste;
    GridRow row;
    g.setCol(0);
    long long i = 0;
    platform::ReadResult loaded;
    if (n > 0) {
        loaded = ctx_.data.readEachLine(kFileName, [&](std::string_view line) {
            if (platform::stopRequested()) return false;
            if (line.empty()) return true;
            if (++i > n) return false; // grown since it was counted: the next load shows the rest
            bar.setValue(static_cast<double>(i - 1));
            if (i <= n - shown) return true;
            const int r = static_cast<int>(n + 1 - i);
            fillGridRow(row, line, groupCode, names);
            g.setTextMatrix(r, 0, gridCell(link::rowNumber(i)));
            for (int c = 1; c < kCols; ++c) g.setTextMatrix(r, c, row.cells[static_cast<std::size_t>(c - 1)]);
            link::keepBookingCard(g, r, line); // the card buttons act on this card
            g.setRow(r);
            g.setCellBackColour(row.colour); // of the number cell, the current one
            return true;
        });
    }
    if (loaded.unreadable()) unreadable(loaded.reason);
    if (n > shown && !platform::stopRequested()) {
        const std::string text = " daten.dat:" + platform::str(n) + " Buchungen, die neuesten" + platform::str(shown) +
                                 " werden gezeigt";
        ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + text);
        ctx_.sub.shell->LogDateiSchreiben(text);
    }
    ctx_.sub.bookings->Buchungszaehler = static_cast<int>(n + 1);
    progress.unload();
    form1().setMousePointer(platform::MousePointer::Default);
}

void BookingsGrid::unreadable(const std::string& reason) {
    const std::string text = " " + platform::readError(ctx_.data.resolve(kFileName), reason);
    ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + text);
    ctx_.sub.shell->LogDateiSchreiben(text);
}

void BookingsGrid::MSFlexGrid1_Click() {
    ctx_.sub.shell->Ablaufprotokoll("MSFlexGrid1_Click");
    auto& g = grid();
    const int r = g.mouseRow(), c = g.mouseCol();
    if (c < 0 || c >= g.cols()) return;
    if (r == 0) {
        sortBy(c);
        return;
    }
    if (r < 1 || r >= g.rows()) return;
    std::string card = g.textMatrix(r, 2);
    // A binary booking's card is known by its number (RowData), whatever its cell shows: a
    // holder's name, or the "; " of a track-3 card.
    if (g.rowData(r) > 0 || cardCanBeEntered(shell::KillSpace(card)))
        cardButtons(true, "Bereit");
    else
        cardButtons(false, "Diese Karte kann nicht eingetragen werden !!!");
}

void BookingsGrid::sortBy(int col) {
    auto& g = grid();
    g.setRow(1);
    g.setCol(col);
    // Number newest first; terminal by number; the rest as numbers where both are, else as text.
    const platform::GridSort mode = col == 0   ? platform::GridSort::NumericDescending
                                    : col == 1 ? platform::GridSort::NumericAscending
                                               : platform::GridSort::GenericAscending;
    g.sort(mode);
}

void BookingsGrid::cardButtons(bool enabled, const std::string& status) {
    for (const char* b : kCardButtons) form1().control(b).setEnabled(enabled);
    form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, status);
}

void BookingsGrid::MSFlexGrid1_MouseDown(int button, int, double x, double y) {
    if (!(button & platform::mousebutton::Right)) return;
    platform::Form& menus = ctx_.windows["frmMenueBearb"];
    menus.load();
    // At the mouse.
    const auto at = form1().onWindow(grid(), x, y);
    form1().popupMenu(menus.get<platform::Menu>("mnM2Berechtigungen"), std::round(at.x), std::round(at.y));
}

} // namespace korvant::bookings
