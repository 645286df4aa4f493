/*
 * Describes the bookings page of the main window. One frame covers the page area. Inside it, a
 * six-column grid fills the left, and the right column holds an info frame with a label and three
 * stacked buttons. The page frame and grid carry anchor "LTRB", and the right-column controls
 * carry "TR".
 */
#include "resources/windows/build.h"
#include "resources/windows/form1_layout.h"
#include "resources/windows/form1_parts.h"

namespace korvant::resources::windows {

using namespace build;
using namespace form1_layout;

// Page "Karten einträge": the bookings grid and the three card buttons beside it.
Controls form1BookingsPage() {
    // With the layout constants this is 11880 - 120 - 120 = 11640. The grid starts at 120, so it
    // ends at 11760, one margin short of the right column.
    const int gridWidth = kRightColumnLeft - kFrameMargin - kFrameMargin;
    // This is 7980 - 240 - 120 = 7620. The grid starts at kCaptionTop, so it ends one margin above
    // the frame's bottom edge.
    const int gridHeight = kPageFrame.height - kCaptionTop - kFrameMargin;
    const Box right{kRightColumnLeft, 0, kRightColumnWidth, kButtonHeight};
    // Each button takes the right column's left edge and width and only its own top. The tops used
    // below are 2760, 3375 and 3990. The first is 120 below the info frame's bottom (240 + 2400 =
    // 2640), and each next one is 615 lower: 495 of button height plus a 120 gap.
    auto below = [&](int top) { return Box{right.left, top, right.width, kButtonHeight}; };
    const Props rightAnchor{{"Anchor", "TR"}};

    Controls c;
    c.push_back(control(Kind::Frame, "FrBuchungen", "", kPageFrame, "", {{"Anchor", "LTRB"}}));
    c.push_back(control(Kind::FlexGrid, "MSFlexGrid1", "",
                        {kFrameMargin, kCaptionTop, gridWidth, gridHeight}, "FrBuchungen",
                        with(gridProps(2, 1,
                                       {{"Buchung", 800},
                                        {"Korvant", 600},
                                        {"Karte", 2600},
                                        {"Status", 900},
                                        {"Datum", 900},
                                        {"Uhrzeit", 1000}}),
                             {{"Anchor", "LTRB"}})));
    c.push_back(control(Kind::Frame, "Frame1", "Info",
                        {kRightColumnLeft, kCaptionTop, kRightColumnWidth, 2400}, "FrBuchungen",
                        rightAnchor));
    c.push_back(control(Kind::Label, "Label12", "", {120, 300, 2640, 1980}, "Frame1"));
    c.push_back(control(Kind::CommandButton, "ButBerechtigen", "Berechtigen", below(2760),
                        "FrBuchungen", rightAnchor));
    c.push_back(control(Kind::CommandButton, "ButSperren", "Sperren", below(3375), "FrBuchungen",
                        rightAnchor));
    c.push_back(control(Kind::CommandButton, "ButBerechtigungAufheben", "Berechtigung aufheben",
                        below(3990), "FrBuchungen", rightAnchor));
    return c;
}

} // namespace korvant::resources::windows
