#pragma once
// The bookings part of the program: the bookings grid from "daten.dat", keeping the bookings
// to a number of days, the export, the logbook page. Owns its parts and wires their events.
//
//   bookings::Bookings bookings(ctx);
//   ctx.sub.bookings = &bookings;
#include "bookings/bookings_api.h"
#include "bookings/export/export_dialog.h"
#include "bookings/grid/bookings_grid.h"
#include "bookings/keeping/keeping.h"
#include "bookings/logbook/logbook_page.h"
#include "bookings/printing/printouts.h"
#include "program/context.h"

namespace korvant::bookings {

class Bookings : public BookingsApi {
public:
    explicit Bookings(program::Context& ctx);

    void Datenbegrenzung() override { keeping_.Datenbegrenzung(); }
    void ListeLaden() override { grid_.ListeLaden(); }

    BookingsGrid& grid() { return grid_; }
    ExportDialog& exportDialog() { return export_; }
    LogbookPage& logbook() { return logbook_; }
    Printouts& printouts() { return printouts_; }

private:
    BookingsGrid grid_;
    Keeping keeping_;
    ExportDialog export_;
    LogbookPage logbook_;
    Printouts printouts_;
};

} // namespace korvant::bookings
