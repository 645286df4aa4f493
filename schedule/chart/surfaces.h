/*
 * Adapts the chart's drawing calls to two targets, so one drawing routine serves both the chart
 * window and the printed page. Each override passes its arguments on unchanged, and only the
 * target differs. For setX and setY, the window surface takes field assignments while the printer
 * takes setter calls. Both adapters hold references, so the wrapped surface or printer must
 * outlive them.
 */
#pragma once
// The chart's two surfaces: the chart window's own drawing surface and the printer.
#include "platform/controls/draw_surface.h"
#include "platform/services/printer.h"
#include "schedule/chart/chart_drawing.h"

namespace korvant::schedule {

class Fensterflaeche : public Zeichenflaeche {
public:
    explicit Fensterflaeche(platform::DrawSurface& s) : s_(s) {}
    void setX(double x) override { s_.currentX = x; }
    void setY(double y) override { s_.currentY = y; }
    // Text lands at the position the last setX and setY left, so callers set both before writing.
    void text(const std::string& t) override { s_.print(t); }
    void linie(double x1, double y1, double x2, double y2, platform::Colour c) override { s_.line(x1, y1, x2, y2, c); }
    void rahmen(double x1, double y1, double x2, double y2, platform::Colour c) override { s_.box(x1, y1, x2, y2, c); }
    void flaeche(double x1, double y1, double x2, double y2, platform::Colour c) override {
        s_.filledBox(x1, y1, x2, y2, c);
    }

private:
    platform::DrawSurface& s_;
};

class Druckflaeche : public Zeichenflaeche {
public:
    explicit Druckflaeche(platform::Printer& p) : p_(p) {}
    void setX(double x) override { p_.setCurrentX(x); }
    void setY(double y) override { p_.setCurrentY(y); }
    void text(const std::string& t) override { p_.print(t); }
    void linie(double x1, double y1, double x2, double y2, platform::Colour c) override { p_.line(x1, y1, x2, y2, c); }
    void rahmen(double x1, double y1, double x2, double y2, platform::Colour c) override { p_.box(x1, y1, x2, y2, c); }
    void flaeche(double x1, double y1, double x2, double y2, platform::Colour c) override {
        p_.fillBox(x1, y1, x2, y2, c);
    }

private:
    platform::Printer& p_;
};

} // namespace korvant::schedule
