/*
 * Reads one typed value from a control description's property map by key, falling back when the
 * key is missing. hasProp tests presence only, so a key with an empty value still counts.
 */
#pragma once
// Reading kind-specific properties out of a window description.
#include "resources/window_description.h"

#include <string>

namespace korvant::platform::detail {

inline bool hasProp(const resources::ControlDescription& d, const std::string& k) {
    return d.props.count(k) != 0;
}
long long propInt(const resources::ControlDescription& d, const std::string& k, long long fallback);
bool propBool(const resources::ControlDescription& d, const std::string& k, bool fallback);
std::string propText(const resources::ControlDescription& d, const std::string& k,
                     const std::string& fallback = "");

} // namespace korvant::platform::detail
