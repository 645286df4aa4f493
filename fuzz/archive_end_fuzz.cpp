// The archive "altedaten.dat" of any bytes at its end, after a trimming run that may have been
// stopped, against a bookings file of any lines: what is appended finishes the archive with a
// line end, stores every line due, and counts as archived only what the archive then holds.
// Input: flags byte, then "daten.dat", a NUL, the archive's end.
#include "bookings/keeping/archive_end.h"
#include "fuzz/fuzz_program.h"
#include "platform/text/data_folder.h"

#include <map>

using namespace korvant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool interrupted = (data[0] & 1) != 0;
    const std::string rest = fuzz::bytesOf(data + 1, size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string bookings = rest.substr(0, nul);
    const std::string end = nul == std::string::npos ? std::string() : rest.substr(nul + 1);

    std::vector<std::string_view> lines;
    for (std::string_view line : platform::splitLines(bookings))
        if (!line.empty()) lines.push_back(line);
    std::vector<bool> old;
    for (std::size_t i = 0; i < lines.size(); ++i) old.push_back(((lines[i][0] + (data[0] >> 1)) & 1) != 0);

    const bookings::ArchivePlan plan = bookings::planArchive(lines, old, end, true, interrupted);
    if (plan.archived.size() != lines.size()) fuzz::fail("a decision for each line");
    const std::string after = end + plan.append;
    if (!after.empty() && after.back() != '\n') fuzz::fail("the archive ends inside a line");
    if (!interrupted) {
        std::string expected = end + (end.empty() || end.back() == '\n' ? "" : end.back() == '\r' ? "\n" : "\r\n");
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (old[i]) expected += std::string(lines[i]) + "\r\n";
        if (after != expected) fuzz::fail("after a finished run every line due is appended whole");
    }
    // Each line counted as archived stands in the archive, as often as it is counted.
    std::map<std::string_view, long> counted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (old[i] && !plan.archived[i]) fuzz::fail("a line due stays");
        if (plan.archived[i]) ++counted[lines[i]];
    }
    for (std::string_view line : platform::splitLines(after))
        if (auto c = counted.find(line); c != counted.end()) --c->second;
    for (const auto& [line, missing] : counted)
        if (missing > 0) fuzz::fail("a line counted as archived that the archive does not hold");
    return 0;
}
