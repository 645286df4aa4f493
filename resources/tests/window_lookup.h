#pragma once
// Small helpers of the window tests.
#include "resources/window_description.h"

#include <string>
#include <vector>

namespace korvant::resources::test {

// The controls of a window that have the given container, in description order.
inline std::vector<const ControlDescription*> childrenOf(const WindowDescription& w,
                                                         const std::string& container) {
    std::vector<const ControlDescription*> out;
    for (const auto& c : w.controls)
        if (c.container == container) out.push_back(&c);
    return out;
}

// The chain of containers from the control up to the window, nearest first.
inline std::vector<const ControlDescription*> containersOf(const WindowDescription& w,
                                                           const ControlDescription& c) {
    std::vector<const ControlDescription*> out;
    std::string name = c.container;
    while (!name.empty() && out.size() < 20) {
        const ControlDescription* parent = w.find(name);
        if (!parent) break;
        out.push_back(parent);
        name = parent->container;
    }
    return out;
}

inline bool visible(const ControlDescription& c) { return c.prop("Visible", "True") != "False"; }

} // namespace korvant::resources::test
