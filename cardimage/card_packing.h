#pragma once
// A card record: the card number's characters as 4-bit codes, two to a byte, after a lead
// nibble (the time-zone bits of an authorisation, 14 for a blocked card).
#include <string>
#include <string_view>
#include <vector>

namespace korvant::cardimage {

// A card number may have at most this many characters; a longer one is not packed at all.
inline constexpr std::size_t kMaxCardCharacters = 30;
// The lead of a block-list record.
inline constexpr int kBlockedLead = 14;

// The code of one card character (a UTF-8 character): digits their value, ":" 10, ";" 11,
// "<" 12, "=" 13, "#" and "-" 14, ">" and "?" 15, anything else 0.
int cardCharacterCode(std::string_view character);

struct PackedCard {
    std::string bytes;          // one char per record byte (0 to 255)
    bool tooLong = false;       // more than kMaxCardCharacters: nothing packed
    std::vector<int> overflows; // a byte of 256 or more (lead above 15), as value - 255
};

// KartenNrPacken: the lead in the low nibble of the first byte, then the characters, the
// later of each pair in the high nibble. n characters give (n + 1) / 2 bytes; an even n
// drops its last character.
PackedCard KartenNrPacken(int lead, std::string_view card);

} // namespace korvant::cardimage
