// The stopped module passing frames through to one terminal, and the raw tokens that switch
// the line speed for an image download.
#include "sim/installation.h"

#include "sim/frame_codec.h"
#include "sim/terminal_dialogue.h"

namespace korvant::sim {

void Installation::onTerminalFrame(const LineUnit& unit)
{
    const auto number = unit.text.empty() ? std::nullopt : terminalOfAddress(unit.text[0]);
    if (!number) return;
    passThroughTerminal_ = *number;
    Terminal& t = terminal(*number);
    if (!t.reachable()) return;
    std::string reply = answerTerminalFrame(t, unit.text, unit.check, faults_.wrongPin);
    if (!reply.empty()) answer(std::move(reply));
}

void Installation::onImageBlock(const LineUnit& unit)
{
    Terminal& t = terminal(passThroughTerminal_);
    const ImageEcho echo = passThroughTerminal_ == faults_.corruptEchoOf ? ImageEcho::Corrupted : faults_.imageEcho;
    std::string reply = takeImageBlock(t, unit.text, unit.endsWithEtx, unit.check, echo);
    // Some terminals end the echo as they end a terminal frame.
    if (faults_.echoCheckByte && reply.size() > 1) reply += static_cast<char>(xorOf(reply));
    answer(std::move(reply));
}

void Installation::onRawToken(const std::string& token)
{
    if (token == "AT\r") {
        atPrefixSeen_ = true;
        return;
    }
    if (token == "U24###") {
        if (!atPrefixSeen_) return;
        atPrefixSeen_ = false;
        baud_ = kSlowBaud;
        if (faults_.atoLostAfter == atoAnswered_) {
            faults_.atoLostAfter = -1;
            return;
        }
        ++atoAnswered_;
        later(config_.speedSwitchTime, [this] { answer("ATO\r"); });
        return;
    }
    atPrefixSeen_ = false;
    baud_ = kFastBaud; // "UM19200" and "U19###"
}

void Installation::endTerminalDialogues()
{
    for (Terminal& t : terminals_) {
        t.pinAccepted = false;
        t.downloadAccepted = false;
    }
}

} // namespace korvant::sim
