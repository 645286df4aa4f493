// A grid of 100 000 rows on the real table view: loading it (rows set, then every cell),
// loading it newest-first row by row as bookings arrive, and scrolling through it.
#include "gui/form_window.h"
#include "gui/qt_loop.h"
#include "gui/window_host.h"
#include "platform/controls/form.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace korvant;

// Data rows are 1..kRows: setRows(kRows + 1) keeps row 0 as the one fixed header row the window
// description gives.
constexpr int kRows = 100000;

// One grid filling the client area, starting at 2 rows and 6 columns with one fixed row; the
// benchmarks then grow the rows themselves.
resources::WindowDescription gridWindow() {
    resources::WindowDescription w;
    w.name = "Raster";
    w.width = 12120;
    w.height = 8405;
    w.props = {{"ClientWidth", "12000"}, {"ClientHeight", "8000"}};
    resources::ControlDescription g;
    g.kind = resources::Kind::FlexGrid;
    g.name = "MSFlexGrid1";
    g.width = 12000;
    g.height = 8000;
    g.props = {{"Rows", "2"}, {"Cols", "6"}, {"FixedRows", "1"}, {"Header1", "Korvant"}, {"Header2", "Karte"}};
    w.controls.push_back(g);
    return w;
}

// A shown window with one grid, on the real loop and host.
struct Shown {
    // Members are built in declaration order: loop before host, host before ui, ui before form,
    // form before the grid reference, and each uses the ones above it.
    gui::QtLoop loop;
    gui::WindowHost host{loop};
    platform::UiContext ui{&loop, &host, {}};
    platform::Form form{ui, gridWindow()};
    platform::FlexGrid& grid = form.get<platform::FlexGrid>("MSFlexGrid1");
    // Showing and processing events first makes the window and its table view exist before any
    // benchmark writes to the grid or asks for view().
    Shown() {
        form.show();
        QCoreApplication::processEvents();
    }
    // The form member is destroyed before the host, so the host forgets the form first.
    ~Shown() { host.forget(form); }
    // The cast is unchecked: it relies on the grid's widget being a QTableView.
    QTableView* view() { return static_cast<QTableView*>(host.windowOf(form).widgetOf(grid)); }
};

// The row number makes each card text different, e.g. r = 42 gives "081542".
std::string booking(int r) { return "7\t0815" + std::to_string(r) + "\tJa\t24-03-05\t10:15:00"; }

// A fresh window is shown each iteration, so the time includes building and showing it, plus three
// cells set on each of the 100 000 rows.
void BM_LoadCellByCell(benchmark::State& state) {
    for (auto _ : state) {
        Shown s;
        s.grid.setRows(kRows + 1);
        for (int r = 1; r <= kRows; ++r) {
            s.grid.setTextMatrix(r, 1, "7");
            s.grid.setTextMatrix(r, 2, "0815" + std::to_string(r));
            s.grid.setTextMatrix(r, 3, "Ja");
        }
        QCoreApplication::processEvents(); // the view takes the new rows
        // A synchronous repaint puts the drawing of the visible rows into the timed part.
        s.view()->viewport()->repaint();
        benchmark::DoNotOptimize(s.view()->model()->rowCount());
    }
}
BENCHMARK(BM_LoadCellByCell)->Unit(benchmark::kMillisecond);

// Each addItem at index 1 puts the booking above the ones added before, so the grid grows by one
// row per call with the newest on top.
void BM_LoadNewestFirst(benchmark::State& state) {
    for (auto _ : state) {
        Shown s;
        for (int r = 0; r < kRows; ++r) s.grid.addItem(booking(r), 1);
        QCoreApplication::processEvents();
        s.view()->viewport()->repaint();
        benchmark::DoNotOptimize(s.view()->model()->rowCount());
    }
}
BENCHMARK(BM_LoadNewestFirst)->Unit(benchmark::kMillisecond);

// The grid is filled once outside the loop; only the scroll and its repaint are timed.
void BM_ScrollThrough(benchmark::State& state) {
    Shown s;
    s.grid.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r) s.grid.setTextMatrix(r, 2, "0815" + std::to_string(r));
    QCoreApplication::processEvents();
    QScrollBar* bar = s.view()->verticalScrollBar();
    int at = 0;
    for (auto _ : state) {
        // 9973 and 100 000 share no factor, so the position visits every row before repeating (0,
        // 9973, 19946, …), each jump far enough that fresh rows are painted.
        at = (at + 9973) % kRows;
        bar->setValue(at);
        s.view()->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollThrough)->Unit(benchmark::kMicrosecond);

} // namespace
