/*
 * Wires the diagnostics window's events. Opening ticks the three boxes, resizing keeps the list
 * 1500 twips short of the window height, and closing unchecks the main menu's "Monitor" entry. The
 * two buttons clear the list or print every line of it, each writing its name to the activity log
 * first.
 */
#include "shell/view/diagnostics.h"

#include "platform/services/print_failure.h"

#include <algorithm>

namespace korvant::shell {

namespace {
constexpr int kRoomBelowList = 1500;
} // namespace

Diagnostics::Diagnostics(program::Context& ctx) : ctx_(ctx) {
    auto& w = window();
    w.Load = [this] { Form_Load(); };
    w.Resize = [this] { Form_Resize(); };
    w.Unload = [this](bool&) { Form_Unload(); };
    w.get<platform::CommandButton>("Command1").Click = [this] { Command1_Click(); };
    w.get<platform::CommandButton>("Command2").Click = [this] { Command2_Click(); };
}

void Diagnostics::Form_Load() {
    for (const char* box : {"Check1", "Check2", "Check3"}) window().get<platform::CheckBox>(box).setValue(1);
}

void Diagnostics::Form_Resize() {
    auto& w = window();
    // A minimised window keeps the list's old size.
    if (w.windowState() == platform::WindowState::Minimised) return;
    // A window 6000 twips high leaves a list 4500 high.
    auto& list = w.control("List1");
    // A window lower than the room below the list leaves the list with no height at all.
    list.move(list.left(), list.top(), list.width(), std::max(0, w.height() - kRoomBelowList));
}

void Diagnostics::Form_Unload() { ctx_.Form1().get<platform::Menu>("Monitor").setChecked(false); }

void Diagnostics::Command1_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command1_Click");
    window().get<platform::ListBox>("List1").clear();
}

void Diagnostics::Command2_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command2_Click");
    const auto& list = window().get<platform::ListBox>("List1");
    auto& printer = ctx_.services.printer;
    for (int i = 0; i < list.listCount(); ++i) printer.print(list.list(i));
    // endDoc ends the job before reportPrintFailure looks at the printer.
    printer.endDoc();
    platform::reportPrintFailure(ctx_.services.messageBox, printer);
}

} // namespace korvant::shell
