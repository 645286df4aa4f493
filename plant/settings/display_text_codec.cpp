#include "plant/settings/display_text_codec.h"

#include "platform/text/codec.h"
#include "platform/text/vbstring.h"
#include "resources/strings.h"

namespace korvant::plant {

namespace {

// Indexed by the text number k. The blanks at the end of some wordings are part of the line, so
// centreLine counts them.
const DisplayTextInfo kTexts[kDisplayTexts] = {
    {"Normalbetrieb", "Standardbegrüssungstext", "Guten Tag  ", "Karte stecken  "},
    {"Gültige Buchung ", "Text bei Buchung einer berechtigte Karte", "Türe offen  ", "Bitte eintreten!"},
    {"Störung ( Tür auf )", "Störungtext bei offene Tür", nullptr, "Türe offen "},
    {"Fehlbuchung", "Displaytext bei einer beschädigte Karte oder fehlerhafte Buchung", "Lesefehler",
     "Nochmals buchen"},
    {"Gesperrte Buchung ", "Displaytext bei nicht berechtigte Karte\r\nStandard text =Karte nicht berechtigt",
     "Karte  ", "nicht berechtigt"},
    {"Zugesteuert", "Displaytext bei geschlossene Tür kein Betrieb", "Türe geschlossen", "kein Betrieb"},
    {"Störung ( Tür zu )", "Störungtext bei geschlossene Tür", nullptr, "kein Zutritt "},
    {"Download", "Displaytext bei Download vom KORVANT", " Bitte warten   ", " Aktualisierung "},
};

struct Pair {
    std::uint8_t character, code;
};
// Both columns hold distinct codes, so the two lookups undo each other. The four display codes are
// also ordinary Windows-1252 codes, and in an image they always read back as umlauts.
constexpr Pair kMapping[] = {{228, 225}, {223, 226}, {246, 239}, {252, 245}};

} // namespace

int displayLineStart(int k, int line) { return 16 + 32 * k + 16 * line; }

std::uint8_t toDisplayCode(std::uint8_t c) {
    for (const auto& p : kMapping)
        if (p.character == c) return p.code;
    return c;
}
std::uint8_t fromDisplayCode(std::uint8_t code) {
    for (const auto& p : kMapping)
        if (p.code == code) return p.character;
    return code;
}

std::string centreLine(const std::string& utf8) {
    const std::size_t n = platform::charCount(utf8);
    // A line of 10 characters gets 3 + 1 = 4 blanks in front and 2 behind. A line of 15 gets 1 in
    // front and none behind.
    if (n >= kLineLength) return utf8;
    return platform::padRight(platform::spaces((kLineLength - n) / 2 + 1) + utf8, kLineLength);
}

std::array<std::uint8_t, kLineLength> encodeDisplayLine(const std::string& utf8) {
    // The cut is needed because centreLine returns a line of 16 or more characters unchanged.
    const std::string bytes = platform::utf8ToCp1252(platform::left(centreLine(utf8), kLineLength));
    std::array<std::uint8_t, kLineLength> out{};
    // Cells the converted text does not reach stay blanks.
    out.fill(' ');
    for (std::size_t i = 0; i < out.size() && i < bytes.size(); ++i)
        out[i] = toDisplayCode(static_cast<std::uint8_t>(bytes[i]));
    return out;
}

std::string decodeDisplayLine(const Image& image, int start) {
    std::string bytes;
    for (int i = start; i < start + kLineLength; ++i)
        if (!image.empty(i)) bytes.push_back(static_cast<char>(fromDisplayCode(image.byte(i))));
    return platform::cp1252ToUtf8(bytes);
}

std::array<std::uint8_t, kLineLength> nameLine(const std::string& utf8Name) {
    std::string s = utf8Name;
    // One blank is added on each side while the length is at most 16. A 5-character name becomes
    // 17 long and loses its first blank to the cut, leaving 5 in front and 6 behind. A name of
    // exactly 16 comes back unchanged, and a longer one loses its first character.
    for (std::size_t i = platform::charCount(s); i <= kLineLength; i += 2) s = " " + s + " ";
    if (platform::charCount(s) > kLineLength) s = platform::mid(s, 2, kLineLength);
    const std::string bytes = platform::utf8ToCp1252(s);
    std::array<std::uint8_t, kLineLength> out{};
    // Unlike encodeDisplayLine, cells the bytes do not reach stay 0, not blanks.
    for (std::size_t i = 0; i < out.size() && i < bytes.size(); ++i) out[i] = static_cast<std::uint8_t>(bytes[i]);
    return out;
}

// Any k outside 0 to 7 falls back to text 0.
const DisplayTextInfo& displayTextInfo(int k) { return kTexts[k < 0 || k >= kDisplayTexts ? 0 : k]; }

std::string displayTextName(int k) { return k == 0 ? resources::loadString(158) : displayTextInfo(k).name; }

// These are the two table entries whose line1 is nullptr.
bool firstLineLocked(int k) { return k == 2 || k == 6; }

} // namespace korvant::plant
