/*
 * Reads the module's clock and identification answers from their message fields into plain
 * results, touching neither the port nor any clock. The clock reader first checks the command code
 * and the field tags. It then sorts the answer into exactly one kind: unsynchronised radio clock,
 * no time, malformed time, time only, malformed date, or date and time. Field 4 holds hhmmss and
 * field 3 holds yymmdd, and each must be six ASCII digits to be taken.
 */
#include "link/clock_answer.h"

#include "platform/text/datetime_format.h"

namespace korvant::link {
namespace {

// Reads the two decimal digits at at and at+1 without bounds checks, so callers check the length
// first. "37" gives 37; a non-digit leaves out unchanged and returns false.
bool twoDigits(const std::string& s, std::size_t at, int& out) {
    const char a = s[at], b = s[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    out = (a - '0') * 10 + (b - '0');
    return true;
}

// hhmmss as a time of day.
bool readTime(const std::string& t, int& h, int& m, int& s) {
    // The size test runs first so that twoDigits never reads past the end; "236000" fails on
    // minute 60.
    return t.size() == 6 && twoDigits(t, 0, h) && twoDigits(t, 2, m) && twoDigits(t, 4, s) && h <= 23 &&
           m <= 59 && s <= 59;
}

} // namespace

ClockAnswer readClockAnswer(const MessageFields& f, const platform::DateTime& pcNow, bool funkuhrSynchron) {
    ClockAnswer a;
    // Field 2 must carry "03:1", and fields 4 and 3 the tags 11 and 10; otherwise nothing is read
    // and the kind stays Ignored.
    if (midBytes(f[2], 2, 4) != "03:1" || fieldTag(f[4]) != "11" || fieldTag(f[3]) != "10") return a;
    a.timeText = fieldValue(f[4]);
    a.dateText = fieldValue(f[3]);

    if (midBytes(f[5], 2, 4) == "32:0") {
        a.kind = ClockAnswer::Kind::Unsynchronised;
        const std::string pc = platform::formatTime(pcNow);
        // Compares the hour and minute digits of field 4 with the PC's time text. The module clock
        // is set only when both the hour and the minute differ, or whenever the PC clock was not
        // last set from the radio clock.
        const bool hoursDiffer = pc.substr(0, 2) != midBytes(f[4], 5, 2);
        const bool minutesDiffer = pc.substr(3, 2) != midBytes(f[4], 7, 2);
        a.setModuleClock = (hoursDiffer && minutesDiffer) || !funkuhrSynchron;
        return a;
    }

    const std::string& t = a.timeText;
    const std::string& d = a.dateText;
    if (t == "######" || t.size() != 6) {
        a.kind = ClockAnswer::Kind::NoTime;
        return a;
    }
    int h = 0, mi = 0, s = 0;
    if (!readTime(t, h, mi, s)) {
        a.kind = ClockAnswer::Kind::BadTime;
        return a;
    }
    // The module's time is laid over the PC's current date, so a time-only answer keeps the PC's
    // date.
    a.pcTime = pcNow;
    a.pcTime.hour = h;
    a.pcTime.minute = mi;
    a.pcTime.second = s;
    a.kind = ClockAnswer::Kind::TimeOnly;
    // Date "000000" keeps the PC's date and the kind TimeOnly.
    if (d == "000000") return a;

    int yy = 0, mm = 0, dd = 0;
    if (d.size() != 6 || !twoDigits(d, 0, yy) || !twoDigits(d, 2, mm) || !twoDigits(d, 4, dd)) {
        a.kind = ClockAnswer::Kind::BadDate;
        return a;
    }
    // Years outside 2001-2030 are not taken; the time still is.
    if (yy < 1 || yy > 30) return a;
    platform::DateTime withDate = a.pcTime;
    withDate.year = 2000 + yy;
    withDate.month = mm;
    withDate.day = dd;
    // Two-digit fields can still form a day that does not exist; for example 010230 is 30 February
    // 2001. valid() rejects it, and the kind BadDate makes the caller set neither the date nor the
    // time.
    if (!withDate.valid()) {
        a.kind = ClockAnswer::Kind::BadDate;
        return a;
    }
    a.pcTime = withDate;
    a.kind = ClockAnswer::Kind::DateAndTime;
    return a;
}

IdAnswer readIdAnswer(const MessageFields& f) {
    IdAnswer a;
    a.accepted = fieldChar(f[3], 5) == '0';
    if (f[4].size() == 20 && f[4].compare(0, 4, "~35:") == 0) a.identity = f[4].substr(4);
    return a;
}

} // namespace korvant::link
