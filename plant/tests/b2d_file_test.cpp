// The card-name file ".B2D": the lines written for a binary and a non-binary terminal, one
// name per line when reading, and the merge of several terminals' lists.
#include "plant/b2d_file.h"

#include "platform/text/data_folder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace korvant::plant;

namespace {
std::unique_ptr<Namenstabelle> tabelle() { return std::make_unique<Namenstabelle>(); }
} // namespace

TEST(B2dFile, ANonBinaryTerminalGetsOnlyFreeMarksWhateverTheTableHolds) {
    auto namen = tabelle();
    (*namen)[7] = "Meier";
    const auto zeilen = b2dZeilen(*namen, false);
    ASSERT_EQ(zeilen.size(), 5001u);
    std::string erwartet;
    for (int i = 0; i < 4096; ++i) erwartet += "----------\r\n";
    for (int i = 0; i < 905; ++i) erwartet += "-\r\n";
    EXPECT_EQ(korvant::platform::encodeLines(zeilen), erwartet);
    EXPECT_EQ((*namen)[7], "Meier");
    EXPECT_EQ((*namen)[8], "");
}

TEST(B2dFile, ABinaryTerminalGetsTheNamesAndEmptyEntriesBecomeFreeInTheTableToo) {
    auto namen = tabelle();
    (*namen)[0] = "Müller, Hans";
    (*namen)[4095] = "Letzte";
    const auto zeilen = b2dZeilen(*namen, true);
    ASSERT_EQ(zeilen.size(), 5001u);
    const std::string bytes = korvant::platform::encodeLines(zeilen);
    // Windows-1252 in the file: ü is one byte.
    EXPECT_EQ(bytes.substr(0, 26), "M\xFCller, Hans\r\n----------\r\n");
    EXPECT_EQ(zeilen[4095], "Letzte");
    EXPECT_EQ(zeilen[4096], "-");
    EXPECT_EQ(zeilen[5000], "-");
    EXPECT_EQ((*namen)[1], "----------");
    EXPECT_EQ((*namen)[4094], "----------");
}

TEST(B2dFile, EachLineIsOneNameEvenWithACommaAndOnlyTheCardLinesCount) {
    std::vector<std::string> zeilen{"  Meier, Karl  ", "----------", ""};
    zeilen.resize(5001, "-");
    const auto namen = b2dNamen(zeilen);
    ASSERT_EQ(namen.size(), 4096u);
    EXPECT_EQ(namen[0], "Meier, Karl");
    EXPECT_EQ(namen[1], "----------");
    EXPECT_EQ(namen[2], "");
}

TEST(B2dFile, MergingKeepsTheFirstNameAndReportsADifferentOne) {
    struct Fall {
        const char* gehalten;
        const char* neu;
        const char* ergebnis;
        bool konflikt;
    };
    const Fall faelle[] = {
        {"", "A", "A", false},                   // an empty entry takes the name
        {"----------", "A", "A", false},         // so does a free one
        {"A", "A", "A", false},                  // an equal name stays
        {"A", "B", "A", true},                   // a different one keeps the first, never "AB"
        {"A", "----------", "A", false},         // a free mark does not free a held name
        {"", "----------", "----------", false},
        {"", "", "----------", false},
    };
    for (const auto& f : faelle) {
        auto namen = tabelle();
        (*namen)[7] = f.gehalten;
        std::vector<std::string> neue(8, "----------");
        neue[7] = f.neu;
        const auto konflikte = namenMischen(*namen, neue);
        EXPECT_EQ((*namen)[7], f.ergebnis) << f.gehalten << " + " << f.neu;
        if (f.konflikt) {
            ASSERT_EQ(konflikte.size(), 1u);
            EXPECT_EQ(konflikte[0], (Namenskonflikt{7, f.gehalten, f.neu}));
        } else {
            EXPECT_TRUE(konflikte.empty()) << f.gehalten << " + " << f.neu;
        }
    }
}
