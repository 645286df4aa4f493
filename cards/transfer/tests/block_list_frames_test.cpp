// The block list's frames: entry and end-mark texts, the numbering per terminal, the limits,
// and the record of a transfer.
#include "cards/transfer/block_list_frames.h"

#include <gtest/gtest.h>

namespace korvant::cards {
namespace {

// A plant with all eight terminals: every terminal gets its end mark.
constexpr const char* kFullPlant = "11111111";

// Gathers the frame texts in plan order, so one comparison checks the entries, the end marks and
// their order together.
std::vector<std::string> textsOf(const BlockListPlan& plan) {
    std::vector<std::string> out;
    for (const auto& f : plan.frames) out.push_back(f.text);
    return out;
}

// Builds the eight expected end marks for terminals 1 to 8 in turn. Each argument is the index
// that terminal's end mark carries: one past its last entry, or 1 if it got none.
std::vector<std::string> endMarks(int t1, int t2, int t3, int t4, int t5, int t6, int t7, int t8) {
    std::vector<std::string> out;
    int i = 1;
    for (int n : {t1, t2, t3, t4, t5, t6, t7, t8}) out.push_back(blockEndText(i++, n));
    return out;
}

// Joins the expected entry texts with the expected end marks. The left operand is taken by value
// so it can be extended and returned.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The entry text is the terminal, "~01:2~02:", the index as three digits padded with zeros,
// "~03:1~20:", the name cut to 8 characters, "~21:" and the card cut to 16. Short values are not
// filled up: "Tor" stays "Tor", while "Abcdefghij" becomes "Abcdefgh".
TEST(BlockListFrames, EntryTextCutsNameAndCardAndNeverFillsThemUp) {
    struct Case {
        const char* terminal;
        int index;
        const char* name;
        const char* card;
        const char* expected;
    };
    const Case cases[] = {
        {"1", 1, "Werkstatt", "1234567890123456", "1~01:2~02:001~03:1~20:Werkstat~21:1234567890123456"},
        {"3", 12, "Tor", "42", "3~01:2~02:012~03:1~20:Tor~21:42"},
        {"8", 999, "", "", "8~01:2~02:999~03:1~20:~21:"},
        {"2", 5, "Abcdefghij", "12345678901234567890", "2~01:2~02:005~03:1~20:Abcdefgh~21:1234567890123456"},
        // Characters, not bytes: an umlaut is one character of the eight.
        {"4", 7, "Müllerstraße", "0815", "4~01:2~02:007~03:1~20:Müllerst~21:0815"},
        {"5", 1, "Lager 2", "12-34=5", "5~01:2~02:001~03:1~20:Lager 2~21:12-34=5"},
    };
    // Streams the expected text so a failing case can be told apart from the others.
    for (const Case& c : cases) EXPECT_EQ(blockEntryText(c.terminal, c.index, c.name, c.card), c.expected) << c.expected;
    // An end mark has the same head with "~03:2" and no name or card; index 999 still fits the
    // three digits.
    EXPECT_EQ(blockEndText(1, 1), "1~01:2~02:001~03:2");
    EXPECT_EQ(blockEndText(8, 999), "8~01:2~02:999~03:2");
}

TEST(BlockListFrames, EntriesAreNumberedPerTerminalInGridAndMaskOrderThenEveryTerminalGetsItsEndMark) {
    const std::vector<BlockListRow> rows = {
        {"1-3-----", "Werkstatt", "1234567890123456"},
        {"--3-----", "Lager", "77"},
        {"--------", "Niemand", "5"},
        {"-2-----8", "Tor", "42"},
    };
    // The full plant gives every terminal an end mark, so endMarks can describe all eight.
    const BlockListPlan plan = planBlockList(rows, kFullPlant);
    // 0 means no terminal went over its limit.
    EXPECT_EQ(plan.overfullPosition, 0);
    // Trace: row 1 gives terminals 1 and 3 their index 1, row 2 gives terminal 3 index 2, the
    // empty mask of row 3 gives nothing, and row 4 gives terminals 2 and 8 index 1. The end marks
    // are therefore 2, 2, 3, 1, 1, 1, 1, 2.
    EXPECT_EQ(textsOf(plan), (std::vector<std::string>{
                                  "1~01:2~02:001~03:1~20:Werkstat~21:1234567890123456",
                                  "3~01:2~02:001~03:1~20:Werkstat~21:1234567890123456",
                                  "3~01:2~02:002~03:1~20:Lager~21:77",
                                  "2~01:2~02:001~03:1~20:Tor~21:42",
                                  "8~01:2~02:001~03:1~20:Tor~21:42",
                              } + endMarks(2, 2, 3, 1, 1, 1, 1, 2)));
    // 5 entries and 8 end marks make 13 frames.
    ASSERT_EQ(plan.frames.size(), 13u);
    // row counts grid rows from 1 and position counts mask positions from 1: frame 2 is "Lager",
    // row 2, position 3.
    EXPECT_EQ(plan.frames[2].row, 2);
    EXPECT_EQ(plan.frames[2].position, 3);
    EXPECT_EQ(plan.frames[4].row, 4);
    EXPECT_EQ(plan.frames[4].position, 8);
    // The first end mark follows the last entry directly.
    EXPECT_EQ(plan.frames[5].kind, BlockListFrame::Kind::EndMark);
    EXPECT_EQ(plan.frames[12].position, 8);
}

TEST(BlockListFrames, OnlyTheHeaderRowSendsEndMarksOfIndexOne) {
    // An empty list gives each terminal of the full plant an end mark of index 1.
    EXPECT_EQ(textsOf(planBlockList({}, kFullPlant)), endMarks(1, 1, 1, 1, 1, 1, 1, 1));
}

TEST(BlockListFrames, ThreeRowsForTerminalTwoNumberOneToThreeAndEndAtFour) {
    const BlockListPlan plan = planBlockList({{"-2------", "A", "1"}, {"-2------", "B", "2"}, {"-2------", "C", "3"}}, kFullPlant);
    EXPECT_EQ(textsOf(plan), (std::vector<std::string>{"2~01:2~02:001~03:1~20:A~21:1", "2~01:2~02:002~03:1~20:B~21:2",
                                                       "2~01:2~02:003~03:1~20:C~21:3"} +
                              endMarks(1, 4, 1, 1, 1, 1, 1, 1)));
}

// The ninth character of "1-------9" is dropped. The 'x' at position 2 is sent as the terminal
// text, but it counts for terminal 2, whose end mark thus has index 2. An empty mask gives no
// entry.
TEST(BlockListFrames, MaskPositionsBeyondTheEighthAreIgnoredAndOtherCharactersGoOutUnchanged) {
    // A short mask names the positions it has; the character is sent as it stands.
    const BlockListPlan plan = planBlockList({{"1-------9", "A", "1"}, {"-x", "B", "2"}, {"", "C", "3"}}, kFullPlant);
    EXPECT_EQ(textsOf(plan), (std::vector<std::string>{"1~01:2~02:001~03:1~20:A~21:1", "x~01:2~02:001~03:1~20:B~21:2"} +
                              endMarks(2, 2, 1, 1, 1, 1, 1, 1)));
}

// Each Betriebsart character stands for one terminal, and any character but "0" makes it present.
// End marks go, in terminal order, to the present terminals and to any terminal that got an entry.
// In the second case terminal 5 gets two entries, so its end mark has index 003.
TEST(BlockListFrames, EndMarksGoToTheTerminalsOfThePlantAndToEveryTerminalThatGotAnEntry) {
    struct Case {
        const char* what;
        const char* betriebsart;
        std::vector<BlockListRow> rows;
        std::vector<std::string> endMarks;
    };
    const Case cases[] = {
        {"a plant of two terminals, a list for one", "32000000", {{"1-------", "A", "1"}},
         {"1~01:2~02:002~03:2", "2~01:2~02:001~03:2"}},
        {"an entry for a terminal the plant lacks", "32000000", {{"1---5---", "A", "1"}, {"----5---", "B", "2"}},
         {"1~01:2~02:002~03:2", "2~01:2~02:001~03:2", "5~01:2~02:003~03:2"}},
        {"terminals 1, 2 and 4, no list", "11010000", {},
         {"1~01:2~02:001~03:2", "2~01:2~02:001~03:2", "4~01:2~02:001~03:2"}},
        {"only terminal 8", "00000004", {{"-2------", "A", "1"}}, {"2~01:2~02:002~03:2", "8~01:2~02:001~03:2"}},
        {"no terminal, no list", "00000000", {}, {}},
        {"a short Betriebsart: the missing characters count as \"0\"", "21", {}, 
         {"1~01:2~02:001~03:2", "2~01:2~02:001~03:2"}},
        {"any character but \"0\" is a terminal", "0x0 0000", {},
         {"2~01:2~02:001~03:2", "4~01:2~02:001~03:2"}},
        {"a mask of other characters: the position names the terminal", "10000000", {{"---x----", "A", "1"}},
         {"1~01:2~02:001~03:2", "4~01:2~02:002~03:2"}},
    };
    for (const Case& c : cases) {
        const BlockListPlan plan = planBlockList(c.rows, c.betriebsart);
        std::vector<std::string> marks;
        // Only end-mark frames are collected, whatever their place in the plan.
        for (const auto& f : plan.frames)
            if (f.kind == BlockListFrame::Kind::EndMark) marks.push_back(f.text);
        EXPECT_EQ(marks, c.endMarks) << c.what;
        // Keeps the iterator subtraction below from leaving the vector.
        ASSERT_GE(plan.frames.size(), marks.size()) << c.what;
        // The end marks come last.
        const std::vector<std::string> texts = textsOf(plan);
        // The last marks.size() texts must equal the end marks, so no entry follows an end mark.
        EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<long>(marks.size()), texts.end()), marks) << c.what;
    }
}

// 998 entries for one terminal are accepted: indexes 001 to 998, with an end mark of index 999.
TEST(BlockListFrames, MoreThan998EntriesForOneTerminalAreFound) {
    std::vector<BlockListRow> rows(998, BlockListRow{"---4----", "N", "1"});
    EXPECT_EQ(planBlockList(rows, kFullPlant).overfullPosition, 0);
    EXPECT_EQ(planBlockList(rows, kFullPlant).frames.back().text, "8~01:2~02:001~03:2");
    // Index 998 + 3: frames 0 to 997 are the entries, then come the end marks of terminals 1, 2
    // and 3, and then terminal 4's.
    EXPECT_EQ(planBlockList(rows, kFullPlant).frames[998 + 3].text, "4~01:2~02:999~03:2");
    // The 999th row gives terminal 4 a 999th entry, and overfullPosition names that mask position.
    // The entry for terminal 1 in the same row plays no part.
    rows.push_back({"1--4----", "N", "1"});
    EXPECT_EQ(planBlockList(rows, kFullPlant).overfullPosition, 4);
}

// Each line is the row number (at least three digits), the mask, the name and the card joined by
// ';'. Cells are not cut, and empty cells give empty fields.
TEST(BlockListFrames, RecordHasOneLinePerRowWithWholeCells) {
    const std::vector<BlockListRow> rows = {
        {"1-3-----", "Werkstatt Nord", "12345678901234567890"},
        {"--------", "", ""},
        {"-2------", "Tor", "42"},
    };
    EXPECT_EQ(sentRecordLines(rows, 3), (std::vector<std::string>{"001;1-3-----;Werkstatt Nord;12345678901234567890",
                                                                  "002;--------;;", "003;-2------;Tor;42"}));
    // The count limits the lines to the first rows; 0 gives none.
    EXPECT_EQ(sentRecordLines(rows, 1), (std::vector<std::string>{"001;1-3-----;Werkstatt Nord;12345678901234567890"}));
    EXPECT_TRUE(sentRecordLines(rows, 0).empty());
    std::vector<BlockListRow> many(1000, BlockListRow{"1-------", "N", "1"});
    // Row 1000 shows that three digits is only a minimum width.
    EXPECT_EQ(sentRecordLines(many, 1000).back(), "1000;1-------;N;1");
}

TEST(BlockListFrames, SendingCaptionHasTwoBlanksBeforeEachNumber) {
    // Neither number is padded; two blanks precede each number.
    EXPECT_EQ(sendingCaption(1, 3), "Sende Nr  1 /  3");
    EXPECT_EQ(sendingCaption(120, 8), "Sende Nr  120 /  8");
}

} // namespace
} // namespace korvant::cards
