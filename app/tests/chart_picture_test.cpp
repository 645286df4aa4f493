// The time-overview chart of the demo plant and its switching times, drawn by the real window
// on Qt's offscreen platform and saved as pictures to look at (windows/Diagramm-*.png in the
// test output).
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

TEST(ChartPicture, TheDemoPlantsWeeks) {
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

    zeiten.SchZeitenanz(); // the demo's "Zeiten.dat"
    ASSERT_GT(fx.Form1().get<platform::FlexGrid>("MSFlexGrid3").rows(), 2);

    QImage bild, lager;
    fx.modal.respond("Diagramm", [&](platform::Form& f) {
        {
            gui::FormWindow fenster(f, gui::frameOf(resources::window("Diagramm")));
            fenster.show();
            gui::testing::settle();
            const auto folder = fs::path(gui::testing::outputFolder()) / "windows";
            fs::create_directories(folder);
            const auto save = [&](const QImage& image, const char* name) {
                EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string()))) << name;
            };
            EXPECT_EQ(f.caption(), "Zeiten übersicht für Eingang");
            bild = fenster.grab().toImage();
            save(bild, "Diagramm-Eingang.png");
            // Maximised, the chart fills the window and the buttons keep to its lower corners.
            f.setWindowState(platform::WindowState::Maximised);
            gui::testing::settle();
            const QImage gross = fenster.grab().toImage();
            save(gross, "Diagramm-Eingang-maximiert.png");
            const QWidget* beenden = fenster.widgetOf(f.control("OKButton"));
            EXPECT_GT(gross.width(), bild.width());
            EXPECT_GT(beenden->geometry().right(), fenster.clientArea()->width() - 120);
            EXPECT_GT(beenden->geometry().bottom(), fenster.clientArea()->height() - 60);
            f.setWindowState(platform::WindowState::Normal);
            f.get<platform::CommandButton>("Command1").press(); // ">>": the store
            gui::testing::settle();
            EXPECT_EQ(f.caption(), "Zeiten übersicht für Lager");
            lager = fenster.grab().toImage();
            save(lager, "Diagramm-Lager.png");
        }
        f.get<platform::CommandButton>("OKButton").press();
    });
    fx.Form1().get<platform::CommandButton>("Buttondiagramm").press();

    ASSERT_FALSE(bild.isNull());
    ASSERT_FALSE(lager.isNull());
    // The colour in the middle of the box of a day column (0 Monday) at a time of day, away
    // from the zone strips and the hour lines. The window is 9600 x 6945 twips inside, 15
    // twips to a pixel; the chart's frame begins 500 twips from the left and the top.
    const double spalte = (9720 - 1000 - 500) / 7.0;
    const auto farbe = [&](const QImage& b, int tag, double stunde) {
        const double x = 500 + tag * spalte + spalte * 0.92;
        const double y = 600 + stunde * 60 * (7350 - 1400 - 600) / 1440.0;
        return QColor(b.pixel(static_cast<int>(x / 15), static_cast<int>(y / 15)));
    };
    const QColor gruen(0, 255, 0), gelb(255, 255, 0), rot(255, 0, 0);
    // The entrance: open 07:00 to 18:00 every day; Saturday controlled from 09:00, closed
    // from 13:00.
    EXPECT_EQ(farbe(bild, 0, 3.5), rot); // Monday night, as Sunday ended
    EXPECT_EQ(farbe(bild, 0, 12.5), gruen);
    EXPECT_EQ(farbe(bild, 2, 20.5), rot);
    EXPECT_EQ(farbe(bild, 5, 8.5), gruen);
    EXPECT_EQ(farbe(bild, 5, 10.5), gelb);
    EXPECT_EQ(farbe(bild, 5, 15.5), rot);
    EXPECT_EQ(farbe(bild, 6, 12.5), gruen);
    // The store: controlled from Monday 07:30 to Friday 17:00, the nights in between too.
    EXPECT_EQ(farbe(lager, 0, 3.5), rot);
    EXPECT_EQ(farbe(lager, 0, 12.5), gelb);
    EXPECT_EQ(farbe(lager, 2, 3.5), gelb);
    EXPECT_EQ(farbe(lager, 4, 12.5), gelb);
    EXPECT_EQ(farbe(lager, 4, 20.5), rot);
    EXPECT_EQ(farbe(lager, 5, 12.5), rot);
    // The white line across at the clock time.
    const int jetzt = static_cast<int>((600 + (14 * 60 + 20) * 5350 / 1440.0) / 15);
    int weiss = 0;
    for (int y = jetzt - 1; y <= jetzt + 1; ++y)
        for (int x = 40; x < 600; ++x) weiss += QColor(bild.pixel(x, y)) == QColor(255, 255, 255);
    EXPECT_GT(weiss, 500) << "row " << jetzt;
}

} // namespace
} // namespace korvant
