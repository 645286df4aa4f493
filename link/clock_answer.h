#pragma once
// What the module's clock answer (command code 4) and identification answer (code 8) say,
// read from their fields. Pure: the link's dialogue layer acts on the result.
#include "link/message_text.h"
#include "platform/loop/clock.h"

#include <optional>
#include <string>

namespace korvant::link {

struct ClockAnswer {
    enum class Kind {
        Ignored,        // the fields are not those of a clock report
        Unsynchronised, // the radio clock has no time of its own ("~32:0")
        NoTime,         // "######" or a time value that is not six characters: nothing taken
        BadTime,        // six characters that are no time of day: the clock stays, logged
        TimeOnly,       // date "000000" or a year the program does not take: only the time
        BadDate,        // a date that does not exist: the clock stays, logged
        DateAndTime,    // both taken
    };
    Kind kind = Kind::Ignored;
    std::string timeText; // value of field 4 (hhmmss)
    std::string dateText; // value of field 3 (yymmdd)
    // Unsynchronised: whether the module's clock is to be set from the PC's.
    bool setModuleClock = false;
    // TimeOnly and DateAndTime: what the PC clock is to show.
    platform::DateTime pcTime;
};

// pcNow: the PC's clock now; funkuhrSynchron: whether the PC clock was last set from the
// radio clock (then a module clock that is off by minutes only or by hours only stays).
ClockAnswer readClockAnswer(const MessageFields& f, const platform::DateTime& pcNow, bool funkuhrSynchron);

struct IdAnswer {
    bool accepted = false;               // character 5 of field 3 is "0"
    std::optional<std::string> identity; // the 16 characters after "~35:", when field 4 is exactly 20 long
};
IdAnswer readIdAnswer(const MessageFields& f);

} // namespace korvant::link
