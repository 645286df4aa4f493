#pragma once
// The program's surroundings for one fuzz input, as the tests' program fixture sets them up
// (virtual time, an empty data folder, the in-memory line, every window, stand-ins for the
// parts a target does not exercise), with a message box that answers every box: in turn
// with each button it offers, as an operator clicking about would; every file dialog is
// cancelled and every modal window closed.
//
// Building every window and a data folder takes far longer than most inputs, so a fuzz
// process builds them once and each input starts from the same state: the windows restored
// to their state as built (their timers counting on the input's own loop from its time 0),
// the data folder emptied. Everything else is made anew for each input.
#include "platform/loop/virtual_clock.h"
#include "platform/loop/virtual_loop.h"
#include "platform/serial/in_memory_line.h"
#include "platform/services/test_services.h"
#include "program/context.h"
#include "program/standins.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// A modal window: the operator closes it at once, as with its close box (a window that
// refuses to unload is hidden, as the caller would go on after it). Popup menus: nothing
// chosen.
class ClosingModalHost : public platform::ModalHost {
public:
    void runModal(platform::Form& f) override;
    void popupMenu(platform::Form&, platform::Menu&, double, double) override {}
};

// The windows and the data folder for the input at hand, from the ones the process keeps.
class Surroundings {
public:
    Surroundings(platform::EventLoop& loop, platform::ModalHost& modal);
    ~Surroundings(); // the windows restored, their timers off the input's loop before it goes
    Surroundings(const Surroundings&) = delete;
    Surroundings& operator=(const Surroundings&) = delete;

    program::Windows& windows;
    const std::filesystem::path& folder;
};

struct Program : program::StandIns {
    platform::VirtualLoop loop;
    platform::VirtualClock clock{loop, platform::DateTime{2026, 12, 12, 10, 0, 0}};
    platform::TestServices doubles;
    AnsweringMessageBox boxes;
    CancellingFileDialog dialogs;
    platform::Services services{boxes,           dialogs,      doubles.printer, doubles.settings,
                                doubles.starter, doubles.user, doubles.random};
    platform::InMemoryLine line{loop};
    ClosingModalHost modal;
    Surroundings kept{loop, modal};
    platform::DataFolder data{kept.folder};
    program::Windows& windows = kept.windows;

    program::Context ctx{loop, clock, services, data, line.port(), windows, subsystems()};

    platform::Form& Form1() { return windows.Form1(); }
};

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A fault in the program: the fuzzer stops and keeps the input.
[[noreturn]] void fail(const char* what);

} // namespace korvant::fuzz
