// How long a booking fetch keeps the polling round waiting.
#include "link/booking_fetch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvant::link {
namespace {

// Each case replays its events on a fresh fetch. As the cases show, the round is held for 1000 ms
// after a start and after each askedNext, but never at or past 15000 ms from the latest start, and
// never after ended.
TEST(BookingFetch, HoldsTheRoundWhileBookingsComeAndNoLongerThanItsLimit) {
    struct Step {
        char event; // 's' started, 'n' asked for the next, 'e' ended, '?' asks whether it holds,
                    // 'l' whether its first booking was lost
        platform::Millis at;
        // Also the expected result of lostFirst for 'l'; the value is not read for 's', 'n' and
        // 'e'.
        bool holds; // for '?'
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // Worked numbers: in "at most its limit" the askedNext at 14500 would hold until 15500, yet
    // the round is free at 15000, 15 s after the start at 0. In "a new fetch starts its own limit"
    // it still holds at 34500, because the second start at 20000 counts.
    const std::vector<Case> cases = {
        {"no fetch", {{'?', 0, false}, {'n', 100, false}, {'?', 100, false}}},
        {"a booking awaited", {{'s', 1000, false}, {'?', 1999, true}, {'?', 2000, false}}},
        {"each booking asked for waits again", {{'s', 0, false}, {'n', 900, false}, {'?', 1899, true}, {'?', 1900, false}}},
        {"ended", {{'s', 0, false}, {'n', 500, false}, {'e', 600, false}, {'?', 601, false}}},
        {"at most its limit", {{'s', 0, false}, {'n', 14'500, false}, {'?', 14'999, true}, {'?', 15'000, false}}},
        {"a new fetch starts its own limit", {{'s', 0, false}, {'s', 20'000, false}, {'n', 34'000, false}, {'?', 34'500, true}}},
        {"no first booking", {{'l', 0, false}, {'s', 0, false}, {'l', 999, false}, {'l', 1000, true}}},
        {"a first booking came", {{'s', 0, false}, {'n', 300, false}, {'l', 5000, false}}},
        {"ended without one", {{'s', 0, false}, {'e', 200, false}, {'l', 5000, false}}},
    };
    // A new BookingFetch for every case, so no state is carried from one case into the next.
    for (const Case& c : cases) {
        BookingFetch f;
        for (const Step& s : c.steps) {
            // In "no first booking", lostFirst turns true 1000 ms after a start that had no
            // askedNext or ended before it.
            if (s.event == 's') f.started(s.at, 2);
            else if (s.event == 'n') f.askedNext(s.at);
            else if (s.event == 'e') f.ended();
            else if (s.event == 'l') EXPECT_EQ(f.lostFirst(s.at), s.holds) << c.what << " at " << s.at;
            else EXPECT_EQ(f.holdsRound(s.at), s.holds) << c.what << " at " << s.at;
        }
    }
}

} // namespace
} // namespace korvant::link
