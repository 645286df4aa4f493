#pragma once
// The desktop services the program uses, handed to the subsystems together. app/ wires
// the real ones (gui/ provides the message box, the file dialog and the printer); tests
// wire the doubles (test_services.h). The event loop and the clock are not here: they live
// in platform/loop.
#include "platform/services/file_dialog.h"
#include "platform/services/message_box.h"
#include "platform/services/printer.h"
#include "platform/services/program_starter.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"
#include "platform/services/user_info.h"

namespace korvant::platform {

struct Services {
    MessageBox& messageBox;
    FileDialog& fileDialog;
    Printer& printer;
    SettingsStore& settings;
    ProgramStarter& starter;
    UserInfo& userInfo;
    Random& random;
};

} // namespace korvant::platform
