/*
 * Splits the dialog's filter text at "|" into description and pattern pairs, then each pattern
 * list at ";" with blanks trimmed.
 */
#include "platform/services/file_filter.h"

namespace korvant::platform {
namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto at = s.find(sep, start);
        // Adjacent or trailing separators give empty parts, so "a||b" yields three parts.
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::vector<FileFilter> parseFileFilter(const std::string& filter) {
    std::vector<FileFilter> out;
    if (filter.empty()) return out;
    const auto parts = split(filter, '|');
    // The condition i + 1 < size drops an unpaired last description: "A|*.a|B" gives only A.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f{parts[i], {}};
        for (const auto& p : split(parts[i + 1], ';'))
            if (auto t = trimBlanks(p); !t.empty()) f.patterns.push_back(t);
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace korvant::platform
