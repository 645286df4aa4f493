#pragma once
// What the other parts of the program use of the serial link and module protocol.
#include "link/link_seams.h"

#include <array>
#include <string>

namespace korvant::link {

class LinkApi {
public:
    virtual ~LinkApi() = default;

    virtual void EistelLaden() = 0;        // (re)opens the port from the settings store
    virtual void Zervostop() = 0;          // stops the module before a terminal job
    virtual void AbfrageFortsetzen() = 0;  // resumes the module and polling after a job
    virtual void Command12_Click() = 0;    // PIN step of a terminal dialogue
    virtual void Command10_Click() = 0;    // version query
    virtual void Command14_Click() = 0;    // read-out of the marked terminals
    virtual void Command16_Click() = 0;    // download of the changed terminals
    // Forgets the terminal PIN kept for the next terminal job.
    virtual void GeheimzahlVergessen() = 0;
    virtual void Monitor_Click() = 0;
    virtual void Bewegen() = 0;            // activity indicator and status texts
    // Sends one module frame: STX, text, ETX (and ENQ when asked). Refused, logged once and
    // remembered in Schnittstellenfehler when the port is closed.
    virtual bool TelegrammSenden(const std::string& text, bool mitEnq = false) = 0;
    virtual bool portOffen() const = 0;
    virtual void ausgabeRoh(const std::string& bytes) = 0; // raw bytes (shut-down frames)
    virtual void portSchliessen() = 0;
    // The shut-down begins: from here on no terminal job, return check or start-up of the
    // link goes on, so nothing comes between its stop frames and no box opens.
    virtual void programmEndet() = 0;
    // Restarts the module start-up sequence (Timer2 on; Befehl, versuch, gesend and
    // Antwortcode 0).
    virtual void startUpNeu() = 0;

    // The line for a transfer (link_seams.h): taken only while no other transfer and no
    // terminal job holds it; given back by the holder when it ends, however it ends.
    virtual bool leitungBelegen(LineTransfer& t) = 0;
    virtual void leitungFreigeben(LineTransfer& t) = 0;
    virtual LineTransfer* leitungsinhaber() const = 0;
    // A terminal job (read-out, download, version query) runs: no other job may start.
    virtual bool terminalauftragLaeuft() const { return false; }
    // Asked before anything is touched by a control that would start or prepare a terminal
    // job: true while a transfer holds the line or a terminal job runs, and panel 1 of the
    // status bar then says which (a job's busy text goes when the job ends).
    virtual bool terminalauftragAbgewiesen() { return false; }
    // Asked before anything is touched by a control that would send on the line or take the
    // module: true while a terminal job runs, and panel 1 then says so until the job ends.
    virtual bool terminalBelegt() { return false; }
    // The transfer that holds the line alone (its handshakes are its own, polling and door
    // commands wait); null while nobody holds it or the holder shares it.
    LineTransfer* leitungAllein() const {
        LineTransfer* t = leitungsinhaber();
        return t && !t->teiltLeitung() ? t : nullptr;
    }

    // True from a booking request until the last booking fetched is acknowledged (bounded):
    // another job's request between the module's booking and the program's ACK would make
    // the module drop the booking it offered and offer it again.
    virtual bool buchungsabrufLaeuft() const { return false; }

    int Terminalmodus = 0;   // 0 module, 1 a terminal job holds the line
    int Terminaladresse = 0; // 48..55 for terminals 1..8
    int Terminalauftrag = 0; // 1 read-out, 2 download
    bool Modulbereit = false;
    bool Schnittstellenfehler = false;
    bool SchnittstelleEingestellt = false;
    int Antwortcode = 0;
    int Befehl = 0, versuch = 0, gesend = 0;
    std::string Modulkennung; // the module's 16-character identification
    std::array<std::string, 8> Versionstext;
    std::array<int, 8> Versionsversuche{}; // unanswered version requests per terminal
    std::array<int, 8> Ringzaehler{};
    std::array<bool, 8> ZustandProtokollieren{};
};

} // namespace korvant::link
