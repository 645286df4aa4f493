/*
 * Works out which bytes an archive append still owes: the line end to put first, the block's
 * lines, and what finishes a cut block, compared byte for byte.
 */
#include "bookings/keeping/archive_end.h"

namespace korvant::bookings {

std::string_view lineEndAfter(std::string_view archiveEnd) {
    if (archiveEnd.empty() || archiveEnd.back() == '\n') return {};
    // After a lone CR only LF is added, making CR LF.
    return archiveEnd.back() == '\r' ? "\n" : "\r\n";
}

std::string_view blockLines(std::string_view block) {
    // No line of a block begins with CR or LF: those are the line end put before them.
    const std::size_t first = block.find_first_not_of("\r\n");
    return first == std::string_view::npos ? std::string_view{} : block.substr(first);
}

std::optional<std::string> blockRest(std::string_view block, std::string_view archiveFrom) {
    // Checked first, so bytes equal to the block owe nothing.
    if (archiveFrom.starts_with(block)) return std::string();
    if (block.starts_with(archiveFrom)) return std::string(block.substr(archiveFrom.size()));
    return std::nullopt;
}

std::string blockInAnotherArchive(std::string_view block, std::string_view archiveEnd) {
    std::string rest(lineEndAfter(archiveEnd));
    rest.append(blockLines(block));
    return rest;
}

bool holdsFirstLine(std::string_view archiveBytes, std::string_view block) {
    const std::string_view lines = blockLines(block);
    const std::size_t end = lines.find('\n');
    // end + 1 keeps the LF: a first line cut before it is not held.
    return end != std::string_view::npos && archiveBytes.find(lines.substr(0, end + 1)) != std::string_view::npos;
}

} // namespace korvant::bookings
