// The time-overview chart of the demo plant, drawn by the real window on Qt's offscreen
// platform and saved as a picture to look at (windows/Diagramm-Woche.png in the test output).
#include "gui/form_window.h"
#include "gui/tests/qt_app.h"
#include "plant/plant.h"
#include "program/testing/program_fixture.h"
#include "resources/windows/all_windows.h"
#include "schedule/schedule.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvant {
namespace {

namespace fs = std::filesystem;

// A week at the entrance: controlled from 06:00, open on working days from 07:30 to 17:00
// and on Saturday morning, closed from 20:00.
const char* const kWoche[][8] = {
    {"001", "1-------", "06:00:00", "Jeden     ", "Kontrolliert", "1", "1", "0"},
    {"002", "1-------", "07:30:00", "Montag    ", "Geöffnet", "-", "-", "-"},
    {"003", "1-------", "07:30:00", "Dienstag  ", "Geöffnet", "-", "-", "-"},
    {"004", "1-------", "07:30:00", "Mittwoch  ", "Geöffnet", "-", "-", "-"},
    {"005", "1-------", "07:30:00", "Donnerstag", "Geöffnet", "-", "-", "-"},
    {"006", "1-------", "07:30:00", "Freitag   ", "Geöffnet", "-", "-", "-"},
    {"007", "1-------", "09:00:00", "Samstag   ", "Geöffnet", "-", "-", "-"},
    {"008", "1-------", "13:00:00", "Samstag   ", "Kontrolliert", "1", "0", "0"},
    {"009", "1-------", "17:00:00", "Jeden     ", "Kontrolliert", "1", "0", "0"},
    {"010", "1-------", "20:00:00", "Jeden     ", "Geschlossen", "-", "-", "-"},
    {"011", "-2------", "08:00:00", "Jeden     ", "Geöffnet", "-", "-", "-"},
};

TEST(ChartPicture, TheDemoPlantsEntranceWeek) {
    gui::testing::qtApp();
    program::testing::ProgramFixture fx;
    for (const auto& e : fs::directory_iterator(KORVANT_DEMO_DIR)) fs::copy(e.path(), fx.folder.path / e.path().filename());
    plant::Plant anlage(fx.ctx);
    fx.ctx.sub.plant = &anlage;
    anlage.AnlageLaden("");
    schedule::Schedule zeiten(fx.ctx);
    fx.ctx.sub.schedule = &zeiten;
    // Wednesday afternoon.
    fx.clock.set(platform::DateTime{2026, 12, 9, 14, 20, 0});

    auto& liste = fx.Form1().get<platform::FlexGrid>("MSFlexGrid3");
    liste.setCols(8);
    liste.setRows(static_cast<int>(std::size(kWoche)) + 1);
    for (std::size_t r = 0; r < std::size(kWoche); ++r)
        for (int c = 0; c < 8; ++c) liste.setTextMatrix(static_cast<int>(r) + 1, c, kWoche[r][c]);

    QImage bild;
    fx.modal.respond("Diagramm", [&](platform::Form& f) {
        {
            gui::FormWindow fenster(f, gui::frameOf(resources::window("Diagramm")));
            fenster.show();
            gui::testing::settle();
            bild = fenster.grab().toImage();
            const auto folder = fs::path(gui::testing::outputFolder()) / "windows";
            fs::create_directories(folder);
            EXPECT_TRUE(bild.save(QString::fromStdString((folder / "Diagramm-Woche.png").string())));
            // Maximised, the chart fills the window and the buttons keep to its lower corners.
            f.setWindowState(platform::WindowState::Maximised);
            gui::testing::settle();
            const QImage gross = fenster.grab().toImage();
            EXPECT_TRUE(gross.save(QString::fromStdString((folder / "Diagramm-Woche-maximiert.png").string())));
            const QWidget* beenden = fenster.widgetOf(f.control("OKButton"));
            EXPECT_GT(gross.width(), bild.width());
            EXPECT_GT(beenden->geometry().right(), fenster.clientArea()->width() - 120);
            EXPECT_GT(beenden->geometry().bottom(), fenster.clientArea()->height() - 60);
            f.setWindowState(platform::WindowState::Normal);
        }
        f.get<platform::CommandButton>("OKButton").press();
    });
    fx.Form1().get<platform::CommandButton>("Buttondiagramm").press();

    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(fx.windows["Diagramm"].caption(), "Zeiten übersicht für Eingang");
    // The colour in the middle of the box of a day column (0 Monday) at a time of day, away
    // from the zone strips and the hour lines. The window is 9600 x 6945 twips inside, 15
    // twips to a pixel; the chart's frame begins 500 twips from the left and the top.
    const double spalte = (9720 - 1000 - 500) / 7.0;
    const auto farbe = [&](int tag, double stunde) {
        const double x = 500 + tag * spalte + spalte * 0.92;
        const double y = 600 + stunde * 60 * (7350 - 1400 - 600) / 1440.0;
        return QColor(bild.pixel(static_cast<int>(x / 15), static_cast<int>(y / 15)));
    };
    const QColor gruen(0, 255, 0), gelb(255, 255, 0), rot(255, 0, 0);
    EXPECT_EQ(farbe(0, 3.5), rot);    // Monday night, as Sunday ended
    EXPECT_EQ(farbe(0, 6.5), gelb);
    EXPECT_EQ(farbe(0, 12.5), gruen);
    EXPECT_EQ(farbe(2, 18.5), gelb);
    EXPECT_EQ(farbe(4, 21.5), rot);
    EXPECT_EQ(farbe(5, 10.5), gruen); // Saturday morning
    EXPECT_EQ(farbe(5, 15.5), gelb);
    EXPECT_EQ(farbe(6, 12.5), gelb);  // Sunday: controlled all day
    // The white line across at the clock time.
    const int jetzt = static_cast<int>((600 + (14 * 60 + 20) * 5350 / 1440.0) / 15);
    int weiss = 0;
    for (int y = jetzt - 1; y <= jetzt + 1; ++y)
        for (int x = 40; x < 600; ++x) weiss += QColor(bild.pixel(x, y)) == QColor(255, 255, 255);
    EXPECT_GT(weiss, 500) << "row " << jetzt;
}

} // namespace
} // namespace korvant
