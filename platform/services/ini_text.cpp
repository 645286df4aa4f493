/*
 * Reads and edits INI text line by line without building a tree, so an edit changes only the one
 * line it targets. iniLookup walks the lines and tracks whether the current section matches.
 * iniAssign parses every line once, then replaces a key, inserts into the first matching section
 * or appends a new section, and joins the lines with LF. Names compare after asciiLower; values
 * lose their surrounding blanks and one pair of double quotes.
 */
#include "platform/services/ini_text.h"

#include "platform/services/ascii_case.h"

#include <vector>

namespace korvant::platform {
namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // A last line without LF is kept, and rejoining puts LF after every line, that one included.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

struct Parsed {
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;  // section or key, lower case
    std::string value; // of a key, unquoted
};

Parsed parse(const std::string& raw) {
    const std::string line = trim(raw);
    // Comments and blank lines are Other, which leaves the section tracking of both callers
    // unchanged.
    if (line.empty() || line[0] == ';' || line[0] == '#') return {};
    if (line[0] == '[') {
        const auto close = line.find(']');
        // "[abc" without "]" is Other, so the lines after it stay in the previous section.
        if (close == std::string::npos) return {};
        // Text after "]" is dropped: "[COM] ; x" is section "com".
        return {Parsed::Section, asciiLower(trim(line.substr(1, close - 1))), {}};
    }
    const auto eq = line.find('=');
    // The name ends at the first "=", so "a=b=c" is key "a" with value "b=c".
    if (eq == std::string::npos) return {};
    std::string value = trim(line.substr(eq + 1));
    // A lone quote (size 1) is kept as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return {Parsed::Key, asciiLower(trim(line.substr(0, eq))), value};
}

std::string keyLine(const std::string& key, const std::string& value) {
    // Quoting keeps what parse would strip: " x" is written "\" x\"" and reads back as " x";
    // "\"x\"" is written with a second pair of quotes.
    const bool quote = !value.empty() && (value.front() == ' ' || value.front() == '\t' ||
                                          value.back() == ' ' || value.back() == '\t' ||
                                          value.front() == '"');
    return key + "=" + (quote ? "\"" + value + "\"" : value);
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

} // namespace

std::optional<std::string> iniLookup(const std::string& text, const std::string& section,
                                     const std::string& key) {
    const std::string wantSection = asciiLower(section), wantKey = asciiLower(key);
    bool inSection = false;
    for (const auto& raw : splitLines(text)) {
        const Parsed p = parse(raw);
        // Each header resets the state, so a repeated section of the same name is searched too.
        if (p.kind == Parsed::Section) inSection = p.name == wantSection;
        else if (p.kind == Parsed::Key && inSection && p.name == wantKey) return p.value;
    }
    return std::nullopt;
}

std::string iniAssign(const std::string& text, const std::string& section, const std::string& key,
                      const std::string& value) {
    const std::string wantSection = asciiLower(section), wantKey = asciiLower(key);
    std::vector<std::string> lines = splitLines(text);
    std::vector<Parsed> parsed;
    for (const auto& l : lines) parsed.push_back(parse(l));

    std::optional<std::size_t> header; // of the first section of that name
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (parsed[i].kind == Parsed::Section) {
            inSection = parsed[i].name == wantSection;
            if (inSection && !header) header = i;
        } else if (inSection && parsed[i].kind == Parsed::Key && parsed[i].name == wantKey) {
            lines[i] = keyLine(key, value);
            return joinLines(lines);
        }
    }

    if (header) {
        std::size_t at = *header + 1;
        // The key goes after the section's last key, before trailing blanks or comments: in
        // "[COM]", "Port=2", "", "[X]" it lands at index 2.
        for (std::size_t i = *header + 1; i < lines.size() && parsed[i].kind != Parsed::Section; ++i)
            if (parsed[i].kind == Parsed::Key) at = i + 1;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), keyLine(key, value));
    } else {
        // A blank line separates the new section unless the text is empty or already ends blank.
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + section + "]");
        lines.push_back(keyLine(key, value));
    }
    return joinLines(lines);
}

} // namespace korvant::platform
