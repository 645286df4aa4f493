#pragma once
// The per-user settings store (the program's one registry value and the device overrides):
// values by application, section and key, as texts. Section and key names are compared
// without regard to ASCII case, as the registry compares them.
#include <string>

namespace korvant::platform {

// Where the program keeps its COM port and, per port, an optional device path:
//   [COM]  Port=1  Device1=/dev/ttyUSB0
inline constexpr const char* kSettingsApplication = "KORVANT VAVEDE";
inline constexpr const char* kComSection = "COM";
inline constexpr const char* kPortKey = "Port";
inline constexpr const char* kDefaultPort = "1";
std::string deviceKey(int port); // "Device1" for COM 1

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or fallback when there is none or the store cannot be read.
    virtual std::string get(const std::string& app, const std::string& section,
                            const std::string& key, const std::string& fallback) = 0;
    // False when the value could not be stored (the old value then stays).
    virtual bool set(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) = 0;
};

// Names and values a store can keep: no line breaks or NUL anywhere; names not empty and
// without blanks at either end; a section name without "]"; a key without "=" that does
// not start with "[", ";" or "#".
bool validSectionName(const std::string& section);
bool validKeyName(const std::string& key);
bool validValue(const std::string& value);

} // namespace korvant::platform
