// The archive "altedaten.dat" of any bytes from where a trimming run began its block, against
// a block of any booking lines: refused exactly when those bytes are neither a beginning of
// the block nor begin with all of it; else what is appended keeps every byte the archive
// holds, stores the block exactly when the archive holds a beginning of it, never less than
// each of its lines once on a line of its own, and ends with a line end. And a trimming journal of any
// bytes: read only when it is one as the program writes it, with its check, or one of the
// form without a check.
// Input: flags byte (bits 0-1: the line end before the block), the block's lines, a NUL, the
// archive's bytes from where the block began.
#include "bookings/keeping/archive_end.h"
#include "bookings/keeping/trimming_journal.h"
#include "fuzz/fuzz_program.h"
#include "platform/text/data_folder.h"

#include <array>
#include <map>
#include <optional>

using namespace korvant;

namespace {

std::map<std::string_view, long> linesOf(std::string_view bytes) {
    std::map<std::string_view, long> counts;
    for (std::string_view line : platform::splitLines(bytes)) ++counts[line];
    return counts;
}

// Each line of the block stands in the archive at least as often as in the block, and the
// appended bytes add no more of it than the block holds.
void holdsTheBlock(std::string_view block, std::string_view from, std::string_view rest, const char* what) {
    if (!rest.empty() && rest.back() != '\n') fuzz::fail("the archive ends inside a line");
    const std::string archive = std::string(from) + std::string(rest);
    const auto after = linesOf(archive), before = linesOf(from);
    const auto count = [](const std::map<std::string_view, long>& m, std::string_view line) {
        const auto found = m.find(line);
        return found == m.end() ? 0L : found->second;
    };
    for (const auto& [line, n] : linesOf(bookings::blockLines(block))) {
        if (count(after, line) < n) fuzz::fail(what);
        if (count(after, line) - count(before, line) > n) fuzz::fail("a line of the block appended more often than it came");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string rest0 = fuzz::bytesOf(data + 1, size - 1);
    const std::size_t nul = rest0.find('\0');
    const std::string lines = rest0.substr(0, nul);
    const std::string from = nul == std::string::npos ? std::string() : rest0.substr(nul + 1);

    std::string block = std::array<const char*, 4>{"", "\n", "\r\n", ""}[data[0] & 3];
    for (std::string_view line : platform::splitLines(lines))
        if (!line.empty()) block.append(line).append("\r\n");
    if (bookings::blockLines(block).empty()) block.clear(); // a run with nothing old writes no block

    const std::optional<std::string> rest = bookings::blockRest(block, from);
    const bool accounted = block.starts_with(from) || from.starts_with(block);
    if (!rest && accounted) fuzz::fail("a beginning of the block, or all of it, refused");
    if (rest && !accounted) fuzz::fail("bytes that are not the block's taken as holding it");
    if (rest) {
        if (block.starts_with(from) && from + *rest != block) fuzz::fail("a cut block is finished where it stopped");
        if (from.starts_with(block) && !rest->empty()) fuzz::fail("a whole block is not stored again");
        holdsTheBlock(block, from, *rest, "a line of the block missing after it was finished");
    }

    const std::string shorter = bookings::blockInAnotherArchive(block, from);
    holdsTheBlock(block, from, shorter, "a line of the block missing after a shorter archive");

    // The whole input as a journal: one without a check is written so with the check line as
    // its second line.
    const std::string text = fuzz::bytesOf(data, size);
    if (const auto journal = bookings::readJournal(text)) {
        std::string written = bookings::journalText(*journal);
        if (!text.starts_with("Datenbegrenzung\r\nPruefsumme ")) {
            const std::size_t second = written.find("\r\n") + 2;
            written.erase(second, written.find("\r\n", second) + 2 - second);
        }
        if (written != text) fuzz::fail("a journal read that is not written so");
    }
    return 0;
}
