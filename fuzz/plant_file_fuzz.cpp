// A whole plant load from a plant file of any bytes: its options, its image file lines (two
// image files lie in the folder, "Nord.S2D" for terminal 1 and "Sued.S2D" for terminal 2, so
// that lines can name them) and the fitting of the images to their modes.
#include "fuzz/fuzz_program.h"
#include "plant/plant.h"
#include "plant/s2d_file.h"

using namespace korvant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Program p;
    plant::Plant anlage{p.ctx};
    p.ctx.sub.plant = &anlage;
    for (int slot : {0, 1}) {
        plant::Image bild;
        for (int i = 0; i < plant::kImageBytes; ++i) bild.set(i, (i * 7) & 0xFF);
        bild.set(8, '0' + slot);
        p.data.rewriteBytes(slot == 0 ? "Nord.S2D" : "Sued.S2D", plant::s2dBytes(bild));
    }
    p.data.rewriteBytes("Anlage.ini", fuzz::bytesOf(data, size));
    anlage.AnlageLaden("");
    return 0;
}
