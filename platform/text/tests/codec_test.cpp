#include "platform/text/codec.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvant::platform;

TEST(Codec, AllByteValuesSurviveARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    EXPECT_EQ(std::count(utf8.begin(), utf8.end(), '?'), 1); // only byte 63 itself
}

TEST(Codec, EachByteAloneSurvivesARoundTrip) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << "byte " << b;
    }
}

TEST(Codec, Cp1252ToUtf8) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"", ""},
        {"abc\r\n", "abc\r\n"},
        {"T\xFCr", "T\xC3\xBCr"},                  // Tür
        {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF", "ÄÖÜäöüß"},
        {"\x80", "\xE2\x82\xAC"},                  // €
        {"\x84\x93\x94\x96", "„“”–"},
        {"\x81", "\xC2\x81"},                      // undefined: C1 control U+0081
        {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1252ToUtf8(c.in), c.out) << c.in;
}

TEST(Codec, Utf8ToCp1252) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"Tür", "T\xFCr"},
        {"€", "\x80"},
        {"5 €", "5 \x80"},
        {"Geöffnet", "Ge\xF6" "ffnet"},
        {"ß", "\xDF"},
        {"Ÿ", "\x9F"},
        {"\xC2\x81", "\x81"},     // U+0081 back to its byte
        {"\xC2\x80", "?"},        // U+0080: a C1 control the code page does not keep
        {"Ω", "?"},               // not in Windows-1252
        {"😀", "?"},              // four-byte character
        {"a\xFF" "b", "a?b"},     // byte that never starts UTF-8
        {"a\x80" "b", "a?b"},     // stray continuation byte
        {"a\xE2\x82" "b", "a?b"}, // cut-off sequence: one '?'
        {"\xC0\xAF", "??"},       // overlong form
        {"\xED\xA0\x80", "???"},  // surrogate
        {"\xE2\x82", "?"},        // cut off at the end
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToCp1252(c.in), c.out) << c.in;
}
