#pragma once
// The text of an INI file, read and edited as plain data:
//   [section]
//   key=value
// Blank lines, comments (";" or "#") and lines that fit no form are skipped when reading
// and kept as they are when editing, so a hand-edited or damaged file loses nothing.
// Section and key names are compared without regard to ASCII case. A value with blanks at
// either end, or one starting with a double quote, is written in double quotes; a value in
// double quotes reads without them. Lines end in LF; a CR before it is ignored.
#include <optional>
#include <string>

namespace korvant::platform {

// The value of the first key of that name in a section of that name.
std::optional<std::string> iniLookup(const std::string& text, const std::string& section,
                                     const std::string& key);

// The text with the key set: the first such key is replaced, else the key is added at the
// end of the first such section, else a new section is added at the end. Names and value
// must pass validSectionName, validKeyName and validValue.
std::string iniAssign(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value);

} // namespace korvant::platform
