#pragma once
// String helpers that count characters, not bytes, on UTF-8 text, as the program's
// string functions do (positions are 1-based like the program's Mid/InStr; a start of 0 is
// taken as 1). In ill-formed text every stray byte counts as one character.
#include <optional>
#include <string>
#include <string_view>

namespace korvant::platform {

std::size_t charCount(std::string_view utf8);                         // Len
std::string left(std::string_view utf8, std::size_t n);               // Left$
std::string right(std::string_view utf8, std::size_t n);              // Right$
std::string mid(std::string_view utf8, std::size_t start1);           // Mid$(s, start)
std::string mid(std::string_view utf8, std::size_t start1, std::size_t n); // Mid$(s, start, n)
std::size_t instr(std::string_view hay, std::string_view needle, std::size_t start1 = 1); // 0 = none
std::string trim(std::string_view s);  // blanks only, both ends (Trim$)
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);
// Upper / lower case of ASCII and of the letters Windows-1252 carries (ä ö ü among them,
// also é, š, ÿ ...); ß stays as it is.
std::string ucase(std::string_view s);
std::string lcase(std::string_view s);
std::string spaces(std::size_t n);
std::string padRight(std::string_view s, std::size_t width); // blanks added up to width characters; never cut
// A text as one line shows it (a list's entry, a printed line): every CR LF, lone CR or lone
// LF becomes one blank, so nothing after a break is hidden or printed over the next line.
std::string oneLine(std::string_view s);

// Number to text as the program writes it: a leading blank for values not below zero
// (" 16", "-3"). Str$.
std::string str(long long value);
// Format(value, "000"): at least digits digits, zeros in front ("007", "1234"); a sign
// counts as one of them.
std::string zeroPadded(long long value, int digits);
// Val: the leading number of a text, 0 when there is none. Blanks, tabs and line feeds are
// skipped anywhere ("1 234" is 1234); a sign, a decimal point (always "."), an exponent
// (E or D) and &H / &O prefixes are read; reading stops at the first other character.
double val(std::string_view s);
// A text that is one decimal number, as card numbers and group codes are read: blanks, tabs
// and line feeds skipped anywhere (as Val skips them), an optional sign, digits and a
// fraction, and nothing else. None for any other text: "", "abc", "0x1F", "12abc", "1E2",
// "&H10" are no number, never 0 or a number read from their start.
std::optional<double> decimalNumber(std::string_view s);
// Val as a whole number, cut toward zero as the program's conversions do; 0 when the number
// does not fit the type (Val("1D234")), as an overflow leaves nothing usable.
long long valWhole(std::string_view s);
int valInt(std::string_view s);
// A whole number from text, only when the whole text (blanks trimmed) is one: an optional
// sign and digits, within long long. Returns false and leaves out alone otherwise.
bool parseInt(std::string_view s, long long& out);

} // namespace korvant::platform
