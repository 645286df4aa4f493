#pragma once
// The whole program's surroundings for tests, on virtual time: loop and clock, the service
// doubles, a fresh data folder, an in-memory serial line (the module simulator can sit at
// its far end), the scripted modal host, every window, and a stand-in for every subsystem.
// A test replaces the stand-ins of the subsystems it exercises:
//   ProgramFixture fx;
//   shell::Shell shell(fx.ctx);
//   fx.ctx.sub.shell = &shell;
#include "platform/controls/scripted_modal_host.h"
#include "platform/loop/virtual_clock.h"
#include "platform/loop/virtual_loop.h"
#include "platform/serial/in_memory_line.h"
#include "platform/services/test_services.h"
#include "program/context.h"
#include "program/standins.h"

#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace korvant::program::testing {

// A data folder of its own for each test, removed afterwards.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("korvant-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The surroundings on a loop and a modal host of the test's choosing: the virtual loop with
// the scripted dialogs (ProgramFixture), or the Qt loop with the real windows.
template <class Loop, class Host> struct Surroundings : StandIns {
    Loop loop;
    platform::VirtualClock clock{loop, platform::DateTime{2026, 12, 12, 10, 0, 0}};
    platform::TestServices doubles;
    platform::Services services = doubles.services();
    TempFolder folder;
    platform::DataFolder data{folder.path};
    platform::InMemoryLine line{loop};
    Host modal{loop};
    platform::UiContext ui{&loop, &modal, {}};
    Windows windows{ui};

    Context ctx{loop, clock, services, data, line.port(), windows, subsystems()};

    platform::Form& Form1() { return windows.Form1(); }
};

struct ProgramFixture : Surroundings<platform::VirtualLoop, platform::ScriptedModalHost> {
    // Advances virtual time a step at a time until done() holds, for at most the limit.
    bool advanceUntil(const std::function<bool()>& done, platform::Millis limit, platform::Millis step = 1) {
        for (platform::Millis m = 0; m < limit; m += step) {
            if (done()) return true;
            loop.advance(step);
        }
        return done();
    }
};

} // namespace korvant::program::testing
