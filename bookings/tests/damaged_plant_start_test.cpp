// The program started on the demo folder with a damaged plant file "Anlage.ini": the plant
// load reads no MaxDay, so the start-up's trimming moves no booking and says so in the
// activity log. A plant file with a MaxDay, even 0, or one opened later from the menu, trims.
#include "bookings/tests/demo_start.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

using namespace testing;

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
