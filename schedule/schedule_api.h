#pragma once
// What the other parts of the program use of the switching times and door control.
#include <array>
#include <string>

namespace korvant::schedule {

class ScheduleApi {
public:
    virtual ~ScheduleApi() = default;
    // The menu items "&Download" and "&Auslesen" of "&KORVANT": the switching-time transfer
    // on the page "Zeiten", the terminal image jobs on the other pages.
    virtual void mnDownload_Click() = 0;
    virtual void mnAuslesen_Click() = 0;
    // Loads "Zeiten.dat" into the list of the page "Zeiten".
    virtual void SchZeitenanz() = 0;
    // The module's answer to a switching-time read (command code 3) of terminal n: the
    // message and its eleven fields as the message handler split them.
    virtual void SchaltzeitRueckmeldung(int terminal, const std::string& meldung,
                                        const std::array<std::string, 11>& felder) = 0;
    // Sends terminal index + 1 its manual door-control code (ManuelleSteuerung) and reports it.
    virtual void SetKorvantStatus(int index) = 0;

    bool SchaltzeitenGeaendert = false;
    int ZrwModus = 0, ZrwSchritt = 0;
    std::array<int, 8> ManuelleSteuerung{};
    int MenueTerminal = 0; // the terminal (0..7) the door-control popup acts on; set by the plant view
    std::array<int, 8> LeseGrenze{};
};

} // namespace korvant::schedule
