#pragma once
// What the other parts of the program use of the switching times and door control.
#include <array>
#include <string>

namespace korvant::schedule {

class ScheduleApi {
public:
    virtual ~ScheduleApi() = default;
    virtual void mnDownload_Click() = 0;
    virtual void mnAuslesen_Click() = 0;
    virtual void SchZeitenanz() = 0;
    // The receive path hands on a module ACK while a switching-time download runs.
    virtual void modulQuittung() = 0;
    // The module's answer to a switching-time read (command code 3) of terminal n: the
    // message and its eleven fields as the message handler split them.
    virtual void SchaltzeitRueckmeldung(int terminal, const std::string& meldung,
                                        const std::array<std::string, 11>& felder) = 0;

    bool SchaltzeitenGeaendert = false;
    int ZrwModus = 0, ZrwSchritt = 0;
    std::array<int, 8> ManuelleSteuerung{};
    int MenueTerminal = 0; // the terminal (0..7) the door-control popup acts on; set by the plant view
    std::array<int, 8> LeseGrenze{};
};

} // namespace korvant::schedule
