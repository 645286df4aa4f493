#pragma once
// Names that the desktop compares without regard to case (settings keys, file names) are
// compared by their ASCII letters only; other bytes must match exactly.
#include <string>

namespace korvant::platform {

std::string asciiLower(std::string s);

} // namespace korvant::platform
