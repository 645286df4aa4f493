/*
 * Writes and reads the text of a trimming journal, and builds the line fingerprints and place
 * ranges that go into it. journalText first builds the body, then hashes it with fnv1a and puts
 * the first line and the check line in front. readJournal walks the same lines with a Reader,
 * which hands out one CR LF line at a time, and with fieldsOf, which takes a word followed by
 * blank-separated decimal or 16-digit hex numbers. The check is compared with fnv1a of every byte
 * after the check line, so the body journalText hashes must be exactly the bytes readJournal
 * hashes. LinesHash and addPlace build a journal's fingerprint and ranges, and PlaceCursor walks
 * those ranges in ascending order.
 */
#include "bookings/keeping/trimming_journal.h"

#include <charconv>
#include <initializer_list>

namespace korvant::bookings {
namespace {

constexpr std::string_view kFirstLine = "Datenbegrenzung";
constexpr std::string_view kCheck = "Pruefsumme";
constexpr std::string_view kLineEnd = "\r\n";

// A line of the given word and numbers, separated by one blank each; kinds gives each
// number's form: 'd' decimal as appendNumber writes it, 'h' sixteen lower-case hexadecimal
// digits.
bool fieldsOf(std::string_view line, std::string_view word, std::string_view kinds,
              std::initializer_list<std::uint64_t*> numbers) {
    // kinds and numbers must pair one to one. An empty word, as on range lines, matches any line.
    if (!line.starts_with(word) || kinds.size() != numbers.size()) return false;
    std::string_view rest = line.substr(word.size());
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        std::uint64_t* v = numbers.begin()[k];
        const bool hex = kinds[k] == 'h';
        // A single blank goes before each number except the first number of a line that has no
        // word. "Zeilen 2" has one blank before the 2, while "0 1" has none before the 0.
        if (k > 0 || !word.empty()) {
            if (rest.empty() || rest[0] != ' ') return false;
            rest.remove_prefix(1);
        }
        const std::size_t len = rest.find(' ') == std::string_view::npos ? rest.size() : rest.find(' ');
        const std::string_view digits = rest.substr(0, len);
        // A decimal field may not have a leading zero, so each value has the one spelling
        // appendNumber writes: "07" fails and "0" passes. Hex fields are exempt because they are
        // always padded to 16 digits.
        if (digits.empty() || (digits.size() > 1 && digits[0] == '0' && !hex)) return false;
        if (hex && (digits.size() != 16 || digits.find_first_not_of("0123456789abcdef") != std::string_view::npos))
            return false;
        // from_chars reports values beyond 64 bits as an error, and the end test rejects a field
        // that is only partly digits.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), *v, hex ? 16 : 10);
        if (ec != std::errc() || end != digits.data() + digits.size()) return false;
        rest.remove_prefix(len);
    }
    // Text left after the last number fails the line, so "Zeilen 2 x" is refused.
    return rest.empty();
}

// Reads the journal's lines one after the other; every step fails once one has failed.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The next line with its CR LF, or none.
    std::optional<std::string_view> line() {
        // A last line without CR LF is never returned, and neither is a line ended by a bare LF;
        // at_ stays where it is.
        const std::size_t end = text_.find(kLineEnd, at_);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view l = text_.substr(at_, end - at_);
        at_ = end + kLineEnd.size();
        return l;
    }
    // The next line as fieldsOf reads it.
    bool fields(std::string_view word, std::string_view kinds, std::initializer_list<std::uint64_t*> numbers) {
        const auto l = line();
        return l && fieldsOf(*l, word, kinds, numbers);
    }
    // This is the offset just past the last line read. readJournal uses it as the start of the
    // checked bytes and of the block.
    std::size_t at() const { return at_; }
    bool nextStartsWith(std::string_view word) const { return text_.substr(at_).starts_with(word); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Writes v in the given base and pads it with zeros to width. The 24 bytes hold the 20 decimal
// digits of the largest value. to_chars writes lower-case hex, which is what fieldsOf demands. For
// example, 0x1f with width 16 gives fourteen zeros and then "1f".
void appendNumber(std::string& out, std::uint64_t v, int base = 10, int width = 0) {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, base);
    const std::size_t len = static_cast<std::size_t>(end - buf);
    if (static_cast<std::size_t>(width) > len) out.append(static_cast<std::size_t>(width) - len, '0');
    out.append(buf, len);
}

} // namespace

std::string journalText(const TrimmingJournal& j) {
    std::string body;
    body.reserve(96 + j.archived.size() * 24 + j.block.size());
    const auto hex = [&](std::uint64_t v) {
        body += ' ';
        appendNumber(body, v, 16, 16);
    };
    body.append("altedaten.dat ");
    appendNumber(body, j.archiveSize);
    // The tail fingerprint and the kept lines are written only with ends. This gives the longer
    // form, which readJournal accepts only after a check, and journalText always writes one.
    if (j.ends) hex(j.ends->archiveTail);
    body.append(kLineEnd).append("daten.dat ");
    appendNumber(body, j.lineCount);
    hex(j.linesHash);
    if (j.ends) {
        body += ' ';
        appendNumber(body, j.ends->keptCount);
        hex(j.ends->keptHash);
    }
    body.append(kLineEnd).append("Zeilen ");
    appendNumber(body, j.archived.size());
    body.append(kLineEnd);
    for (const LineRange& r : j.archived) {
        appendNumber(body, r.first);
        body += ' ';
        appendNumber(body, r.count);
        body.append(kLineEnd);
    }
    body.append("Block ");
    appendNumber(body, j.block.size());
    // The block goes in raw, with no CR LF after it, and ends the text.
    body.append(kLineEnd).append(j.block);

    std::string s;
    s.reserve(48 + body.size());
    s.append(kFirstLine).append(kLineEnd).append(kCheck).append(" ");
    // The check covers only the body, which is exactly the bytes after the check line's CR LF.
    appendNumber(s, fnv1a(body), 16, 16);
    s.append(kLineEnd).append(body);
    return s;
}

// The Reader views text itself, so text may be erased only after r.at() has been read for the last
// time.
std::optional<TrimmingJournal> readJournal(std::string text) {
    Reader r(text);
    TrimmingJournal j;
    std::uint64_t ranges = 0, blockSize = 0;
    const auto first = r.line();
    if (!first || *first != kFirstLine) return std::nullopt;
    // The form without a check goes on with the archive's line here.
    const bool checked = r.nextStartsWith(kCheck);
    if (checked) {
        std::uint64_t check = 0;
        // By now r.at() lies past the check line, so the hash covers the rest of the text, block
        // included.
        if (!r.fields(kCheck, "h", {&check}) || check != fnv1a(std::string_view(text).substr(r.at())))
            return std::nullopt;
    }
    // The files' ends come with the check, on both lines or on neither.
    const auto archiveLine = r.line(), bookingsLine = r.line();
    if (!archiveLine || !bookingsLine) return std::nullopt;
    RunEnds ends;
    // A checked journal is tried first in the long form and then in the short one. An unchecked
    // journal is read only in the short form, so four numbers on the "daten.dat" line fail it.
    if (checked && fieldsOf(*archiveLine, "altedaten.dat", "dh", {&j.archiveSize, &ends.archiveTail}) &&
        fieldsOf(*bookingsLine, "daten.dat", "dhdh", {&j.lineCount, &j.linesHash, &ends.keptCount, &ends.keptHash}))
        j.ends = ends;
    else if (!fieldsOf(*archiveLine, "altedaten.dat", "d", {&j.archiveSize}) ||
             !fieldsOf(*bookingsLine, "daten.dat", "dh", {&j.lineCount, &j.linesHash}))
        return std::nullopt;
    if (!r.fields("Zeilen", "d", {&ranges})) return std::nullopt;
    for (std::uint64_t i = 0; i < ranges; ++i) {
        LineRange range;
        // Each range must be non-empty and end within lineCount. The test is written as a
        // subtraction so first plus count cannot overflow. With lineCount 7, "3 2" (ending at 5)
        // passes and "6 2" fails because 2 is more than 1.
        if (!r.fields("", "dd", {&range.first, &range.count}) || range.count == 0 || range.first > j.lineCount ||
            range.count > j.lineCount - range.first)
            return std::nullopt;
        // A range must start past the previous range's end, leaving a gap, the same form addPlace
        // builds. After "0 1" (end 1), "1 2" fails and "3 2" passes.
        if (!j.archived.empty() && range.first <= j.archived.back().first + j.archived.back().count) return std::nullopt;
        j.archived.push_back(range);
    }
    // The declared size must equal the bytes left, so an extra byte or a cut one fails the
    // journal.
    if (!r.fields("Block", "d", {&blockSize}) || blockSize != text.size() - r.at()) return std::nullopt;
    text.erase(0, r.at());
    j.block = std::move(text);
    return j;
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h) {
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    // XOR the byte in, then multiply, wrapping modulo 2^64. Passing in the h of an earlier call
    // chains several pieces.
    for (unsigned char c : bytes) h = (h ^ c) * kPrime;
    return h;
}

void LinesHash::add(std::string_view line) {
    // An LF after each line keeps the line breaks in the fingerprint: lines "a","b" hash the bytes
    // "a\nb\n", lines "ab","" hash "ab\n\n". An empty line still changes the hash.
    h_ = fnv1a("\n", fnv1a(line, h_));
}

void addPlace(std::vector<LineRange>& ranges, std::uint64_t i) {
    // A place right after the last range extends it; any other place opens a new range. Places 3,
    // 4, 6 give {3,2} and {6,1}.
    if (!ranges.empty() && ranges.back().first + ranges.back().count == i) ++ranges.back().count;
    else ranges.push_back({i, 1});
}

// at_ only moves forward, so places must be asked in ascending order. With ranges {0,1},{3,2}:
// holds(2) skips {0,1} and finds 3 > 2, so it is false; holds(4) is true.
bool PlaceCursor::holds(std::uint64_t i) {
    while (at_ < ranges_.size() && ranges_[at_].first + ranges_[at_].count <= i) ++at_;
    return at_ < ranges_.size() && ranges_[at_].first <= i;
}

} // namespace korvant::bookings
