#pragma once
// Files and the serial line carry Windows-1252; inside the program text is UTF-8.
// Conversion happens here and only here, losslessly for all 256 byte values (the five
// bytes that Windows-1252 leaves undefined map to the C1 controls U+0081, U+008D, ...).
#include <string>
#include <string_view>

namespace korvant::platform {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot carry become '?'. Invalid UTF-8 bytes also become '?'.
std::string utf8ToCp1252(std::string_view text);
// Appends one code point as UTF-8 (up to U+FFFF, which is all the program types).
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace korvant::platform
