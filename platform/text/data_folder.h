#pragma once
// The data folder (Programmpfad): every data file lives here, found case-insensitively
// ("Zeiten.dat" and "zeiten.dat" are one file). Names are UTF-8; file contents are the
// encoded bytes (Windows-1252, CR LF) and are converted by the callers' readers/writers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::platform {

// What became of reading a file: read, not there, or there but not readable (no read
// permission, a folder in its place, a read error), with the system's reason.
struct ReadResult {
    enum class State { Read, Missing, Unreadable };
    State state = State::Read;
    std::string reason; // when Unreadable, e.g. "Permission denied"
    bool read() const { return state == State::Read; }
    bool missing() const { return state == State::Missing; }
    bool unreadable() const { return state == State::Unreadable; }
};
// "Datei <path> konnte nicht gelesen werden: <reason>", for the event list, the log and boxes.
std::string readError(const std::filesystem::path& p, const std::string& reason);
// Why what the program holds of a file is not the file's content, and what brings the file
// in again. By default: it could not be read, and only a new start reads it again.
struct NotReplacedReason {
    std::string tooLong; // read, but it holds more than the program takes, e.g. "10000 Schaltzeiten"
    std::string page;    // the page whose opening reads the file again, e.g. "Zeiten"
};
// The box of a save that would replace such a file: the file is kept as it is, and the box
// says why and what the operator can do.
std::string notReplacedMessage(const std::filesystem::path& p, const NotReplacedReason& why = {});

struct FileResult {
    bool ok = true;
    // A clear message for the operator when !ok, naming the file and the cause, e.g.
    // "Datei /data/Zeiten.dat konnte nicht geschrieben werden: No space left on device".
    std::string error;
};

// The end of a file: its last bytes, whether they start inside the file (the first line
// may then be cut), and the file's size.
struct FileTail {
    std::string bytes;
    bool fromStart = true;
    std::uint64_t fileSize = 0;
};

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The path of a file in the folder: the existing entry whose name matches without regard
    // to case, else root/name. A name may hold "\" or "/" separators (sub folders); each part
    // is looked up the same way, and a leading separator still means inside the folder.
    // An entry spelt exactly as asked wins over one that differs in case only; among those
    // that differ in case only, the smallest name wins.
    std::filesystem::path resolve(const std::string& name) const;
    bool exists(const std::string& name) const;

    // Whole file as bytes; nullopt when missing or unreadable.
    std::optional<std::string> readBytes(const std::string& name) const;
    // The last maxBytes bytes of the file (all of a shorter one); see readFileTail.
    std::optional<FileTail> readTail(const std::string& name, std::size_t maxBytes) const;
    // Lines of the file, decoded to UTF-8 (see decodeLines); nullopt when missing.
    std::optional<std::vector<std::string>> readLines(const std::string& name) const;
    // The file's lines one at a time, without holding the file; see forEachFileLine.
    bool forEachLine(const std::string& name, const std::function<bool(std::string_view)>& fn) const;
    // The same, telling a missing file from one that cannot be read (see readEachFileLine).
    ReadResult readEachLine(const std::string& name, const std::function<bool(std::string_view)>& fn) const;
    // The whole file into out (emptied first), telling why it could not be read.
    ReadResult readWhole(const std::string& name, std::string& out) const;

    // Appends lines (UTF-8, encoded and ended by CR LF) and flushes them to disk (fsync).
    // Creates the file, also when lines is empty. On failure the file is cut back to the
    // length it had, so no half line remains.
    FileResult appendLines(const std::string& name, const std::vector<std::string>& lines);
    // Replaces the file: temporary file in the same folder, written, flushed, fsync'ed and
    // renamed over the old one. Any failure removes the temporary file and leaves the old file
    // as it was. The old file's permission bits are kept; a new file gets 0666 less umask.
    FileResult rewriteBytes(const std::string& name, const std::string& bytes);
    FileResult rewriteLines(const std::string& name, const std::vector<std::string>& lines);
    // Deletes the file; a file that is not there is no failure.
    FileResult remove(const std::string& name);
    // Removes the temporary files that rewrites interrupted by a crash left in the folder
    // (named as rewriteBytes names them), unless the program that wrote one still runs.
    // Meant for the start, before the first rewrite. The names removed.
    std::vector<std::string> removeLeftoverTemporaries();

private:
    std::filesystem::path root_;
};

// Free forms of the same for full paths (chosen plant files, exports), with the same
// guarantees; rewriting through a symbolic link replaces the file it points at.
std::optional<std::string> readFileBytes(const std::filesystem::path& p);
ReadResult readWholeFile(const std::filesystem::path& p, std::string& out);
std::optional<FileTail> readFileTail(const std::filesystem::path& p, std::size_t maxBytes);
// The same into out, telling a missing file from one that cannot be read.
ReadResult readFileTail(const std::filesystem::path& p, std::size_t maxBytes, FileTail& out);
FileResult rewriteFileBytes(const std::filesystem::path& p, const std::string& bytes);
FileResult appendFileBytes(const std::filesystem::path& p, const std::string& bytes);
std::string encodeLines(const std::vector<std::string>& utf8Lines); // CP1252 + CR LF each
// The name of a rewrite's temporary file beside the target: "." target "." pid "." n ".tmp".
std::string temporaryName(const std::string& target, long pid, unsigned n);
// The process id in the name of a rewrite's temporary file (".Zeiten.dat.4711.3.tmp"), or
// nullopt for any other name.
std::optional<long> leftoverTemporaryPid(std::string_view fileName);
// Cuts text that comes piece by piece into lines and hands each whole line (without its line
// end) to fn; fn returns false to stop. A line that lies within one piece is handed as a view
// into that piece; only a line that spans pieces is gathered. Line ends as splitLines says.
class LineCutter {
public:
    explicit LineCutter(std::function<bool(std::string_view)> fn) : fn_(std::move(fn)) {}
    // The next piece; false once fn asked to stop.
    bool feed(std::string_view piece);
    // The end of the text: hands a last line that has no line end.
    void finish();

private:
    void emit(std::string_view line);
    std::function<bool(std::string_view)> fn_;
    std::string pending_; // the start of a line that the next piece goes on with
    bool afterCr_ = false;
    bool stopped_ = false;
};
// The lines of bytes one at a time, as splitLines cuts them, each a view into bytes.
void forEachLineOf(std::string_view bytes, const std::function<bool(std::string_view)>& fn);
// The bytes of a file cut into whole lines, without their line ends. A line ends at CR LF,
// LF or a lone CR (as the program's Line Input ended them at CR); a last line without line
// end counts; an empty text has no lines. The views point into bytes.
std::vector<std::string_view> splitLines(std::string_view bytes);
// The same lines, decoded to UTF-8.
std::vector<std::string> decodeLines(const std::string& bytes);
// Reads the file piece by piece and hands each line (its bytes, without the line end, cut as
// splitLines cuts them) to fn as soon as it is whole; fn returns false to stop reading. Only
// the line at hand is held, so a big file costs no more memory than its longest line.
// False when the file is missing or unreadable.
bool forEachFileLine(const std::filesystem::path& p, const std::function<bool(std::string_view)>& fn);
// The same, with what became of the read: Missing when no entry has the path (ENOENT,
// ENOTDIR), Unreadable with the reason when one is there but cannot be read to its end (lines
// handed before a read error stay handed).
ReadResult readEachFileLine(const std::filesystem::path& p, const std::function<bool(std::string_view)>& fn);

// Test hook, a disk that fills up: from now on rewrites and appends may write n more bytes in
// all, then every write fails with ENOSPC (a write that crosses the limit puts its first
// bytes down, as a real disk does). Stays in force until failWritesAfter(-1).
void failWritesAfter(long long nBytes);
// The same, but the process is killed (SIGKILL) where the write would fail: what a kill or a
// power cut leaves on disk. For a forked test process.
void killOnWritesAfter(long long nBytes);

// The same hook for one scope: switched off again when the guard ends.
class ScopedWriteFailure {
public:
    explicit ScopedWriteFailure(long long nBytes) { failWritesAfter(nBytes); }
    ~ScopedWriteFailure() { failWritesAfter(-1); }
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

} // namespace korvant::platform
