#pragma once
// What the other parts of the program use of the switching times and door control.
#include <array>

namespace korvant::schedule {

class ScheduleApi {
public:
    virtual ~ScheduleApi() = default;
    virtual void mnDownload_Click() = 0;
    virtual void mnAuslesen_Click() = 0;
    virtual void SchZeitenanz() = 0;
    // The receive path hands on a module ACK while a switching-time download runs.
    virtual void modulQuittung() = 0;

    bool SchaltzeitenGeaendert = false;
    int ZrwModus = 0, ZrwSchritt = 0;
    std::array<int, 8> ManuelleSteuerung{};
    std::array<int, 8> LeseGrenze{};
};

} // namespace korvant::schedule
