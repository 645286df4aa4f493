/*
 * Polling decisions as pure functions, except RepeatedRequests, which keeps three things per
 * terminal: a refused flag, the byte count at an unanswered request (-1: none) and its repeat
 * count. takeRepeat hands out the lowest due terminal and clears its marks. askedInRound wipes all
 * three. Due times count whole seconds and move on only in takeIfDue.
 */
#include "link/polling/polling_rules.h"

#include "platform/text/datetime_format.h"

namespace korvant::link {
namespace {

constexpr long long kDay = 24 * 3600;
constexpr long long kTenMinutes = 600;
constexpr long long kRadioOffset = 60 + 50; // hh:m1:50 is 1 min 50 s into its ten minutes

// The smallest offset + k * period (k whole) at or after t.
long long firstAtOrAfter(long long t, long long offset, long long period) {
    const long long d = t - offset;
    // Truncating division already rounds a negative d up. With offset 110 and period 600, t=100
    // gives 110 and t=111 gives 710.
    const long long k = d >= 0 ? (d + period - 1) / period : d / period; // rounded up
    return offset + k * period;
}

} // namespace

int nextSlot(int abfragezeiger) {
    const int z = abfragezeiger + 1;
    return z < 0 || z > 8 ? 0 : z;
}

void RepeatedRequests::refused(int t) {
    if (t < 1 || t > 8) return;
    const auto i = static_cast<std::size_t>(t - 1);
    if (repeats_[i] < kRepeats) refused_[i] = true;
}

void RepeatedRequests::unanswered(int t, long long heard) {
    if (t < 1 || t > 8) return;
    const auto i = static_cast<std::size_t>(t - 1);
    // A refusal stays a refusal; a lost answer does not replace it.
    if (repeats_[i] < kRepeats && !refused_[i]) unansweredAt_[i] = heard;
}

void RepeatedRequests::askedInRound(int t) {
    if (t < 1 || t > 8) return;
    const auto i = static_cast<std::size_t>(t - 1);
    refused_[i] = false;
    unansweredAt_[i] = -1;
    repeats_[i] = 0;
}

int RepeatedRequests::takeRepeat(std::string_view betriebsart, long long heard) {
    for (std::size_t i = 0; i < refused_.size(); ++i) {
        const bool due = refused_[i] || (unansweredAt_[i] >= 0 && heard > unansweredAt_[i]);
        if (!due) continue;
        refused_[i] = false;
        unansweredAt_[i] = -1;
        // The marks are cleared first, so a terminal gone from Betriebsart is not tried again.
        if (i >= betriebsart.size() || betriebsart[i] == '0') continue; // no longer a terminal
        ++repeats_[i];
        return static_cast<int>(i) + 1;
    }
    return 0;
}

PollRequest pollRequest(int takt, int slot, std::string_view betriebsart, const platform::DateTime& now,
                        std::string_view time) {
    switch (takt) {
    case 1: {
        if (slot < 1 || slot > 8) return {};
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        if (i >= betriebsart.size() || betriebsart[i] == '0') return {};
        return {slot, true};
    }
    case 2:
        return now.minute == 0 ? PollRequest{1, false} : PollRequest{};
    case 3:
        return platform::formatTime(now).substr(0, 5) == time ? PollRequest{1, false} : PollRequest{};
    default:
        return {};
    }
}

long long periodSeconds(Recurrence r) { return r == Recurrence::RadioClockQuery ? kTenMinutes : kDay; }

long long nextOccurrence(Recurrence r, long long fromSeconds) {
    if (r == Recurrence::RadioClockQuery) return firstAtOrAfter(fromSeconds, kRadioOffset, kTenMinutes);
    return firstAtOrAfter(fromSeconds, 0, kDay);
}

DueTime firstDue(Recurrence r, const platform::DateTime& now) {
    const long long t = now.toSeconds();
    // Midnight jobs search from one second on, so a start exactly at midnight does not run them.
    return {r, nextOccurrence(r, r == Recurrence::MidnightJobs ? t + 1 : t)};
}

bool takeIfDue(DueTime& d, const platform::DateTime& now) {
    const long long t = now.toSeconds();
    const long long period = periodSeconds(d.kind);
    // With the radio clock's 600 s period, a moment over 900 s ahead means the clock went back.
    if (d.next - t > period + period / 2) d.next = nextOccurrence(d.kind, t);
    if (t < d.next) return false;
    // Searching from t + 1 skips the moment just taken.
    d.next = nextOccurrence(d.kind, t + 1);
    return true;
}

// d is a copy, so the caller's moment is not taken.
bool isDue(DueTime d, const platform::DateTime& now) { return takeIfDue(d, now); }

} // namespace korvant::link
