// What the authorisation grid reads out of an image: numbers, group code, zone marks and the
// records of a decimal terminal's track-2 list.
#include "cards/authorisation/authorisation_view.h"

#include "program/standins.h"

#include <gtest/gtest.h>

namespace korvant::cards {
namespace {

plant::Image zeroImage() {
    plant::Image image;
    for (int i = 0; i < plant::kImageBytes; ++i) image.set(i, 0);
    return image;
}

TEST(AuthorisationView, CardNumbersHaveFourDigits) {
    EXPECT_EQ(cardNumberText(0), "0000");
    EXPECT_EQ(cardNumberText(7), "0007");
    EXPECT_EQ(cardNumberText(4095), "4095");
}

TEST(AuthorisationView, GroupCodeTakesTheNibblesOfBytes272And273) {
    struct Case {
        int b272, b273, code;
    };
    const Case cases[] = {
        {0x12, 0x03, 531}, // 2 x 256 + 0x10 + 3
        {0x00, 0x00, 0},
        {0xFF, 0x0F, 4095},
        {0xFF, 0xF0, 0xFF0}, // the high nibble of byte 273 is not used
        {0x0A, 0x05, 0xA05},
        {0xA0, 0x00, 0x0A0},
    };
    for (const Case& c : cases) {
        plant::Image image = zeroImage();
        image.set(272, c.b272);
        image.set(273, c.b273);
        EXPECT_EQ(groupCode(image), c.code) << c.b272 << " " << c.b273;
    }
}

TEST(AuthorisationView, ZoneMarksReadEachZonesBitmap) {
    plant::Image image = zeroImage();
    image.set(512, 0x01);             // card 0 in zone 1
    image.set(1024, 0x80);            // card 7 in zone 2
    image.set(1536 + 1, 0x01);        // card 8 in zone 3
    image.set(512 + 511, 0x80);       // card 4095 in zones 1 and 3
    image.set(1536 + 511, 0x80);
    struct Case {
        int card;
        const char* marks;
    };
    const Case cases[] = {
        {0, "B - - "}, {7, "- B - "}, {8, "- - B "}, {4095, "B - B "}, {1, "- - - "}, {4094, "- - - "},
    };
    for (const Case& c : cases) EXPECT_EQ(zoneMarks(image, c.card), c.marks) << c.card;
}

TEST(AuthorisationView, ABinaryImageIsLoadedAndHasTheCodingBit) {
    plant::Image image;
    EXPECT_FALSE(isBinaryImage(image));
    image.set(2, 0x80);
    EXPECT_FALSE(isBinaryImage(image)) << "cell 0 never loaded";
    image.set(0, 5);
    EXPECT_TRUE(isBinaryImage(image));
    image.set(2, 0x7F);
    EXPECT_FALSE(isBinaryImage(image));
}

TEST(AuthorisationView, Track2RecordsAreHexDigitsPerRecordWithEAndBShownAsCardCharacters) {
    plant::Image image = zeroImage();
    image.set(3, 4);
    const int first[] = {0x12, 0x3E, 0xB4, 0xFF, 0x00, 0xAB, 0xCD, 0xEF};
    for (int i = 0; i < 8; ++i) image.set(272 + i, first[i]);
    image.erase(277); // a cell never set is left out
    program::ShellStandIn shell;
    const std::vector<std::string> records = track2Records(image, shell);
    ASSERT_EQ(records.size(), 122u); // 488 bytes of four
    // Kartensatz traces every record with the hex digits it was given.
    ASSERT_EQ(shell.traceLines.size(), 122u);
    EXPECT_EQ(shell.traceLines[0], "Kartensatz| alt$=123EB4FF|0|");
    EXPECT_EQ(shell.traceLines[1], "Kartensatz| alt$=00CDEF|0|");
    EXPECT_EQ(records[0], "123#;4FF");
    EXPECT_EQ(records[1], "00CD#F");
    EXPECT_EQ(records[2], "00000000");
    EXPECT_EQ(records[121], "00000000");
}

TEST(AuthorisationView, Track2RecordsEndAtByte759AndALengthOfZeroHasNone) {
    plant::Image image = zeroImage();
    program::ShellStandIn shell;
    image.set(3, 0);
    EXPECT_TRUE(track2Records(image, shell).empty());
    image.set(3, 255); // longer than the list: one record, cut at byte 759
    image.set(759, 0xEE);
    image.set(760, 0x11);
    std::vector<std::string> records = track2Records(image, shell);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].size(), 2u * 255);
    EXPECT_EQ(records[1].size(), 2u * (488 - 255));
    EXPECT_EQ(records[1].substr(records[1].size() - 2), "##");
    image.set(3, 7); // 488 = 69 x 7 + 5
    records = track2Records(image, shell);
    ASSERT_EQ(records.size(), 70u);
    EXPECT_EQ(records.back(), "00000000##");
}

} // namespace
} // namespace korvant::cards
