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

// The grid shows at most the newest million bookings; the file keeps them all. A file of
// many millions of (short or damaged) lines would otherwise take a row, and its room, for
// every line.
inline constexpr long long kShownBookings = 1'000'000;

class BookingsGrid {
public:
    // mostRows: the most bookings a load shows (the newest).
    explicit BookingsGrid(program::Context& ctx, long long mostRows = kShownBookings);

    void ListeLaden();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_MouseDown(int button, int shift, double x, double y);

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    platform::FlexGrid& grid() const;
    void setHeadings(int rows);
    void sortBy(int col);
    void cardButtons(bool enabled, const std::string& status);
    // "daten.dat" is there but cannot be read: the event list and the log say why.
    void unreadable(const std::string& reason);

    program::Context& ctx_;
    long long mostRows_;
};

} // namespace korvant::bookings
