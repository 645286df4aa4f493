// The read-back comparison: which rows hold an answered entry, and the row a read-back adds.
#include "schedule/readback.h"

#include <gtest/gtest.h>

namespace korvant::schedule {
namespace {

const Tagestexte kTage = {"Jeden     ", "Montag    ", "Dienstag  ", "Mittwoch  ", "Donnerstag",
                          "Freitag   ", "Samstag   ", "Sonntag   ", "Datum     "};

// The fields of an answer as the message handler splits "n~01:3~02:..." (field 0 empty).
Felder antwort(std::string index, std::string ergebnis, std::string funktion, std::string tag, std::string zeit,
               std::string zonen) {
    return {"", "~01:3", "~02:" + index, "~03:" + ergebnis, "~04:" + funktion, "~05:" + tag, "~06:" + zeit,
            "~07:" + zonen, "", "", ""};
}

Schaltzeitsatz satz(std::string maske, std::string zeit, std::string tag, std::string funktion,
                    std::array<std::string, 3> zonen) {
    return {std::move(maske), std::move(zeit), std::move(tag), std::move(funktion), std::move(zonen)};
}

TEST(Rueckmeldung, FieldsOfAnAnswer) {
    const auto a = schaltzeitantwort(antwort("012", "1", "4", "mo", "073000", "5"));
    EXPECT_EQ(a.ergebnis, '1');
    EXPECT_EQ(a.index, 12);
    EXPECT_EQ(a.funktion, "4");
    EXPECT_EQ(a.tag, "mo");
    EXPECT_EQ(a.zeit, "073000");
    EXPECT_EQ(a.zonen, 5);
    EXPECT_FALSE(a.leer);
    EXPECT_TRUE(schaltzeitantwort(antwort("012", "1", "", "", "", "")).leer);
    EXPECT_FALSE(schaltzeitantwort(antwort("012", "1", "", "", "1", "")).leer); // "~06:1": five characters
    EXPECT_EQ(schaltzeitantwort(antwort("001", "0", "", "", "", "")).ergebnis, '0');
    // Missing fields read as empty text and 0.
    const auto leer = schaltzeitantwort(Felder{});
    EXPECT_EQ(leer.ergebnis, '\0');
    EXPECT_EQ(leer.index, 0);
    EXPECT_TRUE(leer.leer);
}

TEST(Rueckmeldung, ARowMatchesOnlyWithTimeDayFunctionZonesAndTerminal) {
    const auto montag = schaltzeitantwort(antwort("001", "1", "4", "mo", "073000", "5"));
    const Schaltzeitsatz zeile = satz("1-3-----", "07:30:00", "Montag    ", "Kontrolliert", {"1", "0", "1"});
    struct Fall {
        const char* was;
        Schaltzeitsatz satz;
        int terminal;
        bool gleich;
    } const faelle[] = {
        {"the same entry", zeile, 3, true},
        {"the other terminal of the mask", zeile, 1, true},
        {"a terminal outside the mask", zeile, 2, false},
        {"another second", satz("1-3-----", "07:30:01", "Montag    ", "Kontrolliert", {"1", "0", "1"}), 3, false},
        {"another day", satz("1-3-----", "07:30:00", "Dienstag  ", "Kontrolliert", {"1", "0", "1"}), 3, false},
        {"every day", satz("1-3-----", "07:30:00", "Jeden     ", "Kontrolliert", {"1", "0", "1"}), 3, false},
        {"a date row", satz("1-3-----", "07:30:00", "24-12-02", "Kontrolliert", {"1", "0", "1"}), 3, false},
        {"other zones", satz("1-3-----", "07:30:00", "Montag    ", "Kontrolliert", {"1", "1", "1"}), 3, false},
        {"another function", satz("1-3-----", "07:30:00", "Montag    ", "Geöffnet", {"-", "-", "-"}), 3, false},
    };
    for (const auto& f : faelle) EXPECT_EQ(gleicherEintrag(f.satz, f.terminal, montag), f.gleich) << f.was;

    // "t0" is every day; an open time is compared with zones "-".
    const auto jeden = schaltzeitantwort(antwort("002", "1", "2", "t0", "180000", "0"));
    EXPECT_TRUE(gleicherEintrag(satz("-2------", "18:00:00", "Jeden     ", "Geöffnet", {"-", "-", "-"}), 2, jeden));
    EXPECT_FALSE(gleicherEintrag(satz("-2------", "18:00:00", "Jeden     ", "Geöffnet", {"0", "0", "0"}), 2, jeden));
    EXPECT_FALSE(gleicherEintrag(satz("-2------", "18:00:00", "Montag    ", "Geöffnet", {"-", "-", "-"}), 2, jeden));

    // A date entry matches the terminal's row of the same time, function and zones, whatever
    // its day or date.
    const auto datum = schaltzeitantwort(antwort("003", "1", "1", "241202", "180000", "0"));
    for (const char* tag : {"24-12-02", "25-12-02", "Montag    ", "Jeden     "})
        EXPECT_TRUE(gleicherEintrag(satz("-----6--", "18:00:00", tag, "Geschlossen", {"-", "-", "-"}), 6, datum)) << tag;

    // An unknown function code matches no row.
    const auto unbekannt = schaltzeitantwort(antwort("004", "1", "3", "mo", "073000", "0"));
    EXPECT_FALSE(gleicherEintrag(satz("1-------", "07:30:00", "Montag    ", "", {"-", "-", "-"}), 1, unbekannt));
}

TEST(Rueckmeldung, TheAddedRowUsesTheListsOwnTexts) {
    struct Fall {
        int terminal;
        Felder felder;
        Schaltzeitsatz satz;
    } const faelle[] = {
        {3, antwort("001", "1", "4", "mi", "073000", "6"),
         satz("--3-----", "07:30:00", "Mittwoch  ", "Kontrolliert", {"0", "1", "1"})},
        {1, antwort("002", "1", "2", "t0", "180000", "7"),
         satz("1-------", "18:00:00", "Jeden     ", "Geöffnet", {"-", "-", "-"})},
        {8, antwort("003", "1", "1", "so", "000000", "0"),
         satz("-------8", "00:00:00", "Sonntag   ", "Geschlossen", {"-", "-", "-"})},
        // A date comes as day, month, year and is written dd-mm-yy.
        {6, antwort("004", "1", "1", "241202", "180000", "0"),
         satz("-----6--", "18:00:00", "24-12-02", "Geschlossen", {"-", "-", "-"})},
        // An unknown function gives no function and no zone texts.
        {2, antwort("005", "1", "3", "fr", "120000", "7"), satz("-2------", "12:00:00", "Freitag   ", "", {"", "", ""})},
    };
    for (const auto& f : faelle) {
        const auto a = schaltzeitantwort(f.felder);
        const Schaltzeitsatz s = eintragAusAntwort(f.terminal, a, kTage);
        EXPECT_EQ(s, f.satz) << f.felder[5];
        // What a read-back adds is found again by the same answer.
        if (!s.funktion.empty()) {
            EXPECT_TRUE(gleicherEintrag(s, f.terminal, a)) << f.felder[5];
        }
        EXPECT_LE(s.tag.size(), 12u);
    }
}

} // namespace
} // namespace korvant::schedule
