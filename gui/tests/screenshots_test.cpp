// Every window of the program rendered on the offscreen platform and saved as a PNG file
// under the test output folder, so that the screens can be looked at. The main window is
// saved in both of its looks: logged out and logged in, and with its settings page in front.
#include "gui/tests/gui_fixture.h"

#include <QMenuBar>

namespace korvant::gui::testing {
namespace {

struct Screenshots : GuiFixture {};

TEST_F(Screenshots, MainWindowLoggedOut) {
    platform::Form& f = add(resources::window("Form1"));
    for (platform::Menu* top : f.topMenus()) top->setVisible(top->name() == "mnPasswortein");
    f.setWindowState(platform::WindowState::Normal);
    f.move(f.left(), f.top(), f.width(), 3200);
    FormWindow& w = show(f);
    const int barHeight = w.menuBar()->isVisible() ? w.menuBar()->height() : 0;
    EXPECT_TRUE(w.menuBar()->isVisible());
    EXPECT_EQ(w.clientArea()->height(), (3200 - 705) / 15);
    EXPECT_EQ(w.height(), w.clientArea()->height() + barHeight);
    EXPECT_EQ(w.clientArea()->width(), 15240 / 15);
    // The status bar keeps to the bottom of the small window.
    QWidget* status = w.widgetOf(f.control("StatusBar1"));
    EXPECT_EQ(status->geometry().bottom(), w.clientArea()->height() - 1);
    savedShot(w, "Form1-abgemeldet");
}

TEST_F(Screenshots, MainWindowLoggedIn) {
    platform::Form& f = add(resources::window("Form1"));
    f.setWindowState(platform::WindowState::Maximised);
    FormWindow& w = show(f);
    EXPECT_TRUE(w.isMaximized());
    EXPECT_GT(w.width(), 1000);
    // The tab strip stretches with the maximised window and the grid with its page.
    QWidget* grid = w.widgetOf(f.control("MSFlexGrid1"));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_GT(grid->height(), 300);
    savedShot(w, "Form1-angemeldet");
}

// "KORVANT Einstellungen": the terminals' names and numbers centred under their icons, a
// boxed value cell under each terminal with its value centred.
TEST_F(Screenshots, MainWindowSettingsPage) {
    platform::Form& f = add(resources::window("Form1"));
    f.setWindowState(platform::WindowState::Maximised);
    for (int t = 0; t < 8; ++t) {
        f.control("Label6", t).setCaption("Tor " + std::to_string(t + 1));
        f.control("Label7", t).setCaption(std::to_string(t + 1));
        f.control("Label11", t).setCaption(std::to_string(11 + t));
    }
    f.get<platform::TabStrip>("SSTab1").setTab(1);
    f.control("FrBuchungen").setVisible(false);
    f.control("FrMinGrundE").setVisible(true);
    FormWindow& w = show(f);
    EXPECT_TRUE(w.widgetOf(f.control("Label11", 0))->isVisible());
    savedShot(w, "Form1-Einstellungen");
}

TEST_F(Screenshots, EveryOtherWindow) {
    for (const auto& d : resources::allWindows()) {
        if (d.name == "Form1") continue;
        platform::Form& f = add(d);
        FormWindow& w = show(f);
        EXPECT_EQ(w.clientArea()->width(), std::stoi(d.props.at("ClientWidth")) / 15) << d.name;
        savedShot(w, d.name);
        f.hide();
    }
}

} // namespace
} // namespace korvant::gui::testing
