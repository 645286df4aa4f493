#pragma once
// The byte layer of the line, as the module and the terminals see it. Written here on its
// own, apart from the program's link code, so that a mistake on one side shows up on the
// other instead of being shared by both.
//
// Module frames: STX, text, ETX, nothing after. A handshake is a module frame whose text is a
// terminal digit followed by ACK or NAK. Terminal frames: STX, address character "0".."7",
// data, ETX and a check byte, the exclusive-or of everything after STX up to ETX.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvant::sim {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr char kEnq = 0x05;
inline constexpr char kAck = 0x06;
inline constexpr char kNak = 0x15;
inline constexpr char kCr = 0x0D;

inline constexpr int kImageSize = 2048;
using Image = std::array<std::uint8_t, kImageSize>;

std::string moduleFrame(std::string_view text);
std::string handshakeFrame(char digit, bool ack);

// Exclusive-or of the given bytes (for a terminal frame: address, data and ETX).
std::uint8_t xorOf(std::string_view bytes);
std::string terminalFrame(char address, std::string_view data);

// Terminal addresses "0".."7" are terminals 1..8; nullopt for any other byte.
std::optional<int> terminalOfAddress(char address);
char addressOfTerminal(int terminal);

// The image as a terminal sends it in its read-out frame: two characters per byte, low
// nibble first, each nibble plus 48, so no framing byte can occur in the data.
std::string encodeImageNibbles(const Image& image);

// The six-digit PIN as three packed bytes: the first digit of each pair in the low nibble.
// A character that is no digit counts 0.
std::array<std::uint8_t, 3> packPin(std::string_view pin);
std::string unpackPin(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// What a receiver set to another speed makes of a byte: always a byte with the high bit set,
// so noise never looks like a framing byte.
std::uint8_t garble(std::uint8_t byte);

} // namespace korvant::sim
