#pragma once
// The settings dialog "Einstellungen" (window Dialog): serial port, operating modes and which
// bookings each terminal records, poll pace, time zones and radio clock, days of bookings,
// binary track and group code, the module's ID number. It works on the plant options and
// hands back only its result: 1 after OK, 0 after "Abbrechen".
#include "plant/settings/settings_rules.h"
#include "program/context.h"

namespace korvant::plant {

class SettingsDialog {
public:
    explicit SettingsDialog(program::Context& ctx);
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    // Shows the dialog modal; 1 when the options were stored (the caller then writes the
    // plant file and sets the port up again), 0 otherwise. The result also stands in
    // EinstellungenErgebnis of the plant interface, for a caller that shows the window itself.
    int ausfuehren();

    void Form_Load();
    void Combo1_Click(int index);
    void Combo1_Change(int index);
    void Check2_Click();
    void Option8_Click();
    void Option9_Click();
    void Option10_Click();
    void Text4_Change();
    void Text4_KeyPress(int& keyAscii);
    void OKButton_Click();
    void CancelButton_Click();
    void Command1_Click();

private:
    platform::Form& form() const { return ctx_.windows["Dialog"]; }
    void trace(const std::string& f, const std::string& var = "", const std::string& value = "0") const {
        ctx_.sub.shell->Ablaufprotokoll(f, var, value);
    }
    DialogValues read() const;

    program::Context& ctx_;
};

} // namespace korvant::plant
