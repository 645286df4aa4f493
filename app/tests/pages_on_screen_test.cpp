// The main window on the demo plant, logged in and maximised on a 1600 x 1000 and on a
// 1280 x 800 screen, every page and sub-page chosen by a click on its tab: no control the
// operator sees lies over another, and a frame shown over another page's frame hides it
// wholly, so that nothing under it is seen, reached by a click or by the Tab key, or
// reported as showing to assistive tools.
#include "app/application.h"
#include "app/simulation.h"
#include "bookings/bookings.h"
#include "gui/tests/gui_fixture.h"
#include "gui/tests/seen_controls.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "resources/windows/all_windows.h"
#include "schedule/schedule.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>

#include <filesystem>
#include <set>

namespace korvant::app {
namespace {

struct PagesOnScreen : ::testing::Test, program::testing::ProgramFixture, program::testing::WholeProgram {
    bool appReady = (gui::testing::qtApp(), true);
    schedule::Schedule zeiten{ctx};
    bookings::Bookings buchungen{ctx};
    std::unique_ptr<Simulation> simulation;

    PagesOnScreen() : WholeProgram(ctx) {
        ctx.sub.schedule = &zeiten;
        ctx.sub.bookings = &buchungen;
        std::filesystem::copy(KORVANT_DEMO_DIR, folder.path, std::filesystem::copy_options::recursive);
        simulation = simulationFor(loop, data);
        simulation->installation().attach(line.farEnd());
    }
    ~PagesOnScreen() override { simulation->installation().detach(); }

    // The operator clicks the tab of a strip.
    static void clickTab(gui::FormWindow& w, const char* strip, int tab) {
        auto* bar = w.widgetOf(w.form().control(strip))->findChild<QTabBar*>();
        ASSERT_TRUE(bar) << strip;
        QWindow* window = w.windowHandle();
        const QPoint at = window->mapFromGlobal(bar->mapToGlobal(bar->tabRect(tab).center()));
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        gui::testing::settle();
    }
};

struct View {
    const char* name;
    int page;             // tab of SSTab1
    const char* subStrip; // the page's own strip, if any
    int subTab;
    std::set<std::string> covered; // the controls under a frame shown over them
};

// The widgets that Tab brings the focus to, from the focus widget on: once round the window,
// or until a widget keeps the Tab for itself (a grid moves to its next cell).
std::vector<QWidget*> tabRound() {
    std::vector<QWidget*> visited;
    for (int k = 0; k < 200; ++k) {
        QWidget* at = QApplication::focusWidget();
        if (!at) break;
        if (!visited.empty() && (at == visited.front() || at == visited.back())) break;
        visited.push_back(at);
        QTest::keyClick(at, Qt::Key_Tab);
        gui::testing::settle();
    }
    return visited;
}

// The widgets that the window's accessible tree reports as showing.
void reportedShowing(QAccessibleInterface* a, std::set<QObject*>& out) {
    if (!a || a->state().invisible) return;
    if (a->object()) out.insert(a->object());
    for (int i = 0; i < a->childCount(); ++i) reportedShowing(a->child(i), out);
}

bool insideAny(QObject* o, const std::vector<QWidget*>& widgets) {
    for (QWidget* w : widgets)
        if (o == w || w->isAncestorOf(qobject_cast<QWidget*>(o))) return true;
    return false;
}

TEST_F(PagesOnScreen, NoControlOverAnotherAndFramesLaidOverHideWhatIsUnder) {
    Form1().load();
    showLoggedOut(Form1());
    loop.advance(10'000); // the module start-up
    ASSERT_TRUE(verbindung.Modulbereit);
    modal.respond("Dialog5", [](platform::Form& f) {
        f.get<platform::TextBox>("Text1").setText("Verwalter");
        f.get<platform::TextBox>("Text2").setText("x");
        f.get<platform::CommandButton>("OKButton").press();
    });
    Form1().get<platform::Menu>("mnPasswortein").operatorClick();
    ASSERT_EQ(Form1().tag(), "TRUE");
    ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);

    // "Binäre Karten" shows the card list frame too; the binary-card frame lies over it
    // below the sub-page strip. The other pages come after it, and last "Dezimale Karten"
    // (the card page opens on the binary sub-page again) brings the list back.
    const std::set<std::string> cardList = {"MSFlexGrid2", "Label3", "Text6", "Text7", "Command3", "Command2"};
    const View views[] = {
        {"Binäre Karten", 3, "SSTab2", 1, cardList},
        {"Karten einträge", 0, nullptr, 0, {}},
        {"KORVANT Einstellungen", 1, nullptr, 0, {}},
        {"Zeiten", 2, nullptr, 0, {}},
        {"Ablauf", 4, "SSTab3", 0, {}},
        {"Datenumwandlung", 4, "SSTab3", 1, {}},
        {"Benützer Einstellungen", 4, "SSTab3", 2, {}},
        {"Dezimale Karten", 3, "SSTab2", 0, {}},
    };
    const auto screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    for (QScreen* screen : {screens[1], screens[0]}) {
        gui::FormWindow w(Form1(), gui::frameOf(resources::window("Form1")));
        w.move(screen->geometry().topLeft());
        w.setScreen(screen);
        w.showAsModel();
        gui::testing::settle();
        const QSize size = screen->availableGeometry().size();
        ASSERT_EQ(w.frameGeometry().size(), size);
        for (const View& v : views) {
            const std::string what = std::to_string(size.width()) + "x" + std::to_string(size.height()) + " " + v.name;
            clickTab(w, "SSTab1", v.page);
            if (v.subStrip) clickTab(w, v.subStrip, v.subTab);
            ASSERT_EQ(Form1().get<platform::TabStrip>("SSTab1").tab(), v.page) << what;
            if (v.subStrip) {
                ASSERT_EQ(Form1().get<platform::TabStrip>(v.subStrip).tab(), v.subTab) << what;
            }

            const auto shown = gui::testing::shownControls(w);
            std::set<std::string> hidden;
            for (const auto& c : shown)
                if (c.seen.isEmpty()) hidden.insert(c.name);
            EXPECT_EQ(hidden, std::set<std::string>{}) << what << ": shown, but wholly under others";

            // What lies under a frame is not shown at all; the program's Visible stays.
            std::vector<QWidget*> covered;
            for (const auto& name : v.covered) {
                covered.push_back(w.widgetOf(Form1().control(name)));
                EXPECT_TRUE(Form1().control(name).visible()) << what << " " << name;
                EXPECT_FALSE(covered.back()->isVisibleTo(w.clientArea())) << what << " " << name;
            }
            w.activateWindow();
            QWidget* start = v.covered.empty() ? nullptr : w.widgetOf(Form1().control("Command29"));
            for (const auto& c : shown)
                if (!start && qobject_cast<QAbstractButton*>(c.widget) && c.widget->isEnabled()) start = c.widget;
            ASSERT_TRUE(start) << what;
            start->setFocus(Qt::OtherFocusReason);
            gui::testing::settle();
            const auto round = tabRound();
            EXPECT_GE(round.size(), 2u) << what;
            for (QWidget* focus : round) {
                EXPECT_TRUE(focus->isVisible()) << what << ": Tab into a hidden " << focus->metaObject()->className();
                EXPECT_FALSE(insideAny(focus, covered)) << what << ": Tab into the covered frame";
            }
            std::set<QObject*> reported;
            reportedShowing(QAccessible::queryAccessibleInterface(&w), reported);
            EXPECT_TRUE(reported.count(w.widgetOf(Form1().control("SSTab1")))) << what; // the tree was read
            for (QObject* o : reported) EXPECT_FALSE(insideAny(o, covered)) << what << ": reported showing";
            gui::testing::savedShot(w, "Seiten-" + std::to_string(size.width()) + "-" + v.name);
            gui::testing::expectNoOverlaps(shown, what);
            gui::testing::expectHiddenUnseen(w, shown, what);
            gui::testing::expectClicksReachWhatIsSeen(w, shown, what);
        }
    }
}

} // namespace
} // namespace korvant::app
