#pragma once
// The one QApplication of a test process, on Qt's offscreen platform with a 1280 x 800
// screen at 96 dpi (the smallest screen the program must fit, the primary one) and a
// 1600 x 1000 screen beside it, and small helpers to let Qt handle what is waiting.
#include <QApplication>
#include <QWidget>

#include <string>

namespace korvant::gui::testing {

QApplication& qtApp();

// Handles every event that is waiting now (posted events, due zero-time timers), a few
// rounds, without waiting for anything new.
void settle();

// Closes every dialog (message box, file dialog) and popup menu that is open, so that the
// modal run waiting on each returns once the handler that called this is done. What it
// closed, for a failure's message ("" for nothing).
std::string closeDialogsAndPopups();

// The folder for artifacts a person looks at ($KORVANT_TEST_OUTPUT, else a temp folder).
std::string outputFolder();

} // namespace korvant::gui::testing
