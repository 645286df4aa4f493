#pragma once
// The texts of the messages the module sends (without STX and ETX). Pure builders.
#include <string>
#include <string_view>

#include "sim/civil_time.h"
#include "sim/module_commands.h"

namespace korvant::sim {

struct Booking;

// "n~01:0~02:rrr~03:1~04:s~35:z~36:m": ring counter, door state, time-zone bits, manual state.
std::string statusMessage(int terminal, int ringCounter, char door, int zoneBits, int manual);

// "n~01:1~02:kkk~03:3~04:yymmdd~05:hhmmss~06:prefix~07:card~08:c"
std::string bookingMessage(int terminal, const Booking& booking);

// "1~01:4~03:1~10:yymmdd~11:hhmmss", with "~32:0" while the radio clock is not synchronised.
std::string clockMessage(const CivilTime& time, bool radioSynchronised);

// "1~01:8~03:0~33:0~35:" and the 16-character identity when the ID is accepted,
// "1~01:8~03:0~33:1" when it is refused.
std::string identificationMessage(bool accepted, std::string_view identity);

// Answers to a switching-time read: the entry, an empty slot, or "no switching times at all".
std::string switchingTimeMessage(int terminal, int index, const SwitchingTime& entry);
std::string emptySlotMessage(int terminal, int index);
std::string noSwitchingTimesMessage(int terminal, int index);

// The per-terminal recording flags (16 characters, one per terminal from the first).
std::string recordingFlagsMessage(std::string_view flags);

inline constexpr std::string_view kRestartText = "KORACCESSNEUSTART";

std::string threeDigits(int value);

} // namespace korvant::sim
