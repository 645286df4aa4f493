// Which boxes the week chart paints: every interval in the columns of the days it covers.
#include "schedule/chart/chart_walk.h"
#include "schedule/chart/tests/rows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvant::schedule;
using namespace korvant::schedule::testing;
using namespace korvant::schedule::farbe;

namespace korvant::schedule {
// A box as a failure message shows it.
void PrintTo(const Kasten& k, std::ostream* o) {
    *o << "{col " << k.spalte << " " << k.von << ".." << k.bis << " " << std::hex << k.farbe << " "
       << k.zonen[0] << "," << k.zonen[1] << "," << k.zonen[2] << std::dec << "}";
}
} // namespace korvant::schedule

namespace {

// The zone colours of a row that gives no zones: all three strips red, as "---" reads.
constexpr std::array<Colour, 3> kAus{kRot, kRot, kRot};

// Sizes are asserted first, so the loop never indexes past either vector; a failing box names its
// index.
void expectBoxes(const std::vector<Kasten>& got, const std::vector<Kasten>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "box " << i;
}

} // namespace

// Each case is a section text as the table keeps it. Its times become minutes (07:00 → 420, 18:00
// → 1080), the digit after "T" becomes the day, and the characters after "Zz" become the strips.
// As the cases show, OFM gives green, GEM red, KOM yellow and LEM no colour, and "101" gives
// green, red, green.
TEST(ChartEntry, ReadsTimesDayFunctionAndZones) {
    const struct {
        const char* text;
        int beginn, ende, tag;
        std::optional<Colour> funktion;
        std::array<Colour, 3> zonen;
    } cases[] = {
        {"07:00:00;18:00:00 T  0warOFM 3 Zz---", 420, 1080, 0, kGruen, kAus},
        {"18:00:00;07:30:00 T  4warGEM 3 Zz---", 1080, 450, 4, kRot, kAus},
        {"08:00:00;12:00:00 T  2warKOM 1 Zz101", 480, 720, 2, kGelb, {kGruen, kRot, kGruen}},
        {"00:00:00;06:00:00 T  1warLEM 3 Zz---", 0, 360, 1, std::nullopt, kAus},
        {"", 0, 0, 0, std::nullopt, kAus},
    };
    // The empty text reads as zeros, no function and red zones.
    for (const auto& c : cases) {
        const Abschnitt a = abschnittAus(c.text);
        EXPECT_EQ(a.beginn, c.beginn) << c.text;
        EXPECT_EQ(a.ende, c.ende) << c.text;
        EXPECT_EQ(a.tag, c.tag) << c.text;
        EXPECT_EQ(a.funktion, c.funktion) << c.text;
        EXPECT_EQ(a.zonen, c.zonen) << c.text;
    }
}

TEST(ChartBoxes, SameHoursEveryDayGoOnInTheNextColumnFromMinuteOne) {
    const auto t = ZeitenSammeln("3", {zeile("--3-----", "07:00:00", kJeden, "Geöffnet"),
                                       zeile("--3-----", "18:00:00", kJeden, "Geschlossen")});
    // Monday starts white, as there is no state before the first time, and turns green at 420.
    std::vector<Kasten> want{{0, 0, 420, kWeiss, kAus}, {0, 420, 1080, kGruen, kAus}};
    for (int d = 1; d < 7; ++d) {
        // Each evening is closed in its own column up to 1440 and goes on in the next column from
        // minute 1, not 0.
        want.push_back({d - 1, 1080, 1440, kRot, kAus});
        want.push_back({d, 1, 420, kRot, kAus});
        want.push_back({d, 420, 1080, kGruen, kAus});
    }
    // Sunday's column ends at 1439.
    want.push_back({6, 1080, 1439, kRot, kAus});
    want.push_back({0, 0, 420, kRot, kAus}); // Monday morning: the state the week ended with
    expectBoxes(kaestenDerWoche(t), want);
}

TEST(ChartBoxes, AnIntervalIsDrawnOnEveryDayItCovers) {
    // One closing on Tuesday: the door is closed all week, Monday included, as the week
    // before ended closed.
    const auto t = ZeitenSammeln("3", {zeile("--3-----", "06:00:00", kDienstag, "Geschlossen")});
    // Only the Tuesday 06:00 closing exists, so Monday and Tuesday until 360 are white at first.
    // After Sunday, the walk repaints both of them red up to that time.
    expectBoxes(kaestenDerWoche(t), {
                                        {0, 0, 1440, kWeiss, kAus},
                                        {1, 1, 360, kWeiss, kAus},
                                        {1, 360, 1440, kRot, kAus},
                                        {2, 1, 1440, kRot, kAus},
                                        {3, 1, 1440, kRot, kAus},
                                        {4, 1, 1440, kRot, kAus},
                                        {5, 1, 1440, kRot, kAus},
                                        {6, 1, 1439, kRot, kAus},
                                        {0, 0, 1440, kRot, kAus},
                                        {1, 1, 360, kRot, kAus},
                                    });
}

TEST(ChartBoxes, ADayWithoutTimesShowsTheStateCarriedOver) {
    // Open from Wednesday 08:00 to Friday 17:00: Thursday is open all day.
    const auto t = ZeitenSammeln("5", {zeile("----5---", "08:00:00", kMittwoch, "Geöffnet"),
                                       zeile("----5---", "17:00:00", kFreitag, "Geschlossen")});
    // Thursday has no time of its own and is green all day. The last three boxes repaint
    // everything up to Wednesday 08:00 red, the state Friday left.
    expectBoxes(kaestenDerWoche(t), {
                                        {0, 0, 1440, kWeiss, kAus},
                                        {1, 1, 1440, kWeiss, kAus},
                                        {2, 1, 480, kWeiss, kAus},
                                        {2, 480, 1440, kGruen, kAus},
                                        {3, 1, 1440, kGruen, kAus},
                                        {4, 1, 1020, kGruen, kAus},
                                        {4, 1020, 1440, kRot, kAus},
                                        {5, 1, 1440, kRot, kAus},
                                        {6, 1, 1439, kRot, kAus},
                                        {0, 0, 1440, kRot, kAus},
                                        {1, 1, 1440, kRot, kAus},
                                        {2, 1, 480, kRot, kAus},
                                    });
}

TEST(ChartBoxes, TheSameTimeADayLaterFillsTheWholeDay) {
    const auto t = ZeitenSammeln("1", {zeile("1-------", "08:00:00", kMontag, "Geöffnet"),
                                       zeile("1-------", "08:00:00", kDienstag, "Geschlossen")});
    const auto k = kaestenDerWoche(t);
    ASSERT_GE(k.size(), 3u);
    // The Monday box runs to 1440 and Tuesday's to 480, so a full day of green lies between the
    // two 08:00 times.
    EXPECT_EQ(k[1], (Kasten{0, 480, 1440, kGruen, kAus}));
    EXPECT_EQ(k[2], (Kasten{1, 1, 480, kGruen, kAus}));
}

TEST(ChartBoxes, ControlledTimesCarryTheirZoneStrips) {
    const auto t = ZeitenSammeln("1", {zeile("1-------", "08:00:00", kJeden, "Kontrolliert", "101"),
                                       zeile("1-------", "17:00:00", kJeden, "Geschlossen")});
    const auto k = kaestenDerWoche(t);
    const std::array<Colour, 3> zonen{kGruen, kRot, kGruen};
    // The controlled interval keeps the zone colours of its row: green, red, green for "101".
    EXPECT_EQ(k[1], (Kasten{0, 480, 1020, kGelb, zonen}));
    // The week ends closed without zones: Monday morning is painted so.
    EXPECT_EQ(k.back(), (Kasten{0, 0, 480, kRot, kAus}));
}

TEST(ChartBoxes, AnEmptyTableLeavesOnlyEmptyBoxes) {
    Zeitentabelle leer;
    // A default-constructed table yields no boxes.
    EXPECT_TRUE(kaestenDerWoche(leer).empty()); // before the first collection
    leer.Abschnittzahl = 1;
    // One empty section yields a zero-length white box and a zero-length light blue one, with the
    // zones left value-initialised.
    expectBoxes(kaestenDerWoche(leer), {{0, 0, 0, kWeiss, {}}, {0, 0, 0, kHellblau, {}}});
}

TEST(ChartBoxes, UnreadableTimesAndBackwardDaysDoNotDerailTheWeek) {
    Zeitentabelle t;
    t.Zeitabschnitt[0] = "00:00:00;08:00:00 T  2warLEM 1 Zz---";
    t.Zeitabschnitt[1] = "08:00:00;25:00:00 T  2warOFM 1 Zz---"; // end 1500: not drawn
    t.Zeitabschnitt[2] = "25:00:00;09:00:00 T  1warGEM 1 Zz---"; // day before the last: taken as day 2
    t.Zeitabschnitt[3] = "09:00:00;23:59:00 T  9warOFM 1 Zz---"; // no day 9: Sunday
    t.Abschnittzahl = 4;
    const auto k = kaestenDerWoche(t);
    // The closing whose start reads as 25:00 still lands in column 2, with 1500 as its start.
    EXPECT_EQ(k[3], (Kasten{2, 1500, 540, kRot, kAus}));
    EXPECT_EQ(k[4], (Kasten{2, 540, 1440, kGruen, kAus}));
    // Day 9 is drawn in Sunday's column, ending at 1439.
    EXPECT_EQ(k[8], (Kasten{6, 1, 1439, kGruen, kAus}));
    // Whatever the day digits say, every box stays within columns 0 to 6.
    for (const auto& b : k) {
        EXPECT_GE(b.spalte, 0);
        EXPECT_LE(b.spalte, 6);
    }
}
