/*
 * Gathers the three icon families into one list sorted by id on the first call, and looks an id up
 * in that list by binary search.
 */
#include "resources/icons.h"

#include "resources/icons/icon_sets.h"

#include <algorithm>

namespace korvant::resources {

const std::vector<Icon>& allIcons() {
    static const std::vector<Icon> all = [] {
        std::vector<Icon> out;
        for (auto family : {icons::activityIcons, icons::terminalIcons, icons::markerIcons}) {
            std::vector<Icon> some = family();
            std::move(some.begin(), some.end(), std::back_inserter(out));
        }
        std::sort(out.begin(), out.end(), [](const Icon& a, const Icon& b) { return a.id < b.id; });
        return out;
    }();
    return all;
}

const Icon* icon(int id) {
    const auto& all = allIcons();
    auto it = std::lower_bound(all.begin(), all.end(), id, [](const Icon& i, int v) { return i.id < v; });
    // lower_bound gives the first icon whose id is not below id; the result is nullptr unless that
    // icon's id is exactly id, so an id missing from every family finds nothing.
    return it != all.end() && it->id == id ? &*it : nullptr;
}

} // namespace korvant::resources
