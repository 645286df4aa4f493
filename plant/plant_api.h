#pragma once
// What the other parts of the program use of the plant and terminal configuration: the
// plant options, the two images of every terminal, the name list, the image files.
#include "plant/image.h"

#include <array>
#include <string>

namespace korvant::plant {

// The plant options, named after their keys in the plant file.
struct Anlageoptionen {
    // One character per terminal: "0" none, "1" to "4" mode, any other no mode. Each is one
    // byte as the plant file holds it (Windows-1252), so that slot t is byte t.
    std::string Betriebsart = "00000000";
    std::array<bool, 8> BERECHTIGTE{};    // record authorised bookings of terminal t
    std::array<bool, 8> GESPERRTE{};      // record rejected bookings of terminal t
    std::string IDNUMMER;
    bool TIMEZONE = false;
    bool TIMEPREC = false; // radio clock on
    std::string GROUPCODE; // Schließschein
    std::string BINTRACK = "2";
    std::string MaxDay;
    int TAKT = 1; // 1 every pass, 2 hourly, 3 once a day at TIME
    std::string TIME = "17:00";
    std::string MODEM, VORWAHL, TELNR;
};

class PlantApi {
public:
    virtual ~PlantApi() = default;

    virtual void AnlageLaden(const std::string& dateiname) = 0;
    virtual void AnlageIniSchreiben() = 0;
    virtual void IniSpeichern() = 0;
    // Writes Terminalabbild(slot) to an ".S2D" file; false with a message on failure, and
    // false without writing or logging anything once the program has ended.
    virtual bool Korvantspeichern(const std::string& name, int slot) = 0;
    virtual void KorvantLaden(const std::string& name) = 0;
    // Writes the ".B2D" name file of the terminal named name (no folder, no extension);
    // nothing once the program has ended.
    virtual bool NamenslisteSpeichern(const std::string& name, int slot) = 0;
    // Writes the name files of every binary terminal and clears NamenGeaendert when all of
    // them are written.
    virtual void NamenSichern() = 0;

    // The terminal's mode character (slot 0..7), '0' when absent.
    char betriebsart(int slot) const {
        return slot >= 0 && slot < static_cast<int>(optionen.Betriebsart.size()) ? optionen.Betriebsart[static_cast<std::size_t>(slot)] : '0';
    }
    bool vorhanden(int slot) const { return betriebsart(slot) >= '1' && betriebsart(slot) <= '9'; }

    Anlageoptionen optionen;
    std::array<Image, kSlots> Speicherabbild;
    std::array<Image, kSlots> Terminalabbild;
    std::array<std::string, 4096> Namensliste;
    bool NamenGeaendert = false;
    int Gruppenbyte1 = 0, Gruppenbyte2 = 0;
    std::array<bool, 8> AuslesenOffen{};
    bool AuslesenOffenAktiv = false;
    bool AnlageGeladen = false;
    bool Installationslauf = false;
    std::string Anlagename;
    std::array<std::string, 8> Typtext;
    // Result code of the settings dialog "Einstellungen": 1 OK, 0 cancel.
    int EinstellungenErgebnis = 0;
    // The PIN prompt "Geheimzahl": 6 after OK (GeheimzahlText then holds the typed PIN), 2 after
    // cancel. Whoever shows the prompt modal reads both afterwards.
    int GeheimzahlErgebnis = 0;
    std::string GeheimzahlText;
};

} // namespace korvant::plant
