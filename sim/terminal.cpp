#include "sim/terminal.h"

namespace korvant::sim {

std::string Terminal::pin() const
{
    return unpackPin(image[kPinOffset], image[kPinOffset + 1], image[kPinOffset + 2]);
}

void Terminal::setPin(std::string_view sixDigits)
{
    const auto packed = packPin(sixDigits);
    for (int i = 0; i < 3; ++i) image[kPinOffset + i] = packed[i];
}

char Terminal::reportedDoor() const
{
    if (!present()) return kDoorAbsent;
    if (removed) return kDoorRemoved;
    if (door == kDoorFault) return kDoorFault;
    switch (manual) {
    case 1:
    case 4:
        return kDoorClosed;
    case 2:
    case 5:
        return kDoorControlled;
    case 3:
    case 6:
    case 7:
        return kDoorOpen;
    default:
        return door;
    }
}

Image defaultImage(int terminal, char kind, std::string_view pin)
{
    Image image{};
    image[kDoorOpenTimeOffset] = 5;
    image[1] = static_cast<std::uint8_t>(0x01 | 0x10 | (kind == '4' ? 0x04 : 0));
    image[2] = static_cast<std::uint8_t>(0x01 | (kind == '4' ? 0x80 : 0));
    const auto packed = packPin(pin);
    for (int i = 0; i < 3; ++i) image[kPinOffset + i] = packed[i];
    image[kAddressOffset] = static_cast<std::uint8_t>(addressOfTerminal(terminal));
    for (int i = 16; i < 272; ++i) image[i] = ' ';
    // The end mark closes a decimal terminal's card lists; in a binary terminal the last byte
    // belongs to the bitmap of zone 3, and a fresh terminal knows no card.
    if (kind != '4') image[kImageSize - 1] = 255;
    return image;
}

} // namespace korvant::sim
