// Where a "KORVANT =" entry's image file lies, in every form a plant file names it.
#include "plant/image_file_lookup.h"

#include "program/testing/program_fixture.h"
#include "shell/utilities.h"

#include <gtest/gtest.h>

using namespace korvant;

TEST(Bilddateisuche, FindsTheFileInEveryFormAndNothingElse) {
    program::testing::TempFolder ordner;
    const platform::DataFolder data(ordner.path);
    const std::string pp = shell::Programmpfad(data);
    for (const char* name : {"Tuer1.S2D", "unter/Tuer2.S2D"}) {
        std::filesystem::create_directories((ordner.path / name).parent_path());
        ASSERT_TRUE(platform::rewriteFileBytes(ordner.path / name, " 0\r\n").ok);
    }
    std::filesystem::create_directory(ordner.path / "Ordner.S2D");
    program::testing::TempFolder draussen;
    ASSERT_TRUE(platform::rewriteFileBytes(draussen.path / "Aussen.S2D", " 0\r\n").ok);

    // Files made after the look at the folder are not found by name alone.
    const plant::Bilddateisuche suche(data);
    ASSERT_TRUE(platform::rewriteFileBytes(ordner.path / "Spaet.S2D", " 0\r\n").ok);

    const struct {
        std::string wert;
        std::filesystem::path erwartet;
    } faelle[] = {
        {"Tuer1.S2D", ordner.path / "Tuer1.S2D"},
        {"tuer1.s2d", ordner.path / "Tuer1.S2D"},
        {pp + "TUER1.S2D", ordner.path / "Tuer1.S2D"},
        {"C:\\KORVANT\\Tuer1.S2D", ordner.path / "Tuer1.S2D"}, // another computer's folder
        {"Unter\\Tuer2.S2D", ordner.path / "unter/Tuer2.S2D"},
        {"./unter/../Tuer1.S2D", ordner.path / "unter/../Tuer1.S2D"},
        {(draussen.path / "Aussen.S2D").string(), draussen.path / "Aussen.S2D"},
        {"Ordner.S2D", ordner.path / "Ordner.S2D"}, // there, though it cannot be read
        {"Fehlt.S2D", {}},
        {"unter\\Fehlt.S2D", {}},
        {"C:\\KORVANT\\Fehlt.S2D", {}},
        {"Spaet.S2D", {}},
        {"", {}},
    };
    for (const auto& f : faelle) EXPECT_EQ(suche.finden(f.wert), f.erwartet) << f.wert;

    // A name looked for on the disk in vain is not looked for again; the next load's look-up
    // finds the file.
    ASSERT_TRUE(platform::rewriteFileBytes(ordner.path / "unter/Fehlt.S2D", " 0\r\n").ok);
    EXPECT_EQ(suche.finden("unter\\Fehlt.S2D"), std::filesystem::path{});
    EXPECT_EQ(plant::Bilddateisuche(data).finden("unter\\Fehlt.S2D"), ordner.path / "unter/Fehlt.S2D");
}
