#pragma once
// Where a control stands when its window (or its container) is larger or smaller than it
// was designed: each edge named in the anchors ("LTRB") keeps its distance to that edge of
// the container. A control anchored left and right stretches; one anchored right only
// moves along; one anchored to neither side keeps its place relative to the centre.
#include <string>

namespace korvant::gui {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// grownWidth/grownHeight: how much the container is larger than designed (negative when
// smaller), in twips. Sizes never go below zero.
TwipsRect anchoredRect(const TwipsRect& designed, const std::string& anchors, int grownWidth, int grownHeight);

} // namespace korvant::gui
