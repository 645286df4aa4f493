// The week chart on the printed page (the recording printer): frame, hour grids and numbers,
// day columns, the boxes of a known week and the legend, each at its place.
#include "platform/services/recording_printer.h"
#include "schedule/chart/chart_drawing.h"
#include "schedule/chart/surfaces.h"
#include "schedule/chart/tests/rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvant;
using namespace korvant::schedule;
using namespace korvant::schedule::testing;

namespace {

// Draws one week onto a recording printer through the page adapter and keeps the printer's log,
// one text line per drawing call, for the tests to match.
struct PrintedWeek : ::testing::Test {
    platform::RecordingPrinter printer;
    std::vector<std::string> log;

    // Collects the rows for the terminal that `feld` names (terminal 1 unless given) and draws
    // them in the page style; the printer is never cleared, so each test draws once.
    void draw(const std::vector<Schaltzeitsatz>& rows, const std::string& feld = "1") {
        Druckflaeche f(printer);
        zeichneWoche(f, seitenStil(), ZeitenSammeln(feld, rows));
        log = printer.log();
    }
    // The lines of the log from the first that starts with `from`, n of them.
    std::vector<std::string> slice(const std::string& from, std::size_t n) const {
        // rfind with position 0 can only match at the start, which makes this a prefix test.
        auto it = std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(from, 0) == 0; });
        if (it == log.end()) return {};
        // The count is capped at what is left of the log, so a slice near the end comes back
        // shorter instead of running past it; an absent prefix gives an empty slice.
        return {it, it + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, static_cast<std::size_t>(log.end() - it)))};
    }
};

} // namespace

// The window's geometry follows from its size: 9720 by 7350 gives a width of 8720 and a bottom of
// 6150, and the seven day columns share 8220. The page's geometry is fixed.
TEST(ChartGeometry, WindowAndPage) {
    const auto w = fensterGeometrie(9720, 7350);
    EXPECT_EQ(w.Breite, 8720);
    EXPECT_EQ(w.Unten, 6150);
    EXPECT_DOUBLE_EQ(w.Spaltenbreite, 8220.0 / 7);
    EXPECT_DOUBLE_EQ(w.Zonenbreite, 8220.0 / 49); // not rounded on the window
    EXPECT_DOUBLE_EQ(w.y(0), 600);
    // Minutes map linearly into 600 to 5950, so one minute on the window is 5350/1440 high.
    EXPECT_DOUBLE_EQ(w.y(1440), 5950);
    const auto p = seitenGeometrie();
    EXPECT_DOUBLE_EQ(p.Spaltenbreite, 7200.0 / 7);
    // On the page the zone width is a whole number, 146, where 7200/49 is about 146.9.
    EXPECT_EQ(p.Zonenbreite, 146);
    // One hour on the page is 5900/24, about 245.83, high.
    EXPECT_DOUBLE_EQ(p.y(60) - p.y(0), 5900.0 / 24);
    EXPECT_DOUBLE_EQ(p.x0(6), 1500 + 6 * 7200.0 / 7);
}

TEST_F(PrintedWeek, FrameAndTheBlueHourGridComeFirst) {
    draw({});
    ASSERT_GT(log.size(), 25u);
    // The frame spans 1500,1500 to 10200,7700, while the hour lines start at 1600, the page's
    // minute 0.
    EXPECT_EQ(log[0], "box 1500,1500 to 10200,7700 &HFF0000");
    EXPECT_EQ(log[1], "line 1500,1600 to 10200,1600 &HFF0000");
    // 1600 + 245.83 gives 01:00; 12 such steps give 4550, and 23 give 7254.17.
    EXPECT_EQ(log[2], "line 1500,1845.83 to 10200,1845.83 &HFF0000");
    EXPECT_EQ(log[13], "line 1500,4550 to 10200,4550 &HFF0000"); // 12:00
    EXPECT_EQ(log[24], "line 1500,7254.17 to 10200,7254.17 &HFF0000"); // 23:00, none at 24:00
    // After the 24 hour lines comes the first text, so there is no line for 24:00.
    EXPECT_EQ(log[25].substr(0, 4), "text");
}

TEST_F(PrintedWeek, EachDayIsNamedAboveItsColumn) {
    draw({});
    // Each day's name stands 135 past its column's left edge (1500 + d·7200/7) at height 1250. In
    // the log it is followed by its column's shading, which runs 85 in from that edge to 15 past
    // the next one, and from 1585 down to 7515.
    const auto days = slice("text 1635,1250", 14);
    EXPECT_EQ(days, (std::vector<std::string>{
                        "text 1635,1250 \"Montag\" Arial 10",
                        "fill 1585,1585 to 2543.57,7515 &HFFF000",
                        "text 2663.57,1250 \"Dienstag\" Arial 10",
                        "fill 2613.57,1585 to 3572.14,7515 &HFFF000",
                        "text 3692.14,1250 \"Mittwoch\" Arial 10",
                        "fill 3642.14,1585 to 4600.71,7515 &HFFF000",
                        "text 4720.71,1250 \"Donnerstag\" Arial 10",
                        "fill 4670.71,1585 to 5629.29,7515 &HFFF000",
                        "text 5749.29,1250 \"Freitag\" Arial 10",
                        "fill 5699.29,1585 to 6657.86,7515 &HFFF000",
                        "text 6777.86,1250 \"Samstag\" Arial 10",
                        "fill 6727.86,1585 to 7686.43,7515 &HFFF000",
                        "text 7806.43,1250 \"Sonntag\" Arial 10",
                        "fill 7756.43,1585 to 8715,7515 &HFFF000",
                    }));
}

TEST_F(PrintedWeek, BoxesAndZoneStripsOfAKnownWeek) {
    // Controlled in zones 1 and 3 from 08:00 every day, closed from 17:00.
    draw({zeile("1-------", "08:00:00", kJeden, "Kontrolliert", "101"),
          zeile("1-------", "17:00:00", kJeden, "Geschlossen")});
    // Boxes start 100 inside the column (1600) and reach the next column's edge (2528.57). Heights
    // follow 1600 + minute·5900/1440, so 08:00 (480) lands at 3566.67 and 17:00 (1020) at 5779.17.
    // The three zone strips are 46 wide and stand 1, 3 and 5 zone widths of 146 from the box's
    // left edge.
    const auto boxes = slice("fill 1600,1600", 12);
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         // Monday before 08:00, no function yet: white, zones of "---"
                         "fill 1600,1600 to 2528.57,3566.67 &HFFFFFF",
                         "fill 1746,1600 to 1792,3566.67 &H0000FF",
                         "fill 2038,1600 to 2084,3566.67 &H0000FF",
                         "fill 2330,1600 to 2376,3566.67 &H0000FF",
                         // Monday 08:00 to 17:00 controlled: yellow, zone strips green red green
                         "fill 1600,3566.67 to 2528.57,5779.17 &H00FFFF",
                         "fill 1746,3566.67 to 1792,5779.17 &H00FF00",
                         "fill 2038,3566.67 to 2084,5779.17 &H0000FF",
                         "fill 2330,3566.67 to 2376,5779.17 &H00FF00",
                         // Monday 17:00 to midnight closed
                         "fill 1600,5779.17 to 2528.57,7500 &H0000FF",
                         "fill 1746,5779.17 to 1792,7500 &H0000FF",
                         "fill 2038,5779.17 to 2084,7500 &H0000FF",
                         "fill 2330,5779.17 to 2376,7500 &H0000FF",
                     }));
    // The night goes on in Tuesday's column from minute 1.
    EXPECT_EQ(slice("fill 2628.57,1604.1", 1), (std::vector<std::string>{"fill 2628.57,1604.1 to 3557.14,3566.67 &H0000FF"}));
    // Sunday's last box ends at 23:59; then Monday morning is painted closed.
    const auto end = slice("fill 7771.43,5779.17 to 8700,7495.9", 8);
    ASSERT_EQ(end.size(), 8u);
    // end[0] is Sunday's last box and end[1] to end[3] its strips; end[4] repaints Monday up to
    // 08:00 in red.
    EXPECT_EQ(end[4], "fill 1600,1600 to 2528.57,3566.67 &H0000FF");
}

TEST_F(PrintedWeek, TheBlackGridIsNumberedOnBothSides) {
    draw({});
    // Each black hour line is followed by its number, first right of the frame at 10200, then left
    // at 1000. Both stand 15 above the line and carry a leading space.
    const auto grid = slice("line 1500,1600 to 10200,1600 &H000000", 6);
    EXPECT_EQ(grid, (std::vector<std::string>{
                        "line 1500,1600 to 10200,1600 &H000000",
                        "text 10200,1585 \" 0\" Arial 10",
                        "text 1000,1585 \" 0\" Arial 10",
                        "line 1500,1845.83 to 10200,1845.83 &H000000",
                        "text 10200,1830.83 \" 1\" Arial 10",
                        "text 1000,1830.83 \" 1\" Arial 10",
                    }));
    // Hour 23 is the last line, at 7254.17, so its numbers stand at 7239.17.
    const auto last = slice("line 1500,7254.17 to 10200,7254.17 &H000000", 4);
    EXPECT_EQ(last[2], "text 1000,7239.17 \" 23\" Arial 10");
    EXPECT_EQ(last[3].substr(0, 4), "fill"); // no line for 24:00: the legend follows
}

TEST_F(PrintedWeek, TheLegendStandsBelowTheFrame) {
    draw({});
    ASSERT_GE(log.size(), 6u);
    // The legend closes the drawing: a 200 square per function at height 8700, with its name to
    // the right.
    EXPECT_EQ(std::vector<std::string>(log.end() - 6, log.end()), (std::vector<std::string>{
                                                                       "fill 3100,8700 to 3300,8900 &H00FFFF",
                                                                       "text 3400,8700 \"Kontrolliert\" Arial 10",
                                                                       "fill 5100,8700 to 5300,8900 &H0000FF",
                                                                       "text 5350,8700 \"Geschlossen\" Arial 10",
                                                                       "fill 7000,8700 to 7200,8900 &H00FF00",
                                                                       "text 7250,8700 \"Geöffnet\" Arial 10",
                                                                   }));
}
