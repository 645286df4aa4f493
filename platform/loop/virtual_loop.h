#pragma once
// The event loop on virtual time, for tests: nothing happens between calls, and time moves
// only when the test says so. advance(ms) runs every call that falls due on the way, in time
// order, with now() standing at each call's due time while it runs.
#include "platform/loop/event_loop.h"

#include <cstddef>
#include <map>
#include <unordered_map>
#include <utility>

namespace korvant::platform {

class VirtualLoop : public EventLoop {
public:
    // runUntil gives up once it would have to jump further than this past where it started.
    static constexpr Millis kDefaultRunUntilLimit = 24LL * 3600 * 1000;
    // A loop that keeps scheduling calls at one instant never lets time move on; past this
    // many calls at one moment the run stops instead of hanging the test.
    static constexpr std::size_t kMaxCallsAtOneInstant = 100'000;

    Millis now() const override { return now_; }
    CallId callLater(Millis delay, std::function<void()> fn) override;
    void cancel(CallId id) override;
    CallId watchReadable(int fd, std::function<void()> fn) override;
    void unwatch(CallId id) override;
    // Jumps from due call to due call until done(). False when nothing is left that could make
    // done() true, when the next call lies past the limit, or on a run-away at one instant.
    bool runUntil(const std::function<bool()>& done) override;

    // Moves time forward by ms, running every call due up to then (also calls scheduled on
    // the way that fall due in time). False only after a run-away at one instant.
    bool advance(Millis ms);
    // Runs what is due now, including calls that these schedule with delay 0.
    bool runPending() { return advance(0); }
    // Waits up to timeoutMs of real time for a watched descriptor to become readable (or hung
    // up) and runs the callbacks of those that are. Returns how many callbacks ran.
    int pollFds(int timeoutMs);

    std::size_t pendingCount() const { return calls_.size(); }
    std::size_t watchCount() const { return watches_.size(); }
    void setRunUntilLimit(Millis limit) { runUntilLimit_ = limit; }

private:
    using Key = std::pair<Millis, CallId>; // due time, then scheduling order
    struct Watch {
        int fd;
        std::function<void()> fn;
    };

    // Runs the earliest pending call at its due time; false on a run-away at one instant.
    bool runEarliest();
    // Counts calls run at the current instant; false once the run-away bound is passed.
    bool countCallAtNow();

    Millis now_ = 0;
    CallId nextId_ = 1;
    std::map<Key, std::function<void()>> calls_;
    std::unordered_map<CallId, Millis> dueOf_;
    std::map<CallId, Watch> watches_;
    Millis runUntilLimit_ = kDefaultRunUntilLimit;
    Millis instant_ = -1;
    std::size_t callsAtInstant_ = 0;
};

} // namespace korvant::platform
