#pragma once
// The rules of the settings dialog "Einstellungen" over plain data: the operating-mode list,
// what the dialog shows when it opens, the daily-time box, the checks at OK and the options
// that OK hands back.
#include "plant/plant_api.h"

#include <array>
#include <optional>
#include <string>

namespace korvant::plant {

// The operating-mode list of every Combo1, top to bottom.
constexpr int kModeItems = 5;
const char* modeItem(int position); // "Gruppenkarten Dezimal mit Chip" ... "kein KORVANT vorhanden"
// The item that stands for a Betriebsart character; "" for a character that is none of them.
std::string modeText(char betriebsart);
// The character of an item; '0' for a text that is none of the five items.
char modeCharacter(const std::string& item);

// What the dialog's controls hold: filled from the options when it opens, read back at OK.
struct DialogValues {
    int port = 0;    // 1 to 4 for "COM 1" to "COM 4"; 0 none chosen
    int takt = 1;    // 1 "Minuten takt", 2 "Stündlich", 3 "um "
    std::string time; // Text4
    std::string maxDay;
    std::array<std::string, 8> modes; // the Combo1 texts
    std::array<int, 8> authorised{};  // Check5: 0 clear, 1 ticked, 2 greyed
    std::array<int, 8> rejected{};    // Check6
    std::array<bool, 8> boxesEnabled{}; // Label7 and Check5 enabled
    std::array<bool, 8> rejectedEnabled{}; // Check6 enabled
    bool timezone = false; // "ein"
    bool radioClock = false; // Check1 "Funkuhr"
    int binTrack = 2; // 2 "Spur 2", 3 "Spur 3", 0 none chosen
    std::string groupcode;
    std::string idnummer;
};

// The controls as the dialog opens on these options and this port number.
DialogValues valuesOnOpening(const Anlageoptionen& o, int commPort);

// The daily time kept to a valid beginning of "hh:mm" (the box's change rule): a first hour
// digit 0 to 2, a second digit (not above 3 after a 2), the colon added after two hour
// digits (a third character other than the colon is cut off), a first minute digit 0 to 5;
// a wrong character cuts the text back before it.
std::string dailyTimeKept(const std::string& text);
// Exactly "hh:mm" with 00 <= hh <= 23 and 00 <= mm <= 59.
bool validDailyTime(const std::string& text);

// The first entry that OK refuses, with its message and the control to correct; nullopt
// when the values may be stored.
struct Refusal {
    std::string message;
    std::string control;
};
std::optional<Refusal> refusalAtOk(const DialogValues& v);

// The options after OK: the values as the dialog stores them. A "mit Chip" terminal always
// records rejected bookings; a greyed box counts as not ticked; the modem fields stay.
Anlageoptionen optionsAfterOk(Anlageoptionen before, const DialogValues& v);

} // namespace korvant::plant
