/*
 * Checks the string helpers made after BASIC functions: number texts with str, val and its
 * whole-number forms, strict parsing with decimalNumber and parseInt, and cutting, searching,
 * trimming and changing the case of UTF-8 text counted in characters, with positions from 1 and 0
 * for not found.
 */
#include "platform/text/vbstring.h"

#include <gtest/gtest.h>

#include <climits>

using namespace korvant::platform;

TEST(VbString, StrWritesALeadingBlankForNonNegative) {
    struct Case { long long in; const char* out; };
    // A number not below zero gets a leading blank where a minus would stand; LLONG_MIN comes out
    // whole though its negation does not fit.
    const Case cases[] = {{16, " 16"}, {0, " 0"}, {-3, "-3"}, {2048, " 2048"},
                          {LLONG_MIN, "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(str(c.in), c.out) << c.in;
}

TEST(VbString, ZeroPaddedFillsUpToTheDigitsAndNeverCuts) {
    struct Case { long long in; int digits; const char* out; };
    // The minus counts toward the width: -5 to 3 gives '-05'; a number wider than asked is never
    // cut.
    const Case cases[] = {{7, 3, "007"}, {0, 4, "0000"}, {42, 2, "42"}, {1234, 3, "1234"},
                          {4095, 4, "4095"}, {-5, 3, "-05"}, {9, 0, "9"}};
    for (const auto& c : cases) EXPECT_EQ(zeroPadded(c.in, c.digits), c.out) << c.in << " " << c.digits;
}

TEST(VbString, ValReadsTheLeadingNumber) {
    struct Case { const char* in; double out; };
    // val skips blanks, tabs and line breaks even inside the number ('1 234' gives 1234), stops at
    // the first other character, takes D like E, and gives 0 when nothing is read or it overflows
    // ('1e400'). '&HFFFF' gives -1 yet '&H10000' gives 65536, so four hex digits read as a signed
    // 16-bit value while more do not.
    const Case cases[] = {
        {"", 0},         {"abc", 0},      {"16", 16},       {" 16", 16},
        {"  -3", -3},    {"+7", 7},       {"12abc", 12},    {"1 234", 1234},
        {"\t5\n6", 56},  {"3.5", 3.5},    {".5", 0.5},      {"-.25x", -0.25},
        {"1.2.3", 1.2},  {"1e3", 1000},   {"2D2", 200},     {"1e", 1},
        {"1e+", 1},      {"5E-1", 0.5},   {"--3", 0},       {"-", 0},
        {"&HFF", 255},   {"&hff", 255},   {"&HFFFF", -1},   {"&O17", 15},
        {"&H10000", 65536}, {"007", 7},   {"19200,n,8,1", 19200},
        {"1,5", 1},      {"1e400", 0},    {"0", 0},         {"255", 255},
        {"999999999", 999999999},         {"1234567890", 1234567890},
        {"0000000000255", 255},           {"12345678901234", 12345678901234.0},
        {" 255", 255},   {"\t 7", 7},     {" \n", 0},       {" 12345678", 12345678},
        {"  1234567890", 1234567890},     {" 1 2", 12},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.in), c.out) << '"' << c.in << '"';
}

TEST(VbString, DecimalNumberIsTheWholeTextOrNone) {
    constexpr std::optional<double> none;
    struct Case { std::string in; std::optional<double> out; };
    // decimalNumber accepts only a plain decimal filling the whole text, trailing blanks allowed;
    // exponents, &H and &O forms, stray characters and values too large for a double give no
    // number.
    const Case cases[] = {
        {"1E2", none},   {"1e3", none},   {"2D2", none},    {"&H10", none},
        {"&H4D2", none}, {"&O17", none},  {" 17", 17},      {"0017", 17},
        {"1 234", 1234}, {"\t5\n6", 56},  {"-3", -3},       {"+7", 7},
        {"2.5", 2.5},    {"-.25x", none}, {"12abc", none},  {"", none},
        {"abc", none},   {"--3", none},   {"4095", 4095},   {"1e400", none},
        {"0x1F", none},  {"0", 0},        {"0042            ", 42},
        {".5", 0.5},     {"1.", 1},       {"-", none},      {".", none},
        {" \n", none},   {"12-34", none}, {"17;", none},
        {std::string(400, '9'), none},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalNumber(c.in), c.out) << '"' << c.in << '"';
}

TEST(VbString, OneLineShowsEachLineBreakAsOneBlank) {
    struct Case { const char* in; const char* out; };
    // CR, LF and CR LF each count as one break; LF then CR is two.
    const Case cases[] = {
        {"", ""},
        {"Datei nicht gefunden!\r\nC:\\KORVANT\\Tor1.S2D", "Datei nicht gefunden! C:\\KORVANT\\Tor1.S2D"},
        {"a\rb", "a b"},
        {"a\nb", "a b"},
        {"a\n\rb", "a  b"},   // LF then CR: two breaks
        {"a\r\n\r\nb", "a  b"}, // two CR LF
        {"a\r\rb", "a  b"},
        {"\r\nab\r\n", " ab "},
        {"\r", " "},
        {"ohne Umbruch", "ohne Umbruch"},
        {"Tür\r\nöffnen", "Tür öffnen"},
    };
    for (const auto& c : cases) EXPECT_EQ(oneLine(c.in), c.out) << '"' << c.in << '"';
}

// Val taken as a whole number: cut toward zero, and no number when the value does not fit,
// however large the exponent a file or a frame carries.
TEST(VbString, ValAsAWholeNumberFitsItsTypeOrIsZero) {
    // valWhole cuts toward zero and gives 0 beyond long long, so '-1E19' gives 0 while '9.2E18'
    // fits; valInt does the same for int, so 2147483648 gives 0. The int minimum is written
    // -2147483647 - 1 since 2147483648 alone is no int.
    struct Case { const char* in; long long whole; int integer; };
    const Case cases[] = {
        {"", 0, 0},           {"12.9", 12, 12},         {"-12.9", -12, -12},      {"&HFFF", 4095, 4095},
        {"1D234", 0, 0},      {"-1E19", 0, 0},          {"1E400", 0, 0},          {"9E9", 9000000000LL, 0},
        {"2147483647", 2147483647LL, 2147483647},       {"-2147483648", -2147483648LL, -2147483647 - 1},
        {"2147483648", 2147483648LL, 0},                {"9.2E18", 9200000000000000000LL, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(valWhole(c.in), c.whole) << '"' << c.in << '"';
        EXPECT_EQ(valInt(c.in), c.integer) << '"' << c.in << '"';
    }
}

TEST(VbString, ParseIntTakesOnlyAWholeInteger) {
    struct Case { const char* in; bool ok; long long out; };
    const Case cases[] = {
        {"42", true, 42},   {"  42 ", true, 42}, {"-7", true, -7},  {"+7", true, 7},
        {"0", true, 0},     {"", false, 0},      {"  ", false, 0},  {"-", false, 0},
        {"4 2", false, 0},  {"42x", false, 0},   {"4.0", false, 0}, {"\t42", false, 0},
        {"9223372036854775807", true, LLONG_MAX},
        {"-9223372036854775808", true, LLONG_MIN},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
    };
    for (const auto& c : cases) {
        // On failure out keeps its 12345, which shows it was left untouched. Blanks around the
        // number pass but a tab does not, and the limits of long long are taken exactly, one
        // beyond them refused.
        long long out = 12345;
        EXPECT_EQ(parseInt(c.in, out), c.ok) << '"' << c.in << '"';
        EXPECT_EQ(out, c.ok ? c.out : 12345) << '"' << c.in << '"';
    }
}

TEST(VbString, LenLeftRightCountCharacters) {
    // Counts are in characters: '€' is one though three bytes, a stray byte one; left and right
    // take at most what is there.
    EXPECT_EQ(charCount(""), 0u);
    EXPECT_EQ(charCount("Tür"), 3u);
    EXPECT_EQ(charCount("€uro"), 4u);
    EXPECT_EQ(charCount("a\xFF" "b"), 3u); // stray byte: one character
    EXPECT_EQ(left("Türen", 2), "Tü");
    EXPECT_EQ(left("Tür", 10), "Tür");
    EXPECT_EQ(left("Tür", 0), "");
    EXPECT_EQ(right("Geöffnet", 6), "öffnet");
    EXPECT_EQ(right("Tür", 10), "Tür");
    EXPECT_EQ(right("Tür", 0), "");
}

TEST(VbString, MidTable) {
    struct Case { const char* s; std::size_t start; long long n; const char* out; };
    // mid counts from character 1; a start of 0 acts as 1 ('Ge'), a start past the end gives '',
    // and a negative n in the table picks the form without a length, which runs to the end.
    const Case cases[] = {
        {"Geöffnet", 3, 2, "öf"},
        {"Geöffnet", 3, -1, "öffnet"},
        {"Geöffnet", 1, 0, ""},
        {"Geöffnet", 8, 5, "t"},
        {"Geöffnet", 9, 5, ""},
        {"Geöffnet", 20, -1, ""},
        {"Geöffnet", 0, 2, "Ge"},
        {"1; 0123456789", 4, 10, "0123456789"},
        {"€€€", 2, 1, "€"},
    };
    for (const auto& c : cases) {
        const std::string got = c.n < 0 ? mid(c.s, c.start) : mid(c.s, c.start, c.n);
        EXPECT_EQ(got, c.out) << c.s << " " << c.start << " " << c.n;
    }
}

TEST(VbString, InstrTable) {
    struct Case { const char* hay; const char* needle; std::size_t start; std::size_t out; };
    // Positions are in characters from 1, 0 for not found. An empty needle is found at the start
    // while that lies within the text, so 13 in the 12 characters of 'Kontrolliert' gives 0; a
    // start of 0 acts as 1.
    const Case cases[] = {
        {"Kontrolliert", "o", 1, 2},
        {"Kontrolliert", "o", 3, 6},
        {"Kontrolliert", "x", 1, 0},
        {"Kontrolliert", "", 1, 1},
        {"Kontrolliert", "", 5, 5},
        {"Kontrolliert", "", 13, 0},
        {"Kontrolliert", "o", 13, 0},
        {"", "", 1, 0},
        {"Türöffner", "öff", 1, 4},
        {"€ä€ä", "ä", 3, 4},
        {"1~01:7~03:0", "~03:", 1, 7},
        {"abc", "abcd", 1, 0},
        {"Tür", "r", 0, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(instr(c.hay, c.needle, c.start), c.out) << c.hay << " / " << c.needle << " @" << c.start;
}

TEST(VbString, InstrMatchesOnlyWholeCharacters) {
    // The bytes of "\xA4" (end of "ä") must not match inside "ä" as a character of its own.
    EXPECT_EQ(instr("xä", "\xA4"), 0u);
    EXPECT_EQ(instr("xä\xA4", "\xA4"), 3u);
}

TEST(VbString, TrimOnlyBlanks) {
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(ltrim("  a b  "), "a b  ");
    EXPECT_EQ(rtrim("  a b  "), "  a b");
    EXPECT_EQ(trim("    "), "");
    EXPECT_EQ(ltrim(""), "");
    EXPECT_EQ(rtrim(" "), "");
    // Only blanks are trimmed; tabs stay.
    EXPECT_EQ(trim("\ta\t"), "\ta\t");
}

TEST(VbString, CaseOfGermanLetters) {
    EXPECT_EQ(ucase("Türöffner ärger straße"), "TÜRÖFFNER ÄRGER STRAßE");
    EXPECT_EQ(lcase("TÜRÖFFNER ÄRGER STRAßE"), "türöffner ärger straße");
    EXPECT_EQ(ucase("abc-xyz 09"), "ABC-XYZ 09");
    EXPECT_EQ(lcase("Zeiten.DAT"), "zeiten.dat");
    // Case covers Latin letters beyond ASCII, é, š and ÿ included; ß, €, × and a stray byte stay
    // as they are.
    EXPECT_EQ(ucase("éšÿ€"), "ÉŠŸ€");
    EXPECT_EQ(lcase("ÉŠŸ€×"), "éšÿ€×");
    EXPECT_EQ(ucase("a\xFF" "b"), "A\xFF" "B");
}

TEST(VbString, SpacesAndPadding) {
    EXPECT_EQ(spaces(0), "");
    EXPECT_EQ(spaces(3), "   ");
    // padRight fills up to a count of characters and never cuts a longer text.
    EXPECT_EQ(padRight("Tür", 5), "Tür  ");
    EXPECT_EQ(padRight("Türöffner", 3), "Türöffner");
    EXPECT_EQ(charCount(padRight("Öl", 10)), 10u);
}
