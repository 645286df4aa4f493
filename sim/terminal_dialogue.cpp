/*
 * Answers the frames a terminal gets while the module passes them through, and takes the raw image
 * block that follows a download request. answerTerminalFrame checks the XOR over the text plus
 * ETX, then acts on the data after the address byte. A PIN step sets pinAccepted, which both "E"
 * and "D" need, and "D" then sets downloadAccepted. takeImageBlock keeps a well-formed block and
 * clears both flags, so a further read-out needs a new PIN step.
 */
#include "sim/terminal_dialogue.h"

#include <algorithm>

namespace korvant::sim {
namespace {

constexpr std::size_t kVersionLength = 12;
constexpr std::size_t kShortEchoLength = kImageSize / 2;
constexpr std::size_t kCorruptedEchoByte = 1000;

// Compares the three packed bytes with image bytes kPinOffset to kPinOffset+2. The caller passes
// exactly three bytes, since the data is five long and starts with "P0".
bool pinMatches(const Terminal& t, std::string_view packed)
{
    for (std::size_t i = 0; i < 3; ++i)
        if (static_cast<std::uint8_t>(packed[i]) != t.image[kPinOffset + i]) return false;
    return true;
}

} // namespace

std::string answerTerminalFrame(Terminal& t, std::string_view text, std::uint8_t check, bool refusePin)
{
    std::string checked(text);
    checked += kEtx;
    // The check byte covers the text and the ETX. A mismatch gets a bare NAK that carries no
    // address.
    if (xorOf(checked) != check) return std::string(1, kNak);

    // Empty text gives an empty data view, which matches no command and ends in no answer.
    const char address = text.empty() ? '\0' : text[0];
    const std::string_view data = text.empty() ? text : text.substr(1);
    if (data.size() == 5 && data.substr(0, 2) == "P0") {
        // Any PIN frame, right or wrong, cancels a pending download acceptance. With refusePin
        // even the right PIN is answered "N".
        t.pinAccepted = !refusePin && pinMatches(t, data.substr(2));
        t.downloadAccepted = false;
        return terminalFrame(address, t.pinAccepted ? "J" : "N");
    }
    if (data == "E") {
        // Without an accepted PIN the read-out gets silence, not "N".
        if (!t.pinAccepted) return {};
        return terminalFrame(address, encodeImageNibbles(t.image));
    }
    if (data == "D") {
        // "D" is never answered, and without an accepted PIN it changes nothing.
        if (t.pinAccepted) t.downloadAccepted = true;
        return {};
    }
    if (data == "V") {
        // Cut or padded to exactly twelve characters: a version "V2" goes out as "Ver V2" and ten
        // spaces.
        std::string version = t.version.substr(0, kVersionLength);
        version.resize(kVersionLength, ' ');
        return terminalFrame(address, "Ver " + version);
    }
    return {};
}

std::string takeImageBlock(Terminal& t, std::string_view block, bool endsWithEtx, std::uint8_t check,
    ImageEcho echo)
{
    // XOR over the block, then with ETX, equals the XOR over block and ETX, the same rule as for
    // frames.
    if (block.size() != kImageSize || !endsWithEtx
        || static_cast<std::uint8_t>(xorOf(block) ^ kEtx) != check)
        return std::string(1, kNak);
    std::copy(block.begin(), block.end(), t.image.begin());
    t.downloadAccepted = false;
    t.pinAccepted = false;

    std::string reply(block);
    // Short keeps half the bytes but still ends with ETX below.
    if (echo == ImageEcho::Short) reply.resize(kShortEchoLength);
    if (echo == ImageEcho::Corrupted) reply[kCorruptedEchoByte] = static_cast<char>(reply[kCorruptedEchoByte] ^ 0xFF);
    reply += echo == ImageEcho::EndedByAck ? kAck : kEtx;
    return reply;
}

} // namespace korvant::sim
