#include "bookings/grid/bookings_grid.h"

#include "bookings/lines/booking_line.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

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

BookingsGrid::BookingsGrid(program::Context& ctx) : ctx_(ctx) {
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
    const std::string bytes = ctx_.data.readBytes(kFileName).value_or(std::string{});
    const std::vector<std::string_view> lines = filledLines(bytes); // a gap takes no row and no number
    const int n = static_cast<int>(lines.size());
    setHeadings(n + 1);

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
    for (int i = 1; i <= n; ++i) {
        bar.setValue(static_cast<double>(i - 1));
        const int r = n + 1 - i;
        fillGridRow(row, lines[static_cast<std::size_t>(i - 1)], groupCode, names);
        g.setTextMatrix(r, 0, gridCell(link::rowNumber(i)));
        for (int c = 1; c < kCols; ++c) g.setTextMatrix(r, c, row.cells[static_cast<std::size_t>(c - 1)]);
        g.setRow(r);
        g.setCellBackColour(row.colour); // of the number cell, the current one
    }
    ctx_.sub.bookings->Buchungszaehler = n + 1;
    progress.unload();
    form1().setMousePointer(platform::MousePointer::Default);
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
    if (cardCanBeEntered(shell::KillSpace(card)))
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
