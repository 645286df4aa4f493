#pragma once
// How long a booking fetch keeps the polling round waiting. A status answer whose ring
// counter shows stored bookings starts a fetch (the booking request); each booking taken
// asks for the next one (the follow-up) until the module's store is empty. The round's next
// request would break the fetch off, and at 19200 baud the 1.7 s of one slot carry about 28
// bookings: a terminal that stores more in a round than that falls behind until its store
// overflows. So the round waits while the fetch still brings bookings, within bounds.
#include "platform/loop/event_loop.h"

namespace korvant::link {

struct BookingFetch {
    // A booking asked for is awaited this long; a fetch that brings nothing in this time is
    // over (the module's store is empty, or the answer was lost).
    static constexpr platform::Millis kAnswerWaitMs = 1'000;
    // The longest a fetch holds the round: a full store (98 bookings) and what comes while it
    // is fetched, with room for slow answers.
    static constexpr platform::Millis kHoldLimitMs = 15'000;

    platform::Millis startedAt = -1; // loop time of the booking request; -1: no fetch
    platform::Millis askedAt = -1;   // loop time of the last request for a booking
    int terminal = 0;                // whose bookings are fetched, 1..8

    // The booking request of a status answer went out: a fetch starts.
    void started(platform::Millis now, int t) {
        startedAt = askedAt = now;
        terminal = t;
    }
    // The next booking was asked for.
    void askedNext(platform::Millis now) {
        if (startedAt >= 0) askedAt = now;
    }
    // The fetch came to its end (the module holds nothing more, or the booking waits for
    // the next status answer).
    void ended() { startedAt = askedAt = -1; }
    // The module reported stored bookings but brought none on the request: the request or
    // its answer was lost on the line.
    bool lostFirst(platform::Millis now) const {
        return startedAt >= 0 && askedAt == startedAt && now - askedAt >= kAnswerWaitMs;
    }
    // A booking was asked for less than `window` ago and the fetch goes on.
    bool askedWithin(platform::Millis now, platform::Millis window) const {
        return startedAt >= 0 && now - askedAt < window;
    }
    // True while the round waits for the fetch.
    bool holdsRound(platform::Millis now) const {
        return startedAt >= 0 && now - askedAt < kAnswerWaitMs && now - startedAt < kHoldLimitMs;
    }
};

} // namespace korvant::link
