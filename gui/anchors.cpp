/*
 * Works out a control's rectangle in a resized container, one axis at a time: the horizontal span
 * follows the 'L' and 'R' anchors and the vertical span follows 'T' and 'B'.
 */
#include "gui/anchors.h"

#include <algorithm>

namespace korvant::gui {
namespace {

struct Span {
    int start, size;
};

Span anchoredSpan(int start, int size, bool nearEdge, bool farEdge, int grown) {
    // A shrink larger than the size clamps it to zero: size 200 with grown -500 gives 0.
    if (nearEdge && farEdge) return {start, std::max(0, size + grown)};
    if (farEdge) return {start + grown, size};
    if (nearEdge) return {start, size};
    // With neither edge anchored, the control moves by half the growth: 300 moves it by 150, and
    // -301 by -150 because integer division truncates toward zero.
    return {start + grown / 2, size};
}

} // namespace

TwipsRect anchoredRect(const TwipsRect& designed, const std::string& anchors, int grownWidth, int grownHeight) {
    auto has = [&](char c) { return anchors.find(c) != std::string::npos; };
    const Span x = anchoredSpan(designed.left, designed.width, has('L'), has('R'), grownWidth);
    const Span y = anchoredSpan(designed.top, designed.height, has('T'), has('B'), grownHeight);
    return {x.start, y.start, x.size, y.size};
}

} // namespace korvant::gui
