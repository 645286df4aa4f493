#pragma once
// The switching times and the door control: the list on the page "Zeiten" with its file
// "Zeiten.dat", entry and deletion, the transfer to and from the terminals, the read-back
// comparison, manual door control from the plant view, and the time-overview chart.
//
// Construct it with the program's Context once the windows exist; it wires its handlers
// onto Form1's controls and the door-control popup.
#include "program/context.h"
#include "schedule/chart/diagramm.h"
#include "schedule/schedule_api.h"

#include <array>
#include <string>

namespace korvant::schedule {

class Schedule : public ScheduleApi {
public:
    explicit Schedule(program::Context& ctx);
    ~Schedule() override;
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    // --- ScheduleApi ---
    void mnDownload_Click() override;
    void mnAuslesen_Click() override;
    void SchZeitenanz() override;
    void modulQuittung() override;
    void SchaltzeitRueckmeldung(int terminal, const std::string& meldung,
                                const std::array<std::string, 11>& felder) override;

    // --- the page "Zeiten" ---
    // The button "Diagramm": the time-overview chart of the switching times.
    void Buttondiagramm_Click();

private:
    program::Context& ctx_;
    platform::Form& form_;
    Diagramm diagramm_{ctx_};
};

} // namespace korvant::schedule
