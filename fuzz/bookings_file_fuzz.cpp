// The bookings file "daten.dat" of any bytes: its lines and fields as the readers take them,
// the trimming to the kept days and the load of the bookings grid, as at start-up.
#include "bookings/bookings.h"
#include "bookings/lines/booking_line.h"
#include "fuzz/fuzz_program.h"
#include "platform/text/data_folder.h"

using namespace korvant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::bytesOf(data, size);
    for (std::string_view line : platform::splitLines(bytes)) {
        const bookings::BookingFields f = bookings::bookingFields(line);
        if (f.card.size() > 16 || f.prefix.size() > 12) fuzz::fail("a field longer than its columns");
    }

    fuzz::Program p;
    bookings::Bookings buchungen{p.ctx};
    p.ctx.sub.bookings = &buchungen;
    p.plant.optionen.MaxDay = std::to_string(size > 0 ? data[0] % 100 : 30);
    p.data.rewriteBytes("daten.dat", bytes);
    buchungen.Datenbegrenzung();
    buchungen.ListeLaden();
    return 0;
}
