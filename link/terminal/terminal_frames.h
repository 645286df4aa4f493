#pragma once
// The byte layer of the direct dialogue with one terminal: the PIN frame, the read-out
// frame with its nibble-coded image, the version answer, the raw image block of a download
// with its check byte, and how long the line takes for a number of bytes. Pure functions.
#include "platform/loop/event_loop.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvant::link {

inline constexpr std::size_t kTerminalImageBytes = 2048;
using TerminalImage = std::array<std::uint8_t, kTerminalImageBytes>;

// "P0" and the three PIN bytes: digit 1 + 16 x digit 2, digit 3 + 16 x digit 4, digit 5 +
// 16 x digit 6, counted from the left; a character that is no digit (or is missing) counts 0.
std::array<std::uint8_t, 3> pinBytes(std::string_view pin);
std::string pinFrameText(std::string_view pin);

// A terminal frame longer than this is a memory image (a read-out or a download's return).
inline constexpr std::size_t kLongestShortFrame = 2047;
// A read-out frame: the address character and two characters per byte. One or two
// characters more are tolerated; any other length is no image.
inline constexpr std::size_t kReadOutFrameChars = 1 + 2 * kTerminalImageBytes;
inline constexpr std::size_t kReadOutFrameSlack = 2;

// The image of a read-out frame: from the second character on, each byte is two characters,
// low nibble first, each nibble plus 48 ("0" to "?"). nullopt when the frame has not the
// read-out length or a character lies outside "0" to "?".
std::optional<TerminalImage> decodeReadOut(std::string_view frame);

// The answer to "V": the character before "Ver" is the terminal's address character, the
// version text the (up to) 12 characters that start four characters after the "V".
struct VersionAnswer {
    int slot = -1;    // 0..7, or -1 when the address character is no terminal's
    std::string text; // as the line carries it
};
std::optional<VersionAnswer> versionAnswer(std::string_view frame);

// The image block of a download: STX, the 2048 bytes unencoded, ETX, check byte.
std::string imageBlock(const TerminalImage& image);
// Exclusive-or of the image bytes and ETX (STX is left out).
std::uint8_t imageBlockCheck(const TerminalImage& image);

// Whether the terminal's return of a downloaded image is the image sent.
bool echoMatches(std::string_view echo, const TerminalImage& sent);

// Time the line needs for this many bytes at this speed (10 bits a byte), rounded up.
constexpr platform::Millis lineTimeMs(std::size_t bytes, int baud) {
    return static_cast<platform::Millis>((bytes * 10 * 1000 + static_cast<std::size_t>(baud) - 1) /
                                         static_cast<std::size_t>(baud));
}

} // namespace korvant::link
