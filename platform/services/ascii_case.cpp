/*
 * Lowercases only the letters A to Z in a copy of the string, leaving every other byte, non-ASCII
 * ones included, as it was.
 */
#include "platform/services/ascii_case.h"

namespace korvant::platform {

std::string asciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace korvant::platform
