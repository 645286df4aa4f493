/*
 * Keeps settings in a map keyed by application, lowercased section and lowercased key, so section
 * and key names match regardless of ASCII case while the application name must match exactly.
 */
#include "platform/services/memory_settings_store.h"

#include "platform/services/ascii_case.h"

namespace korvant::platform {

std::string MemorySettingsStore::get(const std::string& app, const std::string& section,
                                     const std::string& key, const std::string& fallback) {
    const auto it = values_.find({app, asciiLower(section), asciiLower(key)});
    return it == values_.end() ? fallback : it->second;
}

bool MemorySettingsStore::set(const std::string& app, const std::string& section,
                              const std::string& key, const std::string& value) {
    // These are the checks IniSettingsStore::set makes, so rejected input fails alike in both
    // stores; failWrites rejects valid input too.
    if (failWrites || app.empty() || !validSectionName(section) || !validKeyName(key) || !validValue(value))
        return false;
    values_[{app, asciiLower(section), asciiLower(key)}] = value;
    return true;
}

} // namespace korvant::platform
