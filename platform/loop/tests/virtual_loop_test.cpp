/*
 * Tests VirtualLoop with no real waiting. The tests cover time ordering with ties broken by
 * scheduling order, calls scheduled during a run, cancellation from inside calls, clamping of odd
 * delays, runUntil's jumps and limits, nested runs, the bound on run-away scheduling at one
 * instant, and pollFds on real pipes.
 */
#include "platform/loop/virtual_loop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace korvant::platform {
namespace {

// Records which call ran and where the clock stood when it did.
struct Trace {
    std::vector<std::string> ran;
    // The callback records the name and the loop time at the moment it runs; name is copied, and
    // the loop and trace are used by reference.
    std::function<void()> note(VirtualLoop& loop, std::string name) {
        return [this, &loop, name] { ran.push_back(name + "@" + std::to_string(loop.now())); };
    }
};

TEST(VirtualLoop, AdvanceRunsDueCallsInTimeOrderWithTiesInSchedulingOrder) {
    VirtualLoop loop;
    Trace trace;
    loop.callLater(30, trace.note(loop, "c"));
    loop.callLater(10, trace.note(loop, "a"));
    loop.callLater(30, trace.note(loop, "d"));
    loop.callLater(10, trace.note(loop, "b"));
    loop.callLater(51, trace.note(loop, "late"));

    loop.advance(50);
    // Calls are keyed by due time and then by scheduling id, so a and b (both at 10) run in the
    // order they were scheduled. late is due at 51, past the target of 50.
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"a@10", "b@10", "c@30", "d@30"}));
    EXPECT_EQ(loop.now(), 50);
    EXPECT_EQ(loop.pendingCount(), 1u);

    loop.advance(1);
    EXPECT_EQ(trace.ran.back(), "late@51");
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(VirtualLoop, CallsScheduledOnTheWayRunInTheSameAdvanceWhenDue) {
    VirtualLoop loop;
    Trace trace;
    loop.callLater(10, [&] {
        trace.ran.push_back("first@" + std::to_string(loop.now()));
        loop.callLater(0, trace.note(loop, "zero"));
        loop.callLater(5, trace.note(loop, "five"));
        loop.callLater(100, trace.note(loop, "beyond"));
    });
    loop.callLater(10, trace.note(loop, "sibling"));

    loop.advance(20);
    // The delay-0 call runs after the handler that is running and after calls already due.
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"first@10", "sibling@10", "zero@10", "five@15"}));
    EXPECT_EQ(loop.pendingCount(), 1u);
}

TEST(VirtualLoop, ACallCancelledByAnotherAtTheSameMomentDoesNotRun) {
    VirtualLoop loop;
    Trace trace;
    CallId victim = 0;
    loop.callLater(10, [&] {
        trace.ran.push_back("canceller");
        loop.cancel(victim);
    });
    // victim is scheduled after the canceller, so it sorts behind it at the same due time and is
    // removed before its turn.
    victim = loop.callLater(10, trace.note(loop, "victim"));
    loop.callLater(10, trace.note(loop, "bystander"));

    loop.advance(10);
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"canceller", "bystander@10"}));
}

TEST(VirtualLoop, CancellingUnknownFinishedOrRunningCallsIsHarmless) {
    VirtualLoop loop;
    int runs = 0;
    CallId self = 0;
    self = loop.callLater(1, [&] {
        ++runs;
        // runEarliest removes the call's entry before invoking it, so this cancel finds nothing.
        loop.cancel(self); // already taken off the list while it runs
    });
    loop.advance(1);
    loop.cancel(self);
    loop.cancel(987654);
    loop.advance(10);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(VirtualLoop, RunPendingRunsOnlyWhatIsDueNow) {
    VirtualLoop loop;
    Trace trace;
    loop.advance(100);
    loop.callLater(0, trace.note(loop, "now"));
    loop.callLater(1, trace.note(loop, "later"));
    // runPending is advance(0): only calls due at 100 run, and time stays at 100.
    loop.runPending();
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"now@100"}));
    EXPECT_EQ(loop.now(), 100);
}

TEST(VirtualLoop, NegativeAndHugeDelaysAreSafe) {
    VirtualLoop loop;
    Trace trace;
    loop.advance(5);
    // A negative delay is treated as 0, so the call is due at 5.
    loop.callLater(-50, trace.note(loop, "negative"));
    loop.callLater(std::numeric_limits<Millis>::max(), trace.note(loop, "never"));
    loop.advance(0);
    EXPECT_EQ(trace.ran, (std::vector<std::string>{"negative@5"}));
    // Both the huge delay and the huge advance saturate at a far-future bound instead of
    // overflowing.
    loop.advance(std::numeric_limits<Millis>::max());
    EXPECT_GE(loop.now(), 5);
}

TEST(VirtualLoop, RunUntilJumpsToTheCallThatMakesItDone) {
    VirtualLoop loop;
    bool done = false;
    loop.callLater(1500, [&] { done = true; });
    loop.callLater(2000, [] {});
    EXPECT_TRUE(loop.runUntil([&] { return done; }));
    EXPECT_EQ(loop.now(), 1500);
    // The loop stops right after the call at 1500 makes done true, so the call at 2000 stays
    // pending.
    EXPECT_EQ(loop.pendingCount(), 1u);
}

TEST(VirtualLoop, RunUntilGivesUpWhenNothingCouldEverMakeItDone) {
    VirtualLoop loop;
    loop.callLater(10, [] {});
    // The only call runs at 10; with nothing left to run, done can never become true.
    EXPECT_FALSE(loop.runUntil([] { return false; }));
    EXPECT_EQ(loop.now(), 10);
}

TEST(VirtualLoop, RunUntilGivesUpPastItsTimeLimitWithATimerGoingOn) {
    VirtualLoop loop;
    std::function<void()> tick = [&] { loop.callLater(1000, tick); };
    loop.callLater(1000, tick);
    EXPECT_FALSE(loop.runUntil([] { return false; }));
    // The tick due at 86 400 000 ms (the limit) still runs. The next tick, 1000 ms later, lies
    // past the limit, so runUntil gives up there.
    EXPECT_EQ(loop.now(), VirtualLoop::kDefaultRunUntilLimit);

    loop.setRunUntilLimit(1000);
    const Millis start = loop.now();
    // The limit now counts from the new start: one tick at start + 1000 runs, and the next lies
    // beyond.
    EXPECT_FALSE(loop.runUntil([] { return false; }));
    EXPECT_LE(loop.now() - start, 1000);
}

TEST(VirtualLoop, ANestedRunNeverMovesTimeBackwards) {
    VirtualLoop loop;
    std::vector<Millis> seen;
    bool answered = false;
    loop.callLater(10, [&] {
        // A modal wait inside a call: time moves on to the answer.
        loop.runUntil([&] { return answered; });
        seen.push_back(loop.now());
    });
    loop.callLater(20, [&] { seen.push_back(loop.now()); });
    loop.callLater(40, [&] { answered = true; });
    loop.advance(30);
    // The nested wait runs the call at 20 and then the answer at 40. advance keeps the larger time
    // afterwards, so now ends at 40 rather than 30.
    EXPECT_EQ(seen, (std::vector<Millis>{20, 40}));
    EXPECT_EQ(loop.now(), 40);
}

TEST(VirtualLoop, ARunAwayAtOneInstantStopsInsteadOfHanging) {
    VirtualLoop loop;
    std::function<void()> again = [&] { loop.callLater(0, again); };
    loop.callLater(0, again);
    // Each call schedules another at 0 ms, so time never moves. The run stops after
    // kMaxCallsAtOneInstant calls at instant 0.
    EXPECT_FALSE(loop.advance(10));
    // The per-instant count was not reset because time did not move, so runUntil stops at once.
    EXPECT_FALSE(loop.runUntil([] { return false; }));
    EXPECT_EQ(loop.now(), 0);
}

class PipeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Each pipe gives a read end [0], which is watched, and a write end [1], which the test
        // writes to.
        ASSERT_EQ(::pipe(a), 0);
        ASSERT_EQ(::pipe(b), 0);
    }
    void TearDown() override {
        for (int fd : {a[0], a[1], b[0], b[1]}) ::close(fd);
    }
    int a[2] = {-1, -1};
    int b[2] = {-1, -1};
    VirtualLoop loop;
};

TEST_F(PipeFixture, PollFdsRunsTheCallbacksOfReadableDescriptorsOnly) {
    int aRuns = 0, bRuns = 0;
    loop.watchReadable(a[0], [&] {
        char c;
        // Reading the byte empties the pipe so it does not stay readable.
        ASSERT_EQ(::read(a[0], &c, 1), 1);
        ++aRuns;
    });
    loop.watchReadable(b[0], [&] { ++bRuns; });
    // Nothing has been written yet and the timeout is 0, so poll finds nothing ready.
    EXPECT_EQ(loop.pollFds(0), 0);
    ASSERT_EQ(::write(a[1], "x", 1), 1);
    EXPECT_EQ(loop.pollFds(1000), 1);
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(bRuns, 0);
}

TEST_F(PipeFixture, AWatchRemovedByAnEarlierCallbackIsNotRun) {
    int secondRuns = 0;
    CallId second = 0;
    loop.watchReadable(a[0], [&] { loop.unwatch(second); });
    second = loop.watchReadable(b[0], [&] { ++secondRuns; });
    ASSERT_EQ(::write(a[1], "x", 1), 1);
    ASSERT_EQ(::write(b[1], "y", 1), 1);
    // Watches are visited in id order, so a's callback runs first and removes b's watch. pollFds
    // looks each watch up again before calling it, so b is skipped.
    EXPECT_EQ(loop.pollFds(1000), 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(loop.watchCount(), 1u);
}

TEST_F(PipeFixture, AHungUpWriterWakesTheReader) {
    int runs = 0;
    loop.watchReadable(a[0], [&] { ++runs; });
    ::close(a[1]);
    // Marked closed so TearDown does not close it a second time.
    a[1] = -1;
    // Closing the only write end makes the read end report a hang-up, which pollFds treats as
    // ready.
    EXPECT_EQ(loop.pollFds(1000), 1);
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace korvant::platform
