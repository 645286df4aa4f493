// Wiring of the switching times onto the main window.
#include "schedule/schedule.h"

namespace korvant::schedule {

Schedule::Schedule(program::Context& ctx) : ctx_(ctx), form_(ctx.Form1()) {
    form_.get<platform::CommandButton>("Buttondiagramm").Click = [this] { Buttondiagramm_Click(); };
}

Schedule::~Schedule() {
    // The window outlives the switching times: its controls must not call into them.
    form_.control("Buttondiagramm").Click = nullptr;
}

void Schedule::mnDownload_Click() {}

void Schedule::mnAuslesen_Click() {}

void Schedule::SchZeitenanz() {}

void Schedule::modulQuittung() {}

void Schedule::SchaltzeitRueckmeldung(int, const std::string&, const std::array<std::string, 11>&) {}

void Schedule::Buttondiagramm_Click() { diagramm_.Buttondiagramm_Click(); }

} // namespace korvant::schedule
