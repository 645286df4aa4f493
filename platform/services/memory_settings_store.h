#pragma once
// A settings store in memory, for tests and for runs that must not touch the user's files.
#include "platform/services/settings_store.h"

#include <map>
#include <string>
#include <tuple>

namespace korvant::platform {

class MemorySettingsStore : public SettingsStore {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& fallback) override;
    bool set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;

    // Every write fails, as on a settings file that cannot be written (for tests).
    bool failWrites = false;

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

} // namespace korvant::platform
