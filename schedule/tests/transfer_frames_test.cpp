// The frames of the switching-time transfer and of the door control, byte for byte.
#include "schedule/transfer_frames.h"

#include <gtest/gtest.h>

namespace korvant::schedule {
namespace {

// The day list in its order, each text ten characters wide; the last, "Datum     ", yields no day
// code.
const Tagestexte kTage = {"Jeden     ", "Montag    ", "Dienstag  ", "Mittwoch  ", "Donnerstag",
                          "Freitag   ", "Samstag   ", "Sonntag   ", "Datum     "};

Schaltzeitsatz satz(std::string maske, std::string zeit, std::string tag, std::string funktion,
                    std::array<std::string, 3> zonen) {
    return {std::move(maske), std::move(zeit), std::move(tag), std::move(funktion), std::move(zonen)};
}

// Each frame starts with the terminal number. "~02:" carries the index zero-padded to three
// digits, and "~03:" tells a read request (0) from a list end (2). The end of download takes no
// terminal and goes out for terminal 1.
TEST(Schaltzeittelegramme, ReadRequestEndOfListEndOfDownloadAndDoorCommand) {
    EXPECT_EQ(leseanfrage(2, 1), "2~01:3~02:001~03:0");
    EXPECT_EQ(leseanfrage(8, 50), "8~01:3~02:050~03:0");
    EXPECT_EQ(listenende(5, 4), "5~01:3~02:004~03:2");
    EXPECT_EQ(listenende(1, 1), "1~01:3~02:001~03:2");
    EXPECT_EQ(downloadEnde(), "1~01:4~03:4");
    EXPECT_EQ(tuerbefehl(4, 6), "4~01:8~03:1~04:6");
    EXPECT_EQ(tuerbefehl(1, 0), "1~01:8~03:1~04:0");
}

// Entry frames take terminal and index from the call, not from the mask. Zones 1, 0, 1 give 48 + 1
// + 4 = 53, and the date 24-12-02 goes out as yymmdd, 021224. A function with a trailing blank
// counts as closed, so its zones are dropped.
TEST(Schaltzeittelegramme, EntryFramesCarryFunctionDayTimeAndZones) {
    struct Fall {
        Schaltzeitsatz satz;
        int terminal, index;
        const char* telegramm;
    } const faelle[] = {
        {satz("1-3-----", "07:30:00", "Montag    ", "Kontrolliert", {"1", "0", "1"}), 3, 2,
         "3~01:3~02:002~03:1~04:4~10:mo~11:073000~35:53"},
        {satz("1-------", "18:00:00", "24-12-02", "Geschlossen", {"-", "-", "-"}), 1, 1,
         "1~01:3~02:001~03:1~04:1~10:021224~11:180000~35:48"},
        {satz("----5---", "06:05:00", "Jeden     ", "Geöffnet", {"-", "-", "-"}), 5, 12,
         "5~01:3~02:012~03:1~04:2~10:t~11:060500~35:48"},
        // An unknown function goes out as the file keeps it: closed, no zones.
        {satz("-2------", "06:05:00", "Sonntag   ", "", {"-", "-", "-"}), 2, 1,
         "2~01:3~02:001~03:1~04:1~10:so~11:060500~35:48"},
        {satz("-2------", "06:05:00", "Sonntag   ", "Geschlossen ", {"1", "1", "1"}), 2, 1,
         "2~01:3~02:001~03:1~04:1~10:so~11:060500~35:48"},
    };
    for (const auto& f : faelle) EXPECT_EQ(eintragTelegramm(f.satz, f.terminal, f.index, kTage), f.telegramm);
}

// The shortened "Donn" still gives "do", and a date loses its surrounding blanks. A one-digit year
// or dots instead of dashes give an empty code.
TEST(Schaltzeittelegramme, DayCodes) {
    struct Fall {
        const char *tag, *code;
    } const faelle[] = {
        {"Jeden     ", "t"},  {"Montag    ", "mo"}, {"Dienstag  ", "di"}, {"Mittwoch  ", "mi"},
        {"Donnerstag", "do"}, {"Freitag   ", "fr"}, {"Samstag   ", "sa"}, {"Sonntag   ", "so"},
        {"Donn", "do"},       {"24-12-02", "021224"}, {" 01-02-03  ", "030201"}, {"24-12-2", ""},
        {"24.12.02", ""},     {"", ""},             {"Datum     ", ""},
    };
    for (const auto& f : faelle) EXPECT_EQ(tagescode(f.tag, kTage), f.code) << "[" << f.tag << "]";
}

// The zone value is 48 plus 1, 2 and 4 for zones 1, 2 and 3 set; open and closed times stay at 48.
TEST(Schaltzeittelegramme, ZoneValues) {
    struct Fall {
        const char* funktion;
        std::array<std::string, 3> zonen;
        const char* wert;
    } const faelle[] = {
        {"Kontrolliert", {"0", "0", "0"}, "48"}, {"Kontrolliert", {"1", "0", "0"}, "49"},
        {"Kontrolliert", {"0", "1", "1"}, "54"}, {"Kontrolliert", {"1", "1", "1"}, "55"},
        {"Geöffnet", {"-", "-", "-"}, "48"},     {"Geschlossen", {"1", "1", "1"}, "48"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(zonenwert(satz("1-------", "07:30:00", "Jeden     ", f.funktion, f.zonen)), f.wert);
}

} // namespace
} // namespace korvant::schedule
