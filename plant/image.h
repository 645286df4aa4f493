#pragma once
// A terminal's 2048-byte memory image as the program keeps it: 2049 cells (0 to 2048),
// each either empty or holding one byte. An empty cell is not byte 0: a slot whose cell 0
// is empty holds no image at all.
#include <array>
#include <cstdint>
#include <cstring>

namespace korvant::plant {

constexpr int kImageBytes = 2048;
constexpr int kImageCells = 2049;
constexpr int kSlots = 9; // terminals 1 to 8 in slots 0 to 7; slot 8 is a loading slot

class Image {
public:
    Image() { clear(); }
    // Every cell empty: all bits set is -1 in each cell (a plant holds nine images, so
    // this runs often).
    void clear() { std::memset(cells_.data(), 0xFF, sizeof cells_); }
    bool empty(int i) const { return !inRange(i) || cells_[static_cast<std::size_t>(i)] < 0; }
    // The byte of cell i; an empty cell reads as 0 (as the program's Asc of an empty text
    // would fail, callers test empty() first where it matters).
    std::uint8_t byte(int i) const {
        return empty(i) ? 0 : static_cast<std::uint8_t>(cells_[static_cast<std::size_t>(i)]);
    }
    void set(int i, int value) {
        if (inRange(i)) cells_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value & 0xFF);
    }
    void erase(int i) {
        if (inRange(i)) cells_[static_cast<std::size_t>(i)] = -1;
    }
    bool holdsImage() const { return !empty(0); }
    // Bytes 0 to 2047 as they would be sent; empty cells as 0.
    std::array<std::uint8_t, kImageBytes> bytes() const {
        std::array<std::uint8_t, kImageBytes> out{};
        for (int i = 0; i < kImageBytes; ++i) out[static_cast<std::size_t>(i)] = byte(i);
        return out;
    }
    // Cells 0 to 2047 compared as the program compares them (empty differs from 0).
    bool sameAs(const Image& o) const {
        for (int i = 0; i < kImageBytes; ++i)
            if (cells_[static_cast<std::size_t>(i)] != o.cells_[static_cast<std::size_t>(i)]) return false;
        return true;
    }
    friend bool operator==(const Image&, const Image&) = default;

private:
    static bool inRange(int i) { return i >= 0 && i < kImageCells; }
    std::array<std::int16_t, kImageCells> cells_{};
};

} // namespace korvant::plant
