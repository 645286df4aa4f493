#pragma once
// The far end of an in-memory serial line: where the module simulator sits in tests.
// Each byte travels with the speed it was sent at; a receiver set to another speed sees
// garbage, as on a real line.
#include <cstdint>
#include <functional>
#include <string_view>

namespace korvant::platform {

class LineEnd {
public:
    virtual ~LineEnd() = default;
    // Set by the peer: called once per byte, when the byte has fully arrived (its byte time
    // on the virtual clock after it was sent), with the speed it was sent at.
    std::function<void(std::uint8_t byte, int baud)> onByte;
    // The peer sends bytes at the given speed; they arrive at the port one byte time apart.
    virtual void send(std::string_view bytes, int baud) = 0;
    // The peer causes a line error at the port (1001 break, 1004 framing, 1006 overrun,
    // 1009 parity).
    virtual void lineError(int code) = 0;
};

} // namespace korvant::platform
