#pragma once
// The direct dialogue with one terminal through the stopped module: the PIN step, the
// handler of every frame a terminal sends in terminal mode, the read-out of one terminal, of
// all and of those the plant file marks for read-out, the version query, and the download of
// every changed terminal with the switch to 2400 baud and back.
//
// Every wait has its bound. The answer to the PIN (Timer8, 10 s), the image after "E", the
// module's "ATO" after the switch to 2400 baud and the terminal's return of a downloaded
// image each end, when nothing comes, in the course of Timer8_Timer: controls enabled again,
// module and port back to 19200 baud, polling resumed, the module start-up run again. A
// read-out of several terminals (every configured one, or those the plant file marks) instead
// passes the silent terminal over, goes on with the next and names the terminals not read at
// its end. An answer ends its wait when it arrives, so one inside the bound is in time
// whatever step follows it.
//
// A job that has ended, however it ended (done, cancelled, given up, polling resumed by the
// operator, the program's end), leaves no step behind: every step timer is off and every
// wait cancelled, raw receive is off, and no job is left in Terminalauftrag.
//
// A terminal's answer acts only inside the job that waits for it: "J" and "N" while the
// PIN of the terminal they come from is awaited, the image while the read-out of that
// terminal waits for it after "E", a version while the version query runs, "ATO" and the
// terminal's return or ACK of an image while the download waits for them. Any other answer
// is logged as passed over and does nothing else: no handshake, no step, no prompt, no
// image, mark or file. Once the program ends, no job starts and no step runs.
//
// Plug it into the link once:  TerminalDialogue jobs(ctx, link); link.plugTerminalJobs(&jobs);
#include "link/link.h"
#include "link/link_seams.h"
#include "link/terminal/terminal_frames.h"
#include "plant/image.h"
#include "program/context.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace korvant::link {

// Why a download failed: for the event list and the status bar, and a sentence for the box.
struct DownloadFailure {
    const char* why;
    const char* detail;
};
inline constexpr DownloadFailure kNoPinAnswer{"keine Antwort auf die Geheimzahl",
                                              "Das KORVANT hat auf die Geheimzahl nicht geantwortet."};
inline constexpr DownloadFailure kNoAto{"keine Antwort vom Modul auf 2400 Baud",
                                        "Das Modul hat auf 2400 Baud nicht geantwortet."};
inline constexpr DownloadFailure kNoConfirmation{"keine Bestätigung vom KORVANT",
                                                 "Das KORVANT hat den Empfang des Abbilds nicht bestätigt."};
inline constexpr DownloadFailure kDifferentReturn{"Rückmeldung weicht vom gesendeten Abbild ab",
                                                  "Das KORVANT hat ein anderes Abbild zurückgemeldet."};

class TerminalDialogue : public TerminalJobs {
public:
    // Terminaladresse: address characters "0".."7" of terminals 1..8, and the two marks a
    // job leaves when it ends without a terminal.
    static constexpr int kFirstAddress = 48;
    static constexpr int kPastLastAddress = 56;
    static constexpr int kNoTerminalLeft = 70;
    static constexpr int kCancelledAtPrompt = 71;
    // Terminalauftrag.
    static constexpr int kReadOut = 1;
    static constexpr int kDownload = 2;
    // PromptResult of the PIN prompt after OK.
    static constexpr int kPromptOk = 6;

    // Bounds of the waits the terminal or the module may leave unanswered. Each is the line
    // time of what is awaited and a margin for the terminal and the module to answer.
    static constexpr platform::Millis kAnswerMarginMs = 5'000;
    // The read-out frame (STX, 4097 characters, ETX, check byte) at 19200 baud: 2.1 s.
    static constexpr platform::Millis kImageWaitMs =
        lineTimeMs(kReadOutFrameChars + 3, 19200) + kAnswerMarginMs;
    // "ATO" CR at 2400 baud after the module switched.
    static constexpr platform::Millis kAtoWaitMs = lineTimeMs(4, 2400) + kAnswerMarginMs;
    // The image block out (2051 bytes) and its return (2048 bytes and ETX), both at 2400
    // baud: 8.5 s each way.
    static constexpr platform::Millis kConfirmationWaitMs =
        lineTimeMs(kTerminalImageBytes + 3, 2400) + lineTimeMs(kTerminalImageBytes + 1, 2400) + kAnswerMarginMs;

    TerminalDialogue(program::Context& ctx, Link& link);
    ~TerminalDialogue() override;
    TerminalDialogue(const TerminalDialogue&) = delete;
    TerminalDialogue& operator=(const TerminalDialogue&) = delete;

    // --- TerminalJobs ---
    void auslesen(std::string& daten) override;
    void Command10_Click() override; // version query
    void Command12_Click() override; // PIN step for the terminal at Terminaladresse
    void Command14_Click() override; // read-out of every configured terminal
    void Command16_Click() override; // download of every changed terminal
    void GeheimzahlVergessen() override { Geheimzahltext.clear(); }
    bool nimmtAto() override;
    bool nimmtQuittung() override;
    void fortgesetzt() override;
    void programmEndet() override;
    bool laeuft() const override { return promptOpen_ || jobRuns(); }

    // --- PIN step and answers ---
    void passwortok(int mode);
    void Timer8_Timer();

    // --- read-out ---
    void Command13_Click();
    void TimerMles_Timer();
    void Timer10_Timer();

    // --- version query ---
    void Korvantauslesen();
    void Timer3_Timer();
    void Timer4_Timer();

    // --- download ---
    void Timer9_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer7_Timer();
    void Command17_Click();

    // The PIN of the job that runs: kept for the next terminal while "für alle gemeinsam" is
    // ticked, dropped otherwise and whenever a terminal refuses it.
    std::string Geheimzahltext;
    std::array<bool, 8> Ausgelesen{};  // read out in the batch that runs
    std::array<bool, 8> Uebergangen{}; // passed over in the read-out that runs
    // Given up in the read-out that runs (no answer, no image, an image of the wrong size):
    // named to the operator when the read-out ends.
    std::array<bool, 8> NichtGelesen{};
    int Abfrageadresse = kFirstAddress; // next terminal of the version query

private:
    // What came back of the image the download sent.
    enum class Return { None, Same, Different };

    // PIN step parts (pin_step.cpp).
    bool chooseChanged(bool pastCurrent);  // the next changed terminal of a download, or the job ends
    bool chooseNextReadOut();              // the next terminal of a read-out, or the read-out ends
    bool askPin(int slot);                 // true when a PIN is to go out
    // How the PIN step's asking ended: a PIN taken, the prompt cancelled, or the job ended
    // from outside while a box was open.
    enum class Asked { Pin, Cancelled, Ended };
    Asked pinAsked(int slot);
    void sendPin();
    void cancelledAtPrompt();
    void downloadOver(); // no changed terminal left: the download ends
    void repeatPinStep();

    // Read-out parts (readout.cpp).
    void takeImage(int slot, const std::string& daten);
    int nextOfBatch() const;
    int nextStillOpen() const;
    void batchOver();
    void chainOver();
    void imageOverdue();
    bool readOutGoesOn() const; // a batch or the chain of marked terminals runs
    // The terminal of the read-out gives no image: it is named, passed over, and the
    // read-out goes on with its next terminal.
    void readOutGivenUp(const std::string& why);
    void notReadReport(); // names the terminals given up, at the end of a read-out
    std::string nameOrNumber(int slot) const; // its name, or "KORVANT n" before it has one

    // Download parts (download.cpp).
    void atoOverdue();
    void confirmationOverdue();
    void confirmation(const std::string& daten);
    // The terminal stays changed; the event list, the log, the status bar and a message box
    // say why. `danach` runs once the operator has closed the box.
    void downloadFailed(int slot, const DownloadFailure& f, std::function<void()> danach = nullptr);
    void nextToDownload(); // the next changed terminal gets the PIN, or the download ends
    // The download's terminal fails for this reason, and the job ends as Timer8_Timer ends it.
    void downloadGivenUp(const DownloadFailure& f);
    // What a download ended from outside (polling resumed, the program's end) leaves to be
    // done, read while the job still stands at its step: its terminal (-1: none), whether the
    // terminal had confirmed its image and how it came back, else what it waited for.
    struct BrokenOff {
        int slot = -1;
        bool confirmed = false;
        Return returned = Return::None;
        const DownloadFailure* failure = nullptr;
    };
    BrokenOff brokenOff() const;
    // After the job has stopped: the terminal's image is taken when it was confirmed, else the
    // terminal fails for what it waited for.
    void downloadBrokenOff(const BrokenOff& b);
    // The terminal the download is busy with (from its PIN until its image is taken), or -1.
    int downloadTerminal() const;
    // What the download's terminal would fail for if the download ended now: the answer its
    // running step or wait is there for. Null when nothing is awaited.
    const DownloadFailure* awaited() const;
    // The terminal confirmed the image: it becomes the terminal's reference image and is
    // saved, unless the return differed from what was sent.
    void takeDownloaded(int slot, Return returned);

    // Bounded waits and steps (terminal_dialogue.cpp).
    void startWait(platform::CallId& id, platform::Millis ms, void (TerminalDialogue::*onExpiry)());
    void stopWait(platform::CallId& id);
    void stopAllWaits();
    void stopSteps(); // every step timer off, every wait and the PIN step's repeat cancelled
    bool jobRuns() const;
    void givenUp(const std::string& what); // logs the failure, then the course of Timer8_Timer
    // The course of Timer8_Timer: the job stops, module and port at 19200, polling resumed,
    // the module start-up run again.
    void jobEnds();
    // What every end of a job does: no step left, raw receive off, controls back.
    void jobStops();
    // Module and polling resumed at the end of a job of the dialogue's own.
    void resume();
    // The job is over: Terminalauftrag holds none, and a terminal left addressed is no more.
    void auftragEnde();
    // The answer of this frame when no running job waits for it ("J", "Abbild", ...); null
    // when one waits for it, or when the frame answers nothing the dialogue asks.
    const char* unerwartet(const std::string& daten) const;
    bool vomAdressierten(const std::string& daten) const; // the frame's address is the job's terminal
    // Logs an answer that no job waits for; it does nothing else.
    void uebergangen(int slot, const std::string& answer);

    // Helpers on the windows (terminal_dialogue.cpp).
    void trace(const std::string& function, const std::string& variable = "", const std::string& value = "0");
    void listeOben(const std::string& line);
    void logbuch(const std::string& text);
    std::string stamp() const;
    void timer(const char* name, bool on);
    bool timerOn(const char* name) const;
    void enable(const char* name, bool on);
    void jobButtons(bool on); // Command10, Command14, Command16
    void tabsBack();          // SSTab1 enabled again if the module is identified
    void pointer(platform::MousePointer p);
    std::string name(int slot) const; // caption of Label6(slot)
    std::string imageFile(int slot) const;
    int slot() const; // Terminaladresse - 48; out of 0..7 when no terminal is addressed
    bool addressed() const;
    plant::PlantApi& plant() const { return *ctx_.sub.plant; }
    shell::ShellApi& shell() const { return *ctx_.sub.shell; }
    platform::Form& prompt() const { return ctx_.windows["Geheimzahl"]; }
    bool checkedForAll() const; // Check1 "für alle gemeinsam"

    program::Context& ctx_;
    Link& link_;
    platform::Form& form_;
    bool promptOpen_ = false; // the PIN step waits for the operator: its prompt or its box is open
    bool resuming_ = false; // the dialogue itself resumes the module (resume())
    bool ended_ = false;    // the program ends: nothing of the dialogue runs any more
    bool versionQuery_ = false; // a version query runs (Command10_Click to its last step)
    bool batch_ = false; // a read-out of every configured terminal runs (Command14_Click)
    // The download waits for the operator to close the box of a terminal's failure before it
    // goes on with the next terminal.
    bool boxWaits_ = false;
    platform::CallId imageWait_ = 0, atoWait_ = 0, confirmationWait_ = 0;
    platform::CallId repeat_ = 0;
    Return returned_ = Return::None;
    int downloadSlot_ = -1;   // the terminal whose image is on its way
    // The working image as it went out: compared with the return, and the terminal's image
    // once it is confirmed.
    plant::Image sent_{};
    // The failure a download put on panel 1 of the status bar last; a download that saves
    // every changed terminal takes it off.
    std::string shownFailure_;
};

} // namespace korvant::link
