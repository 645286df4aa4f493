/*
 * Puts the printer's error under "Drucken nicht möglich" in an OK box with an exclamation icon,
 * unless the printer reports ok.
 */
#include "schedule/chart/print_failure.h"

namespace korvant::schedule {

void druckfehlerMelden(platform::Services& s) {
    if (s.printer.ok()) return;
    s.messageBox.show("Drucken nicht möglich\r\n" + s.printer.error(), platform::Buttons::OK,
                      platform::Icon::Exclamation, "");
}

} // namespace korvant::schedule
