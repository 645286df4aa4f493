#pragma once
// Geometry of the main window, shared by its parts. Designed for the logged-in window,
// maximised on a 1024 x 768 screen; the logged-out window (3200 twips high) shows only
// the plant view along the top.
#include "resources/windows/build.h"

namespace korvant::resources::windows::form1_layout {

constexpr int kClientWidth = 15240;
constexpr int kClientHeight = 10815;

// Plant view: one column per terminal, icon on top, then name, state and time zones.
constexpr int kFirstColumn = 2580;
constexpr int kColumnPitch = 1560;
constexpr int columnLeft(int terminal) { return kFirstColumn + terminal * kColumnPitch; }
constexpr int kIconTop = 150;
constexpr int kIconSize = 480;
constexpr int kIconInset = 540; // centres the icon in its column
constexpr int kNameTop = 750;
constexpr int kStateTop = 1035;
constexpr int kZoneTop = 1380;
constexpr int kZoneSize = 240;
constexpr int kLabelInset = 60;
constexpr int kLabelWidth = 1440;

// The main tab strip and the page frames laid over its page area. Only the frame of the
// page being shown is visible; the program shows and hides them itself.
constexpr build::Box kTabStrip{120, 1800, 15000, 8520};
constexpr build::Box kPageFrame{180, 2280, 14880, 7980};
constexpr int kStatusBarHeight = 315;

// Inside a page frame: the stretching list or grid on the left, a column on the right.
constexpr int kFrameMargin = 120;
constexpr int kCaptionTop = 240;
constexpr int kRightColumnLeft = 11880;
constexpr int kRightColumnWidth = 2880;
constexpr int kButtonHeight = 495;

// The settings value cells stand under the terminal columns of the plant view.
constexpr int valueCellLeft(int terminal) {
    return columnLeft(terminal) + kLabelInset - kPageFrame.left;
}

} // namespace korvant::resources::windows::form1_layout
