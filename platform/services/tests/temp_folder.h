/*
 * Helpers for tests that touch the file system. TempFolder makes a unique folder under the system
 * temp directory and deletes it with all its contents on destruction. The free functions read,
 * write and list files byte for byte. Copying is disabled so exactly one object removes the
 * folder.
 */
#pragma once
// A fresh folder for one test, removed afterwards.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvant::platform::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvant-services-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        // mkdtemp replaces the X's in place with unique characters and creates the folder; if it
        // fails, path_ stays empty and nothing is removed later.
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempFolder() {
        std::error_code ec;
        // Errors go into ec so that the destructor never throws.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& p) {
    // Binary mode keeps \r and NUL bytes; a file that cannot be opened reads as empty.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream is closed, and so flushed, at the end of this statement.
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::vector<std::string> folderEntries(const std::filesystem::path& p) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(p)) names.push_back(e.path().filename().string());
    // Sorted so that comparisons do not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace korvant::platform::testing
