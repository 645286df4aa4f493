// The switching-time file "Zeiten.dat" of any bytes: each line read; a line of plain ASCII
// taken, written again and read back gives the same switching time. (A line with characters
// outside ASCII does not: their UTF-8 bytes shift the fixed columns; see the notes.)
#include "fuzz/fuzz_program.h"
#include "platform/text/data_folder.h"
#include "schedule/times_file.h"

using namespace korvant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const std::string& zeile : platform::decodeLines(fuzz::bytesOf(data, size))) {
        const auto satz = schedule::zeitenZeileLesen(zeile);
        if (!satz) continue;
        bool ascii = true;
        for (unsigned char c : zeile) ascii = ascii && c < 0x80;
        if (!ascii) continue;
        const auto wieder = schedule::zeitenZeileLesen(schedule::zeitenZeile(*satz));
        if (!wieder || !(*wieder == *satz)) fuzz::fail("a switching time written and read again differs");
    }
    return 0;
}
