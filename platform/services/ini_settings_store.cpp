/*
 * Keeps settings as INI text in one file per application and leaves the text editing to iniLookup
 * and iniAssign. The folder is fixed at construction from XDG_CONFIG_HOME, HOME or the password
 * database. get reads the whole file on each call. set validates its input, refuses to touch a
 * file it cannot read, creates the folder, then hands the edited text to rewriteFileBytes.
 */
#include "platform/services/ini_settings_store.h"
#include "platform/text/data_folder.h"
#include "platform/services/ini_text.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace korvant::platform {
namespace {

std::string homeFromPasswd() {
    // getpwuid_r fails when the entry's strings do not fit this buffer, and the result is then
    // empty.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && pw.pw_dir)
        return pw.pw_dir;
    return {};
}

enum class Read { Ok, Missing, Refused };

// The file's text; Missing when there is no file, Refused when it cannot be read or is too
// large to be a settings file.
Read readSmallFile(const std::filesystem::path& p, std::string& text) {
    std::error_code ec;
    const auto status = std::filesystem::status(p, ec);
    // A status error reads as a missing file: get returns the fallback and set goes on with empty
    // text.
    if (ec || !std::filesystem::exists(status)) return Read::Missing;
    // A folder or device at that name is refused, so set never replaces it.
    if (!std::filesystem::is_regular_file(status)) return Read::Refused;
    const auto size = std::filesystem::file_size(p, ec);
    // The size is checked before reading: a 2 MiB file exceeds kMaxFileSize (1 MiB) and is never
    // loaded.
    if (ec || size > IniSettingsStore::kMaxFileSize) return Read::Refused;
    std::ifstream in(p, std::ios::binary);
    if (!in) return Read::Refused;
    std::ostringstream s;
    s << in.rdbuf();
    // Only a hard read error counts, so an empty file reads as "".
    if (in.bad()) return Read::Refused;
    text = s.str();
    return Read::Ok;
}

} // namespace

std::optional<std::filesystem::path> settingsFolder(const char* xdgConfigHome, const char* home) {
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of HOME.
    if (xdgConfigHome && *xdgConfigHome && std::filesystem::path(xdgConfigHome).is_absolute())
        return std::filesystem::path(xdgConfigHome) / "korvant";
    if (home && *home) return std::filesystem::path(home) / ".config" / "korvant";
    return std::nullopt;
}

std::string settingsFileName(const std::string& app) {
    std::string name = app;
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes are tested one at a time, so UTF-8 bytes above 0x7f pass; "a/b" gives "a_b.ini"
        // and ".." gives "...ini".
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) c = '_';
    }
    return name + ".ini";
}

IniSettingsStore::IniSettingsStore() {
    const char* home = std::getenv("HOME");
    // The password database is asked only when HOME is unset or empty.
    const std::string fallbackHome = (home && *home) ? std::string() : homeFromPasswd();
    if (auto f = settingsFolder(std::getenv("XDG_CONFIG_HOME"),
                                fallbackHome.empty() ? home : fallbackHome.c_str()))
        folder_ = *f;
}

IniSettingsStore::IniSettingsStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path IniSettingsStore::fileFor(const std::string& app) const {
    return folder_ / settingsFileName(app);
}

std::string IniSettingsStore::get(const std::string& app, const std::string& section,
                                  const std::string& key, const std::string& fallback) {
    // Without a folder or an application name, the disk is never touched.
    if (folder_.empty() || app.empty()) return fallback;
    std::string text;
    if (readSmallFile(fileFor(app), text) != Read::Ok) return fallback;
    return iniLookup(text, section, key).value_or(fallback);
}

bool IniSettingsStore::set(const std::string& app, const std::string& section,
                           const std::string& key, const std::string& value) {
    lastError_.clear();
    // Only the first failing check sets the message.
    if (folder_.empty()) lastError_ = "no folder for the settings is known (HOME is not set)";
    else if (app.empty() || !validSectionName(section) || !validKeyName(key))
        lastError_ = "a setting needs an application, a section and a key without line breaks";
    else if (!validValue(value)) lastError_ = "a setting cannot hold a line break";
    if (!lastError_.empty()) return false;

    const auto file = fileFor(app);
    std::string text;
    // A missing file is fine here (empty text makes a new file); an unreadable or oversized one is
    // left untouched.
    if (readSmallFile(file, text) == Read::Refused) {
        lastError_ = "the settings file " + file.string() + " cannot be read; it is left as it is";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        lastError_ = "cannot create the folder " + folder_.string() + ": " + ec.message();
        return false;
    }
    FileResult written = rewriteFileBytes(file, iniAssign(text, section, key, value));
    // A success clears the message and a failure keeps the writer's reason.
    lastError_ = written.ok ? "" : written.error;
    return written.ok;
}

} // namespace korvant::platform
