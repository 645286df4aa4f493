/*
 * Declares one function per window, each returning that window's description by value.
 * allWindows() in windows.cpp calls each of them once and keeps the results together in one list.
 */
#pragma once
// One builder per window of the program.
#include "resources/window_description.h"

namespace korvant::resources::windows {

WindowDescription form1();
WindowDescription diagnose();
WindowDescription diagramm();
WindowDescription dialog();
WindowDescription dialog1();
WindowDescription dialog3();
WindowDescription dialog4();
WindowDescription dialog5();
WindowDescription druckenA();
WindowDescription frmAbout();
WindowDescription geheimzahl();
WindowDescription frmMenue();
WindowDescription frmMenueBearb();
WindowDescription gruppenbdlg();
WindowDescription kartenOption();

} // namespace korvant::resources::windows
