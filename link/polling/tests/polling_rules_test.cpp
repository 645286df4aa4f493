// Which terminal a poll tick asks, which refused or unanswered terminal an idle tick asks again, and when
// the radio-clock query and the midnight jobs are due: tables of ticks.
#include "link/polling/polling_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvant::link {
namespace {

using platform::DateTime;

// Builds a moment on the default day unless another is given; the cases pass day 13 or later to
// land after midnight.
DateTime at(int h, int m, int s, int day = 12) { return {2026, 12, day, h, m, s}; }

// Slots 0 to 7 step up by one and 8 wraps to the idle slot 0; any value outside 0..8, negative or
// above 8, also goes to 0. For example, 7 gives 8, 8 gives 0 and 40 gives 0.
TEST(PollingRules, SlotsRunOneToEightThenTheIdleSlot) {
    struct Case {
        int from, to;
    };
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 2}, {7, 8}, {8, 0}, {-1, 0}, {-5, 0}, {9, 0}, {40, 0}})
        EXPECT_EQ(nextSlot(c.from), c.to) << "from " << c.from;
}

// Takt 1 asks the slot's own terminal with the flag true only when its character in Betriebsart is
// not '0', so '4' counts as present. Slot 0, or a slot beyond the end of Betriebsart, asks
// nothing. Takt 2 asks terminal 1 with the flag false in minute 0 of every hour, whatever the slot
// and Betriebsart. Takt 3 does the same only while now formats exactly as TIME in "HH:MM" form.
TEST(PollingRules, WhatATickAsksByTakt) {
    struct Case {
        const char* what;
        int takt, slot;
        const char* betriebsart;
        DateTime now;
        const char* time;
        PollRequest want;
    };
    const std::vector<Case> cases = {
        {"round: present terminal", 1, 2, "01001000", at(10, 0, 0), "17:00", {2, true}},
        {"round: absent terminal", 1, 1, "01001000", at(10, 0, 0), "17:00", {}},
        {"round: eighth terminal", 1, 8, "00000001", at(10, 0, 0), "17:00", {8, true}},
        {"round: idle slot", 1, 0, "11111111", at(10, 0, 0), "17:00", {}},
        {"round: Betriebsart too short", 1, 6, "11111", at(10, 0, 0), "17:00", {}},
        {"round: every mode counts as present", 1, 5, "00004000", at(10, 0, 0), "17:00", {5, true}},
        {"hourly: first minute", 2, 4, "00000000", at(10, 0, 30), "17:00", {1, false}},
        {"hourly: last second of the first minute", 2, 0, "11111111", at(23, 0, 59), "17:00", {1, false}},
        {"hourly: second minute", 2, 4, "11111111", at(10, 1, 0), "17:00", {}},
        {"daily: the minute of TIME", 3, 3, "11111111", at(17, 0, 0), "17:00", {1, false}},
        {"daily: end of that minute", 3, 3, "11111111", at(17, 0, 59), "17:00", {1, false}},
        {"daily: next minute", 3, 3, "11111111", at(17, 1, 0), "17:00", {}},
        {"daily: TIME with seconds never matches", 3, 3, "11111111", at(17, 0, 0), "17:00:00", {}},
        {"daily: TIME without leading zero never matches", 3, 3, "11111111", at(7, 5, 0), "7:05", {}},
        {"mode 0 asks nothing", 0, 1, "11111111", at(10, 0, 0), "10:00", {}},
        {"mode 4 asks nothing", 4, 1, "11111111", at(10, 0, 0), "10:00", {}},
    };
    // An empty PollRequest{} is the expected value for every case that asks nothing.
    for (const Case& c : cases)
        EXPECT_EQ(pollRequest(c.takt, c.slot, c.betriebsart, c.now, c.time), c.want) << c.what;
}

// The radio clock's moments are second 50 of every minute ending in 1; the midnight jobs' moment
// is 00:00:00. A start that lies exactly on a moment returns that moment itself, so 10:01:50 gives
// 10:01:50, while 10:01:51 gives 10:11:50.
TEST(PollingRules, MomentsOfTheRadioClockQueryAndTheMidnightJobs) {
    struct Case {
        Recurrence r;
        DateTime from, want;
    };
    const std::vector<Case> cases = {
        {Recurrence::RadioClockQuery, at(10, 0, 0), at(10, 1, 50)},
        {Recurrence::RadioClockQuery, at(10, 1, 50), at(10, 1, 50)},
        {Recurrence::RadioClockQuery, at(10, 1, 51), at(10, 11, 50)},
        {Recurrence::RadioClockQuery, at(10, 49, 0), at(10, 51, 50)},
        {Recurrence::RadioClockQuery, at(23, 51, 51), at(0, 1, 50, 13)},
        {Recurrence::MidnightJobs, at(10, 0, 0), at(0, 0, 0, 13)},
        {Recurrence::MidnightJobs, at(0, 0, 0), at(0, 0, 0)},
        {Recurrence::MidnightJobs, at(23, 59, 59), at(0, 0, 0, 13)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::fromSeconds(nextOccurrence(c.r, c.from.toSeconds())), c.want)
            << (c.r == Recurrence::RadioClockQuery ? "radio " : "midnight ") << c.from.hour << ":" << c.from.minute
            << ":" << c.from.second;
    // Moments before 1970 are found the same way.
    const DateTime old{1969, 12, 31, 23, 59, 0};
    // The seconds here are negative; the next moment is still found forward, at the following
    // midnight and at 00:01:50 after it.
    EXPECT_EQ(DateTime::fromSeconds(nextOccurrence(Recurrence::MidnightJobs, old.toSeconds())),
              (DateTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_EQ(DateTime::fromSeconds(nextOccurrence(Recurrence::RadioClockQuery, old.toSeconds())),
              (DateTime{1970, 1, 1, 0, 1, 50}));
}

TEST(PollingRules, FirstMomentsAfterTheStart) {
    // Starting exactly on the radio clock's moment keeps it due, so the first idle tick at
    // 10:01:50 runs the query.
    EXPECT_EQ(DateTime::fromSeconds(firstDue(Recurrence::RadioClockQuery, at(10, 1, 50)).next), at(10, 1, 50));
    // The start trims and loads the bookings itself: the midnight jobs wait for the next one.
    EXPECT_EQ(DateTime::fromSeconds(firstDue(Recurrence::MidnightJobs, at(0, 0, 0)).next), at(0, 0, 0, 13));
}

// Idle ticks at the given times; the ticks at which the job runs.
std::vector<DateTime> runs(Recurrence r, const DateTime& start, const std::vector<DateTime>& ticks) {
    // The DueTime keeps the pending moment between ticks; takeIfDue reports each moment once and
    // then moves it on to a later one.
    DueTime d = firstDue(r, start);
    std::vector<DateTime> out;
    for (const DateTime& t : ticks)
        if (takeIfDue(d, t)) out.push_back(t);
    return out;
}

// The next moment is computed from the tick that ran the job, not from the missed moments. So
// after the gap to 12:30:00, the tick at 12:31:00 does not run it again. A clock set back a few
// seconds keeps the pending moment at 10:11:50, but a clock set back an hour lets 09:01:50 run.
TEST(PollingRules, RadioClockQueryRunsOnceOnTheFirstIdleTickAtOrAfterItsMoment) {
    struct Case {
        const char* what;
        std::vector<DateTime> ticks, want;
    };
    const std::vector<Case> cases = {
        {"several ticks inside second 50", {at(10, 1, 49), at(10, 1, 50), at(10, 1, 50), at(10, 1, 51)}, {at(10, 1, 50)}},
        {"no idle tick inside the second", {at(10, 1, 48), at(10, 1, 52), at(10, 1, 55)}, {at(10, 1, 52)}},
        {"every ten minutes", {at(10, 1, 50), at(10, 5, 0), at(10, 11, 50), at(10, 21, 51)},
         {at(10, 1, 50), at(10, 11, 50), at(10, 21, 51)}},
        {"a long gap runs it once", {at(10, 0, 0), at(12, 30, 0), at(12, 31, 0)}, {at(12, 30, 0)}},
        {"clock set back a few seconds after the query", {at(10, 1, 50), at(10, 1, 47), at(10, 1, 50), at(10, 11, 50)},
         {at(10, 1, 50), at(10, 11, 50)}},
        {"clock set back an hour", {at(10, 1, 50), at(9, 0, 0), at(9, 1, 50), at(9, 2, 0)},
         {at(10, 1, 50), at(9, 1, 50)}},
    };
    for (const Case& c : cases) EXPECT_EQ(runs(Recurrence::RadioClockQuery, at(10, 0, 0), c.ticks), c.want) << c.what;
}

// After the run at 00:00:05, a tick back at 23:59 and then 00:00:01 on the same day does not run
// the jobs twice. Three days without ticks still give only one run.
TEST(PollingRules, MidnightJobsRunOncePerMidnight) {
    struct Case {
        const char* what;
        std::vector<DateTime> ticks, want;
    };
    const std::vector<Case> cases = {
        {"ten seconds of idle ticks", {at(23, 59, 59), at(0, 0, 0, 13), at(0, 0, 2, 13), at(0, 0, 9, 13), at(0, 0, 10, 13)},
         {at(0, 0, 0, 13)}},
        {"first idle tick only after the ten seconds", {at(23, 59, 50), at(0, 0, 15, 13), at(0, 0, 17, 13)},
         {at(0, 0, 15, 13)}},
        {"two midnights", {at(0, 0, 1, 13), at(12, 0, 0, 13), at(0, 0, 3, 14)}, {at(0, 0, 1, 13), at(0, 0, 3, 14)}},
        {"three days without an idle tick run it once", {at(0, 30, 0, 15), at(1, 0, 0, 15)}, {at(0, 30, 0, 15)}},
        {"clock set back over midnight does not run it again", {at(0, 0, 5, 13), at(23, 59, 0), at(0, 0, 1, 13)},
         {at(0, 0, 5, 13)}},
        {"before midnight nothing", {at(10, 0, 0), at(23, 59, 59)}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(runs(Recurrence::MidnightJobs, at(10, 0, 0), c.ticks), c.want) << c.what;
}

// A refused terminal is asked again on idle ticks, at most twice before its own slot; asked in
// its own slot, it may be repeated twice again. An unanswered one only once the module has
// been heard since. Events: "Rt" refused, "Ut" unanswered, "At" asked in its own slot, "+"
// a byte from the module, "I" an idle tick whose repeat is written down ("-" for none).
TEST(RepeatedRequests, IdleTicksRepeatRefusedAndLostRequestsWithinTheirBound) {
    struct Case {
        const char* what;
        const char* betriebsart;
        std::vector<std::string> events;
        std::string repeats;
    };
    const std::vector<Case> cases = {
        {"nothing refused", "11100000", {"I", "I"}, "--"},
        {"one refusal, one repeat", "11100000", {"R1", "I", "I"}, "1-"},
        {"refused again on the repeat", "11100000", {"R1", "I", "R1", "I", "I"}, "11-"},
        {"two repeats at most before the own slot", "11100000", {"R1", "I", "R1", "I", "R1", "I"}, "11-"},
        {"the own slot lets it be repeated again", "11100000",
         {"R1", "I", "R1", "I", "A1", "R1", "I", "R1", "I"}, "1111"},
        {"asked in its own slot: no repeat left", "11100000", {"R2", "A2", "I"}, "-"},
        {"two terminals, the lower first", "11100000", {"R3", "R2", "I", "I", "I"}, "23-"},
        {"a terminal no longer present", "10100000", {"R2", "R3", "I", "I"}, "3-"},
        {"outside 1..8", "11111111", {"R0", "R9", "U0", "U9", "+", "I"}, "-"},
        {"unanswered: repeated once the module is heard again", "11100000", {"U2", "I", "I", "+", "I", "I"}, "--2-"},
        {"a module that says nothing", "11100000", {"U1", "I", "U2", "I", "U3", "I", "A1", "I"}, "----"},
        {"unanswered, then refused", "11100000", {"U1", "R1", "I", "I"}, "1-"},
        {"unanswered twice, answered between", "11100000", {"U1", "+", "I", "U1", "+", "I", "U1", "+", "I"}, "11-"},
    };
    for (const Case& c : cases) {
        RepeatedRequests r;
        // Counts the "+" events; unanswered() takes the count at that moment, and takeRepeat()
        // repeats such a terminal only after the count has moved on.
        long long heard = 0;
        std::string got;
        for (const std::string& e : c.events) {
            // Events of one character, such as "I" and "+", leave the terminal at 0.
            const int t = e.size() > 1 ? e[1] - '0' : 0;
            if (e[0] == 'R') r.refused(t);
            else if (e[0] == 'U') r.unanswered(t, heard);
            else if (e[0] == 'A') r.askedInRound(t);
            else if (e[0] == '+') ++heard;
            else {
                // Returns 0 when nothing is to be repeated. Terminals absent from Betriebsart or
                // outside 1..8 are passed over, and the lowest refused terminal comes first: R3
                // then R2 gives "23".
                const int repeat = r.takeRepeat(c.betriebsart, heard);
                got += repeat == 0 ? '-' : static_cast<char>('0' + repeat);
            }
        }
        EXPECT_EQ(got, c.repeats) << c.what;
    }
}

// isDue only looks and may be asked any number of times. takeIfDue consumes the moment, so
// afterwards 10:01:51 is no longer due until 10:11:50.
TEST(PollingRules, IsDueAsksWithoutTakingTheMoment) {
    DueTime d = firstDue(Recurrence::RadioClockQuery, at(10, 0, 0));
    EXPECT_FALSE(isDue(d, at(10, 1, 49)));
    EXPECT_TRUE(isDue(d, at(10, 1, 50)));
    EXPECT_TRUE(isDue(d, at(10, 1, 50)));
    EXPECT_TRUE(takeIfDue(d, at(10, 1, 50)));
    EXPECT_FALSE(isDue(d, at(10, 1, 51)));
}

} // namespace
} // namespace korvant::link
