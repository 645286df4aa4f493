#pragma once
// Status polling on the main window: the ticks of Timer1 and weitertimer1. One tick asks one
// terminal for its door state and ring counter at the pace TAKT sets; the idle ticks of the
// round run the ten-minute radio-clock query and the midnight jobs on the bookings. The
// answers are the message handler's (Link::AufArbeit).
//
//   link::StatusPolling polling(ctx, link);
//   link.plugPolling(&polling);
#include "link/link.h"
#include "link/polling/polling_rules.h"
#include "program/context.h"

namespace korvant::link {

class StatusPolling : public PollingSteps {
public:
    StatusPolling(program::Context& ctx, Link& link);

    void Timer1_Timer() override;
    void weitertimer1_Timer() override;
    // A NAK to a request of polling: polling goes on with the next weitertimer1 (whose first
    // Timer1 tick only sets Abfragefreigabe back), unless a terminal job or the switching-time
    // download has taken the line meanwhile; the refused terminal is asked again on the next
    // idle tick of the round.
    void requestRefused() override;

    // When the next radio-clock query and the next midnight jobs are due (for the tests).
    const DueTime& radioClockDue() const { return radioClock_; }
    const DueTime& midnightDue() const { return midnight_; }

private:
    // Sends the request of the round to terminal t (nothing while the port is closed).
    void askInRound(int t);
    void askTerminalOne();
    void idleSteps();
    void midnightJobs();

    void armWeitertimer1();
    void timer(const char* name, bool on);
    std::string stamp() const;

    program::Context& ctx_;
    Link& link_;
    platform::Form& form_;
    DueTime radioClock_;
    DueTime midnight_;
    // A request of the round left unanswered is noted at the next tick that moves on.
    void noteUnanswered();

    RepeatedRequests repeats_;
    int asked_ = 0;                 // the terminal of the last request of the round; 0: none
    long long answersAtAsk_ = 0;    // its status answers then
};

} // namespace korvant::link
