#pragma once
// The time-overview chart "Zeiten übersicht": one terminal's week of switching times drawn
// as seven day columns, from the list on the "Zeiten" page as it stands. The terminal field
// with "<<" and ">>" chooses the terminal; "Ausdrucken" prints the chart as last collected;
// "Beenden" closes the window. Every step and every resize collects and draws afresh. The
// printout names the terminal whose week it shows, also when another number has been typed
// into the field since.
#include "program/context.h"
#include "schedule/chart/time_table.h"

namespace korvant::schedule {

class Diagramm {
public:
    explicit Diagramm(program::Context& ctx);
    ~Diagramm();
    Diagramm(const Diagramm&) = delete;
    Diagramm& operator=(const Diagramm&) = delete;

    // "Diagramm" on the "Zeiten" page: puts the list in time order and opens the chart
    // modally.
    void Buttondiagramm_Click();

    void Form_Load();
    void Form_Resize();
    void Command1_Click();  // ">>"
    void Command2_Click();  // "<<"
    void Command3_Click();  // "Ausdrucken"
    void OKButton_Click();  // "Beenden"

    void ZeitenSammeln();
    void DiagrammZeichnen();
    void DiagrammDrucken();

    const Zeitentabelle& tabelle() const { return tabelle_; }

private:
    platform::Form& window() const { return ctx_.windows["Diagramm"]; }
    platform::TextBox& feld() const;
    std::string terminalName(const std::string& feldtext) const;
    void aktuelleZeit();

    program::Context& ctx_;
    Zeitentabelle tabelle_;
    std::string gesammeltFuer_; // the field text of the last collection
    int designWidth_, designHeight_;
};

} // namespace korvant::schedule
