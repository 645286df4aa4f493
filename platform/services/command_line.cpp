/*
 * Reads a command line the program builds and decides whether it opens a help document or starts a
 * program. The first word picks the case: a help viewer, compared by file name only and without
 * case, has its leading option words skipped, and the rest becomes the document path. Any other
 * non-empty line becomes a program path as a whole. Paths are trimmed, unquoted and given "/"
 * separators.
 */
#include "platform/services/command_line.h"

#include "platform/services/ascii_case.h"

#include <algorithm>

namespace korvant::platform {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// An all-blank string puts first at or past last, which gives an empty result.
std::string trimBlanks(const std::string& s) {
    const auto first = std::find_if_not(s.begin(), s.end(), isBlank);
    const auto last = std::find_if_not(s.rbegin(), s.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

// A path as the desktop wants it: unquoted, with "/" separators.
std::string cleanPath(std::string p) {
    p = trimBlanks(p);
    // Quotes are stripped only when they enclose the whole path, and the inside is trimmed again.
    if (p.size() >= 2 && p.front() == '"' && p.back() == '"') p = trimBlanks(p.substr(1, p.size() - 2));
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// The first word and what follows it.
std::pair<std::string, std::string> firstWord(const std::string& s) {
    const auto start = std::find_if_not(s.begin(), s.end(), isBlank);
    // On an all-blank string start is already the end, so the word is empty; that ends the option
    // loop.
    const auto end = std::find_if(start, s.end(), isBlank);
    return {std::string(start, end), std::string(end, s.end())};
}

// Only the last path component counts, so "C:\Tools\HH.EXE" matches just as "hh" does.
bool isHelpViewer(std::string word) {
    std::replace(word.begin(), word.end(), '\\', '/');
    const auto slash = word.rfind('/');
    if (slash != std::string::npos) word = word.substr(slash + 1);
    word = asciiLower(word);
    return word == "hh.exe" || word == "hh";
}

} // namespace

StartRequest parseCommandLine(const std::string& commandLine) {
    auto [command, rest] = firstWord(commandLine);
    if (command.empty()) return {};
    if (isHelpViewer(command)) {
        // Words starting with "-" are skipped; for "hh.exe -i2003 <folder>X help.chm" the rest is
        // " <folder>X help.chm", blanks kept, which cleanPath then trims.
        for (;;) {
            auto [word, after] = firstWord(rest);
            if (word.empty() || word.front() != '-') break;
            rest = after;
        }
        const std::string path = cleanPath(rest);
        // A viewer line with no file after its options requests nothing.
        if (path.empty()) return {};
        return {StartRequest::Kind::OpenDocument, path};
    }
    // The whole line is the path, so any words after the program name stay part of it.
    return {StartRequest::Kind::RunProgram, cleanPath(commandLine)};
}

} // namespace korvant::platform
