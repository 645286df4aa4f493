#pragma once
// One start of the whole program on a data folder of its own, a copy of the demo's, with
// bookings of 12 December 2026 and an archive.
#include "bookings/bookings.h"
#include "bookings/lines/tests/booking_lines.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace korvant::bookings::testing {

inline const std::string kSkipped = " Datenbegrenzung übergangen: kein MaxDay in der Anlagedatei";

inline std::string booking(const std::string& date, char terminal) {
    return bookingLine(terminal, "4711", "000000001234567", '7', date, "07:42:10");
}

// On 12 December 2026: a year old, 133 days old, 11 days old, today.
inline const std::vector<std::string> kBookings = {booking("25-06-01", '1'), booking("26-08-01", '2'),
                                            booking("26-12-01", '3'), booking("26-12-12", '1')};
inline const std::string kArchiveBefore = fileOf({booking("24-01-01", '2')});

struct Start : program::testing::ProgramFixture, program::testing::WholeProgram {
    Bookings real{ctx};

    explicit Start(const std::string& plantFile) : WholeProgram(ctx) {
        ctx.sub.bookings = &real;
        std::filesystem::copy(KORVANT_DEMO_DIR, folder.path, std::filesystem::copy_options::recursive);
        data.rewriteBytes("Anlage.ini", plantFile);
        data.rewriteBytes("daten.dat", fileOf(kBookings));
        data.rewriteBytes("altedaten.dat", kArchiveBefore);
        data.rewriteBytes("aktueledaten.dat", "");
    }
    std::string read(const std::string& name) const { return data.readBytes(name).value_or("<none>"); }
    // The activity log's texts after their stamps.
    std::vector<std::string> log() const {
        std::vector<std::string> texts;
        for (const std::string& l : data.readLines("LogDatei.dat").value_or(std::vector<std::string>{}))
            texts.push_back(l.size() > 19 ? l.substr(19) : l);
        return texts;
    }
    int skipped() const {
        const auto texts = log();
        return static_cast<int>(std::count(texts.begin(), texts.end(), kSkipped));
    }
};

inline std::string demoPlant() {
    return platform::readFileBytes(std::filesystem::path(KORVANT_DEMO_DIR) / "Anlage.ini").value();
}

} // namespace korvant::bookings::testing
