#pragma once
// The two PIN windows: the change dialog Dialog3 ("Geheimzahl": the current PIN, then the new
// one twice, five wrong current PINs start the program-wide lock-out) and the prompt
// Geheimzahl ("Geheimzahl eingeben ") before a direct dialogue with a terminal.
#include "program/context.h"

#include <array>
#include <optional>
#include <string>

namespace korvant::plant {

class PinDialogs {
public:
    explicit PinDialogs(program::Context& ctx);
    PinDialogs(const PinDialogs&) = delete;
    PinDialogs& operator=(const PinDialogs&) = delete;

    // Runs Dialog3 modal with the terminal's stored PIN bytes (image bytes 5 to 7) and the
    // caption; the new bytes when the operator confirmed a new PIN, nullopt otherwise.
    std::optional<std::array<int, 3>> GeheimzahlAendern(const std::array<int, 3>& stored,
                                                       const std::string& caption);

    // Runs the prompt modal and returns GeheimzahlErgebnis: 6 after OK (the PIN is then in
    // GeheimzahlText of the plant interface), 2 after cancel or when the window closed
    // otherwise. The link's PIN step shows the prompt this way (or shows the window
    // "Geheimzahl" modal itself and reads the two fields of the plant interface).
    int GeheimzahlAbfragen();
    // Before a read-out at plant loading: an empty PIN field and "Dialog immer anzeigen".
    void GeheimzahlVorbereiten();

    // Dialog3's values: the PIN bytes and the result (1 after a confirmed new PIN).
    std::array<int, 3> Bytes{};
    int Ergebnis = 0;
    // Wrong current PINs; it holds for the whole run and only a correct PIN resets it, so
    // closing and opening the dialog again gives no fresh tries.
    int Fehlversuche = 0;

    // Dialog3's handlers.
    void Dialog3_Load();
    void Dialog3_Activate();
    void altPass_Change();
    void neuPass1_Change();
    void neuPass2_Change();
    void Dialog3_OKButton_Click();
    void Dialog3_CancelButton_Click();
    void Dialog3_Timer1_Timer();
    // The prompt's handlers.
    void Geheimzahl_Load();
    void Geheimzahl_Activate();
    void Geheimzahl_Timer1_Timer();
    void Geheimzahl_Text1_KeyPress(int& keyAscii);
    void Geheimzahl_OKButton_Click();
    void Geheimzahl_CancelButton_Click();

private:
    platform::Form& dialog3() const { return ctx_.windows["Dialog3"]; }
    platform::Form& prompt() const { return ctx_.windows["Geheimzahl"]; }
    void trace(const std::string& f) const { ctx_.sub.shell->Ablaufprotokoll(f); }
    void startLockOut();
    // Dialog3's field where the typing starts: "Aktuell", while no lock-out runs and it takes
    // keys; nullptr otherwise.
    platform::Control* dialog3TypingField() const;

    program::Context& ctx_;
};

} // namespace korvant::plant
