// The program started on the demo folder with a damaged plant file "Anlage.ini": the plant
// load reads no MaxDay, so the start-up's trimming moves no booking and says so in the
// activity log. A plant file with a MaxDay, even 0, or one opened later from the menu, trims.
#include "bookings/bookings.h"
#include "bookings/lines/tests/booking_lines.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace korvant::bookings {
namespace {

using testing::bookingLine;
using testing::fileOf;

const std::string kSkipped = " Datenbegrenzung übergangen: kein MaxDay in der Anlagedatei";

std::string booking(const std::string& date, char terminal) {
    return bookingLine(terminal, "4711", "000000001234567", '7', date, "07:42:10");
}

// On 12 December 2026: a year old, 133 days old, 11 days old, today.
const std::vector<std::string> kBookings = {booking("25-06-01", '1'), booking("26-08-01", '2'),
                                            booking("26-12-01", '3'), booking("26-12-12", '1')};
const std::string kArchiveBefore = fileOf({booking("24-01-01", '2')});

// One start of the whole program on its own data folder, a copy of the demo's.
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

std::string demoPlant() {
    return platform::readFileBytes(std::filesystem::path(KORVANT_DEMO_DIR) / "Anlage.ini").value();
}

std::string replaced(std::string s, const std::string& what, const std::string& by) {
    const auto at = s.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) s.replace(at, what.size(), by);
    return s;
}

TEST(DamagedPlantFile, MovesNoBookingAtTheStart) {
    const std::string demo = demoPlant();
    std::string binary;
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    const std::string half = demo.substr(0, demo.size() / 2);
    ASSERT_EQ(half.find("MaxDay"), std::string::npos);
    ASSERT_NE(half.find("Betriebsart ="), std::string::npos);
    std::string utf16 = "\xFF\xFE";
    for (char c : demo) utf16 += std::string{c, '\0'};

    const std::string untouched = fileOf(kBookings);
    struct Case {
        const char* what;
        std::string plant;
        std::string bookings, archive;
        int skipped;
    };
    const Case cases[] = {
        {"empty", "", untouched, kArchiveBefore, 1},
        {"binary", binary, untouched, kArchiveBefore, 1},
        {"half length", half, untouched, kArchiveBefore, 1},
        {"UTF-16", utf16, untouched, kArchiveBefore, 1},
        {"MaxDay without value", replaced(demo, "  MaxDay =90\r\n", "  MaxDay =\r\n"), untouched, kArchiveBefore, 1},
        {"MaxDay 0", replaced(demo, "  MaxDay =90\r\n", "  MaxDay =0\r\n"), fileOf({kBookings[3]}),
         kArchiveBefore + fileOf({kBookings[0], kBookings[1], kBookings[2]}), 0},
        {"intact, 90 days", demo, fileOf({kBookings[2], kBookings[3]}),
         kArchiveBefore + fileOf({kBookings[0], kBookings[1]}), 0},
    };
    for (const Case& c : cases) {
        Start start(c.plant);
        start.Form1().load();
        EXPECT_EQ(start.read("daten.dat"), c.bookings) << c.what;
        EXPECT_EQ(start.read("altedaten.dat"), c.archive) << c.what;
        EXPECT_EQ(start.skipped(), c.skipped) << c.what;
        // The grid shows what stays.
        EXPECT_EQ(start.Form1().get<platform::FlexGrid>("MSFlexGrid1").rows() - 1,
                  static_cast<int>(platform::splitLines(c.bookings).size()))
            << c.what;
        EXPECT_TRUE(start.doubles.messages.allExpectationsMet()) << c.what << start.doubles.messages.report();
    }
}

// The midnight trimming keeps to the plant in force: none after a damaged start, until a
// plant file with a MaxDay is opened from the menu; a plant opened later without one leaves
// the MaxDay in force as it is.
TEST(DamagedPlantFile, TheMidnightTrimmingFollowsThePlantOpenedFromTheMenu) {
    Start start("");
    start.Form1().load();
    start.real.Datenbegrenzung(); // midnight
    EXPECT_EQ(start.read("daten.dat"), fileOf(kBookings));
    EXPECT_EQ(start.skipped(), 2);

    start.data.rewriteBytes("Halle.anl", replaced(demoPlant(), "  MaxDay =90\r\n", "  MaxDay =30\r\n"));
    start.doubles.messages.expect("Soll die Halle beim nächsten Start geladen werden?", platform::Answer::No);
    start.anlage.AnlageLaden("Halle.anl");
    start.real.Datenbegrenzung();
    EXPECT_EQ(start.read("daten.dat"), fileOf({kBookings[2], kBookings[3]}));
    EXPECT_EQ(start.read("altedaten.dat"), kArchiveBefore + fileOf({kBookings[0], kBookings[1]}));
    EXPECT_EQ(start.skipped(), 2);

    start.data.rewriteBytes("Leer.anl", "");
    start.data.appendLines("daten.dat", {booking("26-11-01", '4')});
    start.doubles.messages.expect("Soll die Leer beim nächsten Start geladen werden?", platform::Answer::No);
    start.anlage.AnlageLaden("Leer.anl");
    start.real.Datenbegrenzung();
    EXPECT_EQ(start.read("daten.dat"), fileOf({kBookings[2], kBookings[3]}));
    EXPECT_EQ(start.read("altedaten.dat"),
              kArchiveBefore + fileOf({kBookings[0], kBookings[1], booking("26-11-01", '4')}));
    EXPECT_EQ(start.skipped(), 2);
    EXPECT_TRUE(start.doubles.messages.allExpectationsMet()) << start.doubles.messages.report();
}

} // namespace
} // namespace korvant::bookings
