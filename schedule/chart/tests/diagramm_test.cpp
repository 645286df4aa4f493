// The chart window as the operator uses it: opening from the "Zeiten" page, stepping through
// the terminals, resizing, printing, closing.
#include "schedule/chart/tests/chart_fixture.h"

#include <algorithm>

using namespace korvant;
using namespace korvant::schedule;
using namespace korvant::schedule::testing;
using platform::DrawOp;

namespace {

// Five rows, out of time order, for terminals 1, 2 and 3 by their masks; the last row names a date
// instead of a weekday.
const std::vector<Schaltzeitsatz> kListe{
    zeile("1-3-----", "18:00:00", kJeden, "Geschlossen"),
    zeile("-2------", "09:30:00", kMontag, "Geöffnet"),
    zeile("1-3-----", "07:00:00", kJeden, "Geöffnet"),
    zeile("-2------", "06:00:00", kFreitag, "Kontrolliert", "110"),
    zeile("1-------", "12:00:00", "24-12-26", "Geschlossen"),
};

// Looks for an exact match anywhere in the drawing, ignoring order.
bool hasOp(const std::vector<DrawOp>& ops, const DrawOp& op) { return std::find(ops.begin(), ops.end(), op) != ops.end(); }

// A filled box as the window records it, with no text and no font.
DrawOp fill(double x1, double y1, double x2, double y2, platform::Colour c) {
    return {DrawOp::FilledBox, x1, y1, x2, y2, c, {}, {}};
}

} // namespace

TEST_F(ChartFixture, OpeningPutsTheListInTimeOrderAndShowsTerminalOne) {
    setList(kListe);
    open([&] {
        EXPECT_TRUE(fenster().visible());
        EXPECT_EQ(feld().text(), "1");
        EXPECT_EQ(fenster().caption(), "Zeiten übersicht für Tür1");
        // For terminal 1 the 07:00 and 18:00 rows count, and so does the 12:00 row that carries a
        // date.
        EXPECT_EQ(taken(), (std::vector<std::string>{"07:00:00", "12:00:00", "18:00:00"}));
        // The 07:00 and 18:00 rows on seven days make fourteen weekly times and 15 sections.
        EXPECT_EQ(diagramm.tabelle().Abschnittzahl, 15); // the date row never reaches the table
    });
    std::vector<std::string> zeiten;
    // The times are read back from column 2 after the window closed: opening sorted the list
    // itself.
    for (int r = 1; r < liste().rows(); ++r) zeiten.push_back(liste().textMatrix(r, 2));
    EXPECT_EQ(zeiten, (std::vector<std::string>{"06:00:00", "07:00:00", "09:30:00", "12:00:00", "18:00:00"}));
    // Row 1 now carries the whole 06:00 row, including its function and "0", the last zone of
    // "110".
    EXPECT_EQ(liste().textMatrix(1, 4), "Kontrolliert"); // whole rows moved
    EXPECT_EQ(liste().textMatrix(1, 7), "0");
    // The window ran modally once and was not abandoned.
    EXPECT_EQ(modal.runs, std::vector<std::string>{"Diagramm"});
    EXPECT_TRUE(modal.gaveUp.empty());
    // Closing hides and unloads the window, so the next opening starts from its design.
    EXPECT_FALSE(fenster().visible());
    EXPECT_FALSE(fenster().loaded());
}

TEST_F(ChartFixture, AShortListOpensNormally) {
    // An empty list, kept as one empty row, and a one-row list both open normally.
    for (const auto& rows : {std::vector<Schaltzeitsatz>{}, std::vector<Schaltzeitsatz>{kListe[0]}}) {
        setList(rows);
        open([&] { EXPECT_EQ(fenster().caption(), "Zeiten übersicht für Tür1"); });
        EXPECT_TRUE(modal.gaveUp.empty());
    }
}

TEST_F(ChartFixture, StepsChooseTheTerminalAndCollectAfresh) {
    setList(kListe);
    open([&] {
        press("Command1"); // ">>"
        EXPECT_EQ(feld().text(), "2");
        EXPECT_EQ(fenster().caption(), "Zeiten übersicht für Tür2");
        // Terminal 2 takes the Friday 06:00 and the Monday 09:30 rows.
        EXPECT_EQ(taken(), (std::vector<std::string>{"06:00:00", "09:30:00"}));
        // The first section covers midnight up to Monday's first time, before any function
        // applies.
        EXPECT_EQ(diagramm.tabelle().Zeitabschnitt[0], "00:00:00;09:30:00 T  0warLEM 2 Zz---");
        press("Command1");
        EXPECT_EQ(feld().text(), "3");
        EXPECT_EQ(taken(), (std::vector<std::string>{"07:00:00", "18:00:00"}));
        press("Command2"); // "<<"
        press("Command2");
        press("Command2");
        // Three steps back from 3 stop at 1: 2, 1, 1.
        EXPECT_EQ(feld().text(), "1");
        EXPECT_EQ(fenster().caption(), "Zeiten übersicht für Tür1");
        feld().setText("8");
        press("Command1");
        // ">>" from 8 stays at 8; terminal 8 has no rows, which leaves a single section.
        EXPECT_EQ(feld().text(), "8");
        EXPECT_EQ(fenster().caption(), "Zeiten übersicht für Tür8");
        EXPECT_EQ(diagramm.tabelle().Abschnittzahl, 1);
    });
}

TEST_F(ChartFixture, AFieldNamingNoTerminalShowsNoNameAndNoTimes) {
    setList(kListe);
    // None of these names a terminal from 1 to 8.
    for (const char* typed : {"", "0", "9", "-"}) {
        open([&] {
            feld().setText(typed);
            // Typing alone collects nothing, so a resize by 15 triggers the collection.
            fenster().resizeTo(fenster().width() + 15, fenster().height());
            EXPECT_EQ(fenster().caption(), "Zeiten übersicht für ") << '"' << typed << '"';
            EXPECT_EQ(diagramm.tabelle().Abschnittzahl, 1);
            EXPECT_EQ(diagramm.tabelle().Zeitabschnitt[0], "");
            press("Command3");
        });
        // The printed title then shows an empty name, followed by the usual spacing before the
        // date and time.
        EXPECT_EQ(doubles.printer.texts().at(0), "Zeiten übersicht für        12-12-2026   10:00:00");
        doubles.printer.clear();
    }
}

TEST_F(ChartFixture, ResizeKeepsTheFieldAndButtonsAtTheLowerCorners) {
    open([&] {
        // Controls keep fixed distances from the lower corners. The field stands 1000 and the step
        // buttons 700 above the bottom; Command3 starts 3050 and OKButton 1550 from the right
        // edge.
        fenster().resizeTo(12000, 9000);
        const struct {
            const char* name;
            int left, top, width, height;
        } places[] = {
            {"Text1", 150, 8000, 800, 285},
            {"Command2", 150, 8300, 400, 225},
            {"Command1", 550, 8300, 400, 225},
            {"Command3", 8950, 8000, 1400, 375},
            {"OKButton", 10450, 8000, 1400, 375},
        };
        for (const auto& p : places) {
            const auto& c = fenster().control(p.name);
            EXPECT_EQ(c.left(), p.left) << p.name;
            EXPECT_EQ(c.top(), p.top) << p.name;
            EXPECT_EQ(c.width(), p.width) << p.name;
            EXPECT_EQ(c.height(), p.height) << p.name;
        }
        // The frame follows the size too: 500 in from the left, top and right, and 1200 above the
        // bottom.
        EXPECT_EQ(zeichnung().front(), (DrawOp{DrawOp::Box, 500, 500, 11500, 7800, 0xFF0000, {}, fenster().drawFont}));
    });
}

TEST_F(ChartFixture, MinimisedTheWindowNeitherCollectsNorDraws) {
    setList({kListe[0]});
    open([&] {
        const auto before = zeichnung();
        setList(kListe);
        // While minimised the window neither collects nor redraws, so the changed list is not
        // read.
        fenster().setWindowState(platform::WindowState::Minimised);
        EXPECT_EQ(taken(), std::vector<std::string>{"18:00:00"});
        EXPECT_EQ(zeichnung(), before);
        fenster().setWindowState(platform::WindowState::Normal);
        // Restoring collects again and takes the new list in row order, since only opening sorts
        // it.
        EXPECT_EQ(taken(), (std::vector<std::string>{"18:00:00", "07:00:00", "12:00:00"}));
        fenster().setWindowState(platform::WindowState::Maximised);
        // Maximising runs the same layout, with the OK button 1000 above the bottom.
        EXPECT_EQ(fenster().control("OKButton").top(), fenster().height() - 1000);
    });
}

TEST_F(ChartFixture, TheWindowShowsTheWeekTheLegendAndTheCurrentTime) {
    setList(kListe);
    // 13:30 is minute 810 of the day.
    clock.set(platform::DateTime{2026, 12, 12, 13, 30, 0});
    open([&] {
        const auto& ops = zeichnung();
        const auto font = fenster().drawFont;
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.front(), (DrawOp{DrawOp::Box, 500, 500, 9220, 6150, 0xFF0000, {}, font}));
        // The column comes first, its name after it, above the frame.
        const double spalte = 8220.0 / 7;
        // A column's shading reaches 15 past its right edge and 15 below 5950, the window's minute
        // 1440.
        EXPECT_TRUE(hasOp(ops, fill(585, 585, 500 + spalte + 15, 5965, 0xFFF000)));
        // Day names stand 135 past their column's left edge and 250 from the top.
        EXPECT_TRUE(hasOp(ops, DrawOp{DrawOp::Text, 635, 250, 635, 250, 0, "Montag", font}));
        EXPECT_TRUE(hasOp(ops, DrawOp{DrawOp::Text, 500 + 6 * spalte + 135, 250, 500 + 6 * spalte + 135, 250, 0,
                                      "Sonntag", font}));
        // Monday 07:00 to 18:00 open.
        const double y7 = 600 + 420 * 5350.0 / 1440, y18 = 600 + 1080 * 5350.0 / 1440;
        // The box begins 100 inside its column and ends at the next column's edge; 07:00 and 18:00
        // map through 600 + minute·5350/1440.
        EXPECT_TRUE(hasOp(ops, fill(600, y7, 500 + spalte, y18, 0x00FF00)));
        // The legend at the height of the buttons.
        EXPECT_TRUE(hasOp(ops, fill(1800, 6350, 2000, 6550, 0x00FFFF)));
        EXPECT_TRUE(hasOp(ops, DrawOp{DrawOp::Text, 4050, 6350, 4050, 6350, 0, "Geschlossen", font}));
        EXPECT_TRUE(hasOp(ops, DrawOp{DrawOp::Text, 5950, 6350, 5950, 6350, 0, "Geöffnet", font}));
        // The current time last: a white line, the hourglass in the margin beside it.
        const double jetzt = 600 + 810 * 5350.0 / 1440;
        // The time line starts at 450, 50 left of the frame, and runs to the frame's right edge.
        EXPECT_EQ(ops.back(), (DrawOp{DrawOp::Line, 450, jetzt, 9220, jetzt, 0xFFFFFF, {}, font}));
        const auto& marke = fenster().get<platform::PictureBox>("Picture1");
        EXPECT_EQ(marke.picture(), 127);
        EXPECT_EQ(marke.left(), 290);
        // The picture stands 130 above the line, at left 290.
        EXPECT_EQ(marke.top(), static_cast<int>(jetzt - 130));
    });
}

TEST_F(ChartFixture, EveryHourIsNumberedOnBothSidesOfTheWindow) {
    open([&] {
        const auto& ops = zeichnung();
        std::vector<DrawOp> zahlen;
        std::copy_if(ops.begin(), ops.end(), std::back_inserter(zahlen),
                     [](const DrawOp& o) { return o.kind == DrawOp::Text && o.text.size() <= 3; });
        ASSERT_EQ(zahlen.size(), 48u);
        for (int h = 0; h < 24; ++h) {
            // The same mapping as the boxes, 15 above each hour line.
            const double y = 600 + h * 60 * 5350.0 / 1440 - 15;
            // For each hour, the right-hand number comes before the left-hand one.
            const auto& rechts = zahlen[static_cast<std::size_t>(2 * h)];
            const auto& links = zahlen[static_cast<std::size_t>(2 * h + 1)];
            const std::string zahl = std::to_string(h);
            EXPECT_EQ(rechts.text, ' ' + zahl);
            EXPECT_EQ(rechts.x1, 9220);
            EXPECT_DOUBLE_EQ(rechts.y1, y);
            EXPECT_EQ(links.text, rechts.text);
            EXPECT_EQ(links.x1, 0);
            EXPECT_DOUBLE_EQ(links.y1, y);
        }
    });
}

TEST_F(ChartFixture, PrintingShowsTheTerminalNowShown) {
    setList(kListe);
    open([&] {
        press("Command1");
        press("Command3");
        // Printing leaves the window open.
        EXPECT_TRUE(fenster().visible());
    });
    const auto log = doubles.printer.log();
    ASSERT_FALSE(log.empty());
    // The title names the terminal that ">>" brought up and is printed at 1500,1000, before the
    // frame.
    EXPECT_EQ(log.front(), "text 1500,1000 \"Zeiten übersicht für Tür2       12-12-2026   10:00:00\" Arial 10");
    EXPECT_EQ(log[1], "box 1500,1500 to 10200,7700 &HFF0000");
    EXPECT_EQ(log.back(), "endDoc");
    // One print job, ended exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "endDoc"), 1);
    // Monday from 09:30 open, drawn on the page.
    EXPECT_NE(std::find(log.begin(), log.end(), "fill 1600,3935.42 to 2528.57,7500 &H00FF00"), log.end());
    // A successful print shows no message.
    EXPECT_TRUE(doubles.messages.shown().empty());
}

TEST_F(ChartFixture, APrintoutNamesTheTerminalWhoseWeekItShows) {
    // A number typed into the field takes effect at the next step or resize; the printout
    // shows the last collection, under that terminal's name.
    setList(kListe);
    open([&] {
        feld().setText("2");
        press("Command3");
    });
    // The typed "2" was never collected, so both the title and the boxes stay terminal 1's.
    EXPECT_EQ(doubles.printer.texts().at(0), "Zeiten übersicht für Tür1       12-12-2026   10:00:00");
    const auto log = doubles.printer.log();
    const auto has = [&](const char* op) { return std::find(log.begin(), log.end(), op) != log.end(); };
    // 07:00 maps to 1600 + 420·5900/1440 = 3320.83, and 09:30 to 3935.42.
    EXPECT_TRUE(has("fill 1600,1600 to 2528.57,3320.83 &HFFFFFF"));  // terminal 1: Monday until 07:00
    EXPECT_FALSE(has("fill 1600,1600 to 2528.57,3935.42 &HFFFFFF")); // terminal 2: until 09:30
}

TEST_F(ChartFixture, APrinterFaultIsReportedAndTheWindowStaysOpen) {
    setList(kListe);
    // The expected text is the heading, a line break and the printer's reason.
    doubles.messages.expect("Drucken nicht möglich\r\nDer Drucker HP-1 ist nicht bereit", platform::Answer::OK);
    open([&] {
        doubles.printer.failNext("Der Drucker HP-1 ist nicht bereit");
        press("Command3");
        EXPECT_TRUE(fenster().visible());
        // The failed job was abandoned, leaving only killDoc in the log.
        EXPECT_EQ(doubles.printer.log(), std::vector<std::string>{"killDoc"});
        doubles.printer.clear();
        press("Command3"); // the printer is back
    });
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(doubles.messages.shown().at(0).icon, platform::Icon::Exclamation);
    EXPECT_EQ(doubles.printer.log().back(), "endDoc");
    EXPECT_TRUE(modal.gaveUp.empty());
}

TEST_F(ChartFixture, AChangeToTheListShowsAtTheNextStep) {
    setList(kListe);
    open([&] {
        EXPECT_EQ(taken().size(), 3u);
        liste().setTextMatrix(1, 1, "1-------"); // the 06:00 row now for terminal 1 as well
        liste().setTextMatrix(1, 3, kMontag);
        // Editing the list alone changes nothing that was collected.
        EXPECT_EQ(taken().size(), 3u);
        // "<<" from 1 stays at 1 but still collects anew, now with 06:00 for terminal 1.
        press("Command2");
        EXPECT_EQ(taken(), (std::vector<std::string>{"06:00:00", "07:00:00", "12:00:00", "18:00:00"}));
    });
}

TEST_F(ChartFixture, ReopenedTheWindowComesUpAsDesignedAndCollectsAgain) {
    setList(kListe);
    open([&] {
        fenster().resizeTo(12000, 9000);
        press("Command1");
    });
    setList({zeile("1-------", "05:00:00", kJeden, "Geöffnet")});
    open([&] {
        // Size, field and layout are back to their design values despite the earlier resize and
        // step.
        EXPECT_EQ(fenster().width(), 9720);
        EXPECT_EQ(fenster().height(), 7350);
        EXPECT_EQ(feld().text(), "1");
        EXPECT_EQ(taken(), std::vector<std::string>{"05:00:00"});
        // Command3 stands 1000 above the design height of 7350.
        EXPECT_EQ(fenster().control("Command3").top(), 6350);
    });
}
