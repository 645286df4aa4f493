#pragma once
// What a trimming run appends to the archive "altedaten.dat" so that the block of old lines
// it owes stands there once, each line on a line of its own, and nothing the archive holds
// is removed or glued onto.
//
// A run records its block in its journal (trimming_journal.h) before the first byte goes to
// the archive. A kill can cut the append anywhere, even inside a line. The next run compares
// the archive's bytes from where the block began with the block, byte for byte: it never
// recognises lines by their text. Pure functions over plain data.
#include <optional>
#include <string>
#include <string_view>

namespace korvant::bookings {

// The line end that goes before the first appended byte, given the archive's last bytes:
// none for an empty archive or after LF, LF after a CR, else CR LF.
std::string_view lineEndAfter(std::string_view archiveEnd);

// The block's lines without the line end that was put before them.
std::string_view blockLines(std::string_view block);

// What finishes the block, given the archive's bytes from where it began to its end (empty
// when the archive ends there): nothing when they begin with the whole block (lines added
// after it stay); its rest when they are a beginning of it. None for any other bytes: a line
// of the block removed or changed there, or bytes added after a cut, leave no way to tell
// which of its bookings stand there, so nothing may be appended.
std::optional<std::string> blockRest(std::string_view block, std::string_view archiveFrom);

// The same for an archive that no longer ends where the block began and holds none of it
// (moved away, cut or replaced since): a line end where needed and all of the block's lines.
std::string blockInAnotherArchive(std::string_view block, std::string_view archiveEnd);

// Whether bytes of the archive hold the block's first line whole, with its line end: the
// block went in there, so it must not go in whole again.
bool holdsFirstLine(std::string_view archiveBytes, std::string_view block);

} // namespace korvant::bookings
