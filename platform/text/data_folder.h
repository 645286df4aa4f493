#pragma once
// The data folder (Programmpfad): every data file lives here, found case-insensitively
// ("Zeiten.dat" and "zeiten.dat" are one file). Names are UTF-8; file contents are the
// encoded bytes (Windows-1252, CR LF) and are converted by the callers' readers/writers.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvant::platform {

struct FileResult {
    bool ok = true;
    std::string error; // a clear message for the operator when !ok
};

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The path of a file in the folder: the existing entry whose name matches without regard
    // to case, else root/name. A name may hold "\" or "/" separators (sub folders).
    std::filesystem::path resolve(const std::string& name) const;
    bool exists(const std::string& name) const;

    // Whole file as bytes; nullopt when missing or unreadable.
    std::optional<std::string> readBytes(const std::string& name) const;
    // Lines of the file, decoded to UTF-8; accepts CR LF and LF; nullopt when missing.
    std::optional<std::vector<std::string>> readLines(const std::string& name) const;

    // Appends lines (UTF-8, encoded and ended by CR LF) and flushes them to disk.
    FileResult appendLines(const std::string& name, const std::vector<std::string>& lines);
    // Replaces the file: temporary file in the same folder, written, flushed, fsync'ed and
    // renamed over the old one. Any failure leaves the old file as it was.
    FileResult rewriteBytes(const std::string& name, const std::string& bytes);
    FileResult rewriteLines(const std::string& name, const std::vector<std::string>& lines);
    FileResult remove(const std::string& name);

private:
    std::filesystem::path root_;
};

// Free forms of the same for full paths (chosen plant files, exports):
std::optional<std::string> readFileBytes(const std::filesystem::path& p);
FileResult rewriteFileBytes(const std::filesystem::path& p, const std::string& bytes);
FileResult appendFileBytes(const std::filesystem::path& p, const std::string& bytes);
std::string encodeLines(const std::vector<std::string>& utf8Lines); // CP1252 + CR LF each
std::vector<std::string> decodeLines(const std::string& bytes);     // CR LF or LF; UTF-8 out

// Test hook: makes the next write of a rewrite/append fail after n bytes (as a full disk
// would); -1 switches it off.
void failWritesAfter(long long nBytes);

} // namespace korvant::platform
