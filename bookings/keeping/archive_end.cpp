#include "bookings/keeping/archive_end.h"

#include <optional>
#include <unordered_map>

namespace korvant::bookings {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The archive's end cut into the whole lines the program wrote (CR LF) after the last
// line of any other ending, and the bytes after the last LF.
struct EndLines {
    std::vector<std::string_view> whole; // without their CR LF, in file order
    std::string_view cut;
    bool cutBeginsLine = true; // false when the bytes read begin inside a line
};

EndLines splitEnd(std::string_view end, bool startsTheFile) {
    EndLines e;
    std::size_t from = 0;
    if (!startsTheFile) {
        // The first bytes read may be the end of a line that began before them.
        const std::size_t lf = end.find('\n');
        if (lf == std::string_view::npos) {
            e.cut = end;
            e.cutBeginsLine = false;
            return e;
        }
        from = lf + 1;
    }
    for (std::size_t lf; (lf = end.find('\n', from)) != std::string_view::npos; from = lf + 1) {
        const std::string_view segment = end.substr(from, lf - from);
        if (!segment.empty() && segment.back() == '\r') {
            e.whole.push_back(segment.substr(0, segment.size() - 1));
        } else {
            e.whole.clear(); // not a line of ours: nothing before it can be the block's
        }
    }
    e.cut = end.substr(from);
    return e;
}

// Whether cut is the beginning, short of its end, of line as the archive stores it.
bool begins(std::string_view cut, std::string_view line) {
    if (cut.size() >= line.size() + kLineEnd.size()) return false;
    if (cut.size() <= line.size()) return line.starts_with(cut);
    return cut.starts_with(line) && cut.back() == '\r';
}

// How many of the last whole lines of the end are, in order, lines of "daten.dat".
std::size_t linesHeld(const std::vector<std::string_view>& lines, const std::vector<std::string_view>& whole) {
    if (whole.empty()) return 0;
    std::unordered_map<std::string_view, std::vector<std::size_t>> at;
    at.reserve(whole.size());
    for (std::string_view w : whole) at.try_emplace(w);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (auto found = at.find(lines[i]); found != at.end()) found->second.push_back(i);
    // From the end backwards, each at the latest place still free: the longest run found.
    std::size_t limit = lines.size(), held = 0;
    for (auto w = whole.rbegin(); w != whole.rend(); ++w, ++held) {
        std::vector<std::size_t>& places = at[*w];
        while (!places.empty() && places.back() >= limit) places.pop_back();
        if (places.empty()) break;
        limit = places.back();
        places.pop_back();
    }
    return held;
}

// The line a cut end begins, after line from: the first old one it fits, else the first.
std::optional<std::size_t> lineBegunBy(const std::vector<std::string_view>& lines, const std::vector<bool>& old,
                                       std::size_t from, std::string_view cut) {
    std::optional<std::size_t> any;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (!begins(cut, lines[i])) continue;
        if (old[i]) return i;
        if (!any) any = i;
    }
    return any;
}

} // namespace

std::size_t archiveEndNeeded(const std::vector<std::string_view>& lines, bool interrupted) {
    if (!interrupted) return 1; // only whether the archive ends with a line end
    std::size_t n = 1;
    for (std::string_view line : lines) n += line.size() + kLineEnd.size();
    return n;
}

ArchivePlan planArchive(const std::vector<std::string_view>& lines, const std::vector<bool>& old,
                        std::string_view archiveEnd, bool startsTheFile, bool interrupted) {
    const EndLines e = splitEnd(archiveEnd, startsTheFile);
    std::vector<bool> held(lines.size(), false);
    std::string append;
    bool lineEndFirst = !e.cut.empty();
    if (interrupted) {
        // The lines held are taken at their first places in the file, the order the run
        // that stopped archived them in; a cut line is the next one due after them.
        const std::size_t n = linesHeld(lines, e.whole);
        std::size_t next = 0;
        for (std::size_t w = e.whole.size() - n; w < e.whole.size(); ++w, ++next) {
            while (lines[next] != e.whole[w]) ++next;
            held[next] = true;
        }
        const std::optional<std::size_t> cutLine =
            e.cut.empty() || !e.cutBeginsLine ? std::nullopt : lineBegunBy(lines, old, next, e.cut);
        if (cutLine) {
            // The cut line is finished where it stops, also inside its CR LF.
            const std::string_view line = lines[*cutLine];
            if (e.cut.size() <= line.size()) append.append(line.substr(e.cut.size()));
            append.append(kLineEnd.substr(e.cut.size() > line.size() ? 1 : 0));
            held[*cutLine] = true;
            lineEndFirst = false;
        }
    }

    ArchivePlan plan;
    if (lineEndFirst) plan.append = e.cut.back() == '\r' ? "\n" : "\r\n";
    plan.append += append;
    std::size_t size = plan.append.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (old[i] && !held[i]) size += lines[i].size() + kLineEnd.size();
    plan.append.reserve(size);
    plan.archived.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        plan.archived[i] = held[i] || old[i];
        if (held[i] || !old[i]) continue;
        plan.append.append(lines[i]);
        plan.append.append(kLineEnd);
    }
    return plan;
}

} // namespace korvant::bookings
