/*
 * Packs a card number into record bytes. Each character maps to a 4-bit code, and pairs of codes,
 * led by the caller's lead nibble, fill one byte each.
 */
#include "cardimage/card_packing.h"

#include "platform/text/vbstring.h"

#include <array>

namespace korvant::cardimage {

namespace {
// What an unused position holds; it never reaches a record.
constexpr int kUnused = 235;
} // namespace

int cardCharacterCode(std::string_view c) {
    // A character of more than one byte, such as a multi-byte UTF-8 character, counts 0 like any
    // unknown character.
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
    // codes[0] holds the lead and codes[1..n] the characters; the test i < n keeps every pair
    // within these.
    std::array<int, kMaxCardCharacters + 1> codes;
    codes.fill(kUnused);
    codes[0] = lead;
    std::string_view rest = card;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string character = platform::left(rest, 1);
        codes[i] = cardCharacterCode(character);
        rest.remove_prefix(character.size());
    }
    // For "123" with lead 5 the bytes are 1*16+5 = 21 and 3*16+2 = 50. An empty card gives no byte
    // at all, not even the lead.
    for (std::size_t i = 0; i + 1 < codes.size() && i < n; i += 2) {
        int value = codes[i + 1] * 16 + codes[i];
        // Character codes stay below 16, so only the first byte can pass 255, when the lead is
        // above 15. The byte kept is the low 8 bits of value - 255.
        if (value > 255) {
            value -= 255;
            out.overflows.push_back(value);
        }
        out.bytes.push_back(static_cast<char>(value & 0xFF));
    }
    return out;
}

} // namespace korvant::cardimage
