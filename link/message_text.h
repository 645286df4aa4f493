#pragma once
// The text of a module message: its fields, and the two forms in which received bytes are
// written down (the byte monitor's line and the received-message trace "comuni.dat").
// Messages are the bytes of the line (Windows-1252); positions are 1-based like the
// program's Mid.
#include "platform/loop/clock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvant::link {

// Field 0: the text between the first character and the first "~" (empty for a normal
// message). Fields 1 to 10: each following "~"-section with its "~", so that a field reads
// "~", two-digit tag, ":", value.
inline constexpr std::size_t kFieldCount = 11;
using MessageFields = std::array<std::string, kFieldCount>;

// nullopt when the message has more than ten "~" and so does not fit the fields.
std::optional<MessageFields> splitFields(std::string_view message);
// Number of "~" in a message.
std::size_t tildeCount(std::string_view message);

// Mid on bytes: from position start (1-based), n bytes at most; "" past the end.
std::string midBytes(std::string_view s, std::size_t start, std::size_t n = std::string_view::npos);
// Characters 2-3 of a field: its tag.
inline std::string fieldTag(std::string_view field) { return midBytes(field, 2, 2); }
// From character 5 of a field: its value.
inline std::string fieldValue(std::string_view field) { return midBytes(field, 5); }
// One character of a field; 0 when the field is shorter.
char fieldChar(std::string_view field, std::size_t position);

// One line of "comuni.dat" (UTF-8): "hh:mm:ss", a blank and the message with its control
// characters shown as (STX), (ETX), (ACK), (NACK), (LF), (CR).
std::string comuniLine(const platform::DateTime& now, std::string_view message);

// One line of the byte monitor List4 (UTF-8): "hh:mm:ss", a blank, the byte's code as Str
// gives it (with its leading blank), a blank and the byte itself.
std::string monitorLine(const platform::DateTime& now, std::uint8_t byte);

} // namespace korvant::link
