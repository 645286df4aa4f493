#pragma once
// The main window is built from these parts, in this order.
#include "resources/window_description.h"

#include <vector>

namespace korvant::resources::windows {

using Controls = std::vector<ControlDescription>;

Controls form1Menus();
Controls form1PlantView();
Controls form1BookingsPage();
Controls form1SettingsPage();
Controls form1TimesPage();
Controls form1CardsPage();
Controls form1LogbookPage();
Controls form1Services(); // tab strip, status bar, serial port, file dialog and the timers

} // namespace korvant::resources::windows
