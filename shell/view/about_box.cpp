/*
 * Wires the about window's load and button events to this object and fills its caption, title and
 * version from the program title and the ProgramVersion given at construction.
 */
#include "shell/view/about_box.h"

namespace korvant::shell {

// Handlers are set once here; each later call finds the window again through ctx_.windows under
// "frmAbout".
AboutBox::AboutBox(program::Context& ctx, ProgramVersion version) : ctx_(ctx), version_(version) {
    auto& w = window();
    w.Load = [this] { Form_Load(); };
    w.get<platform::CommandButton>("cmdOK").Click = [this] { cmdOK_Click(); };
    w.get<platform::CommandButton>("cmdSysInfo").Click = [this] { cmdSysInfo_Click(); };
}

void AboutBox::Form_Load() {
    auto& w = window();
    const std::string title = platform::kApplicationTitle;
    w.setCaption("Info zu " + title);
    // The default version {1, 0, 0} shows as "Version 1.0.0".
    w.control("lblVersion").setCaption("Version " + std::to_string(version_.major) + "." +
                                       std::to_string(version_.minor) + "." + std::to_string(version_.revision));
    w.control("lblTitle").setCaption(title);
}

void AboutBox::cmdOK_Click() { window().unload(); }

void AboutBox::cmdSysInfo_Click() { StartSysInfo(); }

void AboutBox::StartSysInfo() {
    // No system-information tool is registered on this platform.
    ctx_.services.messageBox.show("Systeminformationen sind momentan nicht verfügbar", platform::Buttons::OK,
                                  platform::Icon::None, "");
}

} // namespace korvant::shell
