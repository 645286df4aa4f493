/*
 * Checks section names, key names and values against the rules listed in the header; deviceKey
 * builds the per-port key, for example "Device3" for port 3.
 */
#include "platform/services/settings_store.h"

namespace korvant::platform {
namespace {

// The explicit length of 3 puts NUL into the search set; a plain string literal would end before
// it.
bool hasBreakOrNul(const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

bool blankAtEnds(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Only space and tab count as blanks here. An empty string is rejected by each caller's own
    // empty check instead.
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}

} // namespace

std::string deviceKey(int port) { return "Device" + std::to_string(port); }

bool validSectionName(const std::string& s) {
    return !s.empty() && !hasBreakOrNul(s) && !blankAtEnds(s) && s.find(']') == std::string::npos;
}

bool validKeyName(const std::string& k) {
    return !k.empty() && !hasBreakOrNul(k) && !blankAtEnds(k) && k.find('=') == std::string::npos &&
           k.front() != '[' && k.front() != ';' && k.front() != '#';
}

bool validValue(const std::string& v) { return !hasBreakOrNul(v); }

} // namespace korvant::platform
