#pragma once
// The settings string of a serial port ("19200,n,8,1") and what one byte costs on the line.
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvant::platform {

// The speed of a settings string "baud,parity,data bits,stop bits". The line always runs
// without parity, with 8 data bits and 1 stop bit; other framings and unknown speeds are
// refused (nullopt). Blanks around the fields and the case of the parity letter don't matter.
std::optional<int> baudOfSettings(std::string_view settings);

// Time one byte takes on the line (start bit, 8 data bits, stop bit), in nanoseconds.
std::int64_t byteTimeNanos(int baud);

// What a receiver set to receiveBaud makes of a byte sent at sendBaud. It samples the
// middle of each of its own bit times after the start edge; the line is idle (1) after the
// sender's stop bit. A stop bit sampled as 0 is a framing error.
struct SampledByte {
    std::uint8_t byte;
    bool framingError;
};
SampledByte sampleByte(std::uint8_t sent, int sendBaud, int receiveBaud);

} // namespace korvant::platform
