// The plant file: the exact text of each writer for a known set of options, and the reader's
// table of keys, widths and refusals.
#include "plant/plant_file.h"

#include "platform/text/data_folder.h"

#include <gtest/gtest.h>

using namespace korvant::plant;

namespace {

// Each option gets a value that kKopf and kRest spell out line by line. MODEM, VORWAHL and TELNR
// get ON, 0 and 0815, which the writers do not copy into the file.
Anlageoptionen bekannteOptionen() {
    Anlageoptionen o;
    o.Betriebsart = "34000000";
    o.BERECHTIGTE = {true, false, true, false, false, false, false, false};
    o.GESPERRTE.fill(true);
    o.IDNUMMER = "123456789012";
    o.TIMEZONE = true;
    o.TIMEPREC = true;
    o.GROUPCODE = "1234";
    o.BINTRACK = "3";
    o.MaxDay = "90";
    o.TAKT = 1;
    o.TIME = "17:30";
    o.MODEM = "ON";
    o.VORWAHL = "0";
    o.TELNR = "0815";
    return o;
}

// Two image paths for the KORVANT section. The second has a blank and a character beyond ASCII,
// which kRest expects as the single byte 0xFC.
const std::vector<std::string> kBilder{"/data/Tuer1.S2D", "/data/Tür 2.S2D"};

// Joins the writer's lines into file bytes, each ended by CR LF, so the tests compare whole files,
// trailing empty lines included.
std::string dateiText(Schreiber s) {
    return korvant::platform::encodeLines(anlageDateiZeilen(bekannteOptionen(), s, kBilder));
}

// The lines every writer starts with. BERECHTIGTE and GESPERRTE are written as one 1 or 0 per
// terminal, so {true, false, true, false, …} becomes 10100000.
const std::string kKopf = "[Optionen]\r\n"
                          "  Betriebsart =34000000\r\n"
                          "  BERECHTIGTE =10100000\r\n"
                          "  GESPERRTE =11111111\r\n";
// Everything after the clock and id lines, the same for every writer. A positive TAKT is written
// with a blank before it ("TAKT = 1"), and MODEM, VORWAHL and TELNR come out as NO although the
// options hold ON, 0 and 0815.
const std::string kRest = "  GROUPCODE =1234\r\n"
                          "  BINTRACK =3\r\n"
                          "  MaxDay =90\r\n"
                          "  TAKT = 1\r\n"
                          "  TIME =17:30\r\n"
                          "  MODEM =NO\r\n"
                          "  VORWAHL =NO\r\n"
                          "  TELNR =NO\r\n"
                          "\r\n"
                          "\r\n"
                          "[KORVANT Dateien]\r\n"
                          "  KORVANT =/data/Tuer1.S2D\r\n"
                          "  KORVANT =/data/T\xFCr 2.S2D\r\n"
                          "\r\n"
                          "\r\n";

} // namespace

// IniSpeichern writes IDNUMMER first, then TIMEZONE and TIMEPREC.
TEST(PlantFile, AnlageIniCarriesTheRadioClockLineAfterTimezone) {
    EXPECT_EQ(dateiText(Schreiber::IniSpeichern),
              kKopf + "  IDNUMMER =123456789012\r\n  TIMEZONE =ON\r\n  TIMEPREC =ON\r\n" + kRest);
}

TEST(PlantFile, TheSettingsWriterPutsTheClockOptionsBeforeTheId) {
    EXPECT_EQ(dateiText(Schreiber::AnlageIniSchreiben),
              kKopf + "  TIMEZONE =ON\r\n  TIMEPREC =ON\r\n  IDNUMMER =123456789012\r\n" + kRest);
}

// Anlagespeichern gives the same bytes as IniSpeichern, so the two files read back alike.
TEST(PlantFile, TheMenuSaveWritesTheOrderOfAnlageIni) {
    EXPECT_EQ(dateiText(Schreiber::Anlagespeichern), dateiText(Schreiber::IniSpeichern));
}

// With default options both clock flags are written OFF. The indexes follow the IniSpeichern
// order: Betriebsart 0, IDNUMMER 3, TIMEZONE 4, TIMEPREC 5, TAKT 9. A negative pace is written
// without the blank a positive one gets.
TEST(PlantFile, OffValuesAndANegativePace) {
    Anlageoptionen o;
    o.TAKT = -2;
    const auto z = optionsZeilen(o, Schreiber::IniSpeichern);
    EXPECT_EQ(z[4], "  TIMEZONE =OFF");
    EXPECT_EQ(z[5], "  TIMEPREC =OFF");
    EXPECT_EQ(z[9], "  TAKT =-2");
}

// Reads each writer's output back through anlagezeileLesen and optionSetzen. Only Option lines are
// fed in, so section headers, blank lines and KORVANT entries are passed over.
TEST(PlantFile, EveryWriterReadsBackToTheSameOptions) {
    for (Schreiber s : {Schreiber::IniSpeichern, Schreiber::AnlageIniSchreiben, Schreiber::Anlagespeichern}) {
        Anlageoptionen gelesen;
        for (const auto& zeile : anlageDateiZeilen(bekannteOptionen(), s, kBilder)) {
            const Anlagezeile z = anlagezeileLesen(zeile);
            if (z.art == Anlagezeile::Option) {
                EXPECT_TRUE(optionSetzen(gelesen, z.schluessel, z.wert)) << zeile;
            }
        }
        // The writers put NO for the three modem fields, so the read-back holds NO there, not the
        // values bekannteOptionen set.
        Anlageoptionen erwartet = bekannteOptionen();
        erwartet.MODEM = "NO";
        erwartet.VORWAHL = erwartet.TELNR = "NO";
        EXPECT_EQ(gelesen.Betriebsart, erwartet.Betriebsart);
        EXPECT_EQ(gelesen.BERECHTIGTE, erwartet.BERECHTIGTE);
        EXPECT_EQ(gelesen.GESPERRTE, erwartet.GESPERRTE);
        EXPECT_EQ(gelesen.IDNUMMER, erwartet.IDNUMMER);
        EXPECT_EQ(gelesen.TIMEZONE, erwartet.TIMEZONE);
        EXPECT_EQ(gelesen.TIMEPREC, erwartet.TIMEPREC);
        EXPECT_EQ(gelesen.GROUPCODE, erwartet.GROUPCODE);
        EXPECT_EQ(gelesen.BINTRACK, erwartet.BINTRACK);
        EXPECT_EQ(gelesen.MaxDay, erwartet.MaxDay);
        EXPECT_EQ(gelesen.TAKT, erwartet.TAKT);
        EXPECT_EQ(gelesen.TIME, erwartet.TIME);
        EXPECT_EQ(gelesen.MODEM, erwartet.MODEM);
        EXPECT_EQ(gelesen.TELNR, erwartet.TELNR);
    }
}

TEST(PlantFile, TheKindOfEachLine) {
    struct Fall {
        const char* zeile;
        Anlagezeile::Art art;
        const char* schluessel;
        const char* wert;
    };
    // An Option line needs a known key in its exact case with exactly one blank before "=". The
    // key keeps the "=", the value starts right after it, blanks included, and the line splits at
    // the first "=", so "Betriebsart =3=3" gives 3=3. Lines refused as Sonstige still get key and
    // value split out. Leading blanks of the line are passed over for every kind, and a KORVANT
    // value also loses its trailing blanks.
    const Fall faelle[] = {
        {"  TAKT = 2", Anlagezeile::Option, "TAKT =", " 2"},
        {"TAKT= 2", Anlagezeile::Sonstige, "TAKT=", " 2"},         // no blank before "="
        {"takt = 2", Anlagezeile::Sonstige, "takt =", " 2"},        // keys keep their case
        {"TAKT  = 2", Anlagezeile::Sonstige, "TAKT  =", " 2"},      // exactly one blank
        {"  KORVANT =/d/T.S2D  ", Anlagezeile::Korvant, "KORVANT =", "/d/T.S2D"},
        {"  FIRSTRUN ", Anlagezeile::Firstrun, "", ""},
        {"[Optionen]", Anlagezeile::Sonstige, "", ""},
        {"", Anlagezeile::Sonstige, "", ""},
        {"Betriebsart =3=3", Anlagezeile::Option, "Betriebsart =", "3=3"},
    };
    for (const auto& f : faelle) {
        const Anlagezeile z = anlagezeileLesen(f.zeile);
        EXPECT_EQ(z.art, f.art) << f.zeile;
        EXPECT_EQ(z.schluessel, f.schluessel) << f.zeile;
        EXPECT_EQ(z.wert, f.wert) << f.zeile;
    }
}

// Each key takes its value cut to a fixed width: IDNUMMER 12, GROUPCODE 4, MaxDay 3 and TIME 5
// characters. TELNR keeps the whole text with its blanks.
TEST(PlantFile, EachKeyReadsItsWidthAndLeavesTheOthers) {
    Anlageoptionen o = bekannteOptionen();
    const Anlageoptionen vorher = o;

    EXPECT_TRUE(optionSetzen(o, "IDNUMMER =", "1234567890123"));
    EXPECT_EQ(o.IDNUMMER, "123456789012");
    EXPECT_TRUE(optionSetzen(o, "BERECHTIGTE =", "1010"));
    EXPECT_EQ(o.BERECHTIGTE, (std::array<bool, 8>{true, false, true, false, false, false, false, false}));
    // GESPERRTE was all true before. A character other than 1 reads as false, and positions the
    // short value does not reach become false rather than keeping their old value.
    EXPECT_TRUE(optionSetzen(o, "GESPERRTE =", "x1"));
    EXPECT_EQ(o.GESPERRTE, (std::array<bool, 8>{false, true, false, false, false, false, false, false}));
    EXPECT_TRUE(optionSetzen(o, "TIMEZONE =", "OFF"));
    EXPECT_FALSE(o.TIMEZONE);
    EXPECT_TRUE(optionSetzen(o, "TIMEPREC =", "xxON")); // only the first three characters count
    EXPECT_FALSE(o.TIMEPREC);
    EXPECT_TRUE(optionSetzen(o, "GROUPCODE =", "409512"));
    EXPECT_EQ(o.GROUPCODE, "4095");
    EXPECT_TRUE(optionSetzen(o, "MaxDay =", "1234"));
    EXPECT_EQ(o.MaxDay, "123");
    EXPECT_TRUE(optionSetzen(o, "TIME =", "08:15:00"));
    EXPECT_EQ(o.TIME, "08:15");
    EXPECT_TRUE(optionSetzen(o, "TELNR =", "0 8 15 / 4711"));
    EXPECT_EQ(o.TELNR, "0 8 15 / 4711");
    // Keys not named keep their values, because optionSetzen changes only the field of its own
    // key.
    EXPECT_EQ(o.Betriebsart, vorher.Betriebsart);
    EXPECT_EQ(o.TAKT, vorher.TAKT);
}

TEST(PlantFile, BinaryTrackAndOperatingModeValues) {
    struct Fall {
        const char* wert;
        const char* bintrack;
    };
    // Every BINTRACK value is accepted. A 3, also with blanks around it, gives 3. Anything else,
    // empty and x included, gives 2, although the field held 3 before.
    for (const Fall& f : {Fall{"3", "3"}, Fall{"2", "2"}, Fall{"", "2"}, Fall{"x", "2"}, Fall{" 3 ", "3"}}) {
        Anlageoptionen o;
        o.BINTRACK = "3";
        EXPECT_TRUE(optionSetzen(o, "BINTRACK =", f.wert));
        EXPECT_EQ(o.BINTRACK, f.bintrack) << f.wert;
    }
    Anlageoptionen o;
    // Betriebsart is padded with 0 to eight characters, and a longer value is cut to its first
    // eight, one per terminal.
    EXPECT_TRUE(optionSetzen(o, "Betriebsart =", "34"));
    EXPECT_EQ(o.Betriebsart, "34000000");
    EXPECT_TRUE(optionSetzen(o, "Betriebsart =", "123456789"));
    EXPECT_EQ(o.Betriebsart, "12345678");
}

TEST(PlantFile, OperatingModesAreTheFilesBytesOnePerTerminal) {
    // The value as the file holds it (Windows-1252), the eight characters taken, and the line
    // the writers give back.
    struct Fall {
        std::string datei, betriebsart, geschrieben;
    } const faelle[] = {
        {"4\xB0" "3", "4\xB0" "300000", "4\xB0" "300000"},
        {"000000\xB0" "1", "000000\xB0" "1", "000000\xB0" "1"},
        {"\x80\x81\xE4\xFF" "1234", "\x80\x81\xE4\xFF" "1234", "\x80\x81\xE4\xFF" "1234"},
        {"\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0" "4", "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0", "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"},
        {"\xC3\xA4" "4", "\xC3\xA4" "4" "00000", "\xC3\xA4" "400000"},
    };
    // Each case takes the path of a real file. decodeLines turns the raw bytes into one line, the
    // reader and optionSetzen take eight characters from it, and encodeLines must give the same
    // bytes back. Every byte counts as one terminal: in the last case two bytes plus the 4 make
    // three characters, padded to eight. The nine-byte case loses its final 4.
    for (const auto& f : faelle) {
        const auto zeilen = korvant::platform::decodeLines("  Betriebsart =" + f.datei + "\r\n");
        ASSERT_EQ(zeilen.size(), 1u);
        const Anlagezeile z = anlagezeileLesen(zeilen[0]);
        Anlageoptionen o;
        ASSERT_TRUE(optionSetzen(o, z.schluessel, z.wert)) << f.datei;
        EXPECT_EQ(o.Betriebsart, f.betriebsart) << f.datei;
        const auto geschrieben = korvant::platform::encodeLines({optionsZeilen(o, Schreiber::IniSpeichern)[0]});
        EXPECT_EQ(geschrieben, "  Betriebsart =" + f.geschrieben + "\r\n") << f.datei;
    }
}

TEST(PlantFile, APaceThatIsNoWholeNumberIsRefusedAndKept) {
    struct Fall {
        const char* wert;
        bool genommen;
        int takt;
    };
    // TAKT takes a whole number, with blanks around it or a minus sign allowed. x, an empty value
    // and 2.5 are refused with false and leave 7 in place. 99999 is accepted and read as 9999.
    for (const Fall& f : {Fall{" 2", true, 2}, Fall{" 3  ", true, 3}, Fall{"-1", true, -1}, Fall{" x", false, 7},
                          Fall{"", false, 7}, Fall{" 2.5", false, 7}, Fall{"99999", true, 9999}}) {
        Anlageoptionen o;
        o.TAKT = 7;
        EXPECT_EQ(optionSetzen(o, "TAKT =", f.wert), f.genommen) << f.wert;
        EXPECT_EQ(o.TAKT, f.takt) << f.wert;
    }
}

TEST(PlantFile, GroupCodeBytes) {
    struct Fall {
        const char* code;
        int byte1, byte2;
    };
    // The expected bytes follow the three hex digits of the code. 1234 is 0x4D2, so byte1 0xD4
    // puts the middle digit D over the top digit 4, and byte2 0xF2 puts F over the low digit 2.
    // 291 is 0x123 and gives 0x21 and 0xF3. A code above 4095, an empty one or one that is not a
    // number gives the bytes of 0.
    for (const Fall& f : {Fall{"0", 0x00, 0xF0}, Fall{"4095", 0xFF, 0xFF}, Fall{"1234", 0xD4, 0xF2},
                          Fall{"4096", 0x00, 0xF0}, Fall{"", 0x00, 0xF0}, Fall{"abc", 0x00, 0xF0},
                          Fall{"291", 0x21, 0xF3},
                          // A number past any whole number (an exponent) is no group code.
                          Fall{"1D234", 0x00, 0xF0}, Fall{"-1E30", 0x00, 0xF0}}) {
        const Gruppenbytes g = gruppenbytes(f.code);
        EXPECT_EQ(g.byte1, f.byte1) << f.code;
        EXPECT_EQ(g.byte2, f.byte2) << f.code;
    }
}

TEST(PlantFile, ReadOutEntries) {
    struct Fall {
        const char* wert;
        int slot;
        const char* name;
    };
    // Addresses 48 to 55 give slots 0 to 7, so 49 gives 1 and 55 gives 7. Any other address, or
    // one that is not a number, gives slot -1, yet the name is still taken. The name loses its
    // trailing blanks and is empty when NAME is missing.
    const Fall faelle[] = {
        {"AUSLESEN 49 NAME Eingang Nord     ", 1, "Eingang Nord"},
        {"AUSLESEN 48 NAME Lager", 0, "Lager"},
        {"AUSLESEN 55 NAME Tor", 7, "Tor"},
        {"AUSLESEN 56 NAME Tor", -1, "Tor"},  // address "8": no terminal
        {"AUSLESEN 47 NAME Tor", -1, "Tor"},
        {"AUSLESEN xy NAME Tor", -1, "Tor"},
        {"AUSLESEN 49", 1, ""},
    };
    for (const auto& f : faelle) {
        EXPECT_TRUE(istAuslesenEintrag(f.wert));
        const AuslesenEintrag e = auslesenEintrag(f.wert);
        EXPECT_EQ(e.slot, f.slot) << f.wert;
        EXPECT_EQ(e.name, f.name) << f.wert;
    }
    // istAuslesenEintrag finds AUSLESEN anywhere in the value, as the long runs of A show: one run
    // completes the word at its end, the other falls one letter short. A file path or an empty
    // value is no entry.
    EXPECT_FALSE(istAuslesenEintrag("/data/Tuer1.S2D"));
    EXPECT_TRUE(istAuslesenEintrag(std::string(100'000, 'A') + "USLESEN 49"));
    EXPECT_FALSE(istAuslesenEintrag(std::string(100'000, 'A') + "USLESE"));
    EXPECT_FALSE(istAuslesenEintrag(""));
}

TEST(PlantFile, TheLastFolderSeparatorOfEitherKind) {
    const struct {
        const char* name;
        std::size_t erwartet;
    } faelle[] = {
        {"C:\\KORVANT\\Tuer1.S2D", 10}, {"unter/Tuer1.S2D", 5}, {"a\\b/c", 3}, {"a/b\\c", 3},
        {"Tuer1.S2D", std::string_view::npos}, {"", std::string_view::npos}, {"\\", 0},
    };
    // letzterTrenner gives the index of whichever comes last, a backslash or a slash, and npos
    // when there is neither. A lone backslash gives 0.
    for (const auto& f : faelle) EXPECT_EQ(letzterTrenner(f.name), f.erwartet) << f.name;
}
