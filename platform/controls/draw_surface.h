#pragma once
// A surface the program draws on in twips (the main window's outlines, picture boxes, the
// chart window). The model keeps the drawing as a list of operations; the window layer
// paints them.
#include "platform/controls/control.h"

#include <string>
#include <vector>

namespace korvant::platform {

struct DrawOp {
    enum Kind { Line, Box, FilledBox, Text } kind = Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // twips; Text draws at (x1, y1)
    Colour colour = 0;
    std::string text;
    Font font;
    friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

class DrawSurface {
public:
    double currentX = 0, currentY = 0;
    Font drawFont;
    Colour drawColour = 0;

    void cls();
    // A line; the current position moves to its end point.
    void line(double x1, double y1, double x2, double y2, Colour c);
    void box(double x1, double y1, double x2, double y2, Colour c);       // outline
    void filledBox(double x1, double y1, double x2, double y2, Colour c); // filled
    // Text at the current position; the position moves to the start of the next line.
    void print(const std::string& text);
    const std::vector<DrawOp>& drawing() const { return ops_; }

protected:
    virtual void drawingChanged() = 0;

private:
    std::vector<DrawOp> ops_;
};

class PictureBox : public Control, public DrawSurface {
public:
    PictureBox(std::string name, int index) : Control(Kind::PictureBox, std::move(name), index) {}
    int picture() const { return picture_; } // bitmap resource id; 0 = none
    void setPicture(int id);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);
    bool autoRedraw = false;
    std::function<void()> Paint;
    void refresh() { changed(Prop::Drawing); }

protected:
    void drawingChanged() override { changed(Prop::Drawing); }
    void applyDescription(const resources::ControlDescription& d) override;

private:
    int picture_ = 0;
    int borderStyle_ = 1;
};

} // namespace korvant::platform
