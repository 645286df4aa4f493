#pragma once
// The terminal driver marks line errors in the received stream (PARMRK): a break arrives as
// 0xFF 0x00 0x00, a byte with a framing or parity error c as 0xFF 0x00 c, and a real 0xFF
// byte as 0xFF 0xFF. This turns that stream back into bytes and line errors; a mark may be
// split across reads, so the decoder keeps its state between calls.
#include <cstdint>
#include <string_view>
#include <vector>

namespace korvant::platform {

struct ReceivedItem {
    int lineError = 0; // 0: a data byte; otherwise the communication event code
    std::uint8_t byte = 0;
    friend bool operator==(const ReceivedItem&, const ReceivedItem&) = default;
};

class MarkedInputDecoder {
public:
    // Appends what `raw` holds to `out`. A byte received with a framing error is reported as
    // the error alone: its value is not what was sent.
    void decode(std::string_view raw, std::vector<ReceivedItem>& out);
    void reset() { state_ = State::Plain; }

private:
    enum class State { Plain, SawFF, SawFF00 };
    State state_ = State::Plain;
};

} // namespace korvant::platform
