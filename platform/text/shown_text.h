#pragma once
// Text that came from a data file, made fit to be shown: a message box, an event-list line
// or a log line carries at most the first 200 characters of it and then "…". A damaged file
// may hold a line of many megabytes; shown whole it would swamp memory and the window.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvant::platform {

inline constexpr std::size_t kShownChars = 200;

// The text itself when it has at most kShownChars characters (UTF-8, a stray byte counts as
// one), else its first kShownChars characters and "…". Reads no further than it needs.
std::string shown(std::string_view utf8);

// The bad lines of one file read that are reported one by one: the first kReportedLines,
// the rest only counted, so a file of a million bad lines writes twenty report lines and one
// summary instead of a million lines to the event list and the log.
inline constexpr long long kReportedLines = 20;
class LineReports {
public:
    // Counts one more bad line; true while it is one of those to be reported.
    bool report() { return ++count_ <= kReportedLines; }
    // The bad lines counted but not reported.
    long long unreported() const { return count_ > kReportedLines ? count_ - kReportedLines : 0; }

private:
    long long count_ = 0;
};

} // namespace korvant::platform
