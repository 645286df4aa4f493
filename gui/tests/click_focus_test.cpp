// Clicks beside the controls that take keys: on a label, a frame, a picture, the status bar or
// free space of a window. The control that has the keys keeps them, as in any dialog, so the
// next key the operator types still reaches it.
#include "gui/tests/gui_fixture.h"
#include "resources/window_description.h"

#include <QApplication>
#include <QTest>

#include <optional>
#include <string>

namespace korvant::gui::testing {
namespace {

using resources::Kind;

// Helpers that look for free space in a window, a control that takes the keys when clicked, and
// the kinds of control the test clicks beside.
struct ClickFocus : GuiFixture {
    // A point of the client area that no control covers, if there is one.
    static std::optional<QPoint> freeSpace(FormWindow& w) {
        QWidget* client = w.clientArea();
        // Probes an 8-pixel grid that starts 4 pixels in, so the points tried are (4,4), (12,4)
        // and so on. childAt returns null only where no child covers the point, so a gap narrower
        // than 8 pixels can be missed.
        for (int y = 4; y < client->height(); y += 8)
            for (int x = 4; x < client->width(); x += 8)
                if (!client->childAt(x, y)) return QPoint(x, y);
        // When controls cover every probed point, the test skips its click on free space for this
        // window.
        return std::nullopt;
    }
    // The first control shown that takes the keys by a click.
    static platform::Control* keyTaker(platform::Form& f, FormWindow& w) {
        for (const auto& c : f.controls()) {
            const Kind k = c->kind();
            if (k != Kind::TextBox && k != Kind::ComboBox && k != Kind::ListBox && k != Kind::FlexGrid &&
                k != Kind::CommandButton)
                continue;
            QWidget* widget = w.widgetOf(*c);
            // The focus policy is a bitmask, so StrongFocus (Tab plus Click) qualifies here but
            // TabFocus alone does not.
            if (widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus))
                return c.get();
        }
        return nullptr;
    }
    static bool clickedBeside(Kind k) {
        return k == Kind::Label || k == Kind::Frame || k == Kind::PictureBox || k == Kind::StatusBar ||
               k == Kind::ProgressBar;
    }
};

TEST_F(ClickFocus, EveryWindowKeepsTheKeysWhereTheyWereWhenALabelOrFreeSpaceIsClicked) {
    int windowsTried = 0, clicks = 0;
    for (const auto& d : resources::allWindows()) {
        platform::Form& f = add(d);
        if (d.name == "Form1") f.setWindowState(platform::WindowState::Maximised);
        FormWindow& w = show(f);
        // QApplication::focusWidget reports focus only for the active window, so each window is
        // made active before any focus is checked.
        QApplication::setActiveWindow(&w);
        settle();
        platform::Control* taker = keyTaker(f, w);
        // A window with no control that takes the keys is hidden and left out of the counts.
        if (!taker) {
            f.hide();
            continue;
        }
        taker->setFocus();
        settle();
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr) << d.name << ": " << taker->name() << " did not take the keys";
        ++windowsTried;
        // Settles first so that focus changes queued by the click have happened before Qt's focus
        // and the form's own focused control are compared.
        const auto stillThere = [&](const std::string& what) {
            settle();
            EXPECT_EQ(QApplication::focusWidget(), keys)
                << d.name << ": a click on " << what << " took the keys from " << taker->name() << " to "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
            EXPECT_EQ(f.focused(), taker) << d.name << ": " << what;
        };
        for (const auto& c : f.controls()) {
            if (!clickedBeside(c->kind())) continue;
            QWidget* widget = w.widgetOf(*c);
            // The click lands at (1,1), so a widget needs at least 2 x 2 pixels for that point to
            // lie inside it.
            if (!widget || !widget->isVisible() || widget->width() < 2 || widget->height() < 2) continue;
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
            ++clicks;
            // A control in an array gets its index in the name, for example Picture2(3).
            stillThere(c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : ""));
        }
        if (const auto free = freeSpace(w)) {
            QTest::mouseClick(w.clientArea(), Qt::LeftButton, Qt::NoModifier, *free);
            ++clicks;
            stillThere("free space");
        }
        f.hide();
        settle();
    }
    // These lower bounds keep the test from passing with almost nothing checked, for instance when
    // few windows have a control that takes the keys.
    EXPECT_GE(windowsTried, 10);
    EXPECT_GE(clicks, 100);
}

TEST_F(ClickFocus, AnArrowKeyAfterAClickOnFreeSpaceStillMovesInTheGrid) {
    platform::Form& f = add(window("Raster", 4000, 3000,
                                   {control(Kind::Label, "Label1", 120, 120, 2000, 255, {}, "", "Liste"),
                                    control(Kind::FlexGrid, "Grid", 120, 480, 3000, 1800, {{"Rows", "6"}, {"Cols", "2"}})}));
    auto& grid = f.get<platform::FlexGrid>("Grid");
    FormWindow& w = show(f);
    QApplication::setActiveWindow(&w);
    grid.setFocus();
    settle();
    // The grid starts on row 1. Two Down keys after the clicks must bring it to row 3.
    ASSERT_EQ(grid.row(), 1);
    QTest::mouseClick(widget(f, "Label1"), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // At 15 twips per pixel the client area is about 266 pixels wide, while the label ends near
    // 141 and the grid near 208, so a point 4 pixels in from the right edge is free space.
    QTest::mouseClick(w.clientArea(), Qt::LeftButton, Qt::NoModifier, QPoint(w.clientArea()->width() - 4, 4));
    settle();
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    // The keys go to whatever widget holds the focus after the clicks, not to the grid itself.
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Down);
    settle();
    EXPECT_EQ(grid.row(), 3);
}

} // namespace
} // namespace korvant::gui::testing
