#pragma once
// What a terminal answers while the module passes frames through: the PIN step ("P0" and
// three packed bytes, answered "J" or "N"), the image read-out "E", the download request "D",
// the version query "V", and the raw image block that follows a download request.
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/terminal.h"

namespace korvant::sim {

// How a terminal sends a downloaded image back: whole and ended by ETX, half of it, with
// one byte changed, or whole and ended by ACK instead of ETX.
enum class ImageEcho { Whole, Short, Corrupted, EndedByAck };

// The bytes a terminal sends back for one terminal frame (text = address and data), or
// nothing. A frame whose check byte is wrong is refused with a bare NAK.
std::string answerTerminalFrame(Terminal& terminal, std::string_view text, std::uint8_t check,
    bool refusePin);

// A downloaded image block: when ETX and the check byte are right the terminal keeps the
// image and sends it back followed by ETX (as the echo fault allows); otherwise a bare NAK
// and it keeps waiting for the block.
std::string takeImageBlock(Terminal& terminal, std::string_view block, bool endsWithEtx,
    std::uint8_t check, ImageEcho echo);

} // namespace korvant::sim
