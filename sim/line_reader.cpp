/*
 * Turns the incoming bytes into units one byte at a time. feed dispatches on the current state,
 * idleByte handles bytes outside any frame, and endOfFrame decides after ETX whether the text
 * stays with the module or a check byte must follow. The framing set through setFraming is read
 * only when a frame opens or closes, so a change takes effect at the next STX or ETX. text_
 * collects a body across calls and is moved out into each returned unit; every new frame clears it
 * on STX first.
 */
#include "sim/line_reader.h"

#include "sim/frame_codec.h"
#include "sim/module_commands.h"

#include <array>
#include <string_view>

namespace korvant::sim {
namespace {

constexpr std::array<std::string_view, 4> kRawTokens = {"UM19200", "AT\r", "U24###", "U19###"};
// Eight bytes of history hold the longest raw token, which is seven characters.
constexpr std::size_t kRecentKeep = 8;

bool endsWith(std::string_view text, std::string_view tail)
{
    // The size test keeps substr in range when the tail is longer than the history, e.g. two bytes
    // held against a seven-byte token.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

} // namespace

void LineReader::reset()
{
    state_ = State::Idle;
    text_.clear();
    recent_.clear();
}

std::optional<LineUnit> LineReader::feed(std::uint8_t byte)
{
    const char c = static_cast<char>(byte);
    switch (state_) {
    case State::Idle:
        return idleByte(byte);
    case State::InFrame:
        // A second STX restarts the text, so only the bytes after the last STX form the frame.
        if (c == kStx) {
            text_.clear();
        } else if (c == kEtx) {
            return endOfFrame();
        } else if (text_.size() >= kMaxFrameText) {
            state_ = State::Idle; // no frame is that long: noise
            text_.clear();
        } else {
            text_ += c;
        }
        return std::nullopt;
    case State::AwaitCheck:
        state_ = State::Idle;
        // Whatever byte follows the ETX is taken as the check byte without testing it here.
        return LineUnit{LineUnit::Kind::TerminalFrame, std::move(text_), byte, true};
    case State::InBlock:
        text_ += c;
        // Inside an image block STX and ETX are plain data; the block ends by count alone.
        if (text_.size() == kImageSize) state_ = State::BlockEtx;
        return std::nullopt;
    case State::BlockEtx:
        // The byte after the block is only tested for ETX, not required; the result travels in
        // endsWithEtx for the receiver to judge.
        blockEtx_ = c == kEtx;
        state_ = State::BlockCheck;
        return std::nullopt;
    case State::BlockCheck:
        state_ = State::Idle;
        return LineUnit{LineUnit::Kind::ImageBlock, std::move(text_), byte, blockEtx_};
    }
    return std::nullopt;
}

std::optional<LineUnit> LineReader::idleByte(std::uint8_t byte)
{
    const char c = static_cast<char>(byte);
    if (c == kStx) {
        text_.clear();
        // Clearing the history keeps a raw token from being pieced together from bytes on both
        // sides of a frame.
        recent_.clear();
        state_ = framing_.expectImageBlock ? State::InBlock : State::InFrame;
        return std::nullopt;
    }
    // ACK and NAK never enter the history, so they cannot complete a raw token.
    if (c == kAck || c == kNak) return LineUnit{LineUnit::Kind::BareByte, std::string(1, c)};
    recent_ += c;
    if (recent_.size() > kRecentKeep) recent_.erase(0, recent_.size() - kRecentKeep);
    for (std::string_view token : kRawTokens) {
        if (endsWith(recent_, token)) {
            // Clearing after a match means no byte of one token is reused as the start of the
            // next.
            recent_.clear();
            return LineUnit{LineUnit::Kind::RawToken, std::string(token)};
        }
    }
    return std::nullopt;
}

std::optional<LineUnit> LineReader::endOfFrame()
{
    // While frames pass through, only the module's own tokens and framed handshakes stay
    // with the module; anything else is a terminal frame and a check byte follows.
    if (framing_.passThrough && !isModuleToken(text_) && !parseHandshake(text_)) {
        state_ = State::AwaitCheck;
        return std::nullopt;
    }
    state_ = State::Idle;
    return LineUnit{LineUnit::Kind::ModuleText, std::move(text_)};
}

} // namespace korvant::sim
