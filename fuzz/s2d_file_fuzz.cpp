// An image file ".S2D" of any bytes: the reader, and loading it into a terminal's images.
// What the reader takes, written again and read back, gives the same bytes.
#include "fuzz/fuzz_program.h"
#include "plant/plant.h"
#include "plant/s2d_file.h"
#include "shell/utilities.h"

using namespace korvant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytesOf(data, size);
    const plant::S2dInhalt inhalt = plant::s2dLesen(bytes);
    if (inhalt.werte.size() > plant::kImageBytes) fuzz::fail("more than 2048 bytes read");
    plant::Image bild;
    for (std::size_t i = 0; i < inhalt.werte.size(); ++i) {
        if (inhalt.werte[i] < 0 || inhalt.werte[i] > 255) fuzz::fail("byte value out of 0..255");
        bild.set(static_cast<int>(i), inhalt.werte[i]);
    }
    if (!inhalt.ungueltig) {
        const plant::S2dInhalt wieder = plant::s2dLesen(plant::s2dBytes(bild));
        for (std::size_t i = 0; i < inhalt.werte.size(); ++i)
            if (wieder.werte[i] != inhalt.werte[i]) fuzz::fail("an image read, written and read again differs");
    }

    fuzz::Program p;
    plant::Plant anlage{p.ctx};
    p.ctx.sub.plant = &anlage;
    p.data.rewriteBytes("Tor.S2D", bytes);
    anlage.KorvantLaden(shell::Programmpfad(p.data) + "Tor.S2D");
    return 0;
}
