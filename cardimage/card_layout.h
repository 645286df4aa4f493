#pragma once
// The card area of a terminal's image laid out from its settings bytes: which of the four
// record lists exist, where each starts and ends, how many cards each holds, and each
// track's record length and parity; with the capacity texts of the settings page.
#include <array>
#include <cstdint>
#include <string>

namespace korvant::cardimage {

// The four record lists of a decimal terminal, in the order of the per-terminal values.
enum CardList { AuthTrack2 = 0, AuthTrack3 = 1, BlockTrack2 = 2, BlockTrack3 = 3 };

inline constexpr int kCardAreaStart = 272;
inline constexpr int kCardAreaEnd = 2046;   // the last byte a record list may use
inline constexpr int kEndMark = 255;

// Settings bytes that bear on the card area.
inline constexpr int kFlagByte = 1;          // 0x40 block lists on
inline constexpr int kTrackByte = 2;         // 0x01 track 2, 0x02 track 3, 0x80 binary cards
inline constexpr int kLengthByteTrack2 = 3;
inline constexpr int kLengthByteTrack3 = 4;
inline constexpr int kParityByte = 9;        // 0x01 track 2, 0x02 track 3
inline constexpr int kBlockListsOn = 0x40;
inline constexpr int kTrack2On = 0x01;
inline constexpr int kTrack3On = 0x02;
inline constexpr int kBinaryCards = 0x80;

struct LayoutSettings {
    std::uint8_t flags = 0;      // byte 1
    std::uint8_t tracks = 0;     // byte 2
    std::uint8_t length2 = 0;    // byte 3
    std::uint8_t length3 = 0;    // byte 4
    std::uint8_t parity = 0;     // byte 9
    std::string binaryTrack;     // the plant's BINTRACK, "2" or "3"
};

struct ListPlace {
    int start = -1;    // Listenzeiger before the first record
    int end = -1;      // Listenende
    int capacity = -1; // Listenkapazitaet
    friend bool operator==(const ListPlace&, const ListPlace&) = default;
};

struct CardLayout {
    // Every value -1 where a list or track is absent.
    std::array<ListPlace, 4> lists;
    std::array<int, 2> recordLength{-1, -1}; // Satzlaenge of track 2, track 3
    std::array<int, 2> parity{-1, -1};       // Satzparitaet of track 2, track 3
    std::array<std::string, 4> labels;       // Label8 elements 0 to 3 (UTF-8)
    bool binary = false;
    std::uint8_t tracks = 0; // byte 2 as it must stand afterwards (binary: the plant's track only)
};

// The layout as MaxKarten computes it. A record length that leaves a list no room (0, or 1
// for a block list) gives that list capacity 0 and no place.
CardLayout layOutCardArea(const LayoutSettings& s);

} // namespace korvant::cardimage
