#pragma once
// What the module reads out of the text of a module frame: the bare stop and resume tokens,
// the PC's framed handshakes, and the commands with their "~tag:value" fields. Pure parsing;
// nothing here acts.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/civil_time.h"

namespace korvant::sim {

enum class Token {
    StopForStartUp,  // "7Pi7": the one token the module acknowledges
    Stop,            // "07Pi7"
    StopForShutDown, // "7Pi8"
    PassThrough,     // "19Sc1" or "07Pi6": stop and let the PC talk to one terminal
    Resume,          // "6Vc0" or "8Ho9"
};

std::optional<Token> moduleToken(std::string_view text);
inline bool isModuleToken(std::string_view text) { return moduleToken(text).has_value(); }

struct Handshake {
    char digit;
    bool ack;
};
// A terminal digit followed by ACK or NAK.
std::optional<Handshake> parseHandshake(std::string_view text);

// One switching time as the PC writes it: function code, day code ("t", "mo".."so" or a
// date yymmdd), time hhmmss and the zone value ("48".."55"; absent for an unknown function).
struct SwitchingTime {
    std::string function;
    std::string day;
    std::string time;
    std::optional<std::string> zones;
    friend bool operator==(const SwitchingTime&, const SwitchingTime&) = default;
};

struct BlockListEntry {
    std::string name;
    std::string card;
    friend bool operator==(const BlockListEntry&, const BlockListEntry&) = default;
};

namespace cmd {
struct StatusRequest { int terminal; };
struct BookingRequest { int terminal; };
// "n~01:3~02:kkk~03:2": the booking follow-up and the end of a terminal's switching times
// share this text; the installation tells them apart.
struct FollowUpOrScheduleEnd { int terminal; int index; };
struct ScheduleRead { int terminal; int index; };
struct ScheduleWrite { int terminal; int index; SwitchingTime entry; };
struct ScheduleDownloadEnd {};
struct BlockEntry { int terminal; int index; BlockListEntry entry; };
struct BlockEnd { int terminal; int index; };
struct SetClock { int weekday; CivilTime time; };
struct TestEntry {};
struct RadioStatusRequest {};
struct RadioSetting { bool on; };
struct DeviceId { std::string id; };
struct DoorControl { int terminal; int code; };
struct Malformed {};
} // namespace cmd

using Command = std::variant<cmd::StatusRequest, cmd::BookingRequest, cmd::FollowUpOrScheduleEnd,
    cmd::ScheduleRead, cmd::ScheduleWrite, cmd::ScheduleDownloadEnd, cmd::BlockEntry, cmd::BlockEnd,
    cmd::SetClock, cmd::TestEntry, cmd::RadioStatusRequest, cmd::RadioSetting, cmd::DeviceId,
    cmd::DoorControl, cmd::Malformed>;

struct Field {
    std::string tag;   // two digits, or empty for a section without "tt:"
    std::string value;
    friend bool operator==(const Field&, const Field&) = default;
};
// Splits the text after the leading digit at every "~". Empty when the text doesn't start
// with a digit followed by "~".
std::vector<Field> splitFields(std::string_view text);

// The command of a frame text whose first character is the terminal digit "1".."8".
Command parseCommand(std::string_view text);

} // namespace korvant::sim
