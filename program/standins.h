#pragma once
// Stand-ins for the subsystems a test, fuzz target or benchmark does not exercise: each
// records the calls it gets, by name, and does nothing else. The real subsystem drops in
// behind the same interface.
#include "program/context.h"

#include <string>
#include <vector>

namespace korvant::program {

// Entries keep their order and their duplicates, so one call made twice is noted twice.
struct CallLog {
    std::vector<std::string> calls;
    void note(const std::string& c) { calls.push_back(c); }
    // Compares whole entries, so a call noted with arguments, such as "AnlageLaden x", matches
    // only when asked for with those same arguments; an empty log answers false.
    bool called(const std::string& c) const {
        for (const auto& x : calls)
            if (x == c) return true;
        return false;
    }
};

class ShellStandIn : public shell::ShellApi, public CallLog {
public:
    // The function name goes to trace alone, and all four parts go to traceLines, so a test can
    // check either.
    void Ablaufprotokoll(const std::string& f, const std::string& v, const std::string& w, const std::string& e) override {
        trace.push_back(f);
        traceLines.push_back(f + "|" + v + "|" + w + "|" + e);
    }
    void LogDateiSchreiben(const std::string& t) override { log.push_back(t); }
    void ListeOben(const std::string& l) override { list1.push_back(l); }
    void Testaktuel() override { note("Testaktuel"); }
    void StatusAenderungenAnzeigen() override { note("StatusAenderungenAnzeigen"); }
    void BenutzerListeLaden() override { note("BenutzerListeLaden"); }
    void mnLauf_Click() override { note("mnLauf_Click"); }
    void Menuefrei(bool) override { note("Menuefrei"); }
    // A slot outside 0..7 reads false and a write to it is ignored, so the arrays of 8 are never
    // indexed out of range.
    bool markiert(int slot) const override { return slot >= 0 && slot < 8 && marks[static_cast<std::size_t>(slot)]; }
    void markierungSetzen(int slot, bool an) override {
        if (slot >= 0 && slot < 8) marks[static_cast<std::size_t>(slot)] = an;
    }
    void symbolFreigeben(int slot, bool frei) override {
        if (slot >= 0 && slot < 8) iconsEnabled[static_cast<std::size_t>(slot)] = frei;
    }
    bool BenutzerEntfernen(const std::string& name) override {
        note("BenutzerEntfernen " + name);
        return true;
    }
    // True when either flag is set, while beendet() reads only programmBeendet; setting
    // programmende alone gives an end that runs but has not finished.
    bool imProgrammende() const override { return programmende || programmBeendet; }
    bool beendet() const override { return programmBeendet; }
    std::vector<std::string> trace, log, list1;
    bool programmende = false;    // the end runs
    bool programmBeendet = false; // the end has written its last log line
    std::vector<std::string> traceLines; // every trace call's four parts, joined by "|"
    std::array<bool, 8> marks{};
    std::array<bool, 8> iconsEnabled{};
};

class PlantStandIn : public plant::PlantApi, public CallLog {
public:
    void AnlageLaden(const std::string& n) override { note("AnlageLaden " + n); }
    void AnlageIniSchreiben() override { note("AnlageIniSchreiben"); }
    void IniSpeichern() override { note("IniSpeichern"); }
    // Always reports success and notes the slot as well, for example "Korvantspeichern a 3".
    bool Korvantspeichern(const std::string& n, int slot) override {
        note("Korvantspeichern " + n + " " + std::to_string(slot));
        return true;
    }
    void KorvantLaden(const std::string& n) override { note("KorvantLaden " + n); }
    bool NamenslisteSpeichern(const std::string& n, int slot) override {
        note("NamenslisteSpeichern " + n + " " + std::to_string(slot));
        return true;
    }
    void NamenSichern() override {
        note("NamenSichern");
        NamenGeaendert = false;
    }
};

class LinkStandIn : public link::LinkApi, public CallLog {
public:
    void EistelLaden() override { note("EistelLaden"); }
    // Sets Terminalmodus to 1 here and AbfrageFortsetzen sets it back to 0, so a test can see
    // whether polling is paused.
    void Zervostop() override { note("Zervostop"); Terminalmodus = 1; }
    void AbfrageFortsetzen() override { note("AbfrageFortsetzen"); Terminalmodus = 0; }
    void Command12_Click() override { note("Command12_Click"); }
    void Command10_Click() override { note("Command10_Click"); }
    void Command14_Click() override { note("Command14_Click"); }
    void Command16_Click() override { note("Command16_Click"); }
    void GeheimzahlVergessen() override { note("GeheimzahlVergessen"); }
    void Monitor_Click() override { note("Monitor_Click"); }
    void Bewegen() override { note("Bewegen"); }
    // Noted even when the port is closed, with " ENQ" added when enq is set; the result follows
    // open, so after portSchliessen every send reports failure.
    bool TelegrammSenden(const std::string& t, bool enq) override {
        note("TelegrammSenden " + t + (enq ? " ENQ" : ""));
        return open;
    }
    bool portOffen() const override { return open; }
    void ausgabeRoh(const std::string& b) override { raw.push_back(b); }
    void portSchliessen() override { note("portSchliessen"); open = false; }
    void programmEndet() override { note("programmEndet"); }
    void startUpNeu() override { note("startUpNeu"); }
    // One transfer holds the line at a time: the holder may take it again, any other transfer is
    // refused until it is freed.
    bool leitungBelegen(link::LineTransfer& t) override {
        if (holder && holder != &t) return false;
        holder = &t;
        return true;
    }
    // Freeing by a transfer that does not hold the line changes nothing.
    void leitungFreigeben(link::LineTransfer& t) override {
        if (holder == &t) holder = nullptr;
    }
    link::LineTransfer* leitungsinhaber() const override { return holder; }
    bool buchungsabrufLaeuft() const override { return abruf; }
    link::LineTransfer* holder = nullptr;
    bool abruf = false; // a booking fetch is under way
    bool open = true;
    std::vector<std::string> raw;
};

class CardsStandIn : public cards::CardsApi, public CallLog {
public:
    void Sperrlisteanz() override { note("Sperrlisteanz"); }
    void BerechtAnz() override { note("BerechtAnz"); }
    void MSFlexGrid4_EnterCell() override { note("MSFlexGrid4_EnterCell"); }
    void mnLöschen_Click() override { note("mnLöschen_Click"); }
    void offeneEingabenEintragen() override { note("offeneEingabenEintragen"); }
    void nameEingabeBeenden() override { note("nameEingabeBeenden"); }
};

class CardImageStandIn : public cardimage::CardImageApi, public CallLog {
public:
    // Always returns an empty text.
    std::string MaxKarten(int spur, int leser) override {
        note("MaxKarten " + std::to_string(spur) + " " + std::to_string(leser));
        return "";
    }
    void KartenBerechtigungSetzen(int t, int m, const std::string& g, const std::string& k, const std::string& z) override {
        note("KartenBerechtigungSetzen " + std::to_string(t) + " " + std::to_string(m) + " " + g + " " + k + " " + z);
    }
    bool mnUmwandl_Click() override {
        note("mnUmwandl_Click");
        return umwandlungGestartet;
    }
    bool umwandlungGestartet = true; // false: as a run that the unread card list file refuses
};

class ScheduleStandIn : public schedule::ScheduleApi, public CallLog {
public:
    void mnDownload_Click() override { note("mnDownload_Click"); }
    void mnAuslesen_Click() override { note("mnAuslesen_Click"); }
    void SchZeitenanz() override { note("SchZeitenanz"); }
    void SchaltzeitRueckmeldung(int t, const std::string& m, const std::array<std::string, 11>&) override {
        note("SchaltzeitRueckmeldung " + std::to_string(t) + " " + m);
    }
    void SetKorvantStatus(int index) override { note("SetKorvantStatus " + std::to_string(index)); }
};

class BookingsStandIn : public bookings::BookingsApi, public CallLog {
public:
    void Datenbegrenzung() override { note("Datenbegrenzung"); }
    void ListeLaden() override { note("ListeLaden"); }
};

// One stand-in for every subsystem, as a context's subsystems.
struct StandIns {
    ShellStandIn shell;
    PlantStandIn plant;
    LinkStandIn link;
    CardsStandIn cards;
    CardImageStandIn cardimage;
    ScheduleStandIn schedule;
    BookingsStandIn bookings;

    // The pointers refer to this object's own members, in the field order of Subsystems, so this
    // object must outlive every Context built from them.
    Subsystems subsystems() { return {&shell, &plant, &link, &cards, &cardimage, &schedule, &bookings}; }
};

} // namespace korvant::program
