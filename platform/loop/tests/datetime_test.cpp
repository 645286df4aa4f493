/*
 * Checks DateTime's calendar arithmetic. toSeconds, fromSeconds and isoWeekday are compared
 * against fixed known moments and against timegm for every day from 1900 to 2100. The tests also
 * cover the rules of valid(), the clamping of fromSeconds to years 1 through 9999, and the absence
 * of overflow on wild field values.
 */
#include "platform/loop/clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>

namespace korvant::platform {
namespace {

// A moment, its signed seconds from 1970-01-01 UTC, and its ISO weekday (1 for Monday through 7
// for Sunday).
struct CalendarCase {
    DateTime t;
    long long seconds;
    int isoWeekday;
};

TEST(DateTime, KnownMomentsGiveTheirSecondsAndWeekday) {
    // The cases cover the epoch, a second before it (negative), a 400-year leap day, the non-leap
    // centuries 1900 and 2100, and both calendar ends.
    const CalendarCase cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0, 4},
        {{2000, 2, 29, 12, 34, 56}, 951827696, 2},
        {{1969, 12, 31, 23, 59, 59}, -1, 3},
        {{2024, 12, 31, 23, 59, 59}, 1735689599, 2},
        {{1, 1, 1, 0, 0, 0}, -62135596800, 1},
        {{9999, 12, 31, 23, 59, 59}, 253402300799, 5},
        {{2100, 3, 1, 0, 0, 0}, 4107542400, 1},
        {{1900, 2, 28, 6, 0, 1}, -2203955999, 3},
    };
    for (const auto& c : cases) {
        // Labels each failure with the case's second count.
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(c.t.toSeconds(), c.seconds);
        EXPECT_EQ(c.t.isoWeekday(), c.isoWeekday);
        EXPECT_EQ(DateTime::fromSeconds(c.seconds), c.t);
        EXPECT_TRUE(c.t.valid());
    }
}

// Every day of three centuries against the C library's own UTC arithmetic.
TEST(DateTime, EveryDayFrom1900To2100AgreesWithTimegm) {
    int expectedWeekday = DateTime{1900, 1, 1}.isoWeekday();
    EXPECT_EQ(expectedWeekday, 1); // 1900-01-01 was a Monday
    for (long long s = DateTime{1900, 1, 1}.toSeconds(); s <= DateTime{2100, 12, 31}.toSeconds();
         s += 86400) {
        // 3723 s is 1 h 2 min 3 s, so every day is checked at 01:02:03 and not only at midnight.
        const DateTime t = DateTime::fromSeconds(s + 3723); // 01:02:03 of that day
        std::tm parts{};
        parts.tm_year = t.year - 1900;
        parts.tm_mon = t.month - 1;
        parts.tm_mday = t.day;
        parts.tm_hour = t.hour;
        parts.tm_min = t.minute;
        parts.tm_sec = t.second;
        // timegm reads the fields as UTC, with no zone applied, so it must give back the same
        // count.
        ASSERT_EQ(static_cast<long long>(timegm(&parts)), s + 3723) << t.year << "-" << t.month << "-" << t.day;
        ASSERT_TRUE(t.valid());
        ASSERT_EQ(t.hour * 10000 + t.minute * 100 + t.second, 10203);
        ASSERT_EQ(t.isoWeekday(), expectedWeekday);
        // The weekday cycles from 7 back to 1: 7 % 7 + 1 = 1.
        expectedWeekday = expectedWeekday % 7 + 1;
    }
}

// The table covers 400-year and 100-year leap rules, the 30-day April, hours, minutes and seconds
// one past their top, negative and zero fields, and the year bounds 1 and 9999.
TEST(DateTime, ValidAcceptsOnlyCalendarDatesAndTimesOfDay) {
    const struct {
        DateTime t;
        bool valid;
    } cases[] = {
        {{2000, 2, 29}, true},           {{1900, 2, 29}, false},
        {{2024, 2, 29}, true},           {{2023, 2, 29}, false},
        {{2023, 4, 30}, true},           {{2023, 4, 31}, false},
        {{2023, 12, 31, 23, 59, 59}, true},
        {{2023, 1, 1, 24, 0, 0}, false}, {{2023, 1, 1, 0, 60, 0}, false},
        {{2023, 1, 1, 0, 0, 60}, false}, {{2023, 1, 1, -1, 0, 0}, false},
        {{2023, 0, 1}, false},           {{2023, 13, 1}, false},
        {{2023, 1, 0}, false},           {{0, 1, 1}, false},
        {{10000, 1, 1}, false},          {{1, 1, 1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.valid(), c.valid) << c.t.year << "-" << c.t.month << "-" << c.t.day << " "
                                        << c.t.hour << ":" << c.t.minute << ":" << c.t.second;
    }
}

TEST(DateTime, FromSecondsStaysWithinTheCalendarForAnyCount) {
    // Counts beyond the supported range clamp to the last or first second of the calendar.
    EXPECT_EQ(DateTime::fromSeconds(LLONG_MAX), (DateTime{9999, 12, 31, 23, 59, 59}));
    EXPECT_EQ(DateTime::fromSeconds(LLONG_MIN), (DateTime{1, 1, 1, 0, 0, 0}));
}

TEST(DateTime, ArithmeticOnOutOfRangeFieldsDoesNotOverflow) {
    // Not valid, but a stray value must not make the arithmetic undefined.
    const DateTime wild{INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX};
    EXPECT_FALSE(wild.valid());
    (void)wild.toSeconds();
    (void)wild.isoWeekday();
    // Minutes past the hour carry over as plain seconds.
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 90, 0}).toSeconds(), 5400);
}

} // namespace
} // namespace korvant::platform
