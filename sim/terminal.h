#pragma once
// One KORVANT terminal as the module holds it: its presence, its door, the bookings, switching
// times and block list the module stores for it, and the terminal's own memory image, PIN
// and version text. Plain data; the installation acts on it.
#include <map>
#include <string>
#include <string_view>

#include "sim/booking_ring.h"
#include "sim/frame_codec.h"
#include "sim/module_commands.h"

namespace korvant::sim {

// Door states of the status answer.
inline constexpr char kDoorClosed = '1';
inline constexpr char kDoorOpen = '2';
inline constexpr char kDoorControlled = '4';
inline constexpr char kDoorRemoved = '7';
inline constexpr char kDoorFault = '8';
inline constexpr char kDoorAbsent = '9';

// The PIN is bytes 5 to 7 of the image, so a downloaded image brings its own PIN.
inline constexpr int kPinOffset = 5;
inline constexpr int kAddressOffset = 8;
inline constexpr int kDoorOpenTimeOffset = 0;

struct Terminal {
    int number = 1;       // 1..8
    char kind = '0';      // operating mode as the plant writes it: "0" none, "1".."4"
    bool removed = false; // taken off the bus: reported "Entfernt", answers nothing
    char door = kDoorClosed; // door state without manual control: "1", "2", "4" or "8"
    int manual = 0;          // last manual door control code 0..7
    int zoneBits = 0;        // active time zones: 1, 2, 4
    BookingRing bookings;
    std::map<int, SwitchingTime> switchingTimes; // by entry number from 1
    std::map<int, BlockListEntry> blockList;     // by entry number from 1
    Image image{};
    std::string version = "KORVANT 3.02"; // twelve characters

    // The dialogue through the stopped module.
    bool pinAccepted = false;
    bool downloadAccepted = false;

    bool present() const { return kind != '0'; }
    // Answers terminal frames: present and on the bus.
    bool reachable() const { return present() && !removed; }
    std::string pin() const;
    void setPin(std::string_view sixDigits);
    // The door state the status answer reports.
    char reportedDoor() const;
};

// A fresh terminal's image: door-open time, flag bytes for its operating mode, the PIN,
// its address, blank display texts and, for a decimal terminal, the end mark of the card area.
Image defaultImage(int terminal, char kind, std::string_view pin);

} // namespace korvant::sim
