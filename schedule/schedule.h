#pragma once
// The switching times and the door control: the list on the page "Zeiten" with its file
// "Zeiten.dat", entry and deletion, the transfer to and from the terminals, the read-back
// comparison, manual door control from the plant view, and the time-overview chart.
//
// Construct it with the program's Context once the windows exist; it wires its handlers
// onto Form1's controls and the door-control popup frmMenue. The pure work lies in
// times_file.h (the file's lines), time_fields.h (the time and date boxes),
// transfer_frames.h (the frames) and readback.h (the read-back comparison).
#include "link/frame_resend.h"
#include "link/link_seams.h"
#include "platform/loop/event_loop.h"
#include "platform/text/data_folder.h"
#include "program/context.h"
#include "schedule/chart/diagramm.h"
#include "schedule/readback.h"
#include "schedule/schedule_api.h"
#include "schedule/times_file.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvant::schedule {

class Schedule : public ScheduleApi, private link::LineTransfer {
public:
    // Each send of a transfer's frame waits this long for the module's handshake or answer;
    // how often it goes out again is link::FrameResend's.
    static constexpr platform::Millis kAntwortfrist = 1000;
    // A read request due while a booking fetch runs looks again after this.
    static constexpr platform::Millis kNachschau = 50;
    // The read-out asks every terminal for its entries 1 to kLeseGrenze.
    static constexpr int kLeseGrenze = 50;
    static constexpr int kLeseSchritte = kTerminals * kLeseGrenze;
    // The list shows the first this many switching times of the file: a terminal takes 50, and
    // a damaged file of millions of lines would cost the memory of millions of rows.
    static constexpr int kGezeigteZeiten = 10'000;
    // The progress bar of a transfer runs from 0 to this, or further when the job is longer.
    static constexpr int kBalkenMax = 410;

    // Pictures: the switching-time marker after a download and after a change, a terminal's
    // icon after its manual control was reset.
    static constexpr int kBildGesendet = 118, kBildGeaendert = 119, kBildZurueckgesetzt = 109;

    // Said when a job must wait for the terminal job that has the module stopped.
    static constexpr const char* kTerminalBelegt = link::kTerminalBelegt;

    // ZrwModus values.
    static constexpr int kRuhe = 0, kAuslesen = 1, kDownload = 2;

    explicit Schedule(program::Context& ctx);
    ~Schedule() override;
    Schedule(const Schedule&) = delete;
    Schedule& operator=(const Schedule&) = delete;

    // --- ScheduleApi ---
    void mnDownload_Click() override;
    void mnAuslesen_Click() override;
    void SchZeitenanz() override;
    void SchaltzeitRueckmeldung(int terminal, const std::string& meldung, const Felder& felder) override;
    void SetKorvantStatus(int index) override;

    // --- the list and its file (times_list.cpp) ---
    void SchaltzeitenSpeichern();
    void Command4_Click();
    bool ZeitenAnzahlPruefen();

    // --- entry and deletion (entry.cpp, entry_fields.cpp) ---
    void Command5_Click();
    bool SchaltzeitDoppeltPruefen();
    void Command6_Click();
    void Text4_Change();
    void Text4_KeyDown(int& keyCode, int shift);
    void Text4_KeyPress(int& keyAscii);
    void Text5_Change();
    void Text5_KeyPress(int& keyAscii);
    void Combo1_Click();
    void Combo1_Change();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void MSFlexGrid3_Click();

    // --- the transfer (transfer.cpp, transfer_menus.cpp) ---
    void ZrwTimer_Timer();
    std::array<int, kTerminals> SendeIndex{};

    // --- manual door control (door_control.cpp): the items of frmMenue, codes 0 to 7 ---
    void Steuerbefehl(int code);

    // --- the page "Zeiten" ---
    // The button "Diagramm": the time-overview chart of the switching times.
    void Buttondiagramm_Click();

private:
    // LineTransfer: the module's handshake to the frame the transfer sent.
    void modulAck() override;
    void modulNak() override;
    std::string belegtText() const override;
    // The read-out's answers name terminal and index: polling, bookings and door commands go
    // on between its requests. The download's frames are answered by a bare handshake.
    bool teiltLeitung() const override { return ZrwModus == kAuslesen; }

    // The entry the boxes and the marked terminals describe (entry.cpp).
    Schaltzeitsatz neuerEintrag() const;

    // The list (times_list.cpp).
    platform::FlexGrid& grid() const;
    Schaltzeitsatz zeile(int row) const;
    void zeileSetzen(int row, const Schaltzeitsatz& s);
    bool dateiSchreiben(); // the list as it stands, unsorted; false with a message
    // Whether a save may replace the file: not while the list is not what the file holds
    // (it could not be read, held more than the list shows, or a stop ended the load); the
    // box says so.
    bool dateiErsetzbar();
    // Command4's work without the polling it resumes: the limit checked, polling stopped,
    // the list saved unsorted. False when a terminal has too many switching times.
    bool sichern();
    void geaendert(const std::string& tooltip);

    // The transfer (transfer.cpp).
    void leseschritt();
    void downloadschritt();
    void endschritt(int schritt); // the end frames and the closing frame of a download
    void senden(const std::string& text, bool ersteSendung);
    void nichtMehrWarten(); // the frame sent is answered or given up: no send follows for it
    bool wartet() const { return resend_.waiting(); } // a send awaits its handshake or answer
    void aufgegeben(link::GivenUp warum);
    void genommen(); // the download's frame is taken and no send of it is owed an answer
    void auslesenFertig();
    void downloadFertig();
    void abbrechen(const std::string& grund);
    void transferBeenden(); // line, bar, page, menus and polling back as before the job
    void abfrageFortsetzen(); // polling on again while the module is ready
    void balken(int schritt);
    // False (with a status text) while someone holds the line or a terminal job runs.
    bool leitungFrei(bool auchEigene);
    bool leitungNehmen();              // the line for the transfer; false with a status text
    bool zeitenDownloadStarten();

    // Read-back (readback_handler.cpp).
    void keineSchaltzeiten();
    void eintragFehlt(int terminal, std::string meldung, Schaltzeitantwort a);
    void weiterlesen();
    void nachHandler(std::function<void()> fn); // runs fn after the running handler

    // Door control (door_control.cpp).
    // Why a door command cannot go out now (empty when it can): a transfer holds the line
    // alone, a terminal job runs, or the port is closed or the module not ready.
    std::string tuerbefehlGesperrt() const;
    void nichtGesendet(int index, int code);

    // Helpers on the main window.
    shell::ShellApi& shell() const { return *ctx_.sub.shell; }
    link::LinkApi& verbindung() const { return *ctx_.sub.link; }
    const Tagestexte& tage() const { return ctx_.sub.shell->Tagesnamen; }
    std::string stamp() const;
    void statusText(const std::string& text);  // status-bar panel 1
    void label5(const std::string& text);
    void timer(const char* name, bool on);
    void enable(const char* name, bool on);
    std::string terminalName(int t) const; // caption of Label6(t - 1)

    program::Context& ctx_;
    platform::Form& form_;
    Diagramm diagramm_{ctx_}; // the time-overview chart

    // The frame the transfer waits to see answered, and when it goes out again.
    std::string wartetAuf_;
    link::FrameResend resend_{ctx_.loop, link::ResendRules{kAntwortfrist}, [this] { senden(wartetAuf_, false); },
                              [this](link::GivenUp warum) { aufgegeben(warum); }, [this] { genommen(); }};
    int leseTerminal_ = 0, leseIndex_ = 0;
    // Set while the list is not what "Zeiten.dat" holds, with the reason (see dateiErsetzbar).
    std::optional<platform::NotReplacedReason> nichtGanzGelesen_;
    std::vector<platform::CallId> danach_;
};

} // namespace korvant::schedule
