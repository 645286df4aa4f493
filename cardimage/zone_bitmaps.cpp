#include "cardimage/zone_bitmaps.h"

#include "platform/text/vbstring.h"

#include <cmath>
#include <optional>

namespace korvant::cardimage {

namespace {

bool zoneWanted(std::string_view zones, int zone) { return platform::mid(zones, static_cast<std::size_t>(zone + 1), 1) == "1"; }

// Sets or clears the card's bit of one zone; true when the byte changed.
bool putBit(plant::Image& image, int zone, int card, bool on) {
    const int at = zoneByte(zone, card);
    const int value = image.byte(at);
    const int bit = zoneBit(card);
    const int wanted = on ? (value | bit) : (value & ~bit);
    if (wanted == value) return false;
    image.set(at, wanted);
    return true;
}

} // namespace

CardBitOutcome setCardBits(plant::Image& image, const CardBitRequest& r, const PlantGroupCode& plant) {
    CardBitOutcome out;
    long long plantCode = 0;
    if (!platform::parseInt(plant.text, plantCode)) {
        out.kind = CardBitOutcome::GroupCodeNotNumber;
        return out;
    }
    // Card numbers and group codes are decimal numbers and nothing else: "1E2", "&H4D2" or "x"
    // name no card and no group code, so they set no bit (never card 0's or card 1's).
    const std::optional<double> code = platform::decimalNumber(r.groupCode);
    const std::optional<double> number = platform::decimalNumber(r.cardNumber);
    if (!code || !number) return out;
    const double card = *number;
    // A fraction would address a bit and a byte of two different cards.
    if (*code != static_cast<double>(plantCode) || !(card <= kHighestBinaryCard) || card != std::trunc(card))
        return out;
    // An image that was never loaded has no bitmaps to change.
    if (!image.holdsImage()) return out;
    for (int zone = 0; zone < 3 && card >= 0; ++zone)
        if (image.empty(zoneByte(zone, static_cast<int>(card)))) return out;

    out.kind = CardBitOutcome::Accepted;
    image.set(kGroupCodeByte1, plant.byte1);
    image.set(kGroupCodeByte2, plant.byte2);
    if (card < 0) {
        out.badPositionLines = r.mode == 1 ? 3 : 1;
        return out;
    }
    const int n = static_cast<int>(card);
    for (int zone = 0; zone < 3; ++zone) {
        const bool on = r.mode == 1 && zoneWanted(r.zones, zone);
        if (putBit(image, zone, n, on)) out.changed = true;
    }
    return out;
}

} // namespace korvant::cardimage
