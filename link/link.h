#pragma once
// The serial link and module protocol: the port, the receive path, the module start-up,
// the message handler, the clock and identification answers, module stop and resume, and
// the activity indicator. The byte layer it builds on is pure (frames.h, receiver.h,
// message_text.h, clock_answer.h); this class is the dialogue layer on the main window.
//
// Construct it with the program's Context once the windows exist; it wires its handlers
// onto Form1's controls and the clock's time-change notice. Status polling, the booking
// writer and the terminal jobs plug in through link_seams.h.
#include "link/answers_owed.h"
#include "link/booking_fetch.h"
#include "link/frames.h"
#include "link/link_api.h"
#include "link/link_seams.h"
#include "link/message_text.h"
#include "link/receiver.h"
#include "platform/controls/containers.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/menu_timer_dialog.h"
#include "platform/services/message_box.h"
#include "program/context.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvant::link {

class Link : public LinkApi, private ReceiveSink {
public:
    // While the port can't be opened (or reopened after a line error), it is tried again
    // this often.
    static constexpr platform::Millis kPortRetryMs = 10'000;
    // Timer1 intervals: polling pace with the port open, and while it is unavailable.
    static constexpr int kPollIntervalMs = 200;
    static constexpr int kPollIntervalPortDownMs = 10'000;
    // The byte monitor and the event list are cleared when they grow past this.
    static constexpr int kListLimit = 30'000;

    explicit Link(program::Context& ctx);
    ~Link() override;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // The device of the configured COM port, given on the command line (--device); wins
    // over the settings store's device entry. Only the real serial port has devices.
    void setDeviceOverride(std::string path) { deviceOverride_ = std::move(path); }

    void plugPolling(PollingSteps* p) { polling_ = p; }
    void plugBookingWriter(BookingWriter* w) { bookingWriter_ = w; }
    void plugTerminalJobs(TerminalJobs* j) { terminalJobs_ = j; }

    // --- LinkApi ---
    void EistelLaden() override;
    void Zervostop() override;
    void AbfrageFortsetzen() override;
    void Command12_Click() override;
    void Command10_Click() override;
    void Command14_Click() override;
    void Command16_Click() override;
    void GeheimzahlVergessen() override;
    void Monitor_Click() override;
    void Bewegen() override;
    bool TelegrammSenden(const std::string& text, bool mitEnq = false) override;
    bool portOffen() const override;
    void ausgabeRoh(const std::string& bytes) override;
    void portSchliessen() override;
    void programmEndet() override;
    void startUpNeu() override;
    bool leitungBelegen(LineTransfer& t) override;
    void leitungFreigeben(LineTransfer& t) override;
    LineTransfer* leitungsinhaber() const override { return leitungsinhaber_; }
    bool terminalauftragLaeuft() const override { return terminalJobs_ && terminalJobs_->laeuft(); }
    bool terminalauftragAbgewiesen() override { return refusedWhileJob(); }
    bool terminalBelegt() override;
    bool buchungsabrufLaeuft() const override;

    // --- frames and handshake ---
    // A terminal frame to the terminal with address byte adr (48..55); b becomes the frame
    // without its check byte.
    void TelegrammSenden(int adr, std::string& b);
    void Antwort(bool JN);
    // Every output goes through here. Output to a closed port (or one the device refuses)
    // is dropped, sets Schnittstellenfehler and is logged once until the port opens again;
    // the port is then tried again every kPortRetryMs.
    // After the program's end (programmEndet) nothing is sent but the shut-down's own frames.
    bool senden(std::string_view bytes);

    // --- receive path and message handler ---
    void MSComm1_OnComm(int commEvent);
    void AufArbeit(std::string& b);

    // --- module start-up ---
    void Timer2_Timer();

    // --- line speed (line_speed.cpp) ---
    // Closes the port, sets the settings and opens it again; the status bar's panel 5 shows
    // the settings in force. What was sent before goes out at the old speed. A port that
    // does not open again is reported and tried again as after a line error.
    bool portUmschalten(std::string_view settings);
    // The module back at 19200 from whatever speed it runs at: "U19###" (or the start-up's
    // "UM19200") at 2400 baud brings it back from there and is noise to a module at 19200.
    // Nothing while the port is closed.
    void modulAuf19200Zurueck(std::string_view token = kToFast);
    // Called once the program has switched module and port back from 2400 to 19200: the
    // first status request after it must be answered within polling's usual wait, else the
    // module is brought back (modulAuf19200Zurueck) and started up anew.
    void rueckkehrPruefen() { rueckkehrPruefen_ = true; }
    // Polling sent a status request (status_polling.cpp).
    void statusAnfrageGesendet();

    // --- single commands, monitor, clock notice ---
    void Command7_Click();
    void Command8_Click();
    void Command15_Click();
    void SysInfo1_TimeChanged();
    void Text14_Change();
    void Zeitanzeigen_Timer();

    // The booking fetch as one exchange (buchungsabrufLaeuft): a booking request or follow-up
    // of `abholung` went out, and the module's booking is due within kAbrufFrist.
    static constexpr platform::Millis kAbrufFrist = 500;

    // Shows a message box after the handler that is running has returned, so that no box
    // ever waits for the operator inside the receive path or a timer step. `danach` runs
    // once the operator has closed the box (never, when the program ends before it shows).
    void meldenDanach(std::string prompt, platform::Buttons buttons, platform::Icon icon,
                      std::string title = "", std::function<void()> danach = nullptr);

    // --- the link's fields ---
    Receiver empfang;                  // Empfangspuffer, RahmenOffen, PruefbyteErwartet, ...
    MessageFields Telegrammfelder{};   // fields of the message being handled
    int Abfrageterminal = 0;           // 1..8: the terminal the current exchange is about
    int Abfragefreigabe = 1;           // 0 after a module NAK: the next poll tick only resets it
    int Abfragemodus = 0;              // 1 while a terminal job holds the line
    int Abfragezeiger = 0;             // polling slot 0..8
    int FunkuhrAbgefragt = 0;          // latch of the ten-minute radio-clock query
    std::array<int, 8> RingzahlAbgeholt{};
    std::array<int, 8>& RingzahlModul = Ringzaehler; // the module's ring counter per terminal
    // The module's ring counter of each terminal's last status answer: its newest booking,
    // from which the fetch tells which of two ring values comes later (ring_counter.h).
    // -1 until the first status answer of the terminal.
    std::array<int, 8> neuesterZaehler{-1, -1, -1, -1, -1, -1, -1, -1};
    // The record index of the last booking taken from each terminal; -1 before the first.
    // One request can bring many bookings (each answered with the follow-up), so the count of
    // requests falls behind them; the next status answer brings it up to here.
    std::array<int, 8> zuletztAbgeholt{-1, -1, -1, -1, -1, -1, -1, -1};
    // Panel 1 of StatusBar1 once the module is identified.
    static constexpr std::string_view kModulOk = "Ok";
    // The failure of the last download job, kept on panel 1 of StatusBar1: the "Ok" of the
    // module's identification answer (the start-up after the failure) does not replace it.
    // Cleared when the next download job starts.
    std::string Downloadfehler;
    // Status answers taken, per terminal, and bytes received from the module: polling tells
    // by them a request left unanswered, and whether the module has been heard since.
    std::array<long long, 8> statusAnswers{};
    long long bytesHeard = 0;
    // The booking fetch under way, which polling waits for while it brings bookings.
    BookingFetch abholung;
    bool FunkuhrSynchron = false;      // the PC clock was set from the radio clock
    bool Zeitaenderung = false;        // a change of the system time was noticed and answered
    int Bildzaehler = 0;               // frame of the activity animation, 0..7

    // Start-up steps (Befehl).
    static constexpr int kStepStop = 1, kStepClock = 2, kStepDeviceId = 3, kStepRadioClock = 4, kStepDone = 5;
    // Ticks of Timer2 (100 ms) a command waits for its ACK before it is sent again, tries
    // before it is given up, and ticks after which the sequence stops altogether.
    static constexpr int kTicksPerTry = 50, kTriesPerCommand = 3, kTicksLimit = 200;
    // A sequence the module acknowledged but whose identification answer never came is
    // started over after this pause.
    static constexpr platform::Millis kIdAnswerWaitMs = 10'000;

private:
    // What waited for the end of a terminal job (new port settings, the module start-up) is
    // looked at once the running handler is done: then a job that resumed the module has ended.
    void nachDemAuftrag();
    // ReceiveSink: what the receive path does with each kind of byte.
    bool terminalMode() const override { return Terminalmodus == 1; }
    void checkByte(const std::string& buffer, std::uint8_t check) override;
    void moduleMessage(std::string& text) override;
    void moduleFrameEnded(const std::string& text) override;
    void terminalFrame(std::string& buffer) override;
    void ack(bool bufferEmpty) override;
    // A module handshake came: true when it answers a frame of the transfer that holds the
    // line alone (or no frame at all); the answer is taken off what the module owes.
    bool antwortFuerInhaber();
    void nak() override;
    void dataByte(const std::string& buffer) override;
    void byteDone() override;

    bool ausgeben(std::string_view bytes); // to the port, refused and logged when it is closed

    // Port set-up.
    bool openPort();
    void portUp();
    void portFailed();
    void scheduleRetry();
    void retryPort();
    void reopenAfterLineError();
    void portNichtVerfuegbar(); // reported once until it opens again, then tried again
    void sendFailed();

    // Message handler parts.
    void statusAnswer(int n, std::string& b);
    void ringCounter(int n, std::string& b);
    void recordingFlags(std::string& b);
    void clockAnswer(std::string& b);
    void idAnswer(std::string& b);
    void restartMarker();
    bool setPcClock(const platform::DateTime& t);
    void traceReceived(const std::string& b);

    // Line speed parts.
    void rueckkehrUnbeantwortet();
    void moduleAnswered();

    // Start-up parts.
    void sendStartUpCommand();
    void awaitIdAnswer();

    // Helpers on the main window.
    std::string stamp() const;     // "DD-MM-YYYY hh:mm:ss"
    void listeOben(const std::string& line); // List1, at the top
    void logbuch(const std::string& text);   // activity log
    void trace(const std::string& function, const std::string& variable = "", const std::string& value = "0",
               const std::string& error = "");
    bool monitorAn() const;        // the menu item Monitor carries its check mark
    bool checked(const char* box) const;
    void timer(const char* name, bool on);
    bool timerOn(const char* name) const;
    void statusText(int panel, const std::string& text);
    void picture(const char* name, int index, int id);
    std::string terminalName(int n) const; // caption of Label6(n - 1)
    void showIdle();                       // Picture1 for a link that does not work
    bool refusedWhileTransfer();           // a transfer holds the line: say so, true
    bool refusedWhileJob();                // a transfer or a terminal job runs: say so, true
    void belegtZuruecknehmen();            // at a job's end: the busy text goes

    program::Context& ctx_;
    platform::Form& form_;
    // The controls each received byte touches, found once rather than by name per byte.
    platform::ListBox& byteMonitor_;  // List4
    platform::ListBox& eventList_;    // List1
    platform::ProgressBar& progress_; // ProgressBar1
    platform::Menu& monitorMenu_;     // Monitor
    std::string deviceOverride_;
    PollingSteps* polling_ = nullptr;
    BookingWriter* bookingWriter_ = nullptr;
    TerminalJobs* terminalJobs_ = nullptr;
    LineTransfer* leitungsinhaber_ = nullptr;
    // The handshakes the module owes for the frames sent, each with the transfer that held
    // the line alone when it went out: only an answer to its own frames is a transfer's.
    AnswersOwed antwortSchuld_;
    platform::CallId retry_ = 0;
    platform::CallId idRetry_ = 0;
    bool rueckkehrPruefen_ = false;      // the next status request checks the return to 19200
    platform::CallId rueckkehrWait_ = 0; // the wait for its answer
    bool runAcknowledged_ = false; // the module acknowledged a command of this start-up run
    bool idAnswered_ = false;      // an identification answer came during this run
    bool langsamGerufen_ = false;  // this run told a module that may run at 2400 baud to come back
    bool beendet_ = false;         // the program ends (programmEndet)
    // A stop came while the module start-up sequence ran or waited to run again: the resume
    // runs it anew, since nothing else would identify the module and start polling.
    bool startUpUnterbrochen_ = false;
    // New port settings came while a terminal job ran: the port is opened afresh when it ends.
    bool einstellungenOffen_ = false;
    platform::CallId nachAuftrag_ = 0; // the look after a resume at what waited for the job's end
    // What panel 1 showed before a request refused while a terminal job ran wrote the busy
    // text over it; the job's end puts it back.
    std::optional<std::string> vorBelegt_;
    bool sendFailureLogged_ = false;
    std::vector<platform::CallId> postedBoxes_;
};

} // namespace korvant::link
