// The program's event loop on Qt: order of calls, cancelling, nested runs, file
// descriptors and stopping. Every wait is bounded by a guard call.
#include "gui/qt_loop.h"
#include "gui/tests/qt_app.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace korvant::gui {
namespace {

struct QtLoopTest : ::testing::Test {
    // Members are initialised in declaration order, so the comma expression creates the
    // QApplication before QtLoop is constructed.
    bool appReady = (testing::qtApp(), true);
    QtLoop loop;
    bool timedOut = false;
    // Scheduled after loop exists. After 5 s it sets timedOut, which every runUntil below also
    // checks, so no wait can hang.
    platform::CallId guard = loop.callLater(5000, [this] { timedOut = true; });

    bool runUntil(const std::function<bool()>& done) {
        // The loop's own result is returned unchanged; only the predicate gets the timeout added.
        const bool ok = loop.runUntil([&] { return done() || timedOut; });
        EXPECT_FALSE(timedOut) << "the wait did not end within 5 s of the test's start";
        return ok;
    }
};

TEST_F(QtLoopTest, CallsRunInDueOrderAndEqualDueTimesInTheOrderScheduled) {
    std::vector<int> order;
    loop.callLater(30, [&] { order.push_back(1); });
    loop.callLater(10, [&] { order.push_back(2); });
    loop.callLater(10, [&] { order.push_back(3); });
    loop.callLater(0, [&] { order.push_back(4); });
    EXPECT_TRUE(runUntil([&] { return order.size() == 4; }));
    // 4 (delay 0) comes first, then 2 and 3, both due at 10, in the order they were scheduled,
    // then 1 at 30.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
}

TEST_F(QtLoopTest, ACallRunsNoEarlierThanItsDelay) {
    const platform::Millis start = loop.now();
    platform::Millis ranAt = -1;
    loop.callLater(40, [&] { ranAt = loop.now(); });
    runUntil([&] { return ranAt >= 0; });
    EXPECT_GE(ranAt - start, 40);
}

TEST_F(QtLoopTest, ACancelledCallNeverRunsAndUnknownIdsAreIgnored) {
    bool ran = false, later = false;
    const auto id = loop.callLater(5, [&] { ran = true; });
    loop.cancel(id);
    // A second cancel of the same id must be a no-op.
    loop.cancel(id);
    // An id that was never issued must also be ignored.
    loop.cancel(987654);
    // Waiting for this later call keeps the loop running well past the cancelled call's 5 ms due
    // time.
    loop.callLater(20, [&] { later = true; });
    runUntil([&] { return later; });
    EXPECT_FALSE(ran);
}

TEST_F(QtLoopTest, ACallOfDelayZeroRunsAfterTheCallThatScheduledIt) {
    std::vector<std::string> order;
    loop.callLater(0, [&] {
        // Scheduling from inside a call must not run the new call before the current call
        // finishes, even with delay 0.
        loop.callLater(0, [&] { order.push_back("inner"); });
        order.push_back("outer");
    });
    runUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(QtLoopTest, ANestedRunLetsLaterCallsGoOnAndItsCallerContinues) {
    std::vector<std::string> order;
    bool released = false, outerDone = false;
    loop.callLater(0, [&] {
        order.push_back("modal starts");
        loop.callLater(10, [&] {
            order.push_back("tick while modal");
            released = true;
        });
        // This calls loop.runUntil directly instead of the fixture helper, so it adds timedOut to
        // the predicate itself.
        EXPECT_TRUE(loop.runUntil([&] { return released || timedOut; }));
        order.push_back("modal returned");
        outerDone = true;
    });
    runUntil([&] { return outerDone; });
    EXPECT_EQ(order, (std::vector<std::string>{"modal starts", "tick while modal", "modal returned"}));
}

TEST_F(QtLoopTest, AReadableDescriptorCallsItsWatcherUntilUnwatched) {
    int fds[2];
    // A non-blocking pipe lets the read loop stop when the pipe is empty (read returns -1) instead
    // of blocking.
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    std::string got;
    platform::CallId watch = 0;
    watch = loop.watchReadable(fds[0], [&] {
        char buf[16];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
        if (got.size() >= 3) loop.unwatch(watch); // unwatching inside its own call is safe
    });
    ASSERT_EQ(::write(fds[1], "ab", 2), 2);
    runUntil([&] { return got == "ab"; });
    ASSERT_EQ(::write(fds[1], "c", 1), 1);
    runUntil([&] { return got == "abc"; });
    // Written after the watcher unwatched itself at "abc". The 30 ms wait below gives it time to
    // be delivered, and got must still not contain it.
    ASSERT_EQ(::write(fds[1], "d", 1), 1);
    bool later = false;
    loop.callLater(30, [&] { later = true; });
    runUntil([&] { return later; });
    EXPECT_EQ(got, "abc");
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(QtLoopTest, StopEndsEveryRunAndRefusesNewOnes) {
    bool innerResult = true, innerReturned = false;
    loop.callLater(0, [&] {
        // This predicate is never true, so only stop() can end the nested run, and it must then
        // return false.
        innerResult = loop.runUntil([] { return false; });
        innerReturned = true;
    });
    loop.callLater(10, [&] { loop.stop(); });
    EXPECT_FALSE(loop.runUntil([&] { return timedOut; }));
    EXPECT_TRUE(innerReturned);
    EXPECT_FALSE(innerResult);
    // Once stopped, a new run returns false at once instead of waiting.
    EXPECT_FALSE(loop.runUntil([] { return false; }));
    // The guard never fired, so both runs ended through stop() and neither waited the full 5 s.
    EXPECT_FALSE(timedOut);
}

TEST_F(QtLoopTest, NowNeverGoesBackwards) {
    // now() is read 1000 times in a row, and each value must be at least the one before.
    platform::Millis last = loop.now();
    for (int i = 0; i < 1000; ++i) {
        const platform::Millis t = loop.now();
        EXPECT_GE(t, last);
        last = t;
    }
}

} // namespace
} // namespace korvant::gui
