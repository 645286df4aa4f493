#pragma once
// The classic filter text of the file dialog, taken apart: alternating descriptions and
// pattern lists separated by "|", the patterns of one list separated by ";".
// "Text Datei|*.txt|Leerzeichentrennung *.prn|*.prn" gives
// {"Text Datei", {"*.txt"}} and {"Leerzeichentrennung *.prn", {"*.prn"}}.
#include <string>
#include <vector>

namespace korvant::platform {

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// A description without a pattern list after it is dropped, as the classic dialog drops
// it; blanks around patterns are removed and empty patterns skipped.
std::vector<FileFilter> parseFileFilter(const std::string& filter);

} // namespace korvant::platform
