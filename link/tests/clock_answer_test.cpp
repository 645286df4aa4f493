// Reading the module's clock and identification answers.
#include "link/clock_answer.h"

#include <gtest/gtest.h>

namespace korvant::link {
namespace {

// The result of splitFields is dereferenced without a check, so every message in this file must be
// one it can split.
MessageFields fields(const std::string& message) { return *splitFields(message); }

using Kind = ClockAnswer::Kind;
// The PC time handed to every case. TimeOnly answers keep its date 2026-12-12 and take only the
// module's time. The unsynchronised cases compare the module's hour and minute with its 10:20.
const platform::DateTime kPc{2026, 12, 12, 10, 20, 30};

// funkuhrSynchron is passed to readClockAnswer as the third argument. pcTime is compared only for
// TimeOnly and DateAndTime, and setModuleClock only for Unsynchronised.
struct Case {
    const char* what;
    std::string message;
    bool funkuhrSynchron;
    Kind kind;
    platform::DateTime pcTime; // for TimeOnly / DateAndTime
    bool setModuleClock;
};

// Tag 10 carries the date as YYMMDD and tag 11 the time as HHMMSS. Years 26 to 30 are read as 2026
// to 2030, while 00 and 31 fall back to TimeOnly. An impossible calendar day or month gives
// BadDate, an out-of-range or lettered time gives BadTime, and a time that is not six digits gives
// NoTime.
TEST(ClockAnswer, Table) {
    const Case cases[] = {
        {"synchronised, date and time", "1~01:4~03:1~10:261224~11:184502", false, Kind::DateAndTime,
         {2026, 12, 24, 18, 45, 2}, false},
        {"December date taken", "1~01:4~03:1~10:301231~11:000000", false, Kind::DateAndTime,
         {2030, 12, 31, 0, 0, 0}, false},
        {"date 000000: time only", "1~01:4~03:1~10:000000~11:120000", false, Kind::TimeOnly,
         {2026, 12, 12, 12, 0, 0}, false},
        {"year 31 not taken: time only", "1~01:4~03:1~10:310101~11:120000", false, Kind::TimeOnly,
         {2026, 12, 12, 12, 0, 0}, false},
        {"year 00 not taken: time only", "1~01:4~03:1~10:000101~11:120000", false, Kind::TimeOnly,
         {2026, 12, 12, 12, 0, 0}, false},
        {"31 November does not exist", "1~01:4~03:1~10:261131~11:120000", false, Kind::BadDate, {}, false},
        {"29 February 2027 does not exist", "1~01:4~03:1~10:270229~11:120000", false, Kind::BadDate, {}, false},
        {"29 February 2028 does", "1~01:4~03:1~10:280229~11:120000", false, Kind::DateAndTime,
         {2028, 2, 29, 12, 0, 0}, false},
        {"month 13", "1~01:4~03:1~10:261301~11:120000", false, Kind::BadDate, {}, false},
        {"day 98", "1~01:4~03:1~10:261298~11:120000", false, Kind::BadDate, {}, false},
        {"date with letters", "1~01:4~03:1~10:26a201~11:120000", false, Kind::BadDate, {}, false},
        {"hour 24", "1~01:4~03:1~10:261212~11:240000", false, Kind::BadTime, {}, false},
        {"minute 60", "1~01:4~03:1~10:261212~11:126000", false, Kind::BadTime, {}, false},
        {"time with letters", "1~01:4~03:1~10:261212~11:12ab00", false, Kind::BadTime, {}, false},
        {"no time", "1~01:4~03:1~10:261212~11:######", false, Kind::NoTime, {}, false},
        {"time of five characters", "1~01:4~03:1~10:261212~11:12000", false, Kind::NoTime, {}, false},
        {"sub-command not 1", "1~01:4~03:2~10:261212~11:120000", false, Kind::Ignored, {}, false},
        {"tags swapped", "1~01:4~03:1~11:120000~10:261212", false, Kind::Ignored, {}, false},
        // Unsynchronised: the module clock is set when hours and minutes both differ, or
        // whenever the PC clock was not set from the radio clock.
        {"unsynchronised, far off", "1~01:4~03:1~10:261212~11:081500~32:0", true, Kind::Unsynchronised, {}, true},
        {"unsynchronised, minutes off only", "1~01:4~03:1~10:261212~11:100000~32:0", true, Kind::Unsynchronised,
         {}, false},
        {"unsynchronised, hours off only", "1~01:4~03:1~10:261212~11:082000~32:0", true, Kind::Unsynchronised, {},
         false},
        {"unsynchronised, minutes off, PC not synchronised", "1~01:4~03:1~10:261212~11:100000~32:0", false,
         Kind::Unsynchronised, {}, true},
        {"field 5 other than 32:0 counts as synchronised", "1~01:4~03:1~10:261212~11:100000~32:1", false,
         Kind::DateAndTime, {2026, 12, 12, 10, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // Worked numbers for the unsynchronised cases against 10:20:30: 08:15 differs in both hour
        // and minute and sets the module clock. 10:00 and 08:20 each match one of the two, so they
        // set it only when funkuhrSynchron is false.
        const ClockAnswer a = readClockAnswer(fields(c.message), kPc, c.funkuhrSynchron);
        EXPECT_EQ(a.kind, c.kind) << c.what;
        // pcTime is only defined for the two kinds that set the PC clock, so the other kinds leave
        // it unchecked.
        if (c.kind == Kind::TimeOnly || c.kind == Kind::DateAndTime) {
            EXPECT_EQ(a.pcTime, c.pcTime) << c.what;
        }
        if (c.kind == Kind::Unsynchronised) {
            EXPECT_EQ(a.setModuleClock, c.setModuleClock) << c.what;
        }
    }
}

// The accepted identity text has 16 characters, 20 counted with the ~35: before it. The trailing
// counts below are on that same basis, so one character short or over loses the identity.
TEST(IdAnswer, AcceptedByDigitZeroIdentityOnlyFromATwentyCharacterField) {
    const IdAnswer ok = readIdAnswer(fields("1~01:8~03:0~33:0~35:VAVEDE-SIM 01.00"));
    EXPECT_TRUE(ok.accepted);
    ASSERT_TRUE(ok.identity);
    EXPECT_EQ(*ok.identity, "VAVEDE-SIM 01.00");

    // 33:1 is a refusal, and with no 35 field there is no identity either.
    const IdAnswer refused = readIdAnswer(fields("1~01:8~03:0~33:1"));
    EXPECT_FALSE(refused.accepted);
    EXPECT_FALSE(refused.identity);

    EXPECT_FALSE(readIdAnswer(fields("1~01:8~03:0~33:0~35:VAVEDE-SIM 01.0")).identity);   // 19
    EXPECT_FALSE(readIdAnswer(fields("1~01:8~03:0~33:0~35:VAVEDE-SIM 01.00x")).identity); // 21
    EXPECT_FALSE(readIdAnswer(fields("1~01:8~03:0~33:0~36:VAVEDE-SIM 01.00")).identity);  // other tag
}

} // namespace
} // namespace korvant::link
