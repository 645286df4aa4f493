#pragma once
// The eight display texts of a terminal as the image holds them: two lines of 16 display
// codes each, the umlauts in the codes of the terminal's two-line display, and a line typed
// shorter than 16 characters centred. Text inside the program is UTF-8.
#include "plant/image.h"

#include <array>
#include <cstdint>
#include <string>

namespace korvant::plant {

constexpr int kDisplayTexts = 8;
constexpr int kLineLength = 16;

// First image byte of line 1 (line 0) or line 2 (line 1) of text k (0 to 7).
int displayLineStart(int k, int line);

// Display code of a Windows-1252 character and back: ä 228 <-> 225, ß 223 <-> 226,
// ö 246 <-> 239, ü 252 <-> 245; every other code stays.
std::uint8_t toDisplayCode(std::uint8_t cp1252);
std::uint8_t fromDisplayCode(std::uint8_t code);

// A typed line made 16 characters long: a shorter one gets (16 - L) / 2 + 1 blanks in front
// (rounded down) and blanks behind up to 16; a longer one stays as it is.
std::string centreLine(const std::string& utf8);
// The 16 display codes of a line as it is stored: centred, cut to 16 characters, mapped.
std::array<std::uint8_t, kLineLength> encodeDisplayLine(const std::string& utf8);
// One line of an image back as text: 16 cells from start, mapped back; empty cells add
// nothing.
std::string decodeDisplayLine(const Image& image, int start);

// The terminal's name as it stands in the first line of the two fault texts: centred in 16
// characters (an odd-length name gets the extra blank on the right), as typed, no umlaut
// mapping. Windows-1252 codes.
std::array<std::uint8_t, kLineLength> nameLine(const std::string& utf8Name);

struct DisplayTextInfo {
    const char* name;        // the entry of List3 (entry 0 is string resource 158)
    const char* description; // what Label9 shows while the text is chosen
    const char* line1;       // standard wording; nullptr where line 1 is locked
    const char* line2;
};
const DisplayTextInfo& displayTextInfo(int k);
std::string displayTextName(int k);
// Line 1 of the fault texts 2 and 6 holds the terminal's name and cannot be edited here.
bool firstLineLocked(int k);

} // namespace korvant::plant
