#pragma once
// The small string and file helpers that every part of the program calls: trimming blanks,
// removing a part of a text, the program folder and whether a file is there. Header-only,
// so that every subsystem can use them without linking the shell.
#include "platform/text/data_folder.h"
#include "platform/text/vbstring.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace korvant::shell {

// Removes leading and trailing blanks (character 32 only; tabs stay) from the caller's text
// and returns the trimmed text.
inline std::string KillSpace(std::string& s) {
    s = platform::trim(s);
    return s;
}

// The same trim, under the name the users dialog knows it by.
inline std::string LeerzeichenEntfernen(std::string& s) { return KillSpace(s); }

// The text without the first occurrence of teil (case-sensitive); an empty or missing part
// leaves the text as it is.
inline std::string TeilStringEntfernen(const std::string& text, const std::string& teil) {
    if (teil.empty()) return text;
    const auto p = text.find(teil);
    if (p == std::string::npos) return text;
    return text.substr(0, p) + text.substr(p + teil.size());
}

// Programmpfad: the data folder with its trailing separator; every data file name is built
// as this text followed by the file's name.
inline std::string Programmpfad(const platform::DataFolder& data) {
    std::string p = data.root().lexically_normal().string();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p + "/";
}

// Where a file name of the program lies: a name that begins with Programmpfad, or a bare
// name, is looked up in the data folder (without regard to case); any other absolute path
// is taken as it stands.
inline std::filesystem::path Dateipfad(const platform::DataFolder& data, const std::string& name) {
    const std::string pp = Programmpfad(data);
    if (name.compare(0, pp.size(), pp) == 0) return data.resolve(name.substr(pp.size()));
    if (!name.empty() && name.front() == '/') return std::filesystem::path(name);
    return data.resolve(name);
}

// Whether the name (see Dateipfad) names an existing file; a folder does not count.
inline bool DateiVorhanden(const platform::DataFolder& data, const std::string& name) {
    if (name.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Dateipfad(data, name), ec);
}

} // namespace korvant::shell
