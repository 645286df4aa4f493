/*
 * Makes the test process's one QApplication on the first call and keeps it for the rest of the
 * process. Unless another platform was chosen, it first points Qt's offscreen platform at a screen
 * file written for this process, and removes the file once the application exists. settle and
 * closeDialogsAndPopups work on that application, and settle makes sure it exists first.
 * outputFolder stands apart: it picks the artifact folder and creates it.
 */
#include "gui/tests/qt_app.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace korvant::gui::testing {

QApplication& qtApp() {
    // A function-local static is set up exactly once, on the first call, and C++ makes that
    // thread-safe; later calls only return the same application.
    static QApplication* app = [] {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        std::filesystem::path config;
        // Only an unset variable or the bare value "offscreen" gets the screen file; a value such
        // as "xcb" or "offscreen:configfile=..." is left alone, and config then stays empty.
        if (!platform || std::string(platform) == "offscreen") {
            // A screen of the smallest size the program must fit, 1280 x 800, and beside it
            // a larger one, 1600 x 1000. One file per process: tests run side by side.
            config = std::filesystem::temp_directory_path() /
                                ("korvant-gui-test-screen-" + std::to_string(::getpid()) + ".json");
            // The temporary stream is destroyed at the end of this statement, so the file is
            // flushed and closed before QApplication reads it.
            std::ofstream(config) << R"({"screens":[{"name":"korvant","x":0,"y":0,"width":1280,"height":800,)"
                                     R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1},)"
                                     R"({"name":"korvant-large","x":1280,"y":0,"width":1600,"height":1000,)"
                                     R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
            const std::string value = "offscreen:configfile=" + config.string();
            // This must happen before the QApplication constructor, because Qt picks and
            // configures the platform plugin there.
            setenv("QT_QPA_PLATFORM", value.c_str(), 1);
        }
        // QApplication keeps references to argc and argv, so both must live as long as it does;
        // static storage ensures that.
        static int argc = 1;
        static char name[] = "gui_tests";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        // The screen is read while the application is made; the file is not needed after.
        if (!config.empty()) {
            // The error_code overload keeps a failed removal from throwing.
            std::error_code ec;
            std::filesystem::remove(config, ec);
        }
        return made;
    }();
    return *app;
}

void settle() {
    qtApp();
    // Events posted while one round is handled wait for the next round, so five rounds also handle
    // work posted up to four levels deep. Nothing posted later than that is waited for.
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string closeDialogsAndPopups() {
    std::string closed;
    // Joins the entries with ", ", for example "the message box \"X\", a popup menu".
    const auto tell = [&closed](const std::string& what) { closed += (closed.empty() ? "" : ", ") + what; };
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue; // also a submenu its popup closed just now
        // QMessageBox derives from QDialog, so it must be tested first to get its own wording.
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            tell("the message box \"" + box->text().toStdString() + "\"");
            // reject() ends the box's modal run with Rejected, as if the operator had cancelled
            // it.
            box->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
            tell(std::string("the ") + dialog->metaObject()->className() + " \"" +
                 dialog->windowTitle().toStdString() + "\"");
            dialog->reject();
        } else if (auto* popup = qobject_cast<QMenu*>(w)) {
            tell("a popup menu");
            popup->close();
        }
    }
    return closed;
}

std::string outputFolder() {
    const char* out = std::getenv("KORVANT_TEST_OUTPUT");
#ifdef KORVANT_DEFAULT_TEST_OUTPUT
    const std::filesystem::path fallback = KORVANT_DEFAULT_TEST_OUTPUT;
#else
    const std::filesystem::path fallback = std::filesystem::temp_directory_path() / "korvant-test-output";
#endif
    // An empty value counts as unset, so the fallback is used.
    std::filesystem::path p = out && *out ? std::filesystem::path(out) : fallback;
    // This throws std::filesystem::error if the folder cannot be made.
    std::filesystem::create_directories(p);
    return p.string();
}

} // namespace korvant::gui::testing
