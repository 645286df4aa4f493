#pragma once
// The timing decisions of status polling, as plain functions and data: which terminal a poll
// tick asks, which refused or lost request an idle tick repeats, and when the ten-minute radio-clock query and the midnight jobs fall due.
#include "platform/loop/clock.h"

#include <array>
#include <string_view>

namespace korvant::link {

// The slot after the given one: 1, 2, ..., 8, 0, 1, ... (nine ticks a round; slot 0 is idle).
// A slot outside 0..8 starts the round over.
int nextSlot(int abfragezeiger);

// What one tick sends by TAKT. terminal 0: nothing. round: a request of the round over the
// present terminals (mode 1), which names the asked terminal in Abfrageterminal and marks
// its icon; modes 2 and 3 always ask terminal 1 and touch neither.
struct PollRequest {
    int terminal = 0;
    bool round = false;
    friend bool operator==(const PollRequest&, const PollRequest&) = default;
};
// takt 1: slot t (1..8) asks terminal t unless its Betriebsart character is "0" (or missing).
// takt 2: terminal 1 during the first minute of every hour ("hh:00:ss").
// takt 3: terminal 1 during the minute time names ("hh:mm"; any other text never matches).
// Any other takt asks nothing.
PollRequest pollRequest(int takt, int slot, std::string_view betriebsart, const platform::DateTime& now,
                        std::string_view time);

// Terminals whose request the module refused (NAK) or left unanswered while polling ran:
// each is asked again on an idle tick of the round, instead of a whole round later. A round
// of nine slots takes about 15 s; a terminal that faults cost one round or two in a row
// gathers 30 to 60 bookings meanwhile, and the module keeps 98. A request left unanswered is
// asked again only once the module has been heard since: a module that says nothing at all
// is asked at the pace of the round. A terminal is asked again at most
// kRepeats times before its own slot, so that a module that refuses everything is, too.
class RepeatedRequests {
public:
    // A repeat comes about 1.9 s after the refusal (weitertimer1, the tick that only lets the
    // next one ask, one more tick): two of them reach past a refusal of 3.5 s.
    static constexpr int kRepeats = 2;

    // The module refused the request for terminal t (1..8).
    void refused(int t);
    // The request for terminal t got no answer; heard counts the bytes received from the
    // module so far.
    void unanswered(int t, long long heard);
    // Terminal t was asked in its own slot: nothing of an earlier request is left to repeat.
    void askedInRound(int t);
    // The terminal to ask on this idle tick (0: none), taken: the lowest-numbered one that is
    // due for a repeat and still present. heard as for unanswered().
    int takeRepeat(std::string_view betriebsart, long long heard);

private:
    std::array<bool, 8> refused_{};
    std::array<long long, 8> unansweredAt_{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int, 8> repeats_{};
};

// Jobs that recur at fixed moments of the day and run once, on the first idle tick at or
// after their moment, however late that tick comes.
enum class Recurrence {
    RadioClockQuery, // every ten minutes at hh:m1:50
    MidnightJobs,    // every day at 00:00:00
};
long long periodSeconds(Recurrence r);
// The first moment of the recurrence at or after the given time (seconds, toSeconds()).
long long nextOccurrence(Recurrence r, long long fromSeconds);

struct DueTime {
    Recurrence kind;
    long long next; // seconds, toSeconds()
};
// Set up when the program starts: the radio clock is asked at its first moment from now on;
// the midnight jobs wait for the next midnight (the start itself has just trimmed and loaded
// the bookings).
DueTime firstDue(Recurrence r, const platform::DateTime& now);
// True once per moment passed: the moment is due at or after d.next, and d.next moves on to
// the first moment after now (moments skipped while no idle tick came run only once). When
// the clock has gone back by more than half a period, the next moment is found from the new
// time again; smaller steps back (the clock set from the radio clock) change nothing.
bool takeIfDue(DueTime& d, const platform::DateTime& now);
// The same question without taking the moment.
bool isDue(DueTime d, const platform::DateTime& now);

} // namespace korvant::link
