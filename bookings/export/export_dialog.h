#pragma once
// The export of bookings (menu "Exportieren", window Dialog1): all bookings, those of a date
// window or those of one card are copied unchanged from "daten.dat" into a text file the
// operator chooses, appended to it or replacing it. The window stays open for the next export.
//
// "daten.dat" itself is never a target, and a target that cannot be written is reported as
// such, never counted as exported.
#include "bookings/lines/export_filter.h"
#include "program/context.h"

namespace korvant::bookings {

class ExportDialog {
public:
    explicit ExportDialog(program::Context& ctx); // wires the menu item and the window

    void Export_Click();
    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Command1_Click();
    void CancelButton_Click();

private:
    platform::Form& dialog() const { return ctx_.windows["Dialog1"]; }
    void fields(bool date, bool card);
    ExportChoice choice() const;
    bool isBookingsFile(const std::string& path) const;
    // Copies the chosen lines to the target; the count, or none after a failure (reported).
    std::optional<long long> copy(const std::string& target, bool append, const ExportChoice& c);
    void tell(const std::string& text, platform::Icon icon);

    program::Context& ctx_;
};

} // namespace korvant::bookings
