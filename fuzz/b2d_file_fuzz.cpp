// A card-name file ".B2D" of any bytes: the names read and merged into the plant's name table
// of a binary terminal, as the plant load does it.
#include "fuzz/fuzz_program.h"
#include "plant/b2d_file.h"
#include "plant/plant.h"
#include "platform/text/data_folder.h"

using namespace korvant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytesOf(data, size);
    const auto namen = plant::b2dNamen(platform::decodeLines(bytes));
    if (namen.size() > static_cast<std::size_t>(plant::kKarten)) fuzz::fail("more names than cards");

    fuzz::Program p;
    plant::Plant anlage{p.ctx};
    p.ctx.sub.plant = &anlage;
    anlage.optionen.Betriebsart = "44000000";
    anlage.Namensliste[5] = "Erster";
    p.data.rewriteBytes("Tor.B2D", bytes);
    anlage.NamenslisteLaden("Tor.b2D", 0);
    anlage.NamenslisteLaden("Tor.b2D", 1); // the same names again: nothing changes
    if (anlage.Namensliste[5] != "Erster") fuzz::fail("a name held first was replaced");
    return 0;
}
