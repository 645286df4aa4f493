/*
 * Draws the marker pictograms: radio masts, download markers, time-zone cells and the hourglass,
 * each on a fresh Canvas. markerIcons() returns them in that order, with ids and meanings set in
 * finish(). allIcons() sorts them by id afterwards, so the order here does not matter for lookup.
 */
#include "resources/icons/canvas.h"
#include "resources/icons/icon_sets.h"

namespace korvant::resources::icons {

namespace {

// A radio mast with two arcs of waves on each side.
Icon mast(int id, uint32_t mastColour, uint32_t waves, std::string meaning) {
    Canvas c(33, 30, colour::kLightGrey);
    // Two legs from the top at (16, 8) down to x 9 and x 23, each doubled one pixel inward to make
    // it two pixels thick, with cross-bars at y 20 and y 15.
    c.line(16, 8, 9, 28, mastColour);
    c.line(16, 8, 23, 28, mastColour);
    c.line(17, 8, 10, 28, mastColour);
    c.line(15, 8, 22, 28, mastColour);
    c.line(12, 20, 20, 20, mastColour);
    c.line(13, 15, 19, 15, mastColour);
    c.disc(16, 7, 2, mastColour);
    // Arcs of radius 6 and 10 around the disc at the mast top: -40 to 40 degrees on the right, 140
    // to 220 degrees on the left.
    for (int r : {6, 10}) {
        c.arc(16, 7, r, -40, 40, waves);
        c.arc(16, 7, r, 140, 220, waves);
    }
    return std::move(c).finish(id, std::move(meaning));
}

constexpr int kMarker = 16;

Icon unchanged() {
    Canvas c(kMarker, kMarker, colour::kWhite);
    c.outline(0, 0, kMarker, kMarker, colour::kGrey);
    // Each stroke is drawn twice, one row lower, for a two-pixel tick.
    c.line(3, 8, 6, 11, colour::kGreen); // tick
    c.line(3, 9, 6, 12, colour::kGreen);
    c.line(6, 11, 12, 4, colour::kGreen);
    c.line(6, 12, 12, 5, colour::kGreen);
    return std::move(c).finish(118, "nothing waits for a download (image or switching times sent)");
}

Icon changed() {
    Canvas c(kMarker, kMarker, colour::kYellow);
    c.outline(0, 0, kMarker, kMarker, colour::kDarkRed);
    c.fill(7, 3, 2, 7, colour::kRed);
    c.fill(7, 11, 2, 2, colour::kRed);
    return std::move(c).finish(119, "changed and not yet downloaded");
}

// Time-zone cells of the binary-card page.
Icon zoneCell(int id, uint32_t inside, std::string meaning) {
    Canvas c(kMarker, kMarker, inside);
    c.outline(0, 0, kMarker, kMarker, colour::kDarkGrey);
    return std::move(c).finish(id, std::move(meaning));
}

Icon zoneOfAbsentTerminal() {
    Canvas c(kMarker, kMarker, colour::kLightGrey);
    c.outline(0, 0, kMarker, kMarker, colour::kGrey);
    c.line(2, 13, 13, 2, colour::kGrey);
    return std::move(c).finish(122, "time-zone cell of a position without a terminal");
}

Icon zoneOfPresentTerminal() {
    Canvas c(kMarker, kMarker, colour::kWhite);
    c.outline(0, 0, kMarker, kMarker, colour::kDarkGrey);
    c.disc(7, 7, 2, colour::kGrey);
    return std::move(c).finish(124, "time-zone cell of a present terminal, zone state not reported "
                                    "(also shown while the door reports a fault)");
}

Icon hourglass() {
    Canvas c(10, 16, colour::kLightGrey);
    c.fill(1, 0, 8, 1, colour::kBlack);
    c.fill(1, 15, 8, 1, colour::kBlack);
    for (int y = 1; y < 8; ++y) { // upper and lower bulbs
        // half shrinks by one pixel every two rows: rows 1 and 2 span 8 pixels from x 1, and row 7
        // spans 2 pixels from x 4, mirrored below at 15 - y. Row 8, the lower bulb's narrowest
        // row, is then overdrawn by the grey waist line.
        const int half = 4 - (y - 1) / 2;
        c.fill(5 - half, y, 2 * half, 1, colour::kBlack);
        c.fill(5 - half, 15 - y, 2 * half, 1, colour::kBlack);
    }
    c.fill(0, 8, 10, 1, colour::kGrey); // the line across the waist
    return std::move(c).finish(127, "marker of the current time in the time-overview chart");
}

} // namespace

std::vector<Icon> markerIcons() {
    return {
        mast(113, colour::kDarkGreen, colour::kDarkGreen, "radio clock synchronised"),
        mast(114, colour::kLightGreen, colour::kRed, "radio clock not synchronised"),
        unchanged(),
        changed(),
        zoneCell(120, colour::kGreen, "time zone active"),
        zoneCell(121, colour::kRed, "time zone not active"),
        zoneOfAbsentTerminal(),
        zoneOfPresentTerminal(),
        hourglass(),
    };
}

} // namespace korvant::resources::icons
