/*
 * Runs the time-overview chart window. The constructor binds the window's events to member
 * handlers and records the window's designed size, and the destructor unbinds those handlers.
 * Buttondiagramm_Click sorts Form1's grid and opens the window; Form_Resize then lays out the
 * controls, collects the table for the field's terminal into tabelle_ and draws it. The step
 * buttons change the field, collect again and redraw. Printing reuses tabelle_ and gesammeltFuer_
 * from the last collection.
 */
#include "schedule/chart/diagramm.h"

#include "platform/services/print_failure.h"
#include "platform/text/datetime_format.h"
#include "schedule/chart/chart_drawing.h"
#include "schedule/chart/stepping.h"
#include "schedule/chart/surfaces.h"

#include <cstdio>

namespace korvant::schedule {
namespace {

constexpr int kZeitmarke = 127; // the hourglass bitmap

// Row 0 is the header and column 0 holds the number. Columns 1 to 7 are therefore the KORVANT,
// Uhrzeit, Tag/Datum and Funktion columns and the three Zz columns of the Zeiten grid.
std::vector<Schaltzeitsatz> zeilenAus(const platform::FlexGrid& g) {
    std::vector<Schaltzeitsatz> z;
    for (int r = 1; r < g.rows(); ++r)
        z.push_back({g.textMatrix(r, 1), g.textMatrix(r, 2), g.textMatrix(r, 3), g.textMatrix(r, 4),
                     {g.textMatrix(r, 5), g.textMatrix(r, 6), g.textMatrix(r, 7)}});
    return z;
}

// "MM-DD-YYYY", the date of the printed title.
std::string monatTagJahr(const platform::DateTime& t) {
    char buf[16];
    // The modulos cap the width of each field, so the text stays within the 16-byte buffer.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return buf;
}

} // namespace

Diagramm::Diagramm(program::Context& ctx) : ctx_(ctx) {
    auto& w = window();
    // Kept so that Buttondiagramm_Click can restore a reopened window to this size.
    designWidth_ = w.width();
    designHeight_ = w.height();
    w.Load = [this] { Form_Load(); };
    w.Resize = [this] { Form_Resize(); };
    w.get<platform::CommandButton>("Command1").Click = [this] { Command1_Click(); };
    w.get<platform::CommandButton>("Command2").Click = [this] { Command2_Click(); };
    w.get<platform::CommandButton>("Command3").Click = [this] { Command3_Click(); };
    w.get<platform::CommandButton>("OKButton").Click = [this] { OKButton_Click(); };
}

Diagramm::~Diagramm() {
    // The window outlives the chart: its events must not call into it any more.
    auto& w = window();
    w.Load = nullptr;
    w.Resize = nullptr;
    for (const char* b : {"Command1", "Command2", "Command3", "OKButton"}) w.control(b).Click = nullptr;
}

platform::TextBox& Diagramm::feld() const { return window().get<platform::TextBox>("Text1"); }

std::string Diagramm::terminalName(const std::string& feldtext) const {
    const int t = terminalImFeld(feldtext);
    // Terminal t names element t - 1 of Form1's Label6 control array. A field that yields 0 gives
    // an empty name.
    return t == 0 ? std::string() : ctx_.Form1().control("Label6", t - 1).caption();
}

void Diagramm::Buttondiagramm_Click() {
    auto& grid = ctx_.Form1().get<platform::FlexGrid>("MSFlexGrid3");
    grid.setCol(2); // the selection collapses to one row: the sort takes every data row
    grid.sort(platform::GridSort::StringNoCaseAscending);
    grid.redraw = true;

    auto& w = window();
    // An already loaded window is not opened a second time.
    if (w.loaded()) return;
    // A window opened again comes up as designed.
    w.setWindowState(platform::WindowState::Normal);
    w.move(w.left(), w.top(), designWidth_, designHeight_);
    w.load();
    if (!w.loaded()) return;
    Form_Resize(); // the first display lays the window out, collects and draws
    w.showModal();
}

void Diagramm::Form_Load() {
    feld().setText("1");
    // Draws tabelle_ as it stands, which may still hold the previous opening's table. The
    // Form_Resize call made after load then collects for this field.
    DiagrammZeichnen();
}

void Diagramm::Form_Resize() {
    auto& w = window();
    // A minimised window is neither laid out nor redrawn.
    if (w.windowState() == platform::WindowState::Minimised) return;
    const int W = w.width(), H = w.height();
    auto& feld = w.control("Text1");
    auto& zurueck = w.control("Command2");
    auto& vor = w.control("Command1");
    auto& drucken = w.control("Command3");
    auto& beenden = w.control("OKButton");
    // The field and the step buttons hang 1000 and 700 above the bottom edge. Ausdrucken and
    // Beenden keep 3050 and 1550 from the right edge, and Beenden takes Ausdrucken's height.
    feld.move(150, H - 1000, vor.width() + zurueck.width(), feld.height());
    zurueck.move(150, H - 700);
    vor.move(550, H - 700, vor.width(), zurueck.height());
    drucken.move(W - 3050, H - 1000);
    beenden.move(W - 1550, H - 1000, beenden.width(), drucken.height());
    ZeitenSammeln();
    DiagrammZeichnen();
}

void Diagramm::Command1_Click() {
    feld().setText(naechsterTerminal(feld().text()));
    ZeitenSammeln();
    DiagrammZeichnen();
}

void Diagramm::Command2_Click() {
    feld().setText(vorigerTerminal(feld().text()));
    ZeitenSammeln();
    DiagrammZeichnen();
}

void Diagramm::Command3_Click() { DiagrammDrucken(); }

void Diagramm::OKButton_Click() { window().unload(); }

void Diagramm::ZeitenSammeln() {
    // Recorded so that the printout names the terminal of this collection, even if the field is
    // edited afterwards.
    gesammeltFuer_ = feld().text();
    tabelle_ = schedule::ZeitenSammeln(gesammeltFuer_, zeilenAus(ctx_.Form1().get<platform::FlexGrid>("MSFlexGrid3")));
}

void Diagramm::DiagrammZeichnen() {
    auto& w = window();
    w.setCaption("Zeiten übersicht für " + terminalName(feld().text()));
    w.cls();
    Fensterflaeche f(w);
    const Diagrammstil stil = fensterStil(w.width(), w.height());
    zeichneWoche(f, stil, tabelle_);
    aktuelleZeit();
}

// A white line across the chart at the clock time, the hourglass beside it in the margin.
void Diagramm::aktuelleZeit() {
    auto& w = window();
    const auto g = fensterGeometrie(w.width(), w.height());
    const auto now = ctx_.clock.now();
    // At 14:30 this is minute 870. It is on the same scale as the chart, because the geometry is
    // built from the same window size.
    const double y = g.y(now.hour * 60 + now.minute);
    w.line(g.Links - 50, y, g.Links + g.Breite, y, farbe::kWeiss);
    auto& marke = w.get<platform::PictureBox>("Picture1");
    marke.setPicture(kZeitmarke);
    marke.move(static_cast<int>(g.Links - 210), static_cast<int>(y - 130));
}

void Diagramm::DiagrammDrucken() {
    auto& p = ctx_.services.printer;
    const auto now = ctx_.clock.now();
    p.setCurrentX(1500);
    p.setCurrentY(1000);
    p.print("Zeiten übersicht für " + terminalName(gesammeltFuer_) + "       " + monatTagJahr(now) + "   " +
            platform::formatTime(now));
    Druckflaeche f(p);
    zeichneWoche(f, seitenStil(), tabelle_);
    p.endDoc();
    platform::reportPrintFailure(ctx_.services.messageBox, p);
}

} // namespace korvant::schedule
