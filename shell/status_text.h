#pragma once
// The status-bar text of unsent changes: a blank and the number of every changed terminal,
// then " D!" for changed card data and " SZ!" for unsent switching times.
#include <array>
#include <string>

namespace korvant::shell {

inline std::string aenderungsText(const std::array<bool, 9>& korvantGeaendert, bool datenGeaendert,
                                  bool schaltzeitenGeaendert) {
    std::string text;
    for (int t = 0; t < 8; ++t)
        if (korvantGeaendert[static_cast<std::size_t>(t)]) text += " " + std::to_string(t + 1);
    if (datenGeaendert) text += " D!";
    if (schaltzeitenGeaendert) text += " SZ!";
    return text;
}

} // namespace korvant::shell
