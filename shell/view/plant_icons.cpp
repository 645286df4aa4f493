/*
 * Handles the eight terminal icons Picture2(0..7) on the main window. Each icon's mark lives in
 * its Tag and frame style, and the mask helpers turn marks into eight-character texts. Outlines
 * are kept as Box entries in the window's drawing list; outline rebuilds that list without the old
 * box on the same rectangle, so repeated repaints replace shapes rather than pile them up.
 */
#include "shell/view/plant_icons.h"

#include "platform/text/vbstring.h"

#include <vector>

namespace korvant::shell::plantview {

platform::PictureBox& icon(const platform::Form& form1, int t) {
    return form1.get<platform::PictureBox>("Picture2", t);
}

bool marked(const platform::Control& icon) { return platform::val(icon.tag()) == 1; }

void setMark(platform::PictureBox& icon, bool on) {
    icon.setTag(on ? "1" : "0");
    icon.setBorderStyle(on ? 1 : 0);
}

int firstMarked(const platform::Form& form1) {
    for (int t = 0; t < kTerminals; ++t)
        if (marked(icon(form1, t))) return t;
    return -1;
}

std::string markMask(const platform::Form& form1) {
    std::string mask;
    // Terminals 0 and 2 marked give "1-3-----".
    for (int t = 0; t < kTerminals; ++t) mask += marked(icon(form1, t)) ? static_cast<char>('1' + t) : '-';
    return mask;
}

std::string maskWithTerminal(const std::string& mask, int t, bool on) {
    std::string m = platform::trim(mask);
    // A trimmed mask "1-3" becomes "1-3-----"; turning terminal 1 on then gives "123-----".
    for (auto n = platform::charCount(m); n < static_cast<std::size_t>(kTerminals); ++n) m += '-';
    const auto at = static_cast<std::size_t>(t);
    return platform::left(m, at) + (on ? static_cast<char>('1' + t) : '-') + platform::mid(m, at + 2);
}

Rect markBox(const platform::Control& c) {
    // An icon at left 1000, top 500, 400 wide and 300 high gets the box 950, 450 to 1425, 825.
    return {c.left() - 50.0, c.top() - 50.0, c.left() + c.width() + 25.0, c.top() + c.height() + 25.0};
}

Rect stateBar(const platform::Control& c) {
    // For that icon the bar runs from 900, 850 to 1500, 875.
    return {c.left() - 100.0, c.top() + c.height() + 50.0, c.left() + c.width() + 100.0,
            c.top() + c.height() + 75.0};
}

Rect zoneFrame(const platform::Control& c) {
    return {c.left() - 20.0, c.top() - 20.0, c.left() + static_cast<double>(c.width()),
            c.top() + static_cast<double>(c.height())};
}

namespace {

// Only plain boxes with exactly these corners count; lines, filled boxes and text never match.
bool sameRect(const platform::DrawOp& op, const Rect& r) {
    return op.kind == platform::DrawOp::Box && op.x1 == r.x1 && op.y1 == r.y1 && op.x2 == r.x2 && op.y2 == r.y2;
}

void replay(platform::Form& f, const platform::DrawOp& op) {
    switch (op.kind) {
    case platform::DrawOp::Line:
        f.line(op.x1, op.y1, op.x2, op.y2, op.colour);
        break;
    case platform::DrawOp::Box:
        f.box(op.x1, op.y1, op.x2, op.y2, op.colour);
        break;
    case platform::DrawOp::FilledBox:
        f.filledBox(op.x1, op.y1, op.x2, op.y2, op.colour);
        break;
    case platform::DrawOp::Text:
        // Text output depends on the pen position, font and colour, so each is set from the
        // recorded entry before printing.
        f.currentX = op.x1;
        f.currentY = op.y1;
        f.drawFont = op.font;
        f.drawColour = op.colour;
        f.print(op.text);
        break;
    }
}

} // namespace

std::optional<platform::Colour> outlineAt(const platform::Form& form1, const Rect& r) {
    std::optional<platform::Colour> found;
    // Later entries win, since they were drawn over earlier ones.
    for (const auto& op : form1.drawing())
        if (sameRect(op, r)) found = op.colour;
    return found;
}

void outline(platform::Form& form1, const Rect& r, std::optional<platform::Colour> c) {
    if (outlineAt(form1, r) == c) return; // nothing would change on the screen
    std::vector<platform::DrawOp> kept;
    for (const auto& op : form1.drawing())
        if (!sameRect(op, r)) kept.push_back(op);
    const double x = form1.currentX, y = form1.currentY;
    const platform::Font font = form1.drawFont;
    const platform::Colour fore = form1.drawColour;
    // cls wipes the window; replaying the kept entries in their old order puts back everything but
    // this rectangle's boxes.
    form1.cls();
    for (const auto& op : kept) replay(form1, op);
    if (c) form1.box(r.x1, r.y1, r.x2, r.y2, *c);
    // Replaying text moves the pen and changes font and colour, so the caller's drawing state is
    // restored here.
    form1.currentX = x;
    form1.currentY = y;
    form1.drawFont = font;
    form1.drawColour = fore;
}

void paintIcon(platform::Form& form1, int t, bool present) {
    // An absent terminal's icon gets no outlines.
    if (!present) return;
    const auto& i = icon(form1, t);
    outline(form1, markBox(i), marked(i) ? std::optional(kHighlight) : std::nullopt);
    outline(form1, stateBar(i), i.enabled() ? kGreen : kRed);
}

} // namespace korvant::shell::plantview
