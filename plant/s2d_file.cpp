#include "plant/s2d_file.h"

#include "platform/text/vbstring.h"

#include <algorithm>
#include <cmath>

namespace korvant::plant {

std::string s2dBytes(const Image& image) {
    std::string out;
    out.reserve(kImageBytes * 6);
    for (int i = 0; i < kImageBytes; ++i) {
        // " 0" .. " 255", one item a line; put together by hand, it runs for every image saved.
        const int b = image.byte(i);
        out += ' ';
        if (b >= 100) out += static_cast<char>('0' + b / 100);
        if (b >= 10) out += static_cast<char>('0' + b / 10 % 10);
        out += static_cast<char>('0' + b % 10);
        out += "\r\n";
    }
    return out;
}

namespace {

// One item's byte value; false for a value that no byte can take.
bool byteWert(std::string_view item, int& wert) {
    double v = platform::val(item);
    if (!std::isfinite(v)) return false;
    v = std::nearbyint(v); // to the even neighbour at .5, as the program rounds
    if (v < 0) return false;
    if (v > 255) v = std::fmod(v, 255.0);
    wert = static_cast<int>(v);
    return true;
}

// The item as the program writes it, blanks and up to three digits of a byte value, read
// at once (an image file holds 2048 of them); end is left on the character after it.
// False for anything else, which the general reading takes.
bool gewoehnlichesItem(std::string_view bytes, std::size_t& end, int& wert) {
    const char* i = bytes.data() + end;
    const char* const e = bytes.data() + bytes.size();
    while (i != e && *i == ' ') ++i;
    const char* const digits = i;
    const char* const stop = e - i > 4 ? i + 4 : e; // four digits are already too many
    int v = 0;
    while (i != stop && static_cast<unsigned char>(*i - '0') < 10) v = v * 10 + (*i++ - '0');
    const auto n = i - digits;
    if (n == 0 || n > 3 || v > 255) return false;
    if (i != e && *i != '\r' && *i != '\n' && *i != ',') return false;
    end = static_cast<std::size_t>(i - bytes.data());
    wert = v;
    return true;
}

} // namespace

S2dInhalt s2dLesen(std::string_view bytes) {
    S2dInhalt inhalt;
    std::size_t pos = 0;
    inhalt.werte.reserve(std::min<std::size_t>(kImageBytes, bytes.size() / 2 + 1));
    while (pos < bytes.size() && inhalt.werte.size() < static_cast<std::size_t>(kImageBytes)) {
        std::size_t end = pos;
        int wert = 0;
        if (!gewoehnlichesItem(bytes, end, wert)) {
            end = pos;
            while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != ',') ++end;
            if (!byteWert(bytes.substr(pos, end - pos), wert)) {
                inhalt.ungueltig = true;
                return inhalt;
            }
        }
        inhalt.werte.push_back(wert);
        if (end >= bytes.size()) break;
        // CR LF ends one item, not two.
        if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
        pos = end + 1;
    }
    return inhalt;
}

} // namespace korvant::plant
