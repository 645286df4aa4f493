/*
 * Builds and checks the byte frames of the direct terminal dialogue, with no shared state. The PIN
 * becomes three digit-pair bytes behind "P0". A read-out frame's nibble characters decode into a
 * 2048-byte image. A version answer yields an address slot and text. A download image is wrapped
 * in STX, ETX and an XOR check byte, and its echo is compared byte for byte.
 */
#include "link/terminal/terminal_frames.h"

#include "link/frames.h"

namespace korvant::link {
namespace {

// An index past the end or a non-digit counts 0, so a short PIN is padded with zeros.
int digitValue(std::string_view pin, std::size_t i) {
    if (i >= pin.size()) return 0;
    const char c = pin[i];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

constexpr char kLowestNibbleChar = '0';
constexpr char kHighestNibbleChar = '?';

} // namespace

// Example: "123456" gives 1+16*2=33, 3+16*4=67 and 5+16*6=101.
std::array<std::uint8_t, 3> pinBytes(std::string_view pin) {
    std::array<std::uint8_t, 3> out{};
    for (std::size_t k = 0; k < 3; ++k)
        out[k] = static_cast<std::uint8_t>(digitValue(pin, 2 * k) + 16 * digitValue(pin, 2 * k + 1));
    return out;
}

std::string pinFrameText(std::string_view pin) {
    std::string text = "P0";
    for (std::uint8_t b : pinBytes(pin)) text.push_back(static_cast<char>(b));
    return text;
}

std::optional<TerminalImage> decodeReadOut(std::string_view frame) {
    // Accepts 4097 to 4099 characters. Index 0, the address character, is skipped, and anything
    // past the 4097th is ignored.
    if (frame.size() < kReadOutFrameChars || frame.size() > kReadOutFrameChars + kReadOutFrameSlack)
        return std::nullopt;
    TerminalImage image{};
    for (std::size_t b = 0; b < kTerminalImageBytes; ++b) {
        const char low = frame[1 + 2 * b];
        const char high = frame[2 + 2 * b];
        if (low < kLowestNibbleChar || low > kHighestNibbleChar || high < kLowestNibbleChar ||
            high > kHighestNibbleChar)
            return std::nullopt;
        // Example: low '5' and high '?' give 15*16+5=245.
        image[b] = static_cast<std::uint8_t>((high - '0') * 16 + (low - '0'));
    }
    return image;
}

std::optional<VersionAnswer> versionAnswer(std::string_view frame) {
    const auto p = frame.find("Ver");
    if (p == std::string_view::npos) return std::nullopt;
    VersionAnswer a;
    if (p >= 1) {
        // The unsigned char cast keeps bytes above 127 from turning negative; an out-of-range
        // result leaves slot at -1.
        const int slot = static_cast<unsigned char>(frame[p - 1]) - '0';
        if (slot >= 0 && slot <= 7) a.slot = slot;
    }
    constexpr std::size_t kTextOffset = 4, kTextLength = 12;
    // substr stops at the frame's end, so the text may hold fewer than 12 characters.
    if (p + kTextOffset < frame.size()) a.text = std::string(frame.substr(p + kTextOffset, kTextLength));
    return a;
}

std::uint8_t imageBlockCheck(const TerminalImage& image) {
    std::uint8_t check = 0;
    for (std::uint8_t b : image) check ^= b;
    return static_cast<std::uint8_t>(check ^ static_cast<std::uint8_t>(ETX));
}

std::string imageBlock(const TerminalImage& image) {
    std::string block;
    block.reserve(kTerminalImageBytes + 3);
    block.push_back(STX);
    for (std::uint8_t b : image) block.push_back(static_cast<char>(b));
    block.push_back(ETX);
    block.push_back(static_cast<char>(imageBlockCheck(image)));
    return block;
}

bool echoMatches(std::string_view echo, const TerminalImage& sent) {
    // The length must be exactly 2048, so an echo followed by any extra byte does not match.
    if (echo.size() != kTerminalImageBytes) return false;
    for (std::size_t i = 0; i < kTerminalImageBytes; ++i)
        if (static_cast<std::uint8_t>(echo[i]) != sent[i]) return false;
    return true;
}

} // namespace korvant::link
