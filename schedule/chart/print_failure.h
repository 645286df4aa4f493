#pragma once
// A printout the printer refused is reported to the operator; the program goes on.
#include "platform/services/services.h"

namespace korvant::schedule {

// After endDoc: when the printer failed, "Drucken nicht möglich" and its reason in a box.
void druckfehlerMelden(platform::Services& s);

} // namespace korvant::schedule
