#pragma once
// A tiny drawing surface for the pictograms: filled and outlined shapes, lines and a 5 x 7
// pixel font, all clipped to the picture.
#include "resources/icons.h"

#include <cstdint>
#include <string_view>

namespace korvant::resources::icons {

namespace colour {
constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kLightGrey = 0xFFD4D0C8;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kDarkGrey = 0xFF404040;
constexpr uint32_t kRed = 0xFFE00000;
constexpr uint32_t kDarkRed = 0xFF900000;
constexpr uint32_t kGreen = 0xFF00B000;
constexpr uint32_t kDarkGreen = 0xFF006400;
constexpr uint32_t kLightGreen = 0xFF90EE90;
constexpr uint32_t kBlue = 0xFF0000C0;
constexpr uint32_t kYellow = 0xFFFFE000;
constexpr uint32_t kOrange = 0xFFFF8C00;
} // namespace colour

class Canvas {
public:
    Canvas(int width, int height, uint32_t background);

    void pixel(int x, int y, uint32_t c);
    void fill(int left, int top, int width, int height, uint32_t c);
    void outline(int left, int top, int width, int height, uint32_t c);
    void line(int x1, int y1, int x2, int y2, uint32_t c);
    void disc(int cx, int cy, int radius, uint32_t c);
    // Arc of a circle around (cx, cy) between the angles in degrees (0 = right, 90 = up).
    void arc(int cx, int cy, int radius, int fromDegrees, int toDegrees, uint32_t c);
    // Text in the 5 x 7 font, each font pixel drawn as scale x scale; returns the x after it.
    int text(int left, int top, std::string_view letters, uint32_t c, int scale = 1);

    Icon finish(int id, std::string meaning) &&;

private:
    Icon icon_;
};

// Width in pixels of a text in the 5 x 7 font (one blank column between letters).
int textWidth(std::string_view letters, int scale = 1);

} // namespace korvant::resources::icons
