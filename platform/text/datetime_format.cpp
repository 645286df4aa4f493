#include "platform/text/datetime_format.h"

#include <cstdio>

namespace korvant::platform {
namespace {

// Two digits of a field; a field out of range still gives its last two digits, never more
// characters, so fixed columns in files stay where they are.
int two(int v) { return ((v % 100) + 100) % 100; }

template <typename... Args>
std::string format(const char* fmt, Args... args) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

} // namespace

std::string formatStamp(const DateTime& t) {
    return format("%02d-%02d-%04d %02d:%02d:%02d", two(t.day), two(t.month), t.year % 10000,
                  two(t.hour), two(t.minute), two(t.second));
}

std::string formatDate(const DateTime& t) {
    return format("%02d-%02d-%04d", two(t.day), two(t.month), t.year % 10000);
}

std::string formatTime(const DateTime& t) {
    // Spelt out by hand: the byte monitor stamps every byte received with it.
    const int f[3] = {two(t.hour), two(t.minute), two(t.second)};
    std::string s(8, ':');
    for (int i = 0; i < 3; ++i) {
        s[3 * i] = static_cast<char>('0' + f[i] / 10);
        s[3 * i + 1] = static_cast<char>('0' + f[i] % 10);
    }
    return s;
}

std::string formatYYMMDD(const DateTime& t) {
    return format("%02d%02d%02d", two(t.year), two(t.month), two(t.day));
}

std::string formatHHMMSS(const DateTime& t) {
    return format("%02d%02d%02d", two(t.hour), two(t.minute), two(t.second));
}

} // namespace korvant::platform
