#pragma once
// The program's bitmap resources 101 to 127, drawn in code as small pictograms.
#include <cstdint>
#include <string>
#include <vector>

namespace korvant::resources {

struct Icon {
    int id = 0;
    int width = 0, height = 0;     // pixels
    std::vector<uint32_t> argb;    // row by row from the top left, 0xAARRGGBB
    std::string meaning;           // what the program shows it for
};

// The bitmap resource id, or nullptr for an id the program has no bitmap for.
const Icon* icon(int id);
const std::vector<Icon>& allIcons(); // sorted by id

} // namespace korvant::resources
