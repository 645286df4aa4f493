#include "platform/text/vbstring.h"

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <system_error>

namespace korvant::platform {
namespace {

// Byte length of the character that starts at s[i]. Every byte belongs to exactly one
// character, also in ill-formed text: a stray byte counts as one character of its own.
std::size_t charLen(std::string_view s, std::size_t i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    std::size_t want = 1;
    if (b >= 0xC0 && b <= 0xDF) want = 2;
    else if (b >= 0xE0 && b <= 0xEF) want = 3;
    else if (b >= 0xF0 && b <= 0xF7) want = 4;
    std::size_t k = 1;
    while (k < want && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80)
        ++k;
    return k;
}

// Byte offset of the character with 0-based index idx (s.size() when past the end).
std::size_t byteOffset(std::string_view s, std::size_t idx) {
    std::size_t i = 0;
    while (idx > 0 && i < s.size()) {
        i += charLen(s, i);
        --idx;
    }
    return i;
}

// Case pairs beyond ASCII: the letters Windows-1252 can carry, as two-byte UTF-8 text.
// (lower, upper) code points; ß has no single upper case letter and stays.
struct CasePair { char32_t lower, upper; };
constexpr CasePair kPairs[] = {
    {0x0161, 0x0160}, // š Š
    {0x0153, 0x0152}, // œ Œ
    {0x017E, 0x017D}, // ž Ž
    {0x00FF, 0x0178}, // ÿ Ÿ
};

char32_t toUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32; // à..þ (ä ö ü among them)
    for (auto p : kPairs) if (p.lower == c) return p.upper;
    return c;
}

char32_t toLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32; // À..Þ (Ä Ö Ü among them)
    for (auto p : kPairs) if (p.upper == c) return p.lower;
    return c;
}

// Maps every well-formed one- or two-byte character through f; everything else is copied.
// All letters concerned are one or two bytes long in UTF-8, and so are their partners.
template <typename F>
std::string mapCase(std::string_view s, F f) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t len = charLen(s, i);
        const unsigned char b0 = static_cast<unsigned char>(s[i]);
        if (len == 1 && b0 < 0x80) {
            out += static_cast<char>(f(b0));
        } else if (len == 2 && b0 >= 0xC2) {
            const char32_t c = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            const char32_t m = f(c);
            out += static_cast<char>(0xC0 | (m >> 6));
            out += static_cast<char>(0x80 | (m & 0x3F));
        } else {
            out.append(s.substr(i, len));
        }
        i += len;
    }
    return out;
}

bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

} // namespace

std::size_t charCount(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += charLen(s, i)) ++count;
    return count;
}

std::string left(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, byteOffset(s, n)));
}

std::string right(std::string_view s, std::size_t n) {
    const std::size_t total = charCount(s);
    if (n >= total) return std::string(s);
    return std::string(s.substr(byteOffset(s, total - n)));
}

std::string mid(std::string_view s, std::size_t start1) {
    const std::size_t from = byteOffset(s, start1 == 0 ? 0 : start1 - 1);
    return std::string(s.substr(from));
}

std::string mid(std::string_view s, std::size_t start1, std::size_t n) {
    const std::string_view rest = s.substr(byteOffset(s, start1 == 0 ? 0 : start1 - 1));
    return std::string(rest.substr(0, byteOffset(rest, n)));
}

std::size_t instr(std::string_view hay, std::string_view needle, std::size_t start1) {
    if (start1 == 0) start1 = 1;
    const std::size_t total = charCount(hay);
    if (start1 > total) return 0; // also for an empty needle, as InStr does
    if (needle.empty()) return start1;
    const std::size_t from = byteOffset(hay, start1 - 1);
    // Byte search, then only matches that start on a character boundary count.
    std::size_t pos = hay.find(needle, from);
    while (pos != std::string_view::npos) {
        std::size_t idx = 0, i = 0;
        while (i < pos) { i += charLen(hay, i); ++idx; }
        if (i == pos) return idx + 1;
        pos = hay.find(needle, pos + 1);
    }
    return 0;
}

std::string ltrim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a));
}

std::string rtrim(std::string_view s) {
    const std::size_t b = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(0, b + 1));
}

std::string trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

std::string ucase(std::string_view s) { return mapCase(s, toUpper); }
std::string lcase(std::string_view s) { return mapCase(s, toLower); }

std::string spaces(std::size_t n) { return std::string(n, ' '); }

std::string padRight(std::string_view s, std::size_t width) {
    std::string out(s);
    const std::size_t count = charCount(s);
    if (count < width) out.append(width - count, ' ');
    return out;
}

std::string oneLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += ' ';
        } else if (s[i] == '\n') {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string str(long long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string zeroPadded(long long value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", digits < 0 ? 0 : digits > 24 ? 24 : digits, value);
    return text;
}

namespace {

// Val looks through blanks, tabs and line feeds anywhere in the number ("1 234" is 1234).
std::string withoutValBlanks(std::string_view s) {
    std::string t;
    t.reserve(s.size());
    for (char c : s)
        if (!isValBlank(c)) t += c;
    return t;
}

// A sign, digits and a fraction from the start of t, and with exponent an E or D exponent;
// 0 when there are no digits. length, when given, gets how many characters the number
// takes: 0 when there are no digits or the number does not fit.
double leadingDecimal(const std::string& t, bool exponent, std::size_t* length = nullptr) {
    if (length) *length = 0;
    // The number part is copied into a clean text and converted by from_chars, which rounds
    // correctly and ignores the locale (Val always reads "." as the decimal point).
    std::string num;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') num += '-';
        ++i;
    }
    bool digits = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        num += t[i];
        digits = true;
    }
    if (i < t.size() && t[i] == '.') {
        num += '.';
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            num += t[i];
            digits = true;
        }
    }
    if (!digits) return 0;
    // Exponent: E or D, optional sign, at least one digit; otherwise not part of the number.
    if (exponent && i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exp += t[j++];
        if (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) exp += t[j];
            num += exp;
            i = j;
        }
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Overflow raises an error in Val; a vanishing fraction is simply 0.
        return 0;
    }
    if (length) *length = i;
    return v;
}

} // namespace

double val(std::string_view s) {
    // Plain digits after blanks, as in every item of an image file, need none of the work
    // below.
    std::size_t first = 0;
    while (first < s.size() && isValBlank(s[first])) ++first;
    if (first < s.size() && s.size() - first <= 9) {
        long whole = 0;
        std::size_t i = first;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) whole = whole * 10 + (s[i] - '0');
        if (i == s.size()) return static_cast<double>(whole);
    }
    const std::string t = withoutValBlanks(s);
    // &H and &O: hexadecimal and octal, read as a 16-bit Integer when they fit in four
    // hex digits ("&HFFFF" is -1), else as a 32-bit Long, as Val does.
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        std::uint64_t v = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const char c = t[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            if (d >= base) break;
            v = v * base + d;
            if (v > 0xFFFFFFFFull) return 0; // overflow: Val raises an error; nothing usable
        }
        if (v <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    return leadingDecimal(t, true);
}

std::optional<double> decimalNumber(std::string_view s) {
    const std::string t = withoutValBlanks(s);
    std::size_t length = 0;
    const double v = leadingDecimal(t, false, &length);
    if (length == 0 || length != t.size()) return std::nullopt;
    return v;
}

long long valWhole(std::string_view s) {
    const double v = val(s);
    if (!(v > -0x1p63 && v < 0x1p63)) return 0; // not a number the type holds
    return static_cast<long long>(v);
}

int valInt(std::string_view s) {
    const long long v = valWhole(s);
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? 0 : static_cast<int>(v);
}

bool parseInt(std::string_view s, long long& out) {
    const std::string t = trim(s);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return false;
    // Accumulate as a negative number so that the smallest value fits as well.
    long long v = 0;
    constexpr long long kMin = std::numeric_limits<long long>::min();
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c < '0' || c > '9') return false;
        const int d = c - '0';
        if (v < (kMin + d) / 10) return false;
        v = v * 10 - d;
    }
    if (!negative) {
        if (v == kMin) return false;
        v = -v;
    }
    out = v;
    return true;
}

} // namespace korvant::platform
