/*
 * After a document ends, shows the printer's fault to the operator; the prompt joins a fixed
 * heading and the reason with CR LF.
 */
#include "platform/services/print_failure.h"

namespace korvant::platform {

std::string printFailureText(const std::string& reason) { return "Drucken nicht möglich\r\n" + reason; }

bool reportPrintFailure(MessageBox& box, const Printer& printer) {
    if (printer.ok()) return true;
    box.show(printFailureText(printer.error()), Buttons::OK, Icon::Exclamation, "");
    return false;
}

} // namespace korvant::platform
