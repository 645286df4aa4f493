#pragma once
// The journal of a trimming run, the program's own file "datenbegrenzung.dat". A run writes
// it (a rewrite renamed into place) before the first byte goes to the archive and removes it
// once "daten.dat" is replaced. It holds where the archive ended before the append, with a
// fingerprint of its last bytes there, the block appended there byte for byte, which lines of
// "daten.dat" the block holds, by their places among the lines read, with a fingerprint of
// those lines, and the count and fingerprint of the lines that replace "daten.dat". A start
// that finds it finishes the cut run from it (see archive_end.h), never by the lines' text,
// once each file is as the run found it or as it left it; an append that does not go on
// where the recorded one stopped is recorded first, with its own start.
//
//   Datenbegrenzung
//   Pruefsumme 3b0c5e7d91a2f468   FNV-1a of every byte after this line
//   altedaten.dat 5120 5d1f...    the archive's size before the block, FNV-1a of its last
//                                 kArchiveTailBytes bytes there (all of a shorter one)
//   daten.dat 7 9c1f03a2e4b5d6f7 4 0e2b...   lines read (empty ones too), their fingerprint;
//                                 the lines that replace them, their fingerprint
//   Zeilen 2                      ranges of the block's lines: first place (from 0), count
//   0 1
//   3 2
//   Block 183                     the block's size, then its bytes
//
// Each line ends with CR LF; the block's bytes follow the last one and end the file. The
// check finds any changed byte and any cut. Two shorter forms are read as well, and the run
// each describes is finished: one with the check but without the two fingerprints of the
// files' ends, and one without the check either (such a file is renamed into place whole;
// all but the check is read as strictly).
// Pure functions over plain data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::bookings {

struct LineRange {
    std::uint64_t first = 0, count = 0;
    friend bool operator==(const LineRange&, const LineRange&) = default;
};

// How many of the archive's last bytes before the block the journal's fingerprint covers.
inline constexpr std::uint64_t kArchiveTailBytes = 4096;

// What a run leaves to tell the files as it found them and as it left them.
struct RunEnds {
    std::uint64_t archiveTail = 0; // fnv1a of the archive's last bytes before the block
    std::uint64_t keptCount = 0;   // lines that replace "daten.dat"
    std::uint64_t keptHash = 0;    // LinesHash of those lines
    friend bool operator==(const RunEnds&, const RunEnds&) = default;
};

struct TrimmingJournal {
    std::uint64_t archiveSize = 0;   // bytes of the archive before the block
    std::uint64_t lineCount = 0;     // lines of "daten.dat" read, empty ones too
    std::uint64_t linesHash = 0;     // LinesHash of those lines
    std::optional<RunEnds> ends;     // none in a journal of a shorter form
    std::vector<LineRange> archived; // the block's lines among them: ascending, apart
    std::string block;               // the bytes appended to the archive
};

std::string journalText(const TrimmingJournal& journal);
// None unless text is a journal as journalText writes it, with its check (and the files'
// ends, or without them), or one of the form without a check and without the
// ends (ranges ascending, apart, not empty and within the lines read). Takes the text, so
// the block needs no second copy.
std::optional<TrimmingJournal> readJournal(std::string text);

// FNV-1a, 64 bit: h carried on over bytes.
inline constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ULL;
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = kFnvStart);

// The fingerprint of lines handed one at a time (FNV-1a, each line followed by LF).
class LinesHash {
public:
    void add(std::string_view line);
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = kFnvStart;
};

// Adds place i (greater than any before) to ranges.
void addPlace(std::vector<LineRange>& ranges, std::uint64_t i);

// Whether places, asked in ascending order, lie in ranges.
class PlaceCursor {
public:
    explicit PlaceCursor(const std::vector<LineRange>& ranges) : ranges_(ranges) {}
    bool holds(std::uint64_t i);

private:
    const std::vector<LineRange>& ranges_;
    std::size_t at_ = 0;
};

} // namespace korvant::bookings
