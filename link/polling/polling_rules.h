#pragma once
// The timing decisions of status polling, as plain functions: which terminal a poll tick
// asks, and when the ten-minute radio-clock query and the midnight jobs fall due.
#include "platform/loop/clock.h"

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

} // namespace korvant::link
