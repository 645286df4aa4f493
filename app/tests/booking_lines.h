#pragma once
// The simulator's booking lines ("generated terminal 1 record 004 card ... at 26-12-12
// 10:00:05", one per event) turned into the lines of "daten.dat" they must become.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace korvant::app::testing {

// The lines of "daten.dat" for the simulator's events of one kind ("generated",
// "acknowledged"), sorted.
inline std::vector<std::string> bookingLinesOf(const std::string& simOutput, const std::string& kind) {
    std::vector<std::string> lines;
    std::istringstream in(simOutput);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string k, t, terminal, r, record, c, prefix, card, co, code, at, date, time;
        if (!(l >> k >> t >> terminal >> r >> record >> c >> prefix >> card >> co >> code >> at >> date >> time) ||
            k != kind)
            continue;
        prefix.resize(12, ' ');
        card.resize(16, ' ');
        lines.push_back(terminal + "; " + prefix + "; " + card + "; " + code + "; " + date + "; " + time + "; ");
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace korvant::app::testing
