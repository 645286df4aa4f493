// The line format of "Zeiten.dat": every field at its column, whatever the row holds.
#include "schedule/times_file.h"

#include "platform/text/data_folder.h"

#include <gtest/gtest.h>

namespace korvant::schedule {
namespace {

Schaltzeitsatz satz(std::string maske, std::string zeit, std::string tag, std::string funktion,
                    std::array<std::string, 3> zonen) {
    return {std::move(maske), std::move(zeit), std::move(tag), std::move(funktion), std::move(zonen)};
}

struct Zeile {
    Schaltzeitsatz satz;
    std::string zeile;
};

// Rows as entry and loading leave them, and their lines.
const Zeile kZeilen[] = {
    {satz("1-3-----", "07:30:00", "Montag    ", "Kontrolliert", {"1", "0", "1"}), "1-3-----;07:30:00;Montag      ;4;101;"},
    {satz("-----6--", "18:00:00", "24-12-02", "Geschlossen", {"-", "-", "-"}), "-----6--;18:00:00;24-12-02    ;1;---;"},
    {satz("12345678", "00:00:00", "Donnerstag", "Geöffnet", {"-", "-", "-"}), "12345678;00:00:00;Donnerstag  ;2;---;"},
    {satz("--------", "23:59:00", "Jeden     ", "Kontrolliert", {"0", "0", "0"}), "--------;23:59:00;Jeden       ;4;000;"},
};

TEST(ZeitenDatei, RowsAreWrittenAtTheirColumnsAndReadBackUnchanged) {
    for (const auto& z : kZeilen) {
        EXPECT_EQ(zeitenZeile(z.satz), z.zeile);
        const auto gelesen = zeitenZeileLesen(z.zeile);
        ASSERT_TRUE(gelesen) << z.zeile;
        Schaltzeitsatz erwartet = z.satz;
        erwartet.tag = z.zeile.substr(18, 12); // the day comes back with its blanks
        EXPECT_EQ(*gelesen, erwartet) << z.zeile;
    }
}

TEST(ZeitenDatei, EveryWrittenLineHas37CharactersWhateverTheRowHolds) {
    const Schaltzeitsatz faelle[] = {
        // A day cell past twelve characters is cut, so that the line loads again.
        satz("1-------", "07:30:00", "Dienstag und Mittwoch", "Geschlossen", {"-", "-", "-"}),
        // A time read back short, an empty function, empty zone cells.
        satz("-2------", "07:3", "Jeden     ", "", {"", "", ""}),
        satz("--3", "07:30:00:99", "", "Kontrolliert", {"10", "1", "0"}),
        // Characters beyond ASCII are one character each, as they are one byte in the file.
        satz("1-------", "07:30:00", "Übermorgen ÄÖÜ", "Geschlossen", {"-", "-", "-"}),
    };
    const std::string erwartet[] = {
        "1-------;07:30:00;Dienstag und;1;---;",
        "-2------;07:3    ;Jeden       ;1;---;",
        "--3-----;07:30:00;            ;4;110;",
        "1-------;07:30:00;Übermorgen Ä;1;---;",
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        EXPECT_EQ(zeitenZeile(faelle[i]), erwartet[i]) << i;
        EXPECT_TRUE(zeitenZeileLesen(erwartet[i])) << i;
    }
}

TEST(ZeitenDatei, FunctionCodesAndAnUnknownCodeSavedAsClosed) {
    struct Fall {
        std::string funktion;
        char code;
    } const faelle[] = {{"Geschlossen", '1'}, {"Geöffnet", '2'}, {"Kontrolliert", '4'},
                        {"", '1'},            {"Geschlossen ", '1'}, {"Geöffnet    ", '1'}};
    for (const auto& f : faelle) EXPECT_EQ(funktionscode(f.funktion), f.code) << f.funktion;
    // A code the program does not know loads with an empty function and no zones, and is
    // saved as closed.
    const auto s = zeitenZeileLesen("1-------;07:30:00;Montag      ;3;111;");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->funktion, "");
    EXPECT_EQ(s->zonen, (std::array<std::string, 3>{"-", "-", "-"}));
    EXPECT_EQ(zeitenZeile(*s), "1-------;07:30:00;Montag      ;1;---;");
}

TEST(ZeitenDatei, ReadingTakesEachMaskPositionOnlyAsItsOwnDigit) {
    struct Fall {
        std::string feld, maske;
    } const faelle[] = {{"2-3-----", "--3-----"}, {"12345678", "12345678"}, {"87654321", "--------"},
                        {"1 3x5-7-", "1-3-5-7-"}, {"--------", "--------"}};
    for (const auto& f : faelle) {
        const auto s = zeitenZeileLesen(f.feld + ";07:30:00;Jeden       ;1;---;");
        ASSERT_TRUE(s) << f.feld;
        EXPECT_EQ(s->maske, f.maske) << f.feld;
    }
}

TEST(ZeitenDatei, ZonesAreReadOnlyForAControlledTime) {
    const auto zu = zeitenZeileLesen("1-------;07:30:00;Jeden       ;1;111;");
    const auto kontrolliert = zeitenZeileLesen("1-------;07:30:00;Jeden       ;4;111;");
    ASSERT_TRUE(zu && kontrolliert);
    EXPECT_EQ(zu->zonen, (std::array<std::string, 3>{"-", "-", "-"}));
    EXPECT_EQ(kontrolliert->zonen, (std::array<std::string, 3>{"1", "1", "1"}));
}

TEST(ZeitenDatei, LinesShorterThan37CharactersAreNotRead) {
    EXPECT_FALSE(zeitenZeileLesen(""));
    EXPECT_FALSE(zeitenZeileLesen("1-------;07:30:00;Jeden       ;1;---"));
    EXPECT_TRUE(zeitenZeileLesen("1-------;07:30:00;Jeden       ;1;---;"));
    // Longer lines are read by their columns; what follows is left alone.
    const auto lang = zeitenZeileLesen("1-------;07:30:00;Jeden       ;2;---;und mehr");
    ASSERT_TRUE(lang);
    EXPECT_EQ(lang->funktion, "Geöffnet");
}

TEST(ZeitenDatei, ALineWhoseSeparatorsAreNotInTheirColumnsIsDamagedAndNotRead) {
    const std::string gut = "1-3-----;07:30:00;Montag      ;4;101;";
    ASSERT_TRUE(zeitenZeileLesen(gut));
    std::vector<std::string> beschaedigt;
    // Each separator in turn replaced by another character.
    for (std::size_t spalte : kTrennspalten)
        for (char anders : {' ', ',', ':', '-'}) {
            std::string z = gut;
            z[spalte - 1] = anders;
            beschaedigt.push_back(z);
        }
    const std::string faelle[] = {
        // One character too many in the mask: every field after it one column on.
        "1-3------;07:30:00;Montag      ;4;101;",
        // A day field one short, a blank at the end to make the length.
        "1-3-----;07:30:00;Montag     ;4;101; ",
        // Garbage of the right length.
        std::string("1--7") + std::string(8, '\0') + "0:0:00;:0;Freitag    ;1;-",
        std::string(37, ';').replace(8, 1, " "),
        "1-3-----;07:30:00;Montag      ;4;101+",
    };
    beschaedigt.insert(beschaedigt.end(), std::begin(faelle), std::end(faelle));
    for (const auto& z : beschaedigt) EXPECT_FALSE(zeitenZeileLesen(z)) << z;
}

TEST(ZeitenDatei, EachByteOfTheFileIsOneColumnAlsoBeyondAscii) {
    // Lines as the file holds them (Windows-1252), the fields read from them, and the line a
    // save writes for the row.
    struct Fall {
        std::string datei;
        Schaltzeitsatz satz;
        std::string gespeichert;
    } const faelle[] = {
        {"1-3-----;07:30:00;\xDC" "bermorgen  ;4;1\xB0" "1;",
         satz("1-3-----", "07:30:00", "Übermorgen  ", "Kontrolliert", {"1", "°", "1"}),
         "1-3-----;07:30:00;\xDC" "bermorgen  ;4;1\xB0" "1;"},
        {"\xB9-3-----;07:3\x80:00;\x81\x8D\x8F\x90\x9D\xA0\xFF\xE4\xF6\xFC\xDF\xC4;2;---;",
         satz("--3-----", "07:3€:00", "\u0081\u008D\u008F\u0090\u009D\u00A0ÿäöüßÄ", "Geöffnet", {"-", "-", "-"}),
         "--3-----;07:3\x80:00;\x81\x8D\x8F\x90\x9D\xA0\xFF\xE4\xF6\xFC\xDF\xC4;2;---;"},
        // A function code beyond ASCII is no code: saved as closed, without zones.
        {"12------;18:00:00;24-12-02    ;\xE4;111;", satz("12------", "18:00:00", "24-12-02    ", "", {"-", "-", "-"}),
         "12------;18:00:00;24-12-02    ;1;---;"},
    };
    for (const auto& f : faelle) {
        const auto zeilen = platform::decodeLines(f.datei);
        ASSERT_EQ(zeilen.size(), 1u);
        const auto gelesen = zeitenZeileLesen(zeilen[0]);
        ASSERT_TRUE(gelesen) << f.gespeichert;
        EXPECT_EQ(*gelesen, f.satz) << f.gespeichert;
        EXPECT_EQ(platform::encodeLines({zeitenZeile(*gelesen)}), f.gespeichert + "\r\n");
    }
}

TEST(ZeitenDatei, RunningNumbersHaveThreeDigitsUntilTheyNeedMore) {
    struct Fall {
        int n;
        const char* text;
    } const faelle[] = {{1, "001"}, {9, "009"}, {10, "010"}, {99, "099"}, {100, "100"}, {999, "999"}, {1000, "1000"}};
    for (const auto& f : faelle) EXPECT_EQ(laufnummer(f.n), f.text);
}

TEST(ZeitenDatei, ARowCountsForEveryTerminalInItsMask) {
    const auto n = zeitenJeTerminal({"12------", "-2------", "--------", "", "12345678"});
    EXPECT_EQ(n, (std::array<int, 8>{2, 3, 1, 1, 1, 1, 1, 1}));
}

} // namespace
} // namespace korvant::schedule
