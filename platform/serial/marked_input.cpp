#include "platform/serial/marked_input.h"

#include "platform/serial/serial_port.h"

namespace korvant::platform {

void MarkedInputDecoder::decode(std::string_view raw, std::vector<ReceivedItem>& out) {
    for (const char ch : raw) {
        const auto c = static_cast<std::uint8_t>(ch);
        switch (state_) {
        case State::Plain:
            if (c == 0xFF) state_ = State::SawFF;
            else out.push_back({0, c});
            break;
        case State::SawFF:
            if (c == 0x00) {
                state_ = State::SawFF00;
            } else {
                // 0xFF 0xFF is an escaped 0xFF; anything else can't come from the driver,
                // so keep both bytes rather than lose one.
                out.push_back({0, 0xFF});
                if (c != 0xFF) out.push_back({0, c});
                state_ = State::Plain;
            }
            break;
        case State::SawFF00:
            // With no parity on the line, a marked byte other than 0 is a framing error.
            out.push_back({c == 0x00 ? kCommEventBreak : kCommEventFrame, 0});
            state_ = State::Plain;
            break;
        }
    }
}

} // namespace korvant::platform
