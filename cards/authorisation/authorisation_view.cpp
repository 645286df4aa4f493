/*
 * Reads a working image byte by byte and turns it into grid texts; nothing in the image is
 * written.
 */
#include "cards/authorisation/authorisation_view.h"

#include "cardimage/card_layout.h"
#include "cardimage/cardimage_api.h"
#include "cardimage/zone_bitmaps.h"
#include "platform/text/vbstring.h"


namespace korvant::cards {

std::string cardNumberText(int card) { return platform::zeroPadded(card, 4); }

int groupCode(const plant::Image& image) {
    const int high = image.byte(cardimage::kGroupCodeByte1), low = image.byte(cardimage::kGroupCodeByte2);
    // For example, byte 272 = 0x5A and byte 273 = 0x03 give 0xA00 | 0x50 | 0x3 = 0xA53, which is
    // 2643.
    return (high & 0x0F) << 8 | (high & 0xF0) | (low & 0x0F);
}

std::string zoneMarks(const plant::Image& image, int card) {
    std::string marks;
    marks.reserve(6);
    for (int zone = 0; zone < 3; ++zone)
        marks += image.byte(cardimage::zoneByte(zone, card)) & cardimage::zoneBit(card) ? "B " : "- ";
    return marks;
}

bool isBinaryImage(const plant::Image& image) {
    return image.holdsImage() && (image.byte(cardimage::kTrackByte) & cardimage::kBinaryCards) != 0;
}

std::vector<std::string> track2Records(const plant::Image& image, shell::ShellApi& shell) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::vector<std::string> records;
    const int length = image.byte(cardimage::kLengthByteTrack2);
    if (length == 0) return records;
    // The early return on length 0 keeps this loop from never advancing. Cells that were never set
    // are skipped, so a record that touches them has fewer hex digits.
    for (int start = cardimage::kCardAreaStart; start <= kTrack2ListLast; start += length) {
        std::string hex;
        for (int i = start; i < start + length && i <= kTrack2ListLast; ++i) {
            if (image.empty(i)) continue;
            hex += kHex[image.byte(i) >> 4];
            hex += kHex[image.byte(i) & 0x0F];
        }
        records.push_back(cardimage::Kartensatz(shell, hex));
    }
    return records;
}

} // namespace korvant::cards
