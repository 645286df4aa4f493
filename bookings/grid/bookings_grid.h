#pragma once
// The bookings grid MSFlexGrid1: ListeLaden fills it from "daten.dat", newest booking on
// top; a click on the heading sorts it, a click on a booking decides whether its card can
// go into the card list (the three card buttons), the right button opens the card popup.
// Live bookings are added by the link's booking writer and numbered on from Buchungszaehler.
//
//   bookings::BookingsGrid grid(ctx); // wires the grid's events
//   grid.ListeLaden();
#include "program/context.h"

namespace korvant::bookings {

class BookingsGrid {
public:
    explicit BookingsGrid(program::Context& ctx);

    void ListeLaden();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_MouseDown(int button, int shift, double x, double y);

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    platform::FlexGrid& grid() const;
    void setHeadings(int rows);
    void sortBy(int col);
    void cardButtons(bool enabled, const std::string& status);

    program::Context& ctx_;
};

} // namespace korvant::bookings
