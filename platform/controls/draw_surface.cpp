/*
 * Records drawing calls as DrawOp entries, in call order, and reports each change through
 * drawingChanged. PictureBox turns each such report into a Drawing notice and also keeps its
 * picture id and border style.
 */
#include "platform/controls/draw_surface.h"

#include "platform/controls/description_props.h"

namespace korvant::platform {

void DrawSurface::cls() {
    ops_.clear();
    currentX = currentY = 0;
    drawingChanged();
}
void DrawSurface::line(double x1, double y1, double x2, double y2, Colour c) {
    // Each operation keeps the drawFont in force at that moment, so later font changes leave it as
    // it was. Shapes use the colour passed in, while print uses drawColour.
    ops_.push_back({DrawOp::Line, x1, y1, x2, y2, c, {}, drawFont});
    currentX = x2;
    currentY = y2;
    drawingChanged();
}
void DrawSurface::box(double x1, double y1, double x2, double y2, Colour c) {
    ops_.push_back({DrawOp::Box, x1, y1, x2, y2, c, {}, drawFont});
    currentX = x2;
    currentY = y2;
    drawingChanged();
}
void DrawSurface::filledBox(double x1, double y1, double x2, double y2, Colour c) {
    ops_.push_back({DrawOp::FilledBox, x1, y1, x2, y2, c, {}, drawFont});
    currentX = x2;
    currentY = y2;
    drawingChanged();
}
void DrawSurface::print(const std::string& text) {
    ops_.push_back({DrawOp::Text, currentX, currentY, currentX, currentY, drawColour, text, drawFont});
    currentX = 0;
    // One line of the font: the point size in twips (20 per point) with a little leading.
    currentY += drawFont.size * 20 * 1.2;
    drawingChanged();
}

void PictureBox::setPicture(int id) {
    if (id == picture_) return;
    picture_ = id;
    changed(Prop::Picture);
}
void PictureBox::setBorderStyle(int b) {
    if (b == borderStyle_) return;
    borderStyle_ = b;
    changed(Prop::Picture);
}
void PictureBox::applyDescription(const resources::ControlDescription& d) {
    Control::applyDescription(d);
    picture_ = static_cast<int>(detail::propInt(d, "Picture", 0));
    borderStyle_ = static_cast<int>(detail::propInt(d, "BorderStyle", 1));
    autoRedraw = detail::propBool(d, "AutoRedraw", false);
    // Copied after Control::applyDescription so that the drawing font starts as the control's
    // described font.
    drawFont = font();
}

} // namespace korvant::platform
