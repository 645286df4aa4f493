// The ruled page of the printouts: the column table, headings and rules of each table kind,
// with the default page layout (row 250, left margin 1000, top margin 1000).
#include "bookings/printing/page_frame.h"
#include "platform/services/recording_printer.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

using Log = std::vector<std::string>;

// The blanks around the first name check that headings are trimmed ("2530 Eingang").
const std::array<std::string, 8> kNames = {" Eingang ", "Lager", "Büro", "Tor 4", "Tor 5", "Tor 6", "Tor 7", "Tor 8"};

std::vector<int> columnRulesOf(const Log& log) {
    std::vector<int> xs;
    for (const auto& l : log) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Vertical lines other than the default layout's borders at 1100 and 9000 count as column
        // rules.
        if (std::sscanf(l.c_str(), "line %d,%d to %d,%d", &x1, &y1, &x2, &y2) == 4 && x1 == x2 && x1 != 1100 && x1 != 9000)
            xs.push_back(x1);
    }
    return xs;
}

std::vector<std::string> headingsOf(const Frame& f) {
    std::vector<std::string> out;
    for (const auto& h : f.headings) out.push_back(std::to_string(static_cast<int>(h.x)) + " " + h.text);
    return out;
}

TEST(PageFrame, ColumnTablesAndHeadingsOfTheListKinds) {
    struct Case {
        int welche;
        std::vector<int> entries; // 1..
        int rules;
        std::vector<std::string> headings;
    };
    // Headings sit 30 twips right of an entry: 500 gives 1000 + 500 + 30 = 1530. rules = 10 for
    // the bookings table still draws only its seven non-zero entries.
    const std::vector<Case> cases = {
        {1, {500, 1250, 2550, 4150, 5150, 5950, 6750}, 10,
         {"1130 NR", "1530 KORVANT", "2280 BLZ", "3580 Konto", "5180 Berechtigt", "6180 Datum", "6980 Uhrzeit"}},
        {2, {500, 1250, 2550, 4850, 5250, 5750, 6450, 6850}, 8,
         {"1120 NR", "1530 KORVANT", "2280 Name(n)", "3580 Karte", "5880 Spur", "6280 Status", "6780 ZZ",
          "7480 Kommentar"}},
        {3, {500, 1800, 2800, 3800, 5100, 5500, 5900}, 8,
         {"1120 NR", "1530 KORVANT", "2830 Uhrzeit", "3830 Tag/Datum", "4830 Zustand", "6130 Zz 1", "6530 Zz 2",
          "6930 Zz 3"}},
    };
    for (const Case& c : cases) {
        const Frame f = frameOf(c.welche, {}, "11111111", kNames);
        ColumnTable want{};
        for (std::size_t i = 0; i < c.entries.size(); ++i) want[i + 1] = c.entries[i];
        EXPECT_EQ(f.columns, want) << c.welche;
        EXPECT_EQ(f.rules, c.rules) << c.welche;
        EXPECT_EQ(headingsOf(f), c.headings) << c.welche;
        EXPECT_EQ(f.fontSize, 0) << c.welche; // the list kinds leave the font as it is
        // RandOben + 30 = 1030.
        for (const auto& h : f.headings) EXPECT_EQ(h.y, 1030) << c.welche;
    }
}

TEST(PageFrame, BookingsFrameDrawsHeadingsBordersColumnRulesAndRowRules) {
    platform::RecordingPrinter p;
    p.setFontSize(8);
    drawFrame(p, frameOf(1, {}, "", {}), {});
    const Log log = p.log();
    // Seven headings, two borders, seven column rules and 52 row rules.
    ASSERT_EQ(log.size(), 7u + 2 + 7 + 52);
    EXPECT_EQ(log[0], "text 1130,1030 \"NR\" Arial 8");
    EXPECT_EQ(log[6], "text 6980,1030 \"Uhrzeit\" Arial 8");
    // The borders stand at RandLinks + 100 and run from 1030 down to 1000 + 51 × 250 = 13750.
    EXPECT_EQ(log[7], "line 1100,1030 to 1100,13750 &H000000");
    EXPECT_EQ(log[8], "line 9000,1030 to 9000,13750 &H000000");
    // Each rule stands at RandLinks + entry: 500 becomes 1500.
    EXPECT_EQ(columnRulesOf(log), (std::vector<int>{1500, 2250, 3550, 5150, 6150, 6950, 7750}));
    EXPECT_EQ(log[16], "line 1100,1000 to 9000,1000 &H000000");
    EXPECT_EQ(log[17], "line 1100,1250 to 9000,1250 &H000000");
    EXPECT_EQ(log.back(), "line 1100,13750 to 9000,13750 &H000000");
}

TEST(PageFrame, TheCardListTableRulesSevenOfItsEightColumns) {
    platform::RecordingPrinter p;
    drawFrame(p, frameOf(2, {}, "", {}), {});
    // rules = 8 draws entries 1 to 7, so the eighth entry, 6850, gets no rule.
    EXPECT_EQ(columnRulesOf(p.log()), (std::vector<int>{1500, 2250, 3550, 5850, 6250, 6750, 7450}));
}

TEST(PageFrame, SettingsTableHasAColumnForEachPresentTerminalOneAfterTheOther) {
    struct Case {
        const char* betriebsart;
        std::vector<std::string> headings;
        std::vector<int> rules;
    };
    // The label column is 1500 wide, so terminal columns are ruled at 2500, 3400, 4300 (1000 +
    // 1500, then steps of 900), with headings 30 further right. rules is one more than the number
    // of present terminals.
    const std::vector<Case> cases = {
        {"11100000", {"1120  ", "2530 Eingang", "3430 Lager", "4330 Büro"}, {2500, 3400, 4300}},
        {"00000000", {"1120  "}, {}},
        // Terminals 1 and 3: the third terminal's column follows the first's.
        {"30400000", {"1120  ", "2530 Eingang", "3430 Büro"}, {2500, 3400}},
        {"0x400000", {"1120  ", "2530 Büro"}, {2500}},
        {"44444444",
         {"1120  ", "2530 Eingang", "3430 Lager", "4330 Büro", "5230 Tor 4", "6130 Tor 5", "7030 Tor 6", "7930 Tor 7",
          "8830 Tor 8"},
         {2500, 3400, 4300, 5200, 6100, 7000, 7900, 8800}},
    };
    for (const Case& c : cases) {
        const Frame f = frameOf(4, {}, c.betriebsart, kNames);
        EXPECT_EQ(headingsOf(f), c.headings) << c.betriebsart;
        EXPECT_EQ(f.fontSize, 6);
        EXPECT_EQ(f.rules, 1 + static_cast<int>(c.rules.size())) << c.betriebsart;
        platform::RecordingPrinter p;
        drawFrame(p, f, {});
        EXPECT_EQ(columnRulesOf(p.log()), c.rules) << c.betriebsart;
        // The label column's heading is a single blank, in the frame's 6-point size.
        EXPECT_EQ(p.log()[0], "text 1120,1030 \" \" Arial 6");
    }
}

TEST(PageFrame, AnyOtherKindIsTheBareFrame) {
    // Kinds outside 1 to 4 draw only the two borders and the 52 row rules.
    for (int welche : {0, 5, -1}) {
        const Frame f = frameOf(welche, {}, "11111111", kNames);
        EXPECT_TRUE(f.headings.empty());
        EXPECT_EQ(f.columns, ColumnTable{});
        platform::RecordingPrinter p;
        drawFrame(p, f, {});
        EXPECT_EQ(p.log().size(), 2u + 52) << welche;
    }
}

TEST(PageFrame, OtherLayoutValuesMoveEverything) {
    // Row 300, left margin 500, top margin 2000.
    const PageLayout l{300, 500, 2000};
    const Frame f = frameOf(3, l, "", {});
    // NR is at 500 + 120, with room 350 = first entry 500 - 120 - 30.
    EXPECT_EQ(f.headings[0], (PrintText{620, 2030, "NR", 350}));
    platform::RecordingPrinter p;
    drawFrame(p, f, l);
    // The left border follows the headings, at 500 + 100, down to 2000 + 51 × 300 = 17300.
    EXPECT_EQ(p.log()[f.headings.size()], "line 600,2030 to 600,17300 &H000000");
    EXPECT_EQ(p.log().back(), "line 600,17300 to 8500,17300 &H000000");
}

// The recording printer's characters are fontSize * 12 twips wide: 96 at 8 points.
TEST(PrintAt, ATextTooWideForItsRoomIsPrintedSmallerAndTheSizeStays) {
    struct Case {
        std::string text;
        double room;
        const char* printed;
    };
    // At 8 points "Lager" takes 5 × 96 = 480, and a room of 479 steps down to 7.5 points, 5 × 90 =
    // 450. The 15 characters of "Verlorene Karte" fit 900 at 5 points, 60 each, and at 4 points
    // even a room of 100 goes no smaller.
    const std::vector<Case> cases = {
        {"Lager", 480, "text 100,200 \"Lager\" Arial 8"},                 // 480: fits
        {"Lager", 479, "text 100,200 \"Lager\" Arial 7.5"},               // 450
        {"Lager   ", 480, "text 100,200 \"Lager   \" Arial 8"},           // trailing blanks take no room
        {"Verlorene Karte", 900, "text 100,200 \"Verlorene Karte\" Arial 5"}, // 15 x 60
        {"Verlorene Karte", 100, "text 100,200 \"Verlorene Karte\" Arial 4"}, // never below 4 points
        {"Lager", 0, "text 100,200 \"Lager\" Arial 8"},                   // no limit
    };
    for (const Case& c : cases) {
        platform::RecordingPrinter p;
        p.setFontSize(8);
        printAt(p, {100, 200, c.text, c.room});
        EXPECT_EQ(p.log(), Log{c.printed}) << c.text << " " << c.room;
        // printAt restores the size it found.
        EXPECT_EQ(p.fontSize(), 8);
    }
}

TEST(PageFrame, HeadingsHaveTheRoomUpToTheNextDrawnRule) {
    std::vector<int> rooms;
    // Each room runs from the heading's offset to the next drawn rule, less 30: NR 500 - 120 - 30
    // = 350, KORVANT 1250 - 530 - 30 = 690, and Kommentar from 6480 to the right border at 8000
    // gives 1490.
    for (const auto& h : frameOf(2, {}, "", {}).headings) rooms.push_back(static_cast<int>(h.room));
    // "Kommentar" reaches to the right border: the card list's eighth entry is not ruled.
    EXPECT_EQ(rooms, (std::vector<int>{350, 690, 1240, 2240, 340, 440, 640, 1490}));
    rooms.clear();
    for (const auto& h : frameOf(4, {}, "11000000", kNames).headings) rooms.push_back(static_cast<int>(h.room));
    // The label heading gets 1500 - 120 - 30 = 1350, and each terminal heading gets 900 - 30 - 30
    // = 840.
    EXPECT_EQ(rooms, (std::vector<int>{1350, 840, 840}));
}

} // namespace
} // namespace korvant::bookings
