#pragma once
// The "Logbuch" page: its three views (event list, conversion messages, users grid), clearing
// the event list, the "Monitor" box of the byte monitor; and the small buttons that belong to
// no other page: "Abbrechen" of the terminal settings page (Command21), the conversion test
// button (Command24) and clearing the byte monitor (Command25).
#include "program/context.h"

namespace korvant::bookings {

class LogbookPage {
public:
    explicit LogbookPage(program::Context& ctx); // wires the page's controls

    void SSTab3_Click();
    void Command23_Click(); // "Logbuch löschen"
    void Check10_Click();   // "Monitor"
    void Command21_Click(); // "Abbrechen" of the terminal settings page
    void Command24_Click(); // runs the card record conversion
    void Command25_Click(); // clears the byte monitor

private:
    platform::Form& form1() const { return ctx_.Form1(); }

    program::Context& ctx_;
};

} // namespace korvant::bookings
