/*
 * Draws pictograms into an ARGB pixel array held by the Canvas, so shapes may overhang the edges:
 * every shape ends in pixel(), which drops points outside the picture. finish() can only be called
 * on an rvalue and moves the pixels out with their id and meaning.
 */
#include "resources/icons/canvas.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace korvant::resources::icons {

namespace {

// 5 x 7 glyphs, one byte per row from the top, bit 4 is the leftmost column.
struct Glyph {
    char letter;
    std::array<uint8_t, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

// Linear search of the small font; nullptr for a letter it lacks, which text() then leaves blank.
const Glyph* glyph(char letter) {
    for (const auto& g : kGlyphs)
        if (g.letter == letter) return &g;
    return nullptr;
}

constexpr double kPi = 3.14159265358979323846;

} // namespace

Canvas::Canvas(int width, int height, uint32_t background) {
    icon_.width = width;
    icon_.height = height;
    icon_.argb.assign(static_cast<std::size_t>(width * height), background);
}

void Canvas::pixel(int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= icon_.width || y >= icon_.height) return;
    icon_.argb[static_cast<std::size_t>(y * icon_.width + x)] = c;
}

void Canvas::fill(int left, int top, int width, int height, uint32_t c) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) pixel(x, y, c);
}

void Canvas::outline(int left, int top, int width, int height, uint32_t c) {
    fill(left, top, width, 1, c);
    fill(left, top + height - 1, width, 1, c);
    fill(left, top, 1, height, c);
    fill(left + width - 1, top, 1, height, c);
}

// Integer line stepping: err tracks the gap to the true line; x steps when twice err reaches dy,
// and y steps when it stays within dx. From (0,0) to (3,3) both step each time, setting four
// pixels, ends included.
void Canvas::line(int x1, int y1, int x2, int y2, uint32_t c) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixel(x1, y1, c);
        if (x1 == x2 && y1 == y2) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Canvas::disc(int cx, int cy, int radius, uint32_t c) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius) pixel(cx + x, cy + y, c);
}

void Canvas::arc(int cx, int cy, int radius, int fromDegrees, int toDegrees, uint32_t c) {
    // Quarter-degree steps: -40 to 40 degrees gives 321 points, so small radii repeat pixels
    // instead of leaving gaps; y is subtracted so that angles run counter-clockwise.
    for (int a = fromDegrees * 4; a <= toDegrees * 4; ++a) {
        const double r = a / 4.0 * kPi / 180.0;
        pixel(cx + static_cast<int>(std::lround(radius * std::cos(r))),
              cy - static_cast<int>(std::lround(radius * std::sin(r))), c);
    }
}

int Canvas::text(int left, int top, std::string_view letters, uint32_t c, int scale) {
    int x = left;
    for (char letter : letters) {
        if (const Glyph* g = glyph(letter))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[static_cast<std::size_t>(row)] & (0x10 >> col))
                        fill(x + col * scale, top + row * scale, scale, scale, c);
        // Six font columns per letter, one of them blank, even for a letter missing from the font.
        x += 6 * scale;
    }
    return x;
}

Icon Canvas::finish(int id, std::string meaning) && {
    icon_.id = id;
    icon_.meaning = std::move(meaning);
    return std::move(icon_);
}

int textWidth(std::string_view letters, int scale) {
    // The blank after the last letter is not counted: "KORVANT" at scale 2 is 7 * 12 - 2 = 82
    // pixels.
    return letters.empty() ? 0 : static_cast<int>(letters.size()) * 6 * scale - scale;
}

} // namespace korvant::resources::icons
