#pragma once
// The module's receiver: turns the bytes arriving from the PC into frames, handshakes, raw
// speed tokens and image blocks. Pure state machine; what each unit means is decided by the
// installation, which tells the reader how to frame (module frames, terminal frames with a
// check byte while the module passes frames through, or a raw image block).
#include <cstdint>
#include <optional>
#include <string>

namespace korvant::sim {

struct LineUnit {
    enum class Kind {
        ModuleText,    // text of a module frame (a command, a framed handshake or a token)
        TerminalFrame, // address and data of a terminal frame, with its check byte
        ImageBlock,    // the 2048 raw bytes of a downloaded image, with ETX test and check byte
        RawToken,      // "UM19200", "AT" CR, "U24###" or "U19###" outside any frame
        BareByte,      // a bare ACK or NAK outside a frame (the PC's answer to a terminal)
    };
    Kind kind;
    std::string text;
    std::uint8_t check = 0;
    bool endsWithEtx = true; // ImageBlock: the byte after the 2048 was ETX
};

class LineReader {
public:
    // Longest frame text the module takes; a longer run of bytes is dropped as noise.
    static constexpr std::size_t kMaxFrameText = 600;

    struct Framing {
        bool passThrough = false;   // frames that are no module token go to a terminal
        bool expectImageBlock = false; // the next STX opens a raw 2048-byte image block
        friend bool operator==(const Framing&, const Framing&) = default;
    };

    void setFraming(Framing framing) { framing_ = framing; }
    const Framing& framing() const { return framing_; }
    // Forgets a frame in progress (a module restart, a stalled frame).
    void reset();

    std::optional<LineUnit> feed(std::uint8_t byte);

private:
    enum class State { Idle, InFrame, AwaitCheck, InBlock, BlockEtx, BlockCheck };

    std::optional<LineUnit> endOfFrame();
    std::optional<LineUnit> idleByte(std::uint8_t byte);

    Framing framing_;
    State state_ = State::Idle;
    std::string text_;
    bool blockEtx_ = false;
    std::string recent_; // bytes outside frames, for the raw tokens
};

} // namespace korvant::sim
