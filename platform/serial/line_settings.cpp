#include "platform/serial/line_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace korvant::platform {
namespace {

// The speeds a termios port can be set to, from the serial control's list.
constexpr std::array<int, 11> kSpeeds = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> splitFields(std::string_view s) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = s.find(',');
        fields.push_back(trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        s.remove_prefix(comma + 1);
    }
}

// The sender's line level at sender-bit position `bit` (0 = start bit).
int levelAt(std::uint8_t sent, std::int64_t bit) {
    if (bit == 0) return 0;
    if (bit >= 1 && bit <= 8) return (sent >> (bit - 1)) & 1;
    return 1; // stop bit and idle line
}

} // namespace

std::optional<int> baudOfSettings(std::string_view settings) {
    const auto fields = splitFields(settings);
    if (fields.size() != 4) return std::nullopt;
    int baud = 0;
    const auto [end, ec] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), baud);
    if (ec != std::errc() || end != fields[0].data() + fields[0].size()) return std::nullopt;
    if (std::find(kSpeeds.begin(), kSpeeds.end(), baud) == kSpeeds.end()) return std::nullopt;
    if (fields[1].size() != 1 || std::tolower(static_cast<unsigned char>(fields[1][0])) != 'n') return std::nullopt;
    if (fields[2] != "8" || fields[3] != "1") return std::nullopt;
    return baud;
}

std::int64_t byteTimeNanos(int baud) {
    return baud > 0 ? 10'000'000'000LL / baud : 0;
}

SampledByte sampleByte(std::uint8_t sent, int sendBaud, int receiveBaud) {
    if (sendBaud <= 0 || receiveBaud <= 0) return {sent, false};
    // Receiver bit k is sampled at (k + 1/2) / receiveBaud seconds, which is sender bit
    // floor((2k + 1) * sendBaud / (2 * receiveBaud)).
    auto senderBitAt = [&](std::int64_t k) {
        return (2 * k + 1) * static_cast<std::int64_t>(sendBaud) / (2 * static_cast<std::int64_t>(receiveBaud));
    };
    std::uint8_t byte = 0;
    for (int k = 1; k <= 8; ++k) byte |= static_cast<std::uint8_t>(levelAt(sent, senderBitAt(k)) << (k - 1));
    return {byte, levelAt(sent, senderBitAt(9)) == 0};
}

} // namespace korvant::platform
