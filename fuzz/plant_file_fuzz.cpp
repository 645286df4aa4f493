// A whole plant load from a plant file of any bytes: its options, its image file lines (two
// image files lie in the folder, "Nord.S2D" for terminal 1 and "Sued.S2D" for terminal 2, so
// that lines can name them) and the fitting of the images to their modes.
#include "fuzz/fuzz_program.h"
#include "plant/plant.h"
#include "plant/s2d_file.h"

using namespace korvant;

namespace {

std::string bilddatei(int slot) {
    plant::Image bild;
    for (int i = 0; i < plant::kImageBytes; ++i) bild.set(i, (i * 7) & 0xFF);
    bild.set(8, '0' + slot);
    return plant::s2dBytes(bild);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string nord = bilddatei(0), sued = bilddatei(1);
    fuzz::Program p;
    plant::Plant anlage{p.ctx};
    p.ctx.sub.plant = &anlage;
    p.data.rewriteBytes("Nord.S2D", nord);
    p.data.rewriteBytes("Sued.S2D", sued);
    p.data.rewriteBytes("Anlage.ini", fuzz::bytesOf(data, size));
    anlage.AnlageLaden("");
    return 0;
}
