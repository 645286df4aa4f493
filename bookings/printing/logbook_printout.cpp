// "Logbuch Drucken": the event list as it stands, newest line first, one printed line each,
// with a new page whenever one is full. No title, no frame.
#include "bookings/printing/printouts.h"
#include "platform/text/vbstring.h"

namespace korvant::bookings {
namespace {

constexpr double kLogbookFontSize = 9;

} // namespace

void Printouts::Command22_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command22_Click");
    const auto& list = ctx_.Form1().get<platform::ListBox>("List1");
    const PageLayout l = layout();
    auto& p = printer();
    p.setFontSize(kLogbookFontSize);
    // The page's printable area: the margins of the other printouts on every side.
    const double lineHeight = p.textHeight("");
    const double bottom = p.pageHeight() - l.RandOben;
    double y = l.RandOben;
    for (int i = 0; i < list.listCount(); ++i) {
        if (y + lineHeight > bottom) {
            p.newPage();
            y = l.RandOben;
        }
        // An entry with a line break (a path under its message) stays on its own line.
        printAt(p, {static_cast<double>(l.RandLinks), y, platform::oneLine(list.list(i)), p.pageWidth() - 2.0 * l.RandLinks});
        y += lineHeight;
    }
    finish();
}

} // namespace korvant::bookings
