#pragma once
// Datenbegrenzung: "daten.dat" keeps the bookings of the last MaxDay days; older ones go to
// the archive "altedaten.dat", which only ever grows. The kept lines are also left in the
// work file "aktueledaten.dat".
//
// Nothing stored is lost or stored twice, whatever stops a run: the work file is removed
// first, the archive lines are appended (and flushed), "daten.dat" is replaced whole
// (temporary file, flush, rename, never deleted first), and the work file is written last.
// A missing work file thus tells the next run that the archive's end may already hold lines
// of "daten.dat" (see archive_end.h); those are not stored again. A failure leaves
// "daten.dat" as it was and the log says why. While the run holds the file the booking
// writer appends nothing (Begrenzunglaeuft).
//
// Without a MaxDay number from the plant file (a damaged or foreign plant file) no booking
// moves by its date; the log says so.
#include "program/context.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvant::bookings {

class Keeping {
public:
    explicit Keeping(program::Context& ctx);
    void Datenbegrenzung();

private:
    // The file steps once the lines are sorted; false (logged) when one fails.
    bool store(const std::vector<std::string_view>& lines, const std::vector<bool>& old);
    void failed(const std::string& text);
    void logged(const std::string& text);

    program::Context& ctx_;
};

} // namespace korvant::bookings
