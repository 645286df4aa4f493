/*
 * Stateless byte-level helpers for both kinds of frame, for image read-outs, for packed PINs and
 * for bytes received at the wrong speed. terminalFrame builds the frame and then takes xorOf of
 * all of it except STX, so the check byte covers address, data and ETX.
 */
#include "sim/frame_codec.h"

namespace korvant::sim {

std::string moduleFrame(std::string_view text)
{
    std::string frame;
    frame.reserve(text.size() + 2);
    frame += kStx;
    frame += text;
    frame += kEtx;
    return frame;
}

std::string handshakeFrame(char digit, bool ack)
{
    // Digit '3' with ack gives the four bytes STX, '3', ACK, ETX.
    return {kStx, digit, ack ? kAck : kNak, kEtx};
}

std::uint8_t xorOf(std::string_view bytes)
{
    std::uint8_t sum = 0;
    for (char c : bytes) sum ^= static_cast<std::uint8_t>(c);
    return sum;
}

std::string terminalFrame(char address, std::string_view data)
{
    std::string frame;
    frame.reserve(data.size() + 4);
    frame += kStx;
    frame += address;
    frame += data;
    frame += kEtx;
    frame += static_cast<char>(xorOf(std::string_view(frame).substr(1)));
    return frame;
}

std::optional<int> terminalOfAddress(char address)
{
    // '0' gives terminal 1 and '7' gives 8. addressOfTerminal is the reverse for 1 to 8 and checks
    // no range.
    if (address < '0' || address > '7') return std::nullopt;
    return address - '0' + 1;
}

char addressOfTerminal(int terminal) { return static_cast<char>('0' + terminal - 1); }

std::string encodeImageNibbles(const Image& image)
{
    std::string text;
    text.reserve(image.size() * 2);
    for (std::uint8_t b : image) {
        // 0xA5 becomes '5' (5 + 48) followed by ':' (10 + 48), so every character lies between 48
        // and 63.
        text += static_cast<char>((b & 0x0F) + 48);
        text += static_cast<char>((b >> 4) + 48);
    }
    return text;
}

std::array<std::uint8_t, 3> packPin(std::string_view pin)
{
    auto digit = [&](std::size_t i) -> std::uint8_t {
        const char c = i < pin.size() ? pin[i] : '0';
        return c >= '0' && c <= '9' ? static_cast<std::uint8_t>(c - '0') : 0;
    };
    std::array<std::uint8_t, 3> bytes{};
    for (std::size_t k = 0; k < 3; ++k)
        bytes[k] = static_cast<std::uint8_t>(digit(2 * k) + 16 * digit(2 * k + 1));
    return bytes;
}

std::string unpackPin(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
    std::string pin;
    for (std::uint8_t b : {b1, b2, b3}) {
        // The % 10 turns nibbles 10 to 15 into 0 to 5, so the result is always six digits.
        pin += static_cast<char>('0' + (b & 0x0F) % 10);
        pin += static_cast<char>('0' + (b >> 4) % 10);
    }
    return pin;
}

std::uint8_t garble(std::uint8_t byte) { return static_cast<std::uint8_t>((byte ^ 0x2A) | 0x80); }

} // namespace korvant::sim
