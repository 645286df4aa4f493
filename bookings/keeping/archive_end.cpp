#include "bookings/keeping/archive_end.h"

#include <algorithm>

namespace korvant::bookings {

std::string_view lineEndAfter(std::string_view archiveEnd) {
    if (archiveEnd.empty() || archiveEnd.back() == '\n') return {};
    return archiveEnd.back() == '\r' ? "\n" : "\r\n";
}

std::string_view blockLines(std::string_view block) {
    // No line of a block begins with CR or LF: those are the line end put before them.
    const std::size_t first = block.find_first_not_of("\r\n");
    return first == std::string_view::npos ? std::string_view{} : block.substr(first);
}

std::string blockRest(std::string_view block, std::string_view archiveFrom) {
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(block.begin(), block.end(), archiveFrom.begin(), archiveFrom.end()).first - block.begin());
    if (same == block.size()) return {};
    if (same == archiveFrom.size()) return std::string(block.substr(same)); // cut there: finished where it stopped
    // Other bytes follow the cut. A line whose CR is there stands on a line of its own (a
    // CR ends a line for every reader of the file); the one the cut went into goes in again
    // after them, and the lines after it too.
    std::size_t from = 0;
    if (same > 0 && block[same - 1] == '\r') {
        from = same + 1;
    } else if (const std::size_t lf = same == 0 ? std::string_view::npos : block.rfind('\n', same - 1);
               lf != std::string_view::npos) {
        from = lf + 1;
    }
    from = std::max(from, block.size() - blockLines(block).size());
    std::string rest(lineEndAfter(archiveFrom));
    rest.append(block.substr(from));
    return rest;
}

std::string blockInAnotherArchive(std::string_view block, std::string_view archiveEnd) {
    std::string rest(lineEndAfter(archiveEnd));
    rest.append(blockLines(block));
    return rest;
}

bool holdsFirstLine(std::string_view archiveBytes, std::string_view block) {
    const std::string_view lines = blockLines(block);
    const std::size_t end = lines.find('\n');
    return end != std::string_view::npos && archiveBytes.find(lines.substr(0, end + 1)) != std::string_view::npos;
}

} // namespace korvant::bookings
