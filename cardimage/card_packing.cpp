#include "cardimage/card_packing.h"

#include "platform/text/vbstring.h"

#include <array>

namespace korvant::cardimage {

namespace {
// What an unused position holds; it never reaches a record.
constexpr int kUnused = 235;

// Byte length of the UTF-8 character at s[at], counted as the platform's text functions
// count characters (a stray byte is one character).
std::size_t characterLength(std::string_view s, std::size_t at) {
    if (static_cast<unsigned char>(s[at]) < 0x80) return 1;
    return platform::left(s.substr(at), 1).size();
}
} // namespace

int cardCharacterCode(std::string_view c) {
    if (c.size() != 1) return 0;
    const char ch = c[0];
    if (ch >= '0' && ch <= '9') return ch - '0';
    switch (ch) {
    case ':': return 10;
    case ';': return 11;
    case '<': return 12;
    case '=': return 13;
    case '#':
    case '-': return 14;
    case '>':
    case '?': return 15;
    default: return 0;
    }
}

PackedCard KartenNrPacken(int lead, std::string_view card) {
    PackedCard out;
    const std::size_t n = platform::charCount(card);
    if (n > kMaxCardCharacters) {
        out.tooLong = true;
        return out;
    }
    std::array<int, kMaxCardCharacters + 1> codes;
    codes.fill(kUnused);
    codes[0] = lead;
    for (std::size_t i = 1, at = 0; i <= n; ++i) {
        const std::size_t len = characterLength(card, at);
        codes[i] = cardCharacterCode(card.substr(at, len));
        at += len;
    }
    for (std::size_t i = 0; i + 1 < codes.size() && i < n; i += 2) {
        int value = codes[i + 1] * 16 + codes[i];
        if (value > 255) {
            value -= 255;
            out.overflows.push_back(value);
        }
        out.bytes.push_back(static_cast<char>(value & 0xFF));
    }
    return out;
}

} // namespace korvant::cardimage
