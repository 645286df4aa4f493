// The image file ".S2D": the exact bytes written for an image, and what the reader makes of
// every kind of item.
#include "plant/s2d_file.h"

#include <gtest/gtest.h>

using namespace korvant::plant;

TEST(S2dFile, WritesTwoThousandFortyEightLinesOfBlankAndNumber) {
    Image bild;
    std::string erwartet;
    for (int i = 0; i < kImageBytes; ++i) {
        bild.set(i, (i * 7) % 256);
        erwartet += " " + std::to_string((i * 7) % 256) + "\r\n";
    }
    bild.set(2048, 99); // the cell past the image never reaches the file
    EXPECT_EQ(s2dBytes(bild), erwartet);
    EXPECT_EQ(s2dBytes(bild).substr(0, 20), " 0\r\n 7\r\n 14\r\n 21\r\n 2");
}

TEST(S2dFile, AnEmptyCellIsWrittenAsZeroSoTheFileKeepsItsLength) {
    Image bild; // a short file loaded: only its first ten cells hold bytes
    for (int i = 0; i < 10; ++i) bild.set(i, 255);
    std::string erwartet;
    for (int i = 0; i < 10; ++i) erwartet += " 255\r\n";
    for (int i = 10; i < kImageBytes; ++i) erwartet += " 0\r\n";
    EXPECT_EQ(s2dBytes(bild), erwartet);
}

TEST(S2dFile, ReadingWhatWasWrittenGivesTheSameBytes) {
    Image bild;
    for (int i = 0; i < kImageBytes; ++i) bild.set(i, (i * 13 + 5) % 256);
    const S2dInhalt inhalt = s2dLesen(s2dBytes(bild));
    ASSERT_FALSE(inhalt.ungueltig);
    ASSERT_EQ(inhalt.werte.size(), 2048u);
    for (int i = 0; i < kImageBytes; ++i) EXPECT_EQ(inhalt.werte[static_cast<std::size_t>(i)], (i * 13 + 5) % 256);
}

TEST(S2dFile, ItemValuesAsTheReaderTakesThem) {
    struct Fall {
        const char* text;
        std::vector<int> werte;
    };
    const Fall faelle[] = {
        {" 256\r\n", {1}},               // above 255: modulo 255
        {" 510\r\n", {0}},
        {"abc\r\n", {0}},                // no number: 0
        {"  12\r\n", {12}},              // leading blanks skipped
        {" 2.5\r\n 3.5\r\n", {2, 4}},    // rounded to the even neighbour
        {"1,2\r\n3", {1, 2, 3}},         // commas separate items too; a last line without end
        {"4\n5\n", {4, 5}},              // LF alone ends a line
        {"6\r7\r\n", {6, 7}},            // so does CR alone; CR LF ends only one item
        {"", {}},
        {" 255\r\n 0255\r\n 2550\r\n", {255, 255, 0}}, // four digits and more: the value still counts
        {" 12x\r\n\t7\r\n 1 2\r\n", {12, 7, 12}},   // a number followed by more, tab blanks, inner blanks
        {" \r\n,,\r\n", {0, 0, 0, 0}},                // items with no digits at all
        {" 1e2\r\n &H10\r\n", {100, 16}},             // what Val reads beyond plain digits
    };
    for (const auto& f : faelle) {
        const S2dInhalt inhalt = s2dLesen(f.text);
        EXPECT_FALSE(inhalt.ungueltig) << f.text;
        EXPECT_EQ(inhalt.werte, f.werte) << f.text;
    }
}

TEST(S2dFile, ItemsAfterTheImageAreDroppedAndANegativeValueSpoilsTheFile) {
    std::string lang;
    for (int i = 0; i < 2100; ++i) lang += " 1\r\n";
    EXPECT_EQ(s2dLesen(lang).werte.size(), 2048u);
    EXPECT_TRUE(s2dLesen(" 1\r\n -3\r\n 4\r\n").ungueltig);
    EXPECT_TRUE(s2dLesen(" -0.6\r\n").ungueltig);
    EXPECT_FALSE(s2dLesen(" -0.4\r\n").ungueltig);
}
