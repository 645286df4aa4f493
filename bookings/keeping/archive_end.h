#pragma once
// What a trimming run appends to the archive "altedaten.dat", given the archive's end.
//
// A run appends its block of old lines to the archive before it replaces "daten.dat". A run
// killed in between leaves the archive ending with the block's first bytes (cut anywhere,
// even inside a line, or the whole block) while "daten.dat" still holds every line of it.
// The next run must then not store those lines again, and must finish a cut line rather
// than glue the next booking onto it. Pure functions over plain data.
#include <string>
#include <string_view>
#include <vector>

namespace korvant::bookings {

struct ArchivePlan {
    std::string append;          // the bytes to append to the archive
    std::vector<bool> archived;  // per line of "daten.dat": in the archive once appended
};

// lines: the lines of "daten.dat"; old: per line, whether it is due for the archive.
// archiveEnd: the archive's last bytes (all of it when startsTheFile). The archive ends
// with an interrupted run's block only after such a run (interrupted); otherwise its end
// is taken as it stands, so a booking text that comes again later is stored again.
// With interrupted, archiveEnd must reach back at least the size of all lines, each with
// CR LF, and one byte more.
//
// Every line the archive's end already holds (the longest end of whole CR LF lines that
// are, in order, lines of "daten.dat", after a line end or the file's start; each taken at
// its first place) counts as archived and is not appended again; a cut last line is
// finished as the next line after them that it begins (an old one first). An end that is
// no line end and begins none of the lines gets its line end first. Then every other old
// line follows, in file order, each with CR LF.
ArchivePlan planArchive(const std::vector<std::string_view>& lines, const std::vector<bool>& old,
                        std::string_view archiveEnd, bool startsTheFile, bool interrupted);

// How many of the archive's last bytes planArchive needs.
std::size_t archiveEndNeeded(const std::vector<std::string_view>& lines, bool interrupted);

} // namespace korvant::bookings
