#pragma once
// The images the simulated terminals of --simulate start with: those of the image files the
// plant file lists, as the program makes of them when it loads the plant (the conversion
// bytes marked, the settings fitted to the terminal's mode). A read-out then brings back what
// the program already holds, and a later start finds nothing changed.
#include "plant/image.h"
#include "plant/image_file_lookup.h"
#include "platform/text/data_folder.h"
#include "sim/frame_codec.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace korvant::app {

class SimulatedImages {
public:
    explicit SimulatedImages(const platform::DataFolder& data);

    // One line of the plant file, in the file's order; only its image entries count. A plant
    // file may name one file millions of times: a value met before is not looked up again.
    void line(std::string_view plantFileLine);
    // Per terminal 1..8 (index 0..7): the image of the last file whose address byte names it,
    // or nothing where the plant file lists no readable image for it. kinds: the plant's
    // Betriebsart, eight characters.
    std::array<std::optional<sim::Image>, 8> images(const std::string& kinds) const;

private:
    struct Found {
        bool file = false; // the value names a file that is there
        int slot = -1;
        std::shared_ptr<const plant::Image> image;
    };
    Found find(const std::string& value) const;

    plant::Bilddateisuche lookup_;
    std::unordered_map<std::string, Found> known_;
    std::array<std::shared_ptr<const plant::Image>, 8> last_;
};

} // namespace korvant::app
