/*
 * Checks the five date and time texts on chosen moments: zero padding, the two-digit year,
 * out-of-range fields and a default DateTime.
 */
#include "platform/text/datetime_format.h"

#include <gtest/gtest.h>

using namespace korvant::platform;

TEST(DateTimeFormat, FiveFormatsZeroPadded) {
    DateTime t;
    t.year = 2007; t.month = 3; t.day = 4; t.hour = 5; t.minute = 6; t.second = 7;
    EXPECT_EQ(formatStamp(t), "04-03-2007 05:06:07");
    EXPECT_EQ(formatDate(t), "04-03-2007");
    EXPECT_EQ(formatTime(t), "05:06:07");
    // The short year keeps only its last two digits: 2007 gives '07'.
    EXPECT_EQ(formatYYMMDD(t), "070304");
    EXPECT_EQ(formatHHMMSS(t), "050607");
}

TEST(DateTimeFormat, LastSecondOfTheYear) {
    DateTime t;
    t.year = 1999; t.month = 12; t.day = 31; t.hour = 23; t.minute = 59; t.second = 59;
    EXPECT_EQ(formatStamp(t), "31-12-1999 23:59:59");
    EXPECT_EQ(formatYYMMDD(t), "991231");
    EXPECT_EQ(formatHHMMSS(t), "235959");
    EXPECT_EQ(formatTime(t), "23:59:59");
}

TEST(DateTimeFormat, TimeFieldsOutOfRangeKeepTheirLastTwoDigits) {
    DateTime t;
    t.hour = 124; t.minute = -1; t.second = 60;
    // 124 keeps '24', -1 wraps to '99' and 60 stays '60': no field is checked against its range.
    EXPECT_EQ(formatTime(t), "24:99:60");
    EXPECT_EQ(formatTime(DateTime{}), "00:00:00");
}

TEST(DateTimeFormat, TwoDigitYearOfTwoThousand) {
    DateTime t; // 2000-01-01 00:00:00
    // A default DateTime is the first moment of 2000, so its year is '00'.
    EXPECT_EQ(formatYYMMDD(t), "000101");
    EXPECT_EQ(formatHHMMSS(t), "000000");
    EXPECT_EQ(formatStamp(t), "01-01-2000 00:00:00");
}
