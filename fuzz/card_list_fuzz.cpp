// The card list file "sperrl.dat" of any bytes: the loader's rows, and the whole load of the
// card list into its grid at start-up.
#include "cards/card_list_fields.h"
#include "cards/cards.h"
#include "fuzz/fuzz_program.h"
#include "platform/text/data_folder.h"

using namespace korvant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytesOf(data, size);
    int nummer = 0;
    for (const std::string& zeile : platform::decodeLines(bytes)) cards::kartenlistenSatz(zeile, ++nummer);
    for (std::string_view zeile : platform::splitLines(bytes)) cards::kartenlistenSatzAusDatei(zeile, ++nummer);

    fuzz::Program p;
    cards::Cards karten{p.ctx};
    p.ctx.sub.cards = &karten;
    p.data.rewriteBytes("sperrl.dat", bytes);
    karten.Sperrlisteanz();
    return 0;
}
