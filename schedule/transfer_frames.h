#pragma once
// The texts of the module frames that carry switching times and door commands (without STX
// and ETX). Pure functions.
//
//   read request      t~01:3~02:NNN~03:0
//   entry             t~01:3~02:NNN~03:1~04:f~10:day~11:hhmmss~35:zz
//   end of a list     t~01:3~02:NNN~03:2      (NNN: entries sent + 1)
//   end of download   1~01:4~03:4
//   door command      t~01:8~03:1~04:c
#include "schedule/times_file.h"

#include <array>
#include <string>
#include <string_view>

namespace korvant::schedule {

// The nine day texts of the day list, each ten characters: every day, Monday to Sunday,
// and "Datum     " for a date.
using Tagestexte = std::array<std::string, 9>;
// The module's day codes in the order of the day list: every day, Monday to Sunday.
inline constexpr std::array<std::string_view, 8> kTagescodes = {"t", "mo", "di", "mi", "do", "fr", "sa", "so"};

std::string dreistellig(int n); // "001"

std::string leseanfrage(int terminal, int index);
// The entry frame of a row for terminal t (1 to 8), numbered index. The address is the
// character at the terminal's position in the mask. A row with an unknown function is sent
// as the file stores it: closed, zones "48".
std::string eintragTelegramm(const Schaltzeitsatz& s, int terminal, int index, const Tagestexte& tage);
std::string listenende(int terminal, int index);
std::string downloadEnde();
std::string tuerbefehl(int terminal, int code);

// "t" every day, "mo".."so", a date dd-mm-yy as yymmdd, or empty for anything else.
std::string tagescode(const std::string& tag, const Tagestexte& tage);
// 48 plus the zone mask (1, 2, 4) of a controlled time, "48" for any other.
std::string zonenwert(const Schaltzeitsatz& s);

} // namespace korvant::schedule
