#pragma once
// ">>" and "<<" of the chart window: the next or previous terminal from what the terminal
// field holds, as the one character the field gets back. ">>" never goes past 8, "<<" never
// below 1; a field holding something other than 1 to 8 steps from the number it reads as.
#include <string>

namespace korvant::schedule {

std::string naechsterTerminal(const std::string& feld); // ">>"
std::string vorigerTerminal(const std::string& feld);   // "<<"

} // namespace korvant::schedule
