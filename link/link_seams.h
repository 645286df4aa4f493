#pragma once
// Where the link's later jobs plug in. The link itself runs the port, the receive path,
// the module start-up and the message handler; these run on top of it and are handed to
// Link::plug... once. Until one is plugged in, the link goes on without it (the timer tick
// or message concerned does nothing more).
#include <string>

namespace korvant::link {

// Status polling: the ticks of Timer1 and weitertimer1. The start-up sequence and the
// identification answer switch Timer1 on; what a tick does is the poller's.
class PollingSteps {
public:
    virtual ~PollingSteps() = default;
    virtual void Timer1_Timer() = 0;
    virtual void weitertimer1_Timer() = 0;
    // The module answered NAK while polling ran (Timer1 or weitertimer1 was on). The link
    // has switched both timers off; the poller decides how polling goes on.
    virtual void requestRefused() {}
};

// The booking writer: a module message with command code "1". The fields are in
// Link::Telegrammfelder; b is the message, emptied where the booking is done with.
class BookingWriter {
public:
    virtual ~BookingWriter() = default;
    virtual void Buchungsmeldung(int terminal, std::string& b) = 0;
};

// A transfer that holds the line for a series of module frames: the block-list transfer and
// the switching-time transfer. While one holds the line (LinkApi::leitungBelegen), the
// terminal jobs and the other transfer are refused with its busy text. A transfer whose
// frames are answered by the module's handshake alone holds the line alone: the module's ACK
// and NAK to its frames are handed to it instead of to polling and the start-up (an answer
// owed to a frame sent before it took the line is dropped: the link counts what the module
// owes), polling sends nothing and no door command goes out. A transfer whose answers are
// messages that name what they answer (the switching-time read-out) shares the line:
// polling, booking fetches and door commands go on between its frames, and every handshake
// is handled as outside a job.
class LineTransfer {
public:
    virtual ~LineTransfer() = default;
    virtual void modulAck() = 0;
    virtual void modulNak() = 0;
    // Status-bar text for a job that is refused while this transfer runs.
    virtual std::string belegtText() const = 0;
    // True while the transfer shares the line with polling and door commands.
    virtual bool teiltLeitung() const { return false; }
};

// Said when a job must wait for the terminal job that has the module stopped.
inline constexpr const char* kTerminalBelegt = "KORVANT wird bearbeitet, bitte warten!";

// The direct dialogue with one terminal: the frames received in terminal mode and the job
// buttons.
class TerminalJobs {
public:
    virtual ~TerminalJobs() = default;
    // A job runs, from its start (a PIN prompt open for it included) to its end. No other
    // job starts meanwhile: it would take the module and the terminal from the one that runs.
    virtual bool laeuft() const { return false; }
    virtual void auslesen(std::string& empfangspuffer) = 0;
    virtual void Command10_Click() = 0; // version query
    virtual void Command12_Click() = 0; // PIN step
    virtual void Command14_Click() = 0; // read-out
    virtual void Command16_Click() = 0; // download
    virtual void GeheimzahlVergessen() {} // forgets the PIN kept for the next terminal
    // The module's "ATO" (it runs at 2400 baud now) and the terminal's ACK of a downloaded
    // image. True when the job that runs waits for it: its wait is over then, and the link
    // starts the step that follows (Timer6, Timer7). Nothing follows an answer no job waits for.
    virtual bool nimmtAto() { return true; }
    virtual bool nimmtQuittung() { return true; }
    // The link resumed the module and polling (AbfrageFortsetzen) for another reason than the
    // end of a terminal job, such as the operator's button: a job that runs ends here.
    virtual void fortgesetzt() {}
    // The program ends: no job goes on.
    virtual void programmEndet() {}
};

} // namespace korvant::link
