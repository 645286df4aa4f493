#pragma once
// The dialog "Gruppenbdlg" of the group authorisation. In binary mode the operator picks a
// binary card number or a range of them, "Berechtigt" or "Gesperrt", the time zones and a
// name; in decimal mode a group card number and its track. The dialog only collects the
// choice: OK hides it with the values in Werte (the caller reads them and the dialog's
// Check6, Option3 and Option4, then unloads it); Abbrechen unloads it.
//
// Construct it with the program's context once the windows exist; it wires the dialog.
#include "program/context.h"

#include <string>

namespace korvant::cards {

// The dialog's public variables.
struct GruppenbdlgWerte {
    // Set by the caller before the dialog is shown.
    bool BinaerKarten = false;
    int LaengeSpur2 = 0, LaengeSpur3 = 0;
    bool SperrlisteSpur2 = false, SperrlisteSpur3 = false;
    // Set by the dialog.
    int Ergebnis = 0; // 1 OK, 2 Abbrechen
    std::string KarteVon, KarteBis;
    int NamenUebernehmen = 0;
    std::string KartenName;
    int Berechtigung = 0; // 1 Berechtigt, 0 Gesperrt
    std::string Kartennummer;
    std::string Zeitzonen; // "1"/"0" for zones 1, 2, 3
};

class GroupDialog {
public:
    explicit GroupDialog(program::Context& ctx);

    GruppenbdlgWerte Werte;
    platform::Form& form() const;

    void Form_Load();
    void CheckZone_Click(); // Check1, Check2, Check3
    void Check4_Click();
    void Check5_Click();
    void Check6_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Text1_Change();
    void Text1_KeyPress(int& keyAscii);
    void OKButton_Click();
    void CancelButton_Click();

private:
    void freshControls();
    void decimalLoad();
    void binaryLoad();
    void lengthRule();
    void trackChosen(int laenge);
    int selectedTrack() const;
    bool ticked(const char* box) const;
    bool selected(const char* option) const;

    program::Context& ctx_;
};

} // namespace korvant::cards
