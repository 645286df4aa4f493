#pragma once
// The program's surroundings for one fuzz input, as the tests' program fixture sets them up
// (virtual time, a fresh data folder, the in-memory line, every window, stand-ins for the
// parts a target does not exercise), with a message box that answers every box: in turn
// with each button it offers, as an operator clicking about would; every file dialog is
// cancelled.
#include "platform/controls/scripted_modal_host.h"
#include "platform/loop/virtual_clock.h"
#include "platform/loop/virtual_loop.h"
#include "platform/serial/in_memory_line.h"
#include "platform/services/test_services.h"
#include "program/context.h"
#include "program/standins.h"
#include "program/testing/program_fixture.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvant::fuzz {

class AnsweringMessageBox : public platform::MessageBox {
public:
    platform::Answer show(const std::string& prompt, platform::Buttons buttons, platform::Icon icon,
                          const std::string& title) override;

private:
    unsigned turn_ = 0;
};

// The file dialog: the operator cancels every one, whatever it asks for.
class CancellingFileDialog : public platform::FileDialog {
public:
    platform::FileDialogResult showOpen(const platform::FileDialogRequest&) override { return {}; }
    platform::FileDialogResult showSave(const platform::FileDialogRequest&) override { return {}; }
};

struct Program : program::StandIns {
    platform::VirtualLoop loop;
    platform::VirtualClock clock{loop, platform::DateTime{2026, 12, 12, 10, 0, 0}};
    platform::TestServices doubles;
    AnsweringMessageBox boxes;
    CancellingFileDialog dialogs;
    platform::Services services{boxes,           dialogs,      doubles.printer, doubles.settings,
                                doubles.starter, doubles.user, doubles.random};
    program::testing::TempFolder folder;
    platform::DataFolder data{folder.path};
    platform::InMemoryLine line{loop};
    platform::ScriptedModalHost modal{loop};
    platform::UiContext ui{&loop, &modal, {}};
    program::Windows windows{ui};

    program::Context ctx{loop, clock, services, data, line.port(), windows, subsystems()};

    platform::Form& Form1() { return windows.Form1(); }
};

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A fault in the program: the fuzzer stops and keeps the input.
[[noreturn]] void fail(const char* what);

} // namespace korvant::fuzz
