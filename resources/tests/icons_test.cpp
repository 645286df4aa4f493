/*
 * Checks the bitmap set served by icon() and allIcons(). It checks that ids 101 to 127 exist with
 * consistent pixel buffers and fixed sizes, and that the indicator frames, broken-link and
 * radio-clock pictures differ as the tests describe. It also checks that every Picture property in
 * any window names one of these bitmaps. Pixels are ARGB values in row-major order, width times
 * height of them, and the tests count or compare them directly against the two colour constants.
 */
#include "resources/icons.h"
#include "resources/window_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace korvant::resources {
namespace {

constexpr uint32_t kRed = 0xFFE00000;
constexpr uint32_t kBlue = 0xFF0000C0;

// Only exact matches are counted.
int count(const Icon& i, uint32_t colour) {
    return static_cast<int>(std::count(i.argb.begin(), i.argb.end(), colour));
}

// The range holds 27 ids, and allIcons().size() must also be 27, so no bitmap exists outside
// 101..127. Ids 0, 100 and 128 must give null.
TEST(Icons, EveryBitmapIdFrom101To127IsDrawn) {
    for (int id = 101; id <= 127; ++id) {
        SCOPED_TRACE(id);
        const Icon* i = icon(id);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->id, id);
        EXPECT_GT(i->width, 0);
        EXPECT_GT(i->height, 0);
        EXPECT_EQ(i->argb.size(), static_cast<std::size_t>(i->width * i->height));
        EXPECT_FALSE(i->meaning.empty());
        std::set<uint32_t> colours(i->argb.begin(), i->argb.end());
        EXPECT_GE(colours.size(), 2u); // a picture, not a blank field
        // The top byte of an ARGB value is alpha; each distinct colour must have it at 0xFF.
        for (uint32_t p : colours) EXPECT_EQ(p >> 24, 0xFFu) << std::hex << p; // opaque
    }
    EXPECT_EQ(allIcons().size(), 27u);
    EXPECT_EQ(icon(100), nullptr);
    EXPECT_EQ(icon(128), nullptr);
    EXPECT_EQ(icon(0), nullptr);
}

TEST(Icons, SizesInPixels) {
    struct Size {
        int first, last, width, height;
    };
    // The ranges cover each id from 101 to 127 exactly once: 8+1+4+3+2+2+5+1+1 = 27.
    const Size sizes[] = {
        {101, 108, 100, 30}, {123, 123, 100, 30}, {109, 112, 32, 32}, {115, 117, 32, 32},
        {125, 126, 32, 32},  {113, 114, 33, 30},  {118, 122, 16, 16}, {124, 124, 16, 16},
        {127, 127, 10, 16},
    };
    for (const auto& s : sizes)
        for (int id = s.first; id <= s.last; ++id) {
            EXPECT_EQ(icon(id)->width, s.width) << id;
            EXPECT_EQ(icon(id)->height, s.height) << id;
        }
}

// The leftmost and rightmost column holding a red pixel, or {-1, -1}.
std::pair<int, int> redColumns(const Icon& i) {
    // The scan goes column by column. first is set at the leftmost column holding red, and last is
    // overwritten up to the rightmost. Both stay -1 on an icon without red. The pixel index is
    // y*width+x.
    int first = -1, last = -1;
    for (int x = 0; x < i.width; ++x)
        for (int y = 0; y < i.height; ++y)
            if (i.argb[static_cast<std::size_t>(y * i.width + x)] == kRed) {
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

// Frames 102..108 each hold one red letter at most 13 columns wide (right minus left at most 12).
// Each letter stands strictly right of the previous frame's letter. Every non-red pixel must equal
// the same pixel of the plain frame 101.
TEST(Icons, IndicatorFramesRunARedLetterAlongTheWord) {
    const Icon& plain = *icon(101);
    EXPECT_EQ(count(plain, kRed), 0);
    EXPECT_GT(count(plain, kBlue), 0);
    int previousRight = -1;
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const Icon& frame = *icon(101 + k);
        auto [left, right] = redColumns(frame);
        ASSERT_GE(left, 0);
        EXPECT_GT(left, previousRight); // each frame's letter stands right of the one before
        EXPECT_LE(right - left, 12);    // one letter only
        previousRight = right;
        // Apart from the red letter, the frame is the plain word.
        for (std::size_t p = 0; p < frame.argb.size(); ++p)
            if (frame.argb[p] != kRed) {
                EXPECT_EQ(frame.argb[p], plain.argb[p]) << p;
            }
    }
}

TEST(Icons, BrokenLinkShowsTheWordOnRed) {
    const Icon& broken = *icon(123);
    // More than half of the pixels must be red, using integer division: the 100x30 icon 123 needs
    // over 1500 red pixels.
    EXPECT_GT(count(broken, kRed), static_cast<int>(broken.argb.size()) / 2);
    EXPECT_GT(count(broken, kBlue), 0);
}

TEST(Icons, RadioClockIconsDifferInTheirWaves) {
    EXPECT_EQ(count(*icon(113), kRed), 0);
    EXPECT_GT(count(*icon(114), kRed), 0);
    EXPECT_NE(icon(113)->argb, icon(114)->argb);
}

// Within each group, every pair is checked once (b > a) and must differ. Vector inequality counts
// a different size or any different pixel.
TEST(Icons, StatesThatTheProgramTellsApartLookDifferent) {
    const std::vector<std::vector<int>> groups = {
        {109, 110, 111, 112, 115, 116, 117, 125, 126}, // terminal and door states
        {118, 119},                                     // changed-markers
        {120, 121, 122, 124},                           // time-zone cells
    };
    for (const auto& g : groups)
        for (std::size_t a = 0; a < g.size(); ++a)
            for (std::size_t b = a + 1; b < g.size(); ++b)
                EXPECT_NE(icon(g[a])->argb, icon(g[b])->argb) << g[a] << " and " << g[b];
}

// Each non-empty Picture property is parsed with std::stoi. The total must exceed 40, so the test
// cannot pass by finding no pictures at all.
TEST(Icons, EveryPictureOfAWindowIsABitmapOfTheProgram) {
    int pictures = 0;
    for (const auto& w : allWindows())
        for (const auto& c : w.controls) {
            const std::string id = c.prop("Picture");
            if (id.empty()) continue;
            ++pictures;
            EXPECT_NE(icon(std::stoi(id)), nullptr) << w.name << "." << c.name << " shows " << id;
        }
    EXPECT_GT(pictures, 40);
}

} // namespace
} // namespace korvant::resources
