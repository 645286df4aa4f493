#pragma once
// The images the simulated terminals of --simulate start with: those of the image files the
// plant file lists, as the program makes of them when it loads the plant (the conversion
// bytes marked, the settings fitted to the terminal's mode). A read-out then brings back what
// the program already holds, and a later start finds nothing changed.
#include "platform/text/data_folder.h"
#include "sim/frame_codec.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvant::app {

// Per terminal 1..8 (index 0..7): the image of the file whose address byte names it, or
// nothing where the plant file lists no readable image for it. kinds: the plant's
// Betriebsart, eight characters.
std::array<std::optional<sim::Image>, 8> simulatedImages(const platform::DataFolder& data,
                                                         const std::vector<std::string>& plantFileLines,
                                                         const std::string& kinds);

} // namespace korvant::app
