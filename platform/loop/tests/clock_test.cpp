/*
 * Tests VirtualClock on a VirtualLoop and then SystemClock on the real system. VirtualClock is
 * checked for whole-second movement, setting, the change notice arriving as a separate loop event,
 * refusal, and a destroyed clock cancelling its notice. SystemClock is checked through localTimeOf
 * under a fixed zone set by ZoneGuard, through now() read between two readings of the system
 * clock, through rejection of impossible times, and through removal of its watch.
 */
#include "platform/loop/system_clock.h"
#include "platform/loop/virtual_clock.h"
#include "platform/loop/virtual_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace korvant::platform {
namespace {

class VirtualClockTest : public ::testing::Test {
protected:
    VirtualClockTest() {
        clock.onTimeChanged = [this] { ++notices; };
    }
    VirtualLoop loop;
    // One second before a new year, so a single second of loop time crosses day, month and year at
    // once.
    VirtualClock clock{loop, DateTime{2023, 12, 31, 23, 59, 59}};
    int notices = 0;
};

TEST_F(VirtualClockTest, MovesWithTheLoopInWholeSeconds) {
    EXPECT_EQ(clock.now(), (DateTime{2023, 12, 31, 23, 59, 59}));
    // 999 ms divide to zero whole seconds, so the shown time stays put; the next millisecond makes
    // 1000 and rolls over.
    loop.advance(999);
    EXPECT_EQ(clock.now(), (DateTime{2023, 12, 31, 23, 59, 59}));
    loop.advance(1);
    EXPECT_EQ(clock.now(), (DateTime{2024, 1, 1, 0, 0, 0}));
    // 2024 is a leap year: 31 January days plus 29 February days make 60, landing on 1 March.
    loop.advance(60 * 86400 * 1000LL);
    EXPECT_EQ(clock.now(), (DateTime{2024, 3, 1, 0, 0, 0})); // through 29 February
}

TEST_F(VirtualClockTest, SetMovesTheClockAndTheChangeIsNoticedOnTheLoop) {
    loop.advance(500);
    clock.set(DateTime{2024, 6, 1, 12, 0, 0});
    EXPECT_EQ(clock.now(), (DateTime{2024, 6, 1, 12, 0, 0}));
    // set posts the notice with delay 0, so it only runs once the loop is run.
    EXPECT_EQ(notices, 0); // the notice is an event of its own
    loop.runPending();
    EXPECT_EQ(notices, 1);
    // set restarted the count from loop time 500, so 1000 ms later shows exactly one more second.
    loop.advance(1000);
    EXPECT_EQ(clock.now(), (DateTime{2024, 6, 1, 12, 0, 1}));
}

TEST_F(VirtualClockTest, SetSystemTimeRecordsMovesAndNotifiesOncePerSetting) {
    EXPECT_TRUE(clock.setSystemTime(DateTime{2024, 2, 29, 8, 30, 0}));
    EXPECT_TRUE(clock.setSystemTime(DateTime{2024, 2, 29, 8, 31, 0}));
    EXPECT_EQ(clock.now(), (DateTime{2024, 2, 29, 8, 31, 0}));
    loop.runPending();
    // Two settings before the loop runs queue two notices, one for each setting.
    EXPECT_EQ(notices, 2);
    ASSERT_EQ(clock.setRequests().size(), 2u);
    EXPECT_EQ(clock.setRequests()[0], (DateTime{2024, 2, 29, 8, 30, 0}));
}

TEST_F(VirtualClockTest, ARefusedOrImpossibleSettingLeavesTheClockAlone) {
    clock.refuseSetting(true);
    EXPECT_FALSE(clock.setSystemTime(DateTime{2024, 1, 1, 0, 0, 0}));
    clock.refuseSetting(false);
    EXPECT_FALSE(clock.setSystemTime(DateTime{2024, 2, 30, 0, 0, 0}));
    EXPECT_FALSE(clock.setSystemTime(DateTime{2024, 1, 1, 25, 0, 0}));
    loop.runPending();
    EXPECT_EQ(clock.now(), (DateTime{2023, 12, 31, 23, 59, 59}));
    EXPECT_EQ(notices, 0);
    // All three values are recorded, because setSystemTime stores the value before it checks
    // refusal or validity.
    EXPECT_EQ(clock.setRequests().size(), 3u);
}

// The program sets the clock and then marks that it did so; the notice must see the mark.
TEST_F(VirtualClockTest, TheNoticeComesAfterTheHandlerThatSetTheTime) {
    bool setByProgram = false;
    std::optional<bool> seenByNotice;
    clock.onTimeChanged = [&] { seenByNotice = setByProgram; };
    loop.callLater(5, [&] {
        clock.setSystemTime(DateTime{2024, 1, 1, 1, 0, 0});
        setByProgram = true;
    });
    // The handler runs at 5 and posts the notice with delay 0. advance(5) also runs calls
    // scheduled on the way, so the notice runs after the handler has set the mark.
    loop.advance(5);
    ASSERT_TRUE(seenByNotice.has_value());
    EXPECT_TRUE(*seenByNotice);
}

TEST(VirtualClock, APendingNoticeOutlivingTheClockIsDropped) {
    VirtualLoop loop;
    {
        VirtualClock clock(loop, DateTime{2024, 1, 1});
        clock.onTimeChanged = [] { FAIL() << "notice of a destroyed clock"; };
        clock.set(DateTime{2024, 1, 2});
    }
    // The destructor cancelled the queued notice. Advancing then proves it never runs against the
    // destroyed clock.
    EXPECT_EQ(loop.pendingCount(), 0u);
    loop.advance(10);
}

// Runs a test body under a chosen zone and puts the zone back afterwards.
class ZoneGuard {
public:
    // Remembers any earlier TZ, then tzset makes the C library read the new zone.
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        // Restores the old zone, or removes TZ when there was none, so later tests see the zone
        // they started with.
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was unset before the guard.
    std::optional<std::string> old_;
};

TEST(SystemClock, LocalTimeFollowsTheZoneAndSummerTime) {
    // A POSIX TZ string: one hour ahead of UTC, with a summer-time rule that adds a second hour in
    // July.
    ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(localTimeOf(DateTime{2024, 7, 1, 12, 0, 0}.toSeconds()), (DateTime{2024, 7, 1, 14, 0, 0}));
    EXPECT_EQ(localTimeOf(DateTime{2024, 1, 1, 12, 0, 0}.toSeconds()), (DateTime{2024, 1, 1, 13, 0, 0}));
    // 23:30 UTC on the last day of 2023 is already 00:30 on 1 January locally, so the zone shift
    // carries into the next year.
    EXPECT_EQ(localTimeOf(DateTime{2023, 12, 31, 23, 30, 0}.toSeconds()), (DateTime{2024, 1, 1, 0, 30, 0}));
}

TEST(SystemClock, NowIsTheLocalTimeOfTheSystem) {
    VirtualLoop loop;
    SystemClock clock(loop);
    // Read as the clock reads it: time() may run up to a tick behind CLOCK_REALTIME.
    const auto seconds = [] {
        timespec ts{};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        return static_cast<long long>(ts.tv_sec);
    };
    const long long before = seconds();
    const DateTime now = clock.now();
    const long long after = seconds();
    // A second boundary may fall between the readings, so either one is accepted.
    EXPECT_TRUE(now == localTimeOf(before) || now == localTimeOf(after));
}

TEST(SystemClock, AnImpossibleTimeIsRefusedWithoutTouchingTheSystem) {
    VirtualLoop loop;
    SystemClock clock(loop);
    // valid() rejects these before mktime or clock_settime run, so the test needs no right to set
    // the clock and no notice is posted.
    EXPECT_FALSE(clock.setSystemTime(DateTime{2024, 2, 30, 12, 0, 0}));
    EXPECT_FALSE(clock.setSystemTime(DateTime{2024, 1, 1, 12, 61, 0}));
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST(SystemClock, LeavesNothingWatchedBehind) {
    VirtualLoop loop;
    {
        SystemClock clock(loop);
        // The clock registers a watch only when its change timer could be created, so 0 is also
        // accepted.
        EXPECT_EQ(loop.watchCount(), clock.watchingChanges() ? 1u : 0u);
    }
    EXPECT_EQ(loop.watchCount(), 0u);
}

} // namespace
} // namespace korvant::platform
