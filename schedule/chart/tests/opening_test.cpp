// The button "Diagramm" on the page "Zeiten" opens the chart through the switching times.
#include "program/testing/program_fixture.h"
#include "schedule/chart/tests/rows.h"
#include "schedule/schedule.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::schedule::testing;

// The label's caption "Eingang" names the terminal, and it reappears in the chart's title checked
// below.
TEST(ChartButton, DiagrammOnTheTimesPageOpensTheChartOfTerminalOne) {
    program::testing::ProgramFixture fx;
    schedule::Schedule schedule(fx.ctx);
    fx.ctx.sub.schedule = &schedule;
    fx.Form1().control("Label6", 0).setCaption("Eingang");
    auto& liste = fx.Form1().get<platform::FlexGrid>("MSFlexGrid3");
    liste.setCols(8);
    liste.setRows(3);
    // Both rows belong to terminal 1. They go into grid rows 1 and 2 below the heading, with the
    // 18:00 row placed first.
    const char* rows[2][8] = {{"001", "1-------", "18:00:00", "Jeden     ", "Geschlossen", "-", "-", "-"},
                              {"002", "1-------", "07:00:00", "Jeden     ", "Geöffnet", "-", "-", "-"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c) liste.setTextMatrix(r + 1, c, rows[r][c]);
    std::string caption;
    // The handler records the chart's caption and then closes the chart with OK.
    fx.modal.respond("Diagramm", [&](platform::Form& f) {
        caption = f.caption();
        f.get<platform::CommandButton>("OKButton").press();
    });
    fx.Form1().get<platform::CommandButton>("Buttondiagramm").press();
    // Exactly one modal run happens, and it is the chart.
    EXPECT_EQ(fx.modal.runs, std::vector<std::string>{"Diagramm"});
    EXPECT_EQ(caption, "Zeiten übersicht für Eingang");
    // Row 1 held 18:00:00 before the press, so opening the chart leaves the list in time order.
    EXPECT_EQ(liste.textMatrix(1, 2), "07:00:00");
    // Pressing OK left the chart window unloaded.
    EXPECT_FALSE(fx.windows["Diagramm"].loaded());
}
