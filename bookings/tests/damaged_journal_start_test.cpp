// The program started on the demo folder with a damaged trimming journal
// "datenbegrenzung.dat", or one that cannot be read: the start-up's trimming changes no
// file, names the journal in the event list and the activity log, and says once in a box
// what to compare before removing it; the midnight trimming says it in the event list and
// the log again, without a box.
#include "bookings/tests/demo_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace korvant::bookings {
namespace {

using namespace testing;

TEST(DamagedJournal, StopsTheTrimmingAndIsSaidOnceInABox) {
    // A journal whose check does not fit its text.
    const std::string damaged = "Datenbegrenzung\r\nPruefsumme 0000000000000000\r\naltedaten.dat 0\r\n"
                                "daten.dat 0 cbf29ce484222325\r\nZeilen 0\r\nBlock 0\r\n";
    struct Case {
        const char* what;
        std::optional<std::string> journal; // none: a folder in its place
        std::string why;
    };
    const Case cases[] = {
        {"damaged", damaged, " ist beschädigt"},
        {"unreadable", std::nullopt, " konnte nicht gelesen werden: Is a directory"},
    };
    for (const Case& c : cases) {
        Start start(demoPlant());
        const std::filesystem::path journal = start.folder.path / "datenbegrenzung.dat";
        if (c.journal) start.data.rewriteBytes("datenbegrenzung.dat", *c.journal);
        else std::filesystem::create_directory(journal);
        const std::string what = "Datei " + journal.string() + c.why;
        start.doubles.messages.expect(
            "Die " + what + ".\r\n"
            "daten.dat wird nicht mehr begrenzt, bis die Datei entfernt ist.\r\n"
            "Bitte vor dem Entfernen die Buchungen hinter der Zeile \"Block\" mit dem Ende von altedaten.dat und mit "
            "daten.dat vergleichen: jede Buchung muss genau einmal in einer der beiden Dateien stehen.",
            platform::Answer::OK);
        start.Form1().load();
        start.real.Datenbegrenzung(); // midnight

        const std::string text = " Datenbegrenzung abgebrochen, daten.dat bleibt unverändert: " + what;
        EXPECT_EQ(start.read("daten.dat"), fileOf(kBookings)) << c.what;
        EXPECT_EQ(start.read("altedaten.dat"), kArchiveBefore) << c.what;
        if (c.journal) {
            EXPECT_EQ(start.read("datenbegrenzung.dat"), *c.journal);
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(journal));
        }
        const auto logged = start.log();
        EXPECT_EQ(std::count(logged.begin(), logged.end(), text), 2) << c.what;
        const auto& events = start.Form1().get<platform::ListBox>("List1");
        int listed = 0;
        for (int i = 0; i < events.listCount(); ++i) listed += events.list(i).ends_with(text) ? 1 : 0;
        EXPECT_EQ(listed, 2) << c.what;
        EXPECT_EQ(start.doubles.messages.shown().size(), 1u) << c.what;
        EXPECT_TRUE(start.doubles.messages.allExpectationsMet()) << start.doubles.messages.report();
        // The grid shows every booking.
        EXPECT_EQ(start.Form1().get<platform::FlexGrid>("MSFlexGrid1").rows() - 1, static_cast<int>(kBookings.size()))
            << c.what;
    }
}

} // namespace
} // namespace korvant::bookings
