#pragma once
// The printouts: the print choice (menu "&Drucken", window DruckenA), the bookings, card
// list and switching-time lists on ruled pages of 50 rows, the settings of every present
// terminal on one page, and the logbook (the event list, "Logbuch Drucken"). Each printout
// is one printer document; one the printer refuses is reported ("Drucken nicht möglich").
//
//   bookings::Printouts printouts(ctx); // wires the menu item, DruckenA and Command22
#include "bookings/printing/page_frame.h"
#include "program/context.h"

#include <functional>
#include <string>

namespace korvant::bookings {

class Printouts {
public:
    explicit Printouts(program::Context& ctx);

    void Drucken_Click();
    void DruckenA_Form_Load();
    void DruckenA_OKButton_Click();
    void DruckenA_CancelButton_Click();

    // The printouts; each false when the printer refused it (the operator has been told).
    bool Bewegungdrucken();
    bool SperlisteDrucken();
    bool schaltzeitenDrucken();
    bool OptionDrucken();
    void Command22_Click(); // "Logbuch Drucken"

    // The frame of the page being printed; the column table it sets is Spaltentabelle.
    void Rahmen(int welche);
    const Frame& rahmen() const { return frame_; }

    // 0 nothing, 1 bookings, 2 card list, 3 switching times, 4 all of them, 5 settings.
    int Druckauswahl = 0;
    ColumnTable Spaltentabelle{};

private:
    PageLayout layout() const;
    platform::Printer& printer() const { return ctx_.services.printer; }
    // A list printout: the file's lines, 50 to a page, each page with its title, footer and
    // frame. rowOf gives the texts of row n.
    using RowTexts = std::function<std::vector<PrintText>(std::string_view line, long long n)>;
    bool listPrintout(const char* name, const char* file, const std::string& title, const std::string& seite,
                      int kind, const RowTexts& rowOf);
    // Ends the document; false (and the operator told) when the printer refused it.
    bool finish();

    program::Context& ctx_;
    bool chosen_ = false; // the print choice was closed with OK
    Frame frame_;
};

} // namespace korvant::bookings
