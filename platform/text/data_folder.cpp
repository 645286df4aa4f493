#include "platform/text/data_folder.h"

#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace korvant::platform {
namespace {

// Bytes that writes may still put on the "disk" before they fail with ENOSPC; -1 = no limit.
std::atomic<long long> gWriteBudget{-1};
// Whether a spent budget kills the process instead (a power cut in the middle of a write).
std::atomic<bool> gKillWhenSpent{false};

// The reason given for a folder's entry that is neither a file nor a folder (a named pipe, a
// socket, a device): no errno says it.
constexpr const char* kNotARegularFileText = "not a regular file";

std::string writeError(const fs::path& p, const std::string& reason) {
    return "Datei " + p.string() + " konnte nicht geschrieben werden: " + reason;
}
std::string writeError(const fs::path& p, int err) { return writeError(p, std::string(std::strerror(err))); }

// Writes all of data to fd; returns 0 or the errno of the failure. Honours the test hook:
// once its budget is spent, every further byte fails as on a full disk.
int writeAll(int fd, const std::string& data) {
    const char* at = data.data();
    std::size_t remaining = data.size();
    while (remaining > 0) {
        const long long budget = gWriteBudget.load();
        if (budget == 0 && gKillWhenSpent.load()) ::raise(SIGKILL);
        if (budget == 0) return ENOSPC;
        std::size_t chunk = remaining;
        if (budget > 0 && static_cast<unsigned long long>(budget) < chunk)
            chunk = static_cast<std::size_t>(budget);
        const ssize_t n = ::write(fd, at, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (budget > 0) gWriteBudget.store(budget - n);
        at += n;
        remaining -= static_cast<std::size_t>(n);
    }
    return 0;
}

int closeFd(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

// Makes a finished rename durable: the directory entry itself is flushed.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Splits a data-file name into its parts; "\" and "/" both separate, empty parts and "."
// are dropped (Programmpfad already ends in a backslash, so names may start with one).
std::vector<std::string> splitName(const std::string& name) {
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty() && cur != ".") parts.push_back(cur);
        cur.clear();
    };
    for (char c : name) {
        if (c == '\\' || c == '/') flush();
        else cur += c;
    }
    flush();
    return parts;
}

// The entry of dir whose name equals part without regard to case: an exact match first,
// else the smallest of the others (so the choice does not depend on directory order).
std::optional<std::string> findEntry(const fs::path& dir, const std::string& part) {
    struct stat st {};
    if (::lstat((dir / part).c_str(), &st) == 0) return part; // the usual case: no listing
    std::error_code ec;
    const std::string want = lcase(part);
    std::optional<std::string> best;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (lcase(entry) == want && (!best || entry < *best)) best = entry;
    }
    return best;
}

} // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

fs::path DataFolder::resolve(const std::string& name) const {
    fs::path p = root_;
    bool lookup = true; // once a part is missing, the rest cannot exist either
    for (const std::string& part : splitName(name)) {
        if (lookup && part != "..") {
            if (auto found = findEntry(p, part)) {
                p /= *found;
                continue;
            }
            lookup = false;
        }
        p /= part;
    }
    return p;
}

bool DataFolder::exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(resolve(name), ec);
}

std::optional<std::string> DataFolder::readBytes(const std::string& name) const {
    return readFileBytes(resolve(name));
}

std::string temporaryName(const std::string& target, long pid, unsigned n) {
    return "." + target + "." + std::to_string(pid) + "." + std::to_string(n) + ".tmp";
}

std::optional<long> leftoverTemporaryPid(std::string_view fileName) {
    // "." name "." pid "." n ".tmp", as rewriteFileBytes names its temporary files.
    constexpr std::string_view kEnd = ".tmp";
    if (fileName.size() < 1 + kEnd.size() || fileName.front() != '.' || !fileName.ends_with(kEnd)) return std::nullopt;
    std::string_view inner = fileName.substr(1, fileName.size() - 1 - kEnd.size());
    const auto number = [&inner]() -> std::optional<long> {
        const auto dot = inner.rfind('.');
        if (dot == std::string_view::npos || dot + 1 == inner.size()) return std::nullopt;
        const std::string_view digits = inner.substr(dot + 1);
        long value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size() || value <= 0) return std::nullopt;
        inner = inner.substr(0, dot);
        return value;
    };
    if (!number()) return std::nullopt;
    const auto pid = number();
    if (!pid || inner.empty()) return std::nullopt;
    return pid;
}

std::vector<std::string> DataFolder::removeLeftoverTemporaries() {
    std::vector<std::string> removed;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root_, ec)) {
        const std::string name = entry.path().filename().string();
        const auto pid = leftoverTemporaryPid(name);
        if (!pid || !entry.is_regular_file(ec)) continue;
        // A program still running on this folder keeps its file; ours are leftovers too,
        // as this runs before the first rewrite.
        const bool alive = *pid != ::getpid() && (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno == EPERM);
        if (alive) continue;
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(name);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

std::optional<FileTail> DataFolder::readTail(const std::string& name, std::size_t maxBytes) const {
    return readFileTail(resolve(name), maxBytes);
}

std::optional<std::vector<std::string>> DataFolder::readLines(const std::string& name) const {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return decodeLines(*bytes);
}

bool DataFolder::forEachLine(const std::string& name, const std::function<bool(std::string_view)>& fn) const {
    return forEachFileLine(resolve(name), fn);
}

ReadResult DataFolder::readEachLine(const std::string& name, const std::function<bool(std::string_view)>& fn) const {
    return readEachFileLine(resolve(name), fn);
}

ReadResult DataFolder::readWhole(const std::string& name, std::string& out) const {
    return readWholeFile(resolve(name), out);
}

FileResult DataFolder::appendLines(const std::string& name, const std::vector<std::string>& lines) {
    return appendFileBytes(resolve(name), encodeLines(lines));
}

FileResult DataFolder::rewriteBytes(const std::string& name, const std::string& bytes) {
    return rewriteFileBytes(resolve(name), bytes);
}

FileResult DataFolder::rewriteLines(const std::string& name, const std::vector<std::string>& lines) {
    return rewriteBytes(name, encodeLines(lines));
}

FileResult DataFolder::remove(const std::string& name) {
    const fs::path p = resolve(name);
    if (::unlink(p.c_str()) != 0 && errno != ENOENT)
        return {false, "Datei " + p.string() + " konnte nicht gelöscht werden: " + std::strerror(errno)};
    return {};
}

namespace {

// A regular file opened for reading, closed when it goes; err holds why it could not be
// opened (EISDIR for a folder in the file's place). A named pipe, a socket or a device in a
// file's place is not read: its opening or its reading could wait for ever, or never end.
struct FileForReading {
    int fd = -1;
    int err = 0;
    std::size_t size = 0;
    explicit FileForReading(const fs::path& p) : fd(::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (fd < 0) {
            err = errno;
            return;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) err = errno;
        else if (S_ISDIR(st.st_mode)) err = EISDIR;
        else if (!S_ISREG(st.st_mode)) err = kNotARegularFile;
        if (err != 0) {
            ::close(fd);
            fd = -1;
            return;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        size = static_cast<std::size_t>(std::max<off_t>(0, st.st_size));
    }
    ~FileForReading() {
        if (fd >= 0) ::close(fd);
    }
    FileForReading(const FileForReading&) = delete;
    FileForReading& operator=(const FileForReading&) = delete;

    ReadResult failure() const { return failureOf(err); }
    static ReadResult failureOf(int e) {
        if (e == ENOENT || e == ENOTDIR) return {ReadResult::State::Missing, {}};
        if (e == kNotARegularFile) return {ReadResult::State::Unreadable, kNotARegularFileText};
        return {ReadResult::State::Unreadable, std::strerror(e)};
    }
    // A read of the open file failed (errno): it is there, so never missing.
    static ReadResult failedRead() {
        const int e = errno;
        return failureOf(e == ENOENT || e == ENOTDIR ? EIO : e);
    }
    static constexpr int kNotARegularFile = -1; // no errno says it
};

} // namespace

std::optional<std::string> readFileBytes(const fs::path& p) {
    std::string out;
    if (!readWholeFile(p, out).read()) return std::nullopt;
    return out;
}

ReadResult readWholeFile(const fs::path& p, std::string& out) {
    out.clear();
    const FileForReading f(p);
    if (f.fd < 0) return f.failure();
    out.reserve(f.size);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.clear();
            return FileForReading::failedRead();
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return {};
}

std::string readError(const fs::path& p, const std::string& reason) {
    return "Datei " + p.string() + " konnte nicht gelesen werden: " + reason;
}

std::string notReplacedMessage(const fs::path& p, const NotReplacedReason& why) {
    const std::string nochmal =
        why.page.empty() ? "das Programm neu starten." : "die Seite \"" + why.page + "\" neu öffnen.";
    if (!why.tooLong.empty())
        return "Die Datei " + p.string() + " wurde gelesen, hat aber mehr als " + why.tooLong +
               " und wird nicht überschrieben.\r\nEin Neustart allein ändert daran nichts: bitte die Datei kürzen und " +
               nochmal;
    return "Die Datei " + p.string() + " konnte beim Laden nicht gelesen werden und wird nicht überschrieben.\r\n" +
           "Bitte die Datei prüfen und " + nochmal;
}

std::optional<FileTail> readFileTail(const fs::path& p, std::size_t maxBytes) {
    FileTail tail;
    if (!readFileTail(p, maxBytes, tail).read()) return std::nullopt;
    return tail;
}

ReadResult readFileTail(const fs::path& p, std::size_t maxBytes, FileTail& tail) {
    tail = {};
    const FileForReading f(p);
    if (f.fd < 0) return f.failure();
    const std::size_t from = f.size > maxBytes ? f.size - maxBytes : 0;
    tail.fromStart = from == 0;
    tail.fileSize = f.size;
    tail.bytes.resize(f.size - from);
    std::size_t got = 0;
    while (got < tail.bytes.size()) {
        const ssize_t n = ::pread(f.fd, tail.bytes.data() + got, tail.bytes.size() - got, static_cast<off_t>(from + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            tail = {};
            return FileForReading::failedRead();
        }
        if (n == 0) break; // the file became shorter meanwhile
        got += static_cast<std::size_t>(n);
    }
    tail.bytes.resize(got);
    return {};
}

FileResult rewriteFileBytes(const fs::path& given, const std::string& bytes) {
    // A link is kept: the file it points at is the one replaced.
    fs::path p = given;
    std::error_code ec;
    if (fs::is_symlink(p, ec)) {
        const fs::path target = fs::weakly_canonical(p, ec);
        if (!ec) p = target;
    }
    const fs::path dir = p.parent_path();

    struct stat old {};
    const bool existed = ::stat(p.c_str(), &old) == 0;

    // The temporary file sits beside the target, so the rename stays in one file system.
    static unsigned counter = 0;
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = dir / temporaryName(p.filename().string(), ::getpid(), ++counter);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {false, writeError(p, errno)};

    int err = writeAll(fd, bytes);
    if (err == 0 && existed && ::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    const int closeErr = closeFd(fd);
    if (err == 0) err = closeErr;
    if (err == 0 && ::rename(tmp.c_str(), p.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        return {false, writeError(p, err)};
    }
    syncDirectory(dir);
    return {};
}

FileResult appendFileBytes(const fs::path& p, const std::string& bytes) {
    // Opening creates the file, also when there is nothing to append (the program opens a
    // file for appending once before it first reads it).
    // Not blocking at the opening: a named pipe in the file's place would wait for a reader.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return {false, writeError(p, errno)};
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    if (sized && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {false, writeError(p, std::string(kNotARegularFileText))};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    int err = writeAll(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (err != 0 && sized) {
        // No half line stays behind: the file goes back to what it held before.
        if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
    }
    const int closeErr = closeFd(fd);
    if (err == 0) err = closeErr;
    if (err != 0) return {false, writeError(p, err)};
    return {};
}

std::string encodeLines(const std::vector<std::string>& utf8Lines) {
    std::string out;
    for (const std::string& line : utf8Lines) {
        out += utf8ToCp1252(line);
        out += "\r\n";
    }
    return out;
}

void LineCutter::emit(std::string_view line) {
    if (stopped_) return;
    stopped_ = !fn_(line);
}

namespace {

// The first CR or LF from at on, npos when none: one pass over the bytes (find_first_of
// looks each byte up in its set, many times slower on a file of short lines).
std::size_t lineEndAt(std::string_view text, std::size_t at) {
    const char* p = text.data() + at;
    const char* const end = text.data() + text.size();
    for (; p != end; ++p)
        if (*p == '\n' || *p == '\r') return static_cast<std::size_t>(p - text.data());
    return std::string_view::npos;
}

} // namespace

bool LineCutter::feed(std::string_view piece) {
    std::size_t at = 0;
    while (at < piece.size() && !stopped_) {
        if (afterCr_ && piece[at] == '\n') {
            afterCr_ = false; // the LF after a CR belongs to the line the CR ended
            ++at;
            continue;
        }
        afterCr_ = false;
        const std::size_t stop = lineEndAt(piece, at);
        if (stop == std::string_view::npos) {
            pending_.append(piece.substr(at));
            break;
        }
        if (pending_.empty()) {
            emit(piece.substr(at, stop - at)); // wholly in this piece: no copy
        } else {
            pending_.append(piece.substr(at, stop - at));
            emit(pending_);
            pending_.clear();
        }
        afterCr_ = piece[stop] == '\r';
        at = stop + 1;
    }
    return !stopped_;
}

void LineCutter::finish() {
    if (!pending_.empty()) emit(pending_); // a last line without line end counts
    pending_.clear();
}

void forEachLineOf(std::string_view bytes, const std::function<bool(std::string_view)>& fn) {
    // A last line without line end is handed from bytes itself, not gathered by the cutter:
    // so every line handed is a view into bytes.
    const std::size_t lastEnd = bytes.find_last_of("\r\n");
    const std::size_t tail = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    LineCutter cutter(fn);
    if (cutter.feed(bytes.substr(0, tail)) && tail < bytes.size()) fn(bytes.substr(tail));
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    forEachLineOf(bytes, [&lines](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

std::vector<std::string> decodeLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::string_view line : splitLines(bytes)) lines.push_back(cp1252ToUtf8(line));
    return lines;
}

bool forEachFileLine(const fs::path& p, const std::function<bool(std::string_view)>& fn) {
    return readEachFileLine(p, fn).read();
}

ReadResult readEachFileLine(const fs::path& p, const std::function<bool(std::string_view)>& fn) {
    const FileForReading f(p);
    if (f.fd < 0) return f.failure();
    LineCutter cutter(fn);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileForReading::failedRead();
        if (n == 0) break;
        if (!cutter.feed(std::string_view(buf, static_cast<std::size_t>(n)))) return {};
    }
    cutter.finish();
    return {};
}

void failWritesAfter(long long nBytes) {
    gKillWhenSpent.store(false);
    gWriteBudget.store(nBytes < 0 ? -1 : nBytes);
}

void killOnWritesAfter(long long nBytes) {
    failWritesAfter(nBytes);
    gKillWhenSpent.store(nBytes >= 0);
}

} // namespace korvant::platform
