// The program started on the demo folder with a damaged trimming journal
// "datenbegrenzung.dat": the start-up's trimming changes no file, names the journal in the
// event list and the activity log, and says once in a box what to compare before removing
// it; the midnight trimming says it in the event list and the log again, without a box.
#include "bookings/tests/demo_start.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

using namespace testing;

TEST(DamagedJournal, StopsTheTrimmingAndIsSaidOnceInABox) {
    Start start(demoPlant());
    // A journal whose check does not fit its text.
    const std::string journal = "Datenbegrenzung\r\nPruefsumme 0000000000000000\r\naltedaten.dat 0\r\n"
                                "daten.dat 0 cbf29ce484222325\r\nZeilen 0\r\nBlock 0\r\n";
    start.data.rewriteBytes("datenbegrenzung.dat", journal);
    const std::string path = (start.folder.path / "datenbegrenzung.dat").string();
    start.doubles.messages.expect(
        "Die Datei " + path + " ist beschädigt.\r\n"
        "daten.dat wird nicht mehr begrenzt, bis die Datei entfernt ist.\r\n"
        "Bitte vor dem Entfernen die Buchungen hinter der Zeile \"Block\" mit dem Ende von altedaten.dat und mit "
        "daten.dat vergleichen: jede Buchung muss genau einmal in einer der beiden Dateien stehen.",
        platform::Answer::OK);
    start.Form1().load();
    start.real.Datenbegrenzung(); // midnight

    const std::string text = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: Datei " + path + " ist beschädigt";
    EXPECT_EQ(start.read("daten.dat"), fileOf(kBookings));
    EXPECT_EQ(start.read("altedaten.dat"), kArchiveBefore);
    EXPECT_EQ(start.read("datenbegrenzung.dat"), journal);
    const auto logged = start.log();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), text), 2);
    const auto& events = start.Form1().get<platform::ListBox>("List1");
    int listed = 0;
    for (int i = 0; i < events.listCount(); ++i) listed += events.list(i).ends_with(text) ? 1 : 0;
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(start.doubles.messages.shown().size(), 1u);
    EXPECT_TRUE(start.doubles.messages.allExpectationsMet()) << start.doubles.messages.report();
    // The grid shows every booking.
    EXPECT_EQ(start.Form1().get<platform::FlexGrid>("MSFlexGrid1").rows() - 1, static_cast<int>(kBookings.size()));
}

} // namespace
} // namespace korvant::bookings
