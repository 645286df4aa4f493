#pragma once
// The settings store of a real run: one INI file per application in the user's config
// folder, "$XDG_CONFIG_HOME/korvant/<app>.ini" (or "~/.config/korvant/<app>.ini"):
//   [COM]
//   Port=2
//   Device2=/dev/ttyUSB0
// Every get reads the file afresh; a missing, unreadable or damaged file reads as the
// defaults. Every set rewrites the file through a temporary file renamed into place,
// keeping all other lines as they were. Texts are stored as they are (UTF-8).
#include "platform/services/settings_store.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace korvant::platform {

// The folder for the settings: $XDG_CONFIG_HOME/korvant when it is an absolute path, else
// $HOME/.config/korvant; none when neither is known.
std::optional<std::filesystem::path> settingsFolder(const char* xdgConfigHome, const char* home);

// "<app>.ini", with "/", "\" and control characters of the name replaced by "_" so that
// the name always stays one file inside the folder.
std::string settingsFileName(const std::string& app);

class IniSettingsStore : public SettingsStore {
public:
    // The user's config folder, from the environment (HOME falls back on the password
    // database).
    IniSettingsStore();
    // A folder of the caller's choice (tests).
    explicit IniSettingsStore(std::filesystem::path folder);

    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) override;
    bool set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;

    std::filesystem::path fileFor(const std::string& app) const;
    // Why the last set failed ("" after a successful one).
    const std::string& lastError() const { return lastError_; }

    // A settings file larger than this is not ours: it reads as defaults and is not
    // rewritten.
    static constexpr std::uintmax_t kMaxFileSize = 1 << 20;

private:
    std::filesystem::path folder_; // empty: no folder known, nothing can be stored
    std::string lastError_;
};

} // namespace korvant::platform
