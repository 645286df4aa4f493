#pragma once
// The real desktop services of a run, in one place: Qt's message box, file dialog and
// printer (PDF files go into the data folder), the INI settings store, the program
// starter, the user's name and random numbers.
#include "gui/qt_file_dialog.h"
#include "gui/qt_message_box.h"
#include "gui/qt_printer.h"
#include "platform/services/desktop_starter.h"
#include "platform/services/ini_settings_store.h"
#include "platform/services/random.h"
#include "platform/services/services.h"
#include "platform/services/user_info.h"

#include <filesystem>

namespace korvant::app {

struct DesktopServices {
    explicit DesktopServices(const std::filesystem::path& dataFolder);

    gui::QtMessageBox messageBox;
    gui::QtFileDialog fileDialog;
    gui::QtPrinter printer;
    platform::IniSettingsStore settings;
    platform::DesktopStarter starter;
    platform::SystemUserInfo userInfo;
    platform::SeededRandom random;
    platform::Services services{messageBox, fileDialog, printer, settings, starter, userInfo, random};
};

} // namespace korvant::app
