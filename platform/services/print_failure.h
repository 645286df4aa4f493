#pragma once
// A printout the printer refused (no printer, the print queue refusing, a PDF that could not
// be written) is told to the operator, never taken for done and never the end of the program.
// Every printout of the program ends this way:
//
//   printer.endDoc();
//   reportPrintFailure(services.messageBox, printer);
#include "platform/services/message_box.h"
#include "platform/services/printer.h"

#include <string>

namespace korvant::platform {

// The prompt of the box: "Drucken nicht möglich", a line break, and the printer's reason.
std::string printFailureText(const std::string& reason);

// After endDoc: when the document failed, shows the box (OK, exclamation icon, the
// application's title) and returns false; true when the printout went out.
bool reportPrintFailure(MessageBox& box, const Printer& printer);

} // namespace korvant::platform
