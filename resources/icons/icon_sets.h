#pragma once
// The pictograms by family; icons.cpp gathers them.
#include "resources/icons.h"

#include <vector>

namespace korvant::resources::icons {

std::vector<Icon> activityIcons(); // 101 to 108 and 123: the communication indicator
std::vector<Icon> terminalIcons(); // 109 to 112, 115 to 117, 125, 126: terminal and door states
std::vector<Icon> markerIcons();   // 113, 114, 118 to 122, 124, 127: markers and cells

} // namespace korvant::resources::icons
