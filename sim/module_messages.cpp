/*
 * Builds the texts the module sends from the values handed in. It keeps no state, so calls may
 * come in any order. A terminal number takes one character, and every counter or index takes three
 * digits through threeDigits. Day and zone values written by the PC are reshaped before they are
 * reported.
 */
#include "sim/module_messages.h"

#include "sim/booking_ring.h"

namespace korvant::sim {
namespace {

// One character counted up from '0', so terminal 3 gives "3"; only 0 to 9 give a digit.
std::string digitOf(int terminal) { return std::string(1, static_cast<char>('0' + terminal)); }

// The PC writes the day as "t" (every day), "mo".."so" or a date yymmdd; the module reports
// every day as "t0" and a date as day, month and year.
std::string reportedDay(const std::string& day)
{
    if (day == "t") return "t0";
    // A date swaps its first and last pairs, so "240315" becomes "150324".
    if (day.size() == 6) return day.substr(4, 2) + day.substr(2, 2) + day.substr(0, 2);
    return day;
}

// The PC writes the zones as 48 plus a mask of zones 1, 2 and 3; the module reports the mask.
std::string reportedZones(const std::optional<std::string>& zones)
{
    if (!zones || zones->size() != 2) return "0";
    const char a = (*zones)[0], b = (*zones)[1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return "0";
    const int value = (a - '0') * 10 + (b - '0');
    // Only 48 to 55 become a mask from 0 to 7, so "50" gives "2", while "47" or a non-digit pair
    // gives "0".
    return value >= 48 && value <= 55 ? std::to_string(value - 48) : "0";
}

} // namespace

std::string threeDigits(int value)
{
    // Keeps the last three digits and pads with zeros, so 1234 gives "234" and 7 gives "007".
    std::string text = std::to_string(value % 1000);
    return std::string(3 - text.size(), '0') + text;
}

std::string statusMessage(int terminal, int ringCounter, char door, int zoneBits, int manual)
{
    return digitOf(terminal) + "~01:0~02:" + threeDigits(ringCounter) + "~03:1~04:" + door
        + "~35:" + std::to_string(zoneBits) + "~36:" + std::to_string(manual);
}

std::string bookingMessage(int terminal, const Booking& b)
{
    return digitOf(terminal) + "~01:1~02:" + threeDigits(b.number) + "~03:3~04:" + yymmdd(b.at)
        + "~05:" + hhmmss(b.at) + "~06:" + b.prefix + "~07:" + b.card + "~08:" + b.code;
}

std::string clockMessage(const CivilTime& time, bool radioSynchronised)
{
    std::string text = "1~01:4~03:1~10:" + yymmdd(time) + "~11:" + hhmmss(time);
    if (!radioSynchronised) text += "~32:0";
    return text;
}

std::string identificationMessage(bool accepted, std::string_view identity)
{
    if (!accepted) return "1~01:8~03:0~33:1";
    std::string id(identity.substr(0, 16));
    // Cut or padded with spaces to exactly 16 characters, so "AB" is followed by 14 spaces.
    id.resize(16, ' ');
    return "1~01:8~03:0~33:0~35:" + id;
}

std::string switchingTimeMessage(int terminal, int index, const SwitchingTime& e)
{
    return digitOf(terminal) + "~01:3~02:" + threeDigits(index) + "~03:1~04:" + e.function + "~05:"
        + reportedDay(e.day) + "~06:" + e.time + "~07:" + reportedZones(e.zones);
}

std::string emptySlotMessage(int terminal, int index)
{
    return digitOf(terminal) + "~01:3~02:" + threeDigits(index) + "~03:1~04:~05:~06:~07:";
}

std::string noSwitchingTimesMessage(int terminal, int index)
{
    return digitOf(terminal) + "~01:3~02:" + threeDigits(index) + "~03:0";
}

std::string recordingFlagsMessage(std::string_view flags)
{
    std::string s(flags.substr(0, 16));
    // Cut or padded with '.' to exactly 16 characters.
    s.resize(16, '.');
    return "1~34:0~03:1~04:00" + s;
}

} // namespace korvant::sim
