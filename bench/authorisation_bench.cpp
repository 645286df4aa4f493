// The authorisation display and the group dialog at their largest: BerechtAnz of eight binary
// terminals (4114 rows, 10 columns) and the dialog's three lists of 4096 entries, on the
// control model alone and on the real Qt windows (the dialog opened a second time, when its
// window exists already).
#include "cards/authorisation/authorisation_display.h"
#include "cards/authorisation/group_authorisation.h"
#include "gui/qt_loop.h"
#include "gui/window_host.h"
#include "platform/loop/virtual_clock.h"
#include "platform/loop/virtual_loop.h"
#include "platform/serial/in_memory_line.h"
#include "platform/services/test_services.h"
#include "program/context.h"
#include "program/standins.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

using namespace korvant;

// The program's surroundings on a given loop and window host (none: the model alone).
struct Program : program::StandIns {
    platform::EventLoop& loop;
    platform::VirtualClock clock;
    platform::TestServices doubles;
    platform::Services services = doubles.services();
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvant-bench-authorisation";
    platform::DataFolder data{folder};
    platform::InMemoryLine line;
    platform::UiContext ui;
    program::Windows windows{ui};
    program::Context ctx{loop, clock, services, data, line.port(), windows, subsystems()};
    cards::AuthorisationDisplay display{ctx};
    cards::GroupAuthorisation group{ctx, display};

    Program(platform::EventLoop& l, platform::ModalHost* host)
        : loop(l), clock(l, platform::DateTime{2026, 12, 12, 10, 0, 0}), line(l), ui{&l, host, {}} {
        std::filesystem::create_directories(folder);
        // Eight binary terminals, every card set in some zones, a name for every tenth card.
        plant.optionen.Betriebsart = "44444444";
        std::mt19937 random(4711);
        for (int s = 0; s < 8; ++s) {
            plant::Image& image = plant.Speicherabbild[static_cast<std::size_t>(s)];
            for (int i = 0; i < plant::kImageBytes; ++i) image.set(i, static_cast<int>(random() & 0xFF));
            image.set(2, 0x80);
        }
        for (int n = 0; n < 4096; ++n)
            plant.Namensliste[static_cast<std::size_t>(n)] = n % 10 == 0 ? "Karte " + std::to_string(n) : "----------";
        cards.BinaerAnsicht = true;
        for (int s = 0; s < 8; ++s) shell.marks[static_cast<std::size_t>(s)] = true;
    }
    platform::Form& dialog() { return windows["Gruppenbdlg"]; }
    void openDialog() {
        group.dialog().Werte.BinaerKarten = true;
        dialog().unload();
        dialog().load();
    }
};

void BM_BerechtAnzEightBinaryTerminals(benchmark::State& state) {
    platform::VirtualLoop loop;
    Program p(loop, nullptr);
    auto& grid = p.ctx.Form1().get<platform::FlexGrid>("MSFlexGrid4");
    for (auto _ : state) {
        state.PauseTiming();
        grid.setRows(3);
        grid.clear();
        state.ResumeTiming();
        p.display.BerechtAnz();
        benchmark::DoNotOptimize(grid.textMatrix(4098, 9));
    }
}
BENCHMARK(BM_BerechtAnzEightBinaryTerminals)->Unit(benchmark::kMillisecond);

void BM_GroupDialogLists(benchmark::State& state) {
    platform::VirtualLoop loop;
    Program p(loop, nullptr);
    for (auto _ : state) {
        p.openDialog();
        benchmark::DoNotOptimize(p.dialog().get<platform::ComboBox>("Combo2").listCount());
    }
}
BENCHMARK(BM_GroupDialogLists)->Unit(benchmark::kMillisecond);

// On the real windows: the binary page's grid shown, then rebuilt; the time until Qt has
// taken the new cells.
void BM_BerechtAnzOnTheWindow(benchmark::State& state) {
    gui::QtLoop loop;
    gui::WindowHost host(loop);
    {
        Program p(loop, &host);
        auto& form1 = p.ctx.Form1();
        form1.control("FrBerecht").setVisible(true);
        form1.show();
        QCoreApplication::processEvents();
        auto& grid = form1.get<platform::FlexGrid>("MSFlexGrid4");
        for (auto _ : state) {
            state.PauseTiming();
            grid.setRows(3);
            grid.clear();
            QCoreApplication::processEvents();
            state.ResumeTiming();
            p.display.BerechtAnz();
            QCoreApplication::processEvents();
        }
        for (const auto& [name, f] : p.windows.all()) host.forget(*f);
    }
}
BENCHMARK(BM_BerechtAnzOnTheWindow)->Unit(benchmark::kMillisecond);

// The dialog's window exists from an earlier opening: the lists are filled while Qt shows
// them. The time until the window has its lists.
void BM_GroupDialogListsOnTheWindow(benchmark::State& state) {
    gui::QtLoop loop;
    gui::WindowHost host(loop);
    {
        Program p(loop, &host);
        p.openDialog();
        p.dialog().show();
        QCoreApplication::processEvents();
        for (auto _ : state) {
            p.openDialog();
            p.dialog().show();
            QCoreApplication::processEvents();
        }
        for (const auto& [name, f] : p.windows.all()) host.forget(*f);
    }
}
BENCHMARK(BM_GroupDialogListsOnTheWindow)->Unit(benchmark::kMillisecond);

} // namespace
