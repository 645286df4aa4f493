#pragma once
// What the other parts of the program use of the application shell: the flow trace, the
// activity log, the changed-terminal display, the plant view's marks, users and login.
// The shell's own class implements it; tests may use a stand-in.
#include "shell/utilities.h"

#include <array>
#include <string>

namespace korvant::shell {

class ShellApi {
public:
    virtual ~ShellApi() = default;

    // Flow trace: one line while the trace boxes are ticked; never fails towards the caller.
    virtual void Ablaufprotokoll(const std::string& funktion, const std::string& variable = "",
                                 const std::string& wert = "0", const std::string& fehler = "") = 0;
    // Appends "DD-MM-YYYY hh:mm:ss" and the text to "LogDatei.dat"; never fails its caller.
    virtual void LogDateiSchreiben(const std::string& text) = 0;
    // Adds a line at the top of the event list List1 (as the trace and activity lines do).
    virtual void ListeOben(const std::string& line) = 0;
    // Compares every present terminal's two images, sets KorvantGeaendert, shows the
    // changed-markers, leaves DatenGeaendert set only for a card-list change not yet saved
    // (KartenlisteUngesichert) and writes the status-bar text of them.
    virtual void Testaktuel() = 0;
    // Status-bar panel 4: the changed terminals, " D!", " SZ!".
    virtual void StatusAenderungenAnzeigen() = 0;
    virtual void BenutzerListeLaden() = 0;
    virtual void mnLauf_Click() = 0; // log-out
    virtual void Menuefrei(bool jn) = 0;
    // Marked terminals of the plant view (Markierung): Picture2(t).Tag "1".
    virtual bool markiert(int slot) const = 0;
    // Sets or clears the mark of terminal slot 0..7 with its look, and repaints the icon.
    virtual void markierungSetzen(int slot, bool an) = 0;
    // Enables or disables the icon of terminal slot 0..7, and repaints it.
    virtual void symbolFreigeben(int slot, bool frei) = 0;
    // Removes the program user of that name (the 20-character name field as the users grid
    // shows it) from "berecht.dat", rewritten whole; the file's first record always stays.
    // False, with a message shown, when the file cannot be read or written.
    virtual bool BenutzerEntfernen(const std::string& name) = 0;
    // True from the moment the program's end begins (the stop frames, the windows unloaded,
    // the log line) on: what the operator still confirms then is not stored.
    virtual bool imProgrammende() const = 0;
    // True once the end has written its last log line (" Programm Beendet"): from then on
    // nothing is written or logged, also by a save whose box the end found open.
    virtual bool beendet() const = 0;

    // A change of the card list that waits for the conversion run: " D!" shows at once.
    void kartenaenderungVormerken() {
        KartenlisteUngesichert = true;
        DatenGeaendert = true;
        StatusAenderungenAnzeigen();
    }

    // Shared flags of the shell.
    std::array<bool, 9> KorvantGeaendert{}; // slot 8 never set
    bool DatenGeaendert = false;
    // The card list holds a change that "sperrl.dat" and the images get only with the next
    // conversion run. No comparison of the images clears it: only the run that writes
    // "sperrl.dat" does, so the change is asked for at the log-out and the end until then.
    bool KartenlisteUngesichert = false;
    std::string AngemeldeterBenutzer;
    int Sperrzaehler = 0;
    // The day choices of the switching-time entry, each exactly 10 characters: index 0 every
    // day, 1 to 7 Monday to Sunday, 8 a calendar date. Filled by the start-up.
    std::array<std::string, 9> Tagesnamen;
};

} // namespace korvant::shell
