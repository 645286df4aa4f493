#pragma once
// The card area of a binary terminal: the plant's group code in bytes 272 and 273 and one
// bitmap per time zone (512 bytes each, from byte 512, 1024 and 1536), one bit per card
// number 0 to 4095.
#include "plant/image.h"

#include <string_view>

namespace korvant::cardimage {

inline constexpr int kGroupCodeByte1 = 272;
inline constexpr int kGroupCodeByte2 = 273;
inline constexpr int kZoneBitmapStart[3] = {512, 1024, 1536};
inline constexpr int kHighestBinaryCard = 4095;

// Where card n (0 to 4095) lies in the bitmap of zone k (0 to 2).
inline int zoneByte(int zone, int card) { return kZoneBitmapStart[zone] + card / 8; }
inline int zoneBit(int card) { return 1 << (card % 8); }

struct CardBitRequest {
    int mode = 0;                 // 1: set the zones as zones says; other: out of all three
    std::string_view groupCode;   // the group code read from the card
    std::string_view cardNumber;  // 0 to 4095
    std::string_view zones;       // character k "1": authorised in zone k (mode 1 only)
};

struct PlantGroupCode {
    std::string_view text; // Schließschein, converted strictly
    int byte1 = 0, byte2 = 0;
};

struct CardBitOutcome {
    enum Kind {
        Refused,            // another plant's card, a number above 4095, or no image: nothing written
        GroupCodeNotNumber, // the plant's own group code is no number: nothing written
        Accepted,           // the group-code bytes written, the bits as asked
    } kind = Refused;
    bool changed = false;       // a bitmap bit changed
    int badPositionLines = 0;   // error lines owed for a negative card number
};

// KartenBerechtigungSetzen's work on one image. A negative card number changes no bitmap
// byte: it owes one error line per zone in mode 1 and one otherwise.
CardBitOutcome setCardBits(plant::Image& image, const CardBitRequest& request, const PlantGroupCode& plant);

} // namespace korvant::cardimage
