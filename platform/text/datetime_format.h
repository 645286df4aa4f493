#pragma once
// The date and time texts used across the program, every field zero-padded to its width.
// Only the fields of DateTime are read (no check that they form a real date).
#include "platform/loop/clock.h"
#include <string>

namespace korvant::platform {

std::string formatStamp(const DateTime& t);   // "DD-MM-YYYY hh:mm:ss"
std::string formatDate(const DateTime& t);    // "DD-MM-YYYY"
std::string formatTime(const DateTime& t);    // "hh:mm:ss"
std::string formatYYMMDD(const DateTime& t);  // "yymmdd"
std::string formatHHMMSS(const DateTime& t);  // "hhmmss"

} // namespace korvant::platform
