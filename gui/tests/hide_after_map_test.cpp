// Windows hidden before the window system has mapped them: as under a window manager on X11,
// the hide waits for the map (here the offscreen platform's expose, which comes when Qt's
// events are handled), so a window the program has closed never stays on the screen. The
// model is hidden at once; a window shown again before its hide was due stays as it is; a
// window shown before and then run modally is mapped again as a modal one, after its map.
#include "gui/tests/gui_fixture.h"

#include <QWindow>

namespace korvant::gui::testing {
namespace {

using resources::Kind;

struct HideAfterMap : GuiFixture {
    platform::Form& progress = add(window("Fortschritt", 3000, 800,
                                          {control(Kind::Label, "Label1", 120, 120, 2000, 285, {}, "", "Laden")}));
    ShowsAndHides seen;

    HideAfterMap() { FormWindow::setHidesWaitForMap(true); }
    ~HideAfterMap() override { FormWindow::setHidesWaitForMap(false); }

    // Runs then once cond holds, or after two seconds when it never does (the test then fails
    // on what then saw): the step that ends a modal run always comes.
    void when(std::function<bool()> cond, std::function<void()> then, int triesLeft = 400) {
        loop.callLater(5, [this, cond, then, triesLeft] {
            if (cond() || triesLeft == 0) then();
            else when(cond, then, triesLeft - 1);
        });
    }
    // The window made and watched before the test shows it.
    FormWindow& watched() {
        FormWindow& w = host.windowOf(progress);
        w.installEventFilter(&seen);
        return w;
    }
};

TEST_F(HideAfterMap, AWindowShownAndClosedAtOnceIsHiddenOnceItIsMapped) {
    FormWindow& w = watched();
    for (const char* how : {"hide", "unload"}) {
        SCOPED_TRACE(how);
        seen.events.clear();
        progress.show(); // the load of the bookings, and so on: no event handled in between
        if (std::string(how) == "hide") progress.hide();
        else progress.unload();
        EXPECT_FALSE(progress.visible());
        EXPECT_TRUE(w.isVisible()) << "hidden before the window system mapped it";
        EXPECT_TRUE(w.hidePending());
        settle();
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.hidePending());
        EXPECT_EQ(seen.events, (std::vector<std::string>{"shown", "hidden"}));
    }
}

// A window the window system never maps (its exposes are lost here) is hidden all the same
// once the wait's bound has passed.
TEST_F(HideAfterMap, AWindowNeverMappedIsHiddenAtTheWaitsBound) {
    struct NoExpose : QObject {
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Expose; }
    } noExpose;
    FormWindow::setHidesWaitForMap(true, 300);
    FormWindow& w = watched();
    progress.show();
    w.windowHandle()->installEventFilter(&noExpose); // before the window's own watch
    progress.hide();
    bool waiting = false, late = false;
    loop.callLater(100, [&] { waiting = w.isVisible() && w.hidePending(); });
    const auto give = loop.callLater(2500, [&late] { late = true; });
    loop.runUntil([&] { return late || (!w.isVisible() && !w.hidePending()); });
    loop.cancel(give);
    EXPECT_TRUE(waiting) << "not waiting for the map";
    EXPECT_FALSE(w.isVisible()) << "still shown 2.5 s after its hide";
    EXPECT_FALSE(w.hidePending());
}

TEST_F(HideAfterMap, AWindowMappedBeforeItsHideIsHiddenAtOnce) {
    FormWindow& w = watched();
    show(progress);
    progress.hide();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.hidePending());
}

TEST_F(HideAfterMap, AWindowShownAgainBeforeItsHideWasDueStays) {
    FormWindow& w = watched();
    progress.show();
    progress.hide();
    progress.show();
    settle();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.hidePending());
    EXPECT_EQ(seen.events, (std::vector<std::string>{"shown"}));
    progress.hide();
    EXPECT_FALSE(w.isVisible()) << "mapped by now: hidden at once";
}

// A window shown without a modal run, then run modally before it was mapped: it becomes modal
// only after the map, hidden and shown again, and is hidden at the run's end.
TEST_F(HideAfterMap, AShownWindowRunModallyIsMappedAgainAsAModalOneAfterItsMap) {
    FormWindow& w = watched();
    std::vector<std::string> atRun;
    bool modalDuringRun = false;
    progress.show();
    when([&] { return w.isModal() && w.isVisible(); }, [&] {
        atRun = seen.events;
        modalDuringRun = w.isModal() && w.isVisible();
        progress.hide();
    });
    progress.showModal();
    settle();
    EXPECT_TRUE(modalDuringRun);
    EXPECT_EQ(atRun, (std::vector<std::string>{"shown", "hidden", "shown modal"}));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isModal());
}

} // namespace
} // namespace korvant::gui::testing
