// The version query: "V" to every configured terminal, one every 300 ms or on each answer,
// then again to those whose text is still empty, until each answered or was asked four times.
#include "link/terminal/terminal_dialogue.h"

namespace korvant::link {
namespace {

constexpr int kVersionTries = 4;
constexpr const char* kNoAnswer = "Keine Antwort";

} // namespace

void TerminalDialogue::Command10_Click() {
    if (ended_) return;
    trace("Command10_Click");
    link_.Zervostop();
    // No read-out or download is part of the query: their answers find no job in it.
    link_.Terminalauftrag = 0;
    versionQuery_ = true;
    for (int t = 0; t < 8; ++t)
        link_.Versionstext[static_cast<std::size_t>(t)] = plant().betriebsart(t) != '0' ? kNoAnswer : "";
    Korvantauslesen();
}

void TerminalDialogue::Korvantauslesen() {
    trace("Korvantauslesen");
    timer("Timer1", false);
    timer("Timer2", false);
    timer("Timer3", true);
}

void TerminalDialogue::Timer3_Timer() {
    timer("Timer3", false);
    trace("Timer3_Timer");
    enable("List2", true);
    ctx_.port.clearInput();
    Abfrageadresse = kFirstAddress;
    timer("Timer4", true);
}

void TerminalDialogue::Timer4_Timer() {
    enable("mnKorvant", false);
    enable("SSTab1", false);
    timer("Timer4", false);
    trace("Timer4_Timer");

    if (Abfrageadresse < kPastLastAddress) {
        const auto t = static_cast<std::size_t>(Abfrageadresse - kFirstAddress);
        if (link_.Versionsversuche[t] >= kVersionTries) {
            link_.Versionstext[t] = kNoAnswer;
            form_.control("Label11", static_cast<int>(t)).setCaption(kNoAnswer);
            ++Abfrageadresse;
        } else {
            // One terminal without a terminal is stepped over; the next is asked all the same.
            if (plant().betriebsart(static_cast<int>(t)) == '0') ++Abfrageadresse;
            if (Abfrageadresse < kPastLastAddress) {
                std::string b = "V";
                link_.TelegrammSenden(Abfrageadresse, b);
            }
            ++Abfrageadresse;
        }
        timer("Timer4", true);
        return;
    }

    // Again to every configured terminal whose version text is still empty, until it was
    // asked four times.
    for (int i = 0; i < 8; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (!link_.Versionstext[s].empty() || !plant().vorhanden(i)) continue;
        if (link_.Versionsversuche[s] >= kVersionTries) {
            link_.Versionstext[s] = kNoAnswer;
            form_.control("Label11", i).setCaption(kNoAnswer);
        } else {
            std::string b = "V";
            link_.TelegrammSenden(kFirstAddress + i, b);
            timer("Timer4", true);
            ++link_.Versionsversuche[s];
            return;
        }
    }

    enable("List2", true);
    if (link_.Modulbereit) {
        enable("mnKorvant", true);
        enable("SSTab1", true);
    }
    versionQuery_ = false;
    resume();
}

} // namespace korvant::link
