#pragma once
// Datenbegrenzung: "daten.dat" keeps the bookings of the last MaxDay days; older ones go to
// the archive "altedaten.dat", which only ever grows. The kept lines are also left in the
// work file "aktueledaten.dat".
//
// Nothing stored is lost on the way: the archive lines are appended (and flushed) before
// "daten.dat" is replaced, and "daten.dat" is replaced whole (temporary file, flush, rename),
// never deleted first. A failure at worst leaves a booking in both files, never in neither;
// "daten.dat" then stays as it was and the log says why. While the run holds the file the
// booking writer appends nothing (Begrenzunglaeuft).
#include "program/context.h"

namespace korvant::bookings {

class Keeping {
public:
    explicit Keeping(program::Context& ctx);
    void Datenbegrenzung();

private:
    // The file steps once the lines are sorted; false (logged) when one fails.
    bool store(const std::string& kept, const std::string& archived);
    void failed(const std::string& why);

    program::Context& ctx_;
};

} // namespace korvant::bookings
