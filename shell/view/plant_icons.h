#pragma once
// The plant view's icons on the main window: their marks (the Markierung, held in each
// icon's Tag), and the outlines drawn around them on the window itself: the mark box, the
// state bar and the frame of a time-zone cell.
#include "platform/controls/form.h"

#include <optional>
#include <string>

namespace korvant::shell::plantview {

constexpr int kTerminals = 8;

constexpr platform::Colour colour(int r, int g, int b) {
    return static_cast<platform::Colour>(r | (g << 8) | (b << 16));
}
inline constexpr platform::Colour kGreen = colour(0, 255, 0);
inline constexpr platform::Colour kRed = colour(255, 0, 0);
// The desktop's highlight colour, as the mark boxes use it.
inline constexpr platform::Colour kHighlight = colour(0, 120, 215);

platform::PictureBox& icon(const platform::Form& form1, int t);
// Marked: the Tag reads as the number 1.
bool marked(const platform::Control& icon);
// Sets the mark and the frame style with it: "1" and 1, or "0" and 0.
void setMark(platform::PictureBox& icon, bool on);
// The lowest marked terminal, -1 when none is marked.
int firstMarked(const platform::Form& form1);
// Eight characters: the digit t + 1 where terminal t is marked, "-" elsewhere.
std::string markMask(const platform::Form& form1);
// A card row's terminal mask with terminal t's position set: its digit when on, "-" when off.
// Every other position stays; positions count in the mask without its blanks, as a click on
// the row reads them, and a mask of fewer than eight positions is filled up with "-".
std::string maskWithTerminal(const std::string& mask, int t, bool on);

struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};
// 50 twips out to the left and top, 25 to the right and bottom.
Rect markBox(const platform::Control& icon);
// A thin bar under the icon, 100 twips wider on both sides.
Rect stateBar(const platform::Control& icon);
Rect zoneFrame(const platform::Control& cell);

// Draws an outline on the main window as painting over the same rectangle would: the new
// colour replaces the old one, the window's background colour (nullopt) wipes it out. Keeps
// the window's drawing from growing with every repaint.
void outline(platform::Form& form1, const Rect& r, std::optional<platform::Colour> c);
// The colour the window shows on that rectangle now; nullopt for the background.
std::optional<platform::Colour> outlineAt(const platform::Form& form1, const Rect& r);

// Repaints icon t (its Paint): for a present terminal the mark box in the highlight colour
// or the background, and the state bar green while the icon is enabled, red while not.
void paintIcon(platform::Form& form1, int t, bool present);

} // namespace korvant::shell::plantview
