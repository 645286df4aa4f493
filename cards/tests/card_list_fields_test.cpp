// Lines of "sperrl.dat" read back: the pieces between the bars and the row the loader makes,
// for lines as the conversion run writes them and for the damaged ones a hand may leave.
#include "cardimage/card_list_line.h"
#include "cards/card_list_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvant::cards {
namespace {

using Zellen = Kartenlistenzellen;

// The first piece loses the line's first character and each later piece the character just after
// its bar, while the tail after the last bar stays whole, so the trailing " | " gives the eleventh
// piece " ".
TEST(CardListFields, AWrittenLineGivesElevenPiecesEachWithItsBlanks) {
    const Feldtabelle f = zeileZerlegen(" 1 |  1------- |  Meier |  1234 |  2 |  Ja |  1 |  1 |  - |  ---- | ");
    const Feldtabelle expected{"1 ", " 1------- ", " Meier ", " 1234 ", " 2 ", " Ja ", " 1 ", " 1 ", " - ", " ---- ", " "};
    EXPECT_EQ(f, expected);
}

TEST(CardListFields, PiecesOfUnusualLines) {
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> pieces; // the slots from 0 on; the rest must be empty
    };
    // In "x |  a || b |" the second bar is the character dropped after the first, so the piece
    // between them is empty and "b " follows. In "x |ab|cd" the 'a' is dropped, but "cd" is the
    // tail after the last bar and keeps its first character. The dropped first character of "Ä
    // |..." is the whole Ä.
    const std::vector<Case> cases = {
        {"no bar: the whole line", "ohne Balken", {"ohne Balken"}},
        {"a leading bar is dropped", "| 7 |  a |  b", {"7 ", " a ", "  b"}},
        {"two bars next to each other give an empty piece", "x |  a || b |", {" ", " a ", "", "b ", ""}},
        {"a bar at the very end leaves an empty last piece", "x |  a|", {" ", " a", ""}},
        {"a bar right at the start after the dropped one", "||  a", {"", "  a"}},
        {"a character right after a bar is not part of a piece, but the last piece is whole", "x |ab|cd", {" ", "b", "cd"}},
        {"umlauts count as one character", "Ä |  Müller |  ß", {" ", " Müller ", "  ß"}},
    };
    for (const auto& c : cases) {
        Feldtabelle expected;
        // Slots past the listed pieces keep their default, so the whole-table comparison also
        // checks that nothing spills into them.
        for (std::size_t i = 0; i < c.pieces.size(); ++i) expected[i] = c.pieces[i];
        EXPECT_EQ(zeileZerlegen(c.line), expected) << c.what;
    }
}

// Forty bars give more pieces than kFeldplaetze slots. Pieces past the last slot are dropped
// rather than joined into it, so the last slot checked holds only " 14 ".
TEST(CardListFields, ALineWithMoreBarsThanSlotsFillsTheFifteenSlotsAndNoMore) {
    std::string line = "0";
    for (int i = 1; i <= 40; ++i) line += " |  " + std::to_string(i);
    const Feldtabelle f = zeileZerlegen(line);
    EXPECT_EQ(f[0], " ");
    for (std::size_t i = 1; i < kFeldplaetze; ++i) EXPECT_EQ(f[i], " " + std::to_string(i) + " ") << i;
    // The row takes its number from the argument, 3 giving " 3", not from piece 0. Its nine other
    // cells come from pieces 1 to 9 with blanks trimmed.
    const auto satz = kartenlistenSatz(line, 3);
    ASSERT_TRUE(satz.has_value());
    EXPECT_EQ(*satz, (Zellen{" 3", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST(CardListFields, WrittenRowsLoadBackIntoTheSameCells) {
    struct Case {
        const char* what;
        Zellen written;
        int lineNumber;
        std::optional<Zellen> loaded;
    };
    const std::vector<Case> cases = {
        {"an authorised card on terminal 1",
         {" 1", "1-------", "Meier", "1234567890123456", "2", "Ja", "1", "1", "-", "----"}, 1,
         Zellen{" 1", "1-------", "Meier", "1234567890123456", "2", "Ja", "1", "1", "-", "----"}},
        {"a comma in name and text",
         {"007", "-2-4----", "Meier, Hans", "12-34=5", "3", "Ja", "-", "1", "1", "a, b"}, 4,
         Zellen{" 4", "-2-4----", "Meier, Hans", "12-34=5", "3", "Ja", "-", "1", "1", "a, b"}},
        {"Nein forces the zones off",
         {" 2", "--3-----", "Gesperrt", "4711", "2", "Nein", "1", "1", "1", "----"}, 2,
         Zellen{" 2", "--3-----", "Gesperrt", "4711", "2", "Nein", "-", "-", "-", "----"}},
        {"Nein anywhere in Zugang counts", {" 2", "--3-----", "x", "1", "2", "Neinx", "1", "", "1", ""}, 9,
         Zellen{" 9", "--3-----", "x", "1", "2", "Neinx", "-", "-", "-", ""}},
        {"nein in small letters does not", {" 2", "--3-----", "x", "1", "2", "nein", "1", "", "1", ""}, 9,
         Zellen{" 9", "--3-----", "x", "1", "2", "nein", "1", "", "1", ""}},
        {"an empty grid row is skipped", {}, 1, std::nullopt},
        {"only Text filled is skipped too", {"", "", "", "", "", "", "", "", "", "Kommentar"}, 1, std::nullopt},
        {"Z 2 alone keeps the row", {"", "", "", "", "", "", "", "1", "", ""}, 5,
         Zellen{" 5", "", "", "", "", "", "", "1", "", ""}},
        {"Z 3 alone does not", {"", "", "", "", "", "", "", "", "1", ""}, 5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(kartenlistenSatz(cardimage::kartenlistenZeile(c.written), c.lineNumber), c.loaded) << c.what;
}

// Lines under ten characters give no row, and neither does a line of bars and blanks. A line of
// ten or more characters without any bar still gives a row holding only its number. Trimming
// removes blanks but keeps tabs.
TEST(CardListFields, DamagedLinesLoadAsFarAsTheyGo) {
    struct Case {
        const char* what;
        std::string line;
        std::optional<Zellen> loaded;
    };
    const std::vector<Case> cases = {
        {"an empty line", "", std::nullopt},
        {"nine characters", " 1 |  1--", std::nullopt},
        {"ten characters", " 1 |  1---", Zellen{" 6", "1---", "", "", "", "", "", "", "", ""}},
        {"only the first four fields", " 1 |  1------- |  Meier |  1234", Zellen{" 6", "1-------", "Meier", "1234", "", "", "", "", "", ""}},
        {"bars and blanks only", " |   |   |   |   |   |   |   |   |   | ", std::nullopt},
        {"a leading bar", "| 1 |  1------- |  Meier |  1234 |  2 |  Ja |  1 |  - |  - |  x | ",
         Zellen{" 6", "1-------", "Meier", "1234", "2", "Ja", "1", "-", "-", "x"}},
        {"two bars next to each other", " 1 |  1------- || 1234 |  2 | ",
         Zellen{" 6", "1-------", "", "1234", "2", "", "", "", "", ""}},
        {"no bar at all", "irgendein Text", Zellen{" 6", "", "", "", "", "", "", "", "", ""}},
        {"tabs stay, blanks go", " 1 |  \t1------- \t|  Meier ", Zellen{" 6", "\t1------- \t", "Meier", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(kartenlistenSatz(c.line, 6), c.loaded) << c.what;
}

} // namespace
} // namespace korvant::cards
