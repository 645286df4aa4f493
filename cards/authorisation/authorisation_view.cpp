#include "cards/authorisation/authorisation_view.h"

#include "cardimage/cardimage_api.h"

#include <cstdio>

namespace korvant::cards {

std::string cardNumberText(int card) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", card);
    return buf;
}

int groupCode(const plant::Image& image) {
    const int high = image.byte(kGroupCodeHigh), low = image.byte(kGroupCodeLow);
    return (high & 0x0F) << 8 | (high & 0xF0) | (low & 0x0F);
}

std::string zoneMarks(const plant::Image& image, int card) {
    std::string marks;
    marks.reserve(6);
    for (int base : kZoneBitmaps) marks += image.byte(base + card / 8) & (1 << (card % 8)) ? "B " : "- ";
    return marks;
}

bool isBinaryImage(const plant::Image& image) {
    return image.holdsImage() && (image.byte(kCodingByte) & kBinaryCoding) != 0;
}

std::vector<std::string> track2Records(const plant::Image& image) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::vector<std::string> records;
    const int length = image.byte(kTrack2RecordLength);
    if (length == 0) return records;
    for (int start = kTrack2ListFirst; start <= kTrack2ListLast; start += length) {
        std::string hex;
        for (int i = start; i < start + length && i <= kTrack2ListLast; ++i) {
            if (image.empty(i)) continue;
            hex += kHex[image.byte(i) >> 4];
            hex += kHex[image.byte(i) & 0x0F];
        }
        records.push_back(cardimage::Kartensatz(hex));
    }
    return records;
}

} // namespace korvant::cards
