#pragma once
// Terminal images with card lists, built by hand byte by byte, apart from the simulator's
// own card code.
#include <initializer_list>

#include "sim/frame_codec.h"

namespace korvant::sim::testing {

inline void put(Image& image, int at, std::initializer_list<int> values)
{
    for (int v : values) image[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(v);
}

// Group cards with block lists on both tracks: track 2 records of 4 bytes, track 3 of 3.
inline Image decimalImage()
{
    Image image{};
    image.fill(255);
    put(image, 0, {5, 0x40, 0x03, 4, 3});
    put(image, 272, {0x11, 0x32, 0x54, 0x76, 0x76, 0x56, 0x34, 0x12}); // 1234567 zone 1, 7654321 zones 2, 3
    put(image, 284, {0x11, 0x22, 0x22, 0x22});                         // after the end mark: not read
    put(image, 760, {0x97, 0x78, 0x56});                               // 98765 every zone
    put(image, 1295, {0x5E, 0x55, 0x55, 0x55});                        // 5555555 blocked
    put(image, 1784, {0x1E, 0x11, 0x11});                              // 11111 blocked
    return image;
}

// Binary cards on track 2 with group code 1234: card 0 in zones 1 and 2, card 17 in zone 1,
// card 4095 in zone 3.
inline Image binaryImage()
{
    Image image{};
    put(image, 2, {0x81});
    put(image, 272, {0xD4, 0xF2});
    image[512] = 0x01;
    image[1024] = 0x01;
    image[512 + 17 / 8] |= 0x02;
    image[1536 + 511] = 0x80;
    return image;
}

} // namespace korvant::sim::testing
