// Fitting an image's settings bytes to each operating mode.
#include "plant/fitting.h"

#include <gtest/gtest.h>

using namespace korvant::plant;

namespace {
// Every byte is zeroed first; the defaults 8, 8, 3 and 0 for bytes 3, 4, 9 and 13 are what the
// modes other than '4' leave in place.
Image bildMit(int b1, int b2, int b3 = 8, int b4 = 8, int b9 = 3, int b13 = 0) {
    Image bild;
    for (int i = 0; i < kImageBytes; ++i) bild.set(i, 0);
    bild.set(1, b1);
    bild.set(2, b2);
    bild.set(3, b3);
    bild.set(4, b4);
    bild.set(9, b9);
    bild.set(13, b13);
    return bild;
}
} // namespace

// Mode '4' gives bytes 3 and 4 the value 4, byte 9 the value 0 and byte 13 the value 15, and ORs
// 0x80 into byte 2. Mode '2' turns byte 1 from 0x48 into 0x50, keeping 0x40. Modes '0' and '5'
// leave everything as it is and return false.
TEST(Fitting, EachModeSetsItsBytes) {
    struct Fall {
        char modus;
        int b1, b2;                   // before
        int e1, e2, e3, e4, e9, e13;  // after
        bool geaendert;
    };
    const Fall faelle[] = {
        {'4', 0x48, 0x01, 0x14, 0x81, 4, 4, 0, 15, true},
        {'4', 0x14, 0x83, 0x14, 0x83, 4, 4, 0, 15, true},  // record lengths still differ
        {'3', 0x48, 0x81, 0x10, 0x01, 8, 8, 3, 0, true},
        {'3', 0x10, 0x01, 0x10, 0x01, 8, 8, 3, 0, false},
        {'1', 0x40, 0x80, 0x18, 0x00, 8, 8, 3, 0, true},
        {'1', 0x18, 0x00, 0x18, 0x00, 8, 8, 3, 0, false},
        {'2', 0x48, 0x80, 0x50, 0x00, 8, 8, 3, 0, true},   // the block list stays as it is
        {'2', 0x10, 0x00, 0x10, 0x00, 8, 8, 3, 0, false},
        {'0', 0x48, 0x80, 0x48, 0x80, 8, 8, 3, 0, false},
        {'5', 0x48, 0x80, 0x48, 0x80, 8, 8, 3, 0, false},
    };
    for (const auto& f : faelle) {
        Image bild = bildMit(f.b1, f.b2);
        EXPECT_EQ(bildAnModusAnpassen(bild, f.modus), f.geaendert) << f.modus << " " << f.b1;
        EXPECT_EQ(bild.byte(1), f.e1) << f.modus << " " << f.b1;
        EXPECT_EQ(bild.byte(2), f.e2) << f.modus << " " << f.b1;
        EXPECT_EQ(bild.byte(3), f.e3) << f.modus;
        EXPECT_EQ(bild.byte(4), f.e4) << f.modus;
        EXPECT_EQ(bild.byte(9), f.e9) << f.modus;
        EXPECT_EQ(bild.byte(13), f.e13) << f.modus;
    }
}

// Byte 13 goes from 0 to 15, yet the return is false: the change result does not count byte 13.
TEST(Fitting, ABinaryImageThatAlreadyFitsCountsAsUnchangedThoughByte13IsSet) {
    Image bild = bildMit(0x14, 0x80, 4, 4, 0, 0);
    EXPECT_FALSE(bildAnModusAnpassen(bild, '4'));
    EXPECT_EQ(bild.byte(13), 15);
}

// A mode with no name gives an empty string.
TEST(Fitting, ModeNames) {
    EXPECT_EQ(modusName('0'), "kein KORVANT vorhanden");
    EXPECT_EQ(modusName('1'), "Gruppenkarten Dezimal mit Chip");
    EXPECT_EQ(modusName('2'), "Gruppenkarten Dezimal ohne Chip");
    EXPECT_EQ(modusName('3'), "Einzelkarten Dezimal");
    EXPECT_EQ(modusName('4'), "Einzelkarten Binär");
    EXPECT_EQ(modusName('7'), "");
}
