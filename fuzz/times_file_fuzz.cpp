// The switching-time file "Zeiten.dat" of any bytes: each line read. A line is taken only with a
// ";" at each separator column of its bytes, and a line taken, written again and read back
// gives the same switching time (a time without a known function is saved as closed).
#include "fuzz/fuzz_program.h"
#include "platform/text/codec.h"
#include "platform/text/data_folder.h"
#include "schedule/times_file.h"

using namespace korvant;

namespace {

bool trennerAnIhrenSpalten(const std::string& bytes) {
    if (bytes.size() < schedule::kZeilenlaenge) return false;
    for (std::size_t spalte : schedule::kTrennspalten)
        if (bytes[spalte - 1] != ';') return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const std::string& zeile : platform::decodeLines(fuzz::bytesOf(data, size))) {
        const auto satz = schedule::zeitenZeileLesen(zeile);
        if (satz.has_value() != trennerAnIhrenSpalten(platform::utf8ToCp1252(zeile)))
            fuzz::fail("a line taken or refused against its separator columns");
        if (!satz) continue;
        const std::string geschrieben = platform::utf8ToCp1252(schedule::zeitenZeile(*satz));
        if (geschrieben.size() != schedule::kZeilenlaenge || !trennerAnIhrenSpalten(geschrieben))
            fuzz::fail("a switching time written is no line of 37 bytes with its separators");
        schedule::Schaltzeitsatz erwartet = *satz;
        if (erwartet.funktion.empty()) erwartet.funktion = schedule::funktionstext('1');
        const auto wieder = schedule::zeitenZeileLesen(platform::cp1252ToUtf8(geschrieben));
        if (!wieder || !(*wieder == erwartet)) fuzz::fail("a switching time written and read again differs");
    }
    return 0;
}
