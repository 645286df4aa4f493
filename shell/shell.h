#pragma once
// The application shell: the main window's start-up and shut-down, its small menu handlers,
// the flow trace and the activity log, and the display of unsent changes. It owns its parts:
// the program users, the pages and menu sets, the plant view, the diagnostics window and the
// about box.
//
// What app/ uses: construct it with the program's context (it wires itself onto Form1's
// Load, Unload and Resize and onto its menus), then load Form1, which runs Form_Load. When
// the system asks the program to end (SIGTERM, SIGINT, the session ends), call
// endeAufSignal(): it stops the module, closes the port and writes the log line without
// asking anything, also while nobody is logged in, and closes the window.
#include "program/context.h"
#include "shell/shell_api.h"
#include "shell/users/users.h"
#include "shell/view/about_box.h"
#include "shell/view/diagnostics.h"
#include "shell/view/plant_view.h"
#include "shell/view/tabs.h"

#include <array>
#include <string>

namespace korvant::shell {

// The pause after each of the first three stop frames at the end.
constexpr int kStopPauseMs = 200;
// The event list is emptied when the trace makes it pass this many lines.
constexpr int kMaxListenzeilen = 30000;

class Shell : public ShellApi {
public:
    explicit Shell(program::Context& ctx);

    // ShellApi
    void Ablaufprotokoll(const std::string& funktion, const std::string& variable = "",
                         const std::string& wert = "0", const std::string& fehler = "") override;
    void LogDateiSchreiben(const std::string& text) override;
    void ListeOben(const std::string& line) override;
    void Testaktuel() override;
    void StatusAenderungenAnzeigen() override;
    void BenutzerListeLaden() override;
    void mnLauf_Click() override;
    void Menuefrei(bool jn) override;
    bool markiert(int slot) const override;
    void markierungSetzen(int slot, bool an) override;
    void symbolFreigeben(int slot, bool frei) override;
    bool BenutzerEntfernen(const std::string& name) override;
    bool imProgrammende() const override { return herunterfahren_ || beendet_; }
    bool beendet() const override { return beendet_; }

    // Form1's own events.
    void Form_Load();
    void Form_Unload(bool& cancel);
    void Form_Resize();
    void Form_MouseMove() {}

    // Menu handlers and the plant timer.
    void Anlagentimer_Timer();
    void Bearbeiten_Click();
    void Beenden_Click();
    void Info_Click();
    void mnOnlineHilfe_Click();
    void mnHilfeInstall_Click();
    void mnHilfeIndex_Click();

    // The end the system asks for: steps 6 to 9 of the shut-down without any question, then
    // the window closes. Does nothing once the program has ended.
    void endeAufSignal();

    Users& users() { return users_; }
    Tabs& tabs() { return tabs_; }
    PlantView& anlagenansicht() { return view_; }

    // The save questions of the shut-down, for unsent switching times and for changed data
    // (changed names are saved to their files on Yes). Download: the operator said Yes and
    // the download has been started (the program stays open); Abbruch: Cancel; Weiter:
    // nothing to save, or No.
    enum class Aenderungen { Weiter, Abbruch, Download };
    Aenderungen aenderungenAbfragen();

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    std::string stempel() const;
    void fehlerImStatus(const std::string& fehler);
    void herunterfahren();
    void warten(int ms);
    void hilfeStarten(const std::string& aufruf);

    program::Context& ctx_;
    Users users_;          // login, log-out, the users grid and the lock-out
    Tabs tabs_;            // the pages and the menu sets by login state
    PlantView view_;       // the terminal icons, their marks and the time-zone cells
    Diagnostics diagnose_; // the window "Diagnose"
    AboutBox about_;       // the window "frmAbout"
    bool herunterfahren_ = false; // the shut-down runs (its pauses let events in)
    bool beendet_ = false;
    bool schreibfehlerGemeldet_ = false;
};

} // namespace korvant::shell
