/*
 * Draws the week chart on any Zeichenflaeche, using geometry and style values computed for either
 * the window or the printed page. zeichneWoche paints in layers: first the frame, then the blue
 * hour grid, then the day column backgrounds with their names, then the boxes from
 * kaestenDerWoche. The black hour grid with its numbers goes on top, followed by the legend.
 */
#include "schedule/chart/chart_drawing.h"

#include "platform/text/vbstring.h"
#include "resources/strings.h"

#include <cmath>

namespace korvant::schedule {
namespace {

constexpr int kErsterTagesname = 178; // "Montag" .. "Sonntag" follow

void stundenraster(Zeichenflaeche& f, const Diagrammgeometrie& g, platform::Colour c) {
    // Only hours 0 to 23 are ruled; 24:00 at g.y(1440) gets no line.
    for (int h = 0; h < 24; ++h) f.linie(g.Links, g.y(60 * h), g.Links + g.Breite, g.y(60 * h), c);
}

void tagesspalten(Zeichenflaeche& f, const Diagrammstil& s) {
    const auto& g = s.g;
    for (int c = 0; c < 7; ++c) {
        const auto name = [&] {
            f.setX(g.x0(c) + 135);
            f.setY(g.Oben - 250);
            f.text(resources::loadString(kErsterTagesname + c));
        };
        if (s.tagesnameZuerst) name();
        f.flaeche(g.x0(c) + 85, g.Oben + 85, g.x0(c) + g.Spaltenbreite + 15, g.Unten - 185, farbe::kHellblau);
        if (!s.tagesnameZuerst) name();
    }
}

void kasten(Zeichenflaeche& f, const Diagrammgeometrie& g, const Kasten& k) {
    const double x = g.x0(k.spalte), oben = g.y(k.von), unten = g.y(k.bis);
    f.flaeche(x + 100, oben, x + g.Spaltenbreite, unten, k.farbe);
    // Each zone strip z spans x + 100 + (2z - 1)Zb to x + 2zZb, so it is Zb - 100 wide. On the
    // page Zb is 146, which gives strips starting at x+246, x+538 and x+830, each 46 wide.
    for (int z = 1; z <= 3; ++z)
        f.flaeche(x + 100 + (2 * z - 1) * g.Zonenbreite, oben, x + 2 * z * g.Zonenbreite, unten,
                  k.zonen[static_cast<std::size_t>(z - 1)]);
}

// The black grid over the boxes, each hour numbered at the line's right end (where the line
// left the position) and again in the left margin.
void stundenzahlen(Zeichenflaeche& f, const Diagrammgeometrie& g) {
    for (int h = 0; h < 24; ++h) {
        const double y = g.y(60 * h);
        f.linie(g.Links, y, g.Links + g.Breite, y, farbe::kSchwarz);
        // The line leaves the current position at its right end, so only Y needs setting for the
        // first number. X is then set to the left margin for the second number.
        f.setY(y - 15);
        f.text(platform::str(h));
        f.setX(g.Links - 500);
        f.setY(y - 15);
        f.text(platform::str(h));
    }
}

void legende(Zeichenflaeche& f, const Diagrammstil& s) {
    static const char* const kTexte[3] = {"Kontrolliert", "Geschlossen", "Geöffnet"};
    static const platform::Colour kFarben[3] = {farbe::kGelb, farbe::kRot, farbe::kGruen};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& p = s.legende[i];
        f.flaeche(p.x1, s.legendeOben, p.x2, s.legendeOben + 200, kFarben[i]);
        f.setX(p.xt);
        f.setY(s.legendeOben);
        f.text(kTexte[i]);
    }
}

} // namespace

// Maps 0 to 1440 minutes linearly. On the page (Oben 1500, Unten 7700), minute 720 lands at 1600 +
// 720 * 5900 / 1440 = 4550.
double Diagrammgeometrie::y(double minute) const {
    return (Oben + 100) + minute * ((Unten - 200) - (Oben + 100)) / 1440;
}

Diagrammgeometrie fensterGeometrie(int width, int height) {
    Diagrammgeometrie g;
    g.Links = 500;
    g.Breite = width - 1000;
    g.Oben = 500;
    g.Unten = height - 1200;
    // A width of 12000 gives Breite 11000 and Spaltenbreite (11000 - 500) / 7 = 1500. Unlike the
    // page, the window's Zonenbreite is not rounded down.
    g.Spaltenbreite = (g.Breite - g.Links) / 7;
    g.Zonenbreite = g.Spaltenbreite / 7;
    return g;
}

Diagrammgeometrie seitenGeometrie() {
    Diagrammgeometrie g;
    g.Links = 1500;
    g.Breite = 8700;
    g.Oben = 1500;
    g.Unten = 7700;
    g.Spaltenbreite = (g.Breite - g.Links) / 7;
    g.Zonenbreite = std::floor(g.Spaltenbreite / 7);
    return g;
}

Diagrammstil fensterStil(int width, int height) {
    Diagrammstil s;
    s.g = fensterGeometrie(width, height);
    const double l = s.g.Links;
    s.legende = {{{l + 1300, l + 1500, l + 1550}, {l + 3300, l + 3500, l + 3550}, {l + 5200, l + 5400, l + 5450}}};
    s.legendeOben = height - 1000;
    return s;
}

Diagrammstil seitenStil() {
    Diagrammstil s;
    s.g = seitenGeometrie();
    s.tagesnameZuerst = true;
    const double l = s.g.Links;
    s.legende = {{{l + 1600, l + 1800, l + 1900}, {l + 3600, l + 3800, l + 3850}, {l + 5500, l + 5700, l + 5750}}};
    s.legendeOben = s.g.Unten + 1000;
    return s;
}

void zeichneWoche(Zeichenflaeche& f, const Diagrammstil& s, const Zeitentabelle& t) {
    const auto& g = s.g;
    f.rahmen(g.Links, g.Oben, g.Links + g.Breite, g.Unten, farbe::kBlau);
    stundenraster(f, g, farbe::kBlau);
    tagesspalten(f, s);
    for (const auto& k : kaestenDerWoche(t)) kasten(f, g, k);
    stundenzahlen(f, g);
    legende(f, s);
}

} // namespace korvant::schedule
