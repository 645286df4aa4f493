/*
 * Checks that shown keeps texts of up to 200 characters and cuts longer ones to 200 and '…',
 * counting characters rather than bytes, even for a huge text.
 */
#include "platform/text/shown_text.h"

#include "platform/text/vbstring.h"

#include <gtest/gtest.h>

using namespace korvant::platform;

TEST(ShownText, KeepsUpTo200CharactersAndCutsLongerOnesWithAnEllipsis) {
    const std::string a200(200, 'A');
    // 400 bytes but 200 characters, so a cut by bytes would wrongly shorten it.
    std::string umlaute; // 200 two-byte characters
    for (int i = 0; i < 200; ++i) umlaute += "ä";
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"", ""},
        {"Tuer1.S2D", "Tuer1.S2D"},
        {a200, a200},
        {a200 + "B", a200 + "…"},
        {umlaute, umlaute},
        {umlaute + "ö", umlaute + "…"},
        {std::string(199, 'x') + "€€", std::string(199, 'x') + "€…"}, // three-byte characters stay whole
        {std::string(300, '\xff'), std::string(200, '\xff') + "…"},   // a stray byte is one character
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.in), c.out) << c.in.size() << " bytes";
}

TEST(ShownText, AHugeTextGivesTheSameShortText) {
    const std::string huge(64 * 1024 * 1024, 'A');
    const std::string out = shown(huge);
    EXPECT_EQ(out, std::string(200, 'A') + "…");
    // 200 characters and the ellipsis, which is one character though three bytes.
    EXPECT_EQ(charCount(out), 201u);
}
