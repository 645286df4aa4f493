#pragma once
// The week chart drawn on a surface in twips: the window's own surface or the printed page.
// Seven day columns side by side, time running down from 00:00 to 24:00, one box per
// interval in the colour of the door's function with three zone strips inside, hour lines
// and numbers on both sides, and a legend. The window and the page differ in geometry, in
// whether a day's name comes before or after its column, and in where the legend stands.
#include "platform/services/printer.h"
#include "schedule/chart/chart_walk.h"
#include "schedule/chart/time_table.h"

#include <array>
#include <string>

namespace korvant::schedule {

// What the chart needs of a surface. Drawing a line leaves the current position at its end.
class Zeichenflaeche {
public:
    virtual ~Zeichenflaeche() = default;
    virtual void setX(double x) = 0;
    virtual void setY(double y) = 0;
    virtual void text(const std::string& t) = 0; // at the current position
    virtual void linie(double x1, double y1, double x2, double y2, platform::Colour c) = 0;
    virtual void rahmen(double x1, double y1, double x2, double y2, platform::Colour c) = 0;
    virtual void flaeche(double x1, double y1, double x2, double y2, platform::Colour c) = 0;
};

struct Diagrammgeometrie {
    double Links = 0, Breite = 0, Oben = 0, Unten = 0;
    double Spaltenbreite = 0, Zonenbreite = 0;
    // Minute m after midnight: 00:00 at Oben + 100, 24:00 at Unten - 200.
    double y(double minute) const;
    double x0(int spalte) const { return Links + spalte * Spaltenbreite; }
};

// From the window's outer size in twips.
Diagrammgeometrie fensterGeometrie(int width, int height);
// The fixed place on the printed page.
Diagrammgeometrie seitenGeometrie();

struct Legendenplatz {
    double x1, x2, xt; // square from x1 to x2, text at xt
};
struct Diagrammstil {
    Diagrammgeometrie g;
    bool tagesnameZuerst = false; // the page names a day before it paints its column
    std::array<Legendenplatz, 3> legende{};
    double legendeOben = 0;
};
Diagrammstil fensterStil(int width, int height);
Diagrammstil seitenStil();

// Frame, hour grids with their numbers, day columns, the week's boxes and the legend.
void zeichneWoche(Zeichenflaeche& f, const Diagrammstil& stil, const Zeitentabelle& t);

} // namespace korvant::schedule
