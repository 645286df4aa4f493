// Nothing of a window is cut off: every caption shows whole, every grid heading shows whole,
// and the main window, logged in, shows every control of every page on a 1280 x 800 screen.
// It never becomes smaller than its content; where the screen is smaller, it scrolls.
#include "gui/tests/gui_fixture.h"

#include "resources/window_description.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>

namespace korvant::gui::testing {
namespace {

std::string nameOf(const platform::Control& c) {
    return c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : "");
}

// The room a label's text takes as the label lays it out (it wraps at blanks).
QRect textRoom(const QLabel& label) {
    const QRect cr = label.contentsRect();
    return label.fontMetrics().boundingRect(QRect(0, 0, cr.width(), 10'000), Qt::TextWordWrap | Qt::AlignLeft,
                                            label.text());
}

// The captions of the controls shown: each fits its control.
void expectCaptionsWhole(FormWindow& w, platform::Form& f) {
    for (const auto& c : f.controls()) {
        QWidget* widget = w.widgetOf(*c);
        if (!widget || !widget->isVisibleTo(&w) || c->caption().empty()) continue;
        const std::string what = f.name() + "." + nameOf(*c) + " \"" + c->caption() + "\"";
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QRect need = textRoom(*label);
            EXPECT_LE(need.width(), label->contentsRect().width()) << what;
            EXPECT_LE(need.height(), label->contentsRect().height()) << what;
        } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
            // The style's least width of a button is no part of its caption.
            EXPECT_LE(push->fontMetrics().horizontalAdvance(push->text()) + 8, push->width()) << what;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_LE(button->sizeHint().width(), button->width()) << what;
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()), box->width()) << what;
        }
    }
}

// A label's text keeps a few pixels from the control to its right.
void expectLabelsClear(FormWindow& w, platform::Form& f) {
    for (const auto& c : f.controls()) {
        auto* label = qobject_cast<QLabel*>(w.widgetOf(*c));
        if (!label || !label->isVisibleTo(&w) || c->caption().empty()) continue;
        if (!(label->alignment() & Qt::AlignLeft)) continue;
        const int textRight = label->x() + label->contentsRect().left() + textRoom(*label).width();
        for (QObject* o : label->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (!other || other == label || !other->isVisibleTo(&w)) continue;
            const QRect r = other->geometry();
            const bool sameRow = r.top() < label->geometry().bottom() && label->geometry().top() < r.bottom();
            if (!sameRow || r.left() <= label->x()) continue;
            EXPECT_GE(r.left() - textRight, 4) << f.name() << "." << nameOf(*c) << " \"" << c->caption() << "\"";
        }
    }
}

void expectHeadingsWhole(FormWindow& w, platform::Form& f) {
    for (const auto& c : f.controls()) {
        auto* grid = dynamic_cast<platform::FlexGrid*>(c.get());
        auto* view = grid ? qobject_cast<QTableView*>(w.widgetOf(*c)) : nullptr;
        if (!view || grid->fixedRows() < 1) continue;
        for (int col = 0; col < grid->cols(); ++col) {
            if (view->columnWidth(col) == 0) continue;
            const QString heading = QString::fromStdString(grid->textMatrix(0, col));
            EXPECT_GE(view->columnWidth(col), view->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + 4)
                << f.name() << "." << c->name() << " column " << col << " \"" << grid->textMatrix(0, col) << "\"";
        }
    }
}

struct Fit : GuiFixture {};

TEST_F(Fit, EveryWindowShowsItsCaptionsAndHeadingsWhole) {
    for (const auto& d : resources::allWindows()) {
        platform::Form& f = add(d);
        FormWindow& w = show(f);
        expectCaptionsWhole(w, f);
        expectLabelsClear(w, f);
        expectHeadingsWhole(w, f);
        f.hide();
    }
}

// The page frames of the main window as the program shows them for each tab (the card page
// twice: decimal cards, then binary cards with their frame over the list).
struct Page {
    int tab, cardTab;
    std::vector<const char*> frames;
};
const std::vector<Page> kPages = {{0, 0, {"FrBuchungen"}},
                                  {1, 0, {"FrMinGrundE"}},
                                  {2, 0, {"FrZeiten"}},
                                  {3, 0, {"FrSperrliste"}},
                                  {3, 1, {"FrSperrliste", "FrBerecht"}},
                                  {4, 0, {"FrLogbuch"}}};
const char* const kAllFrames[] = {"FrBuchungen", "FrMinGrundE", "FrZeiten", "FrSperrliste",
                                  "FrBerecht",   "FrLogbuch",   "Frame8",   "FrTexte"};

// Every widget shown lies wholly inside the window's visible client area.
void expectNothingCutOff(FormWindow& w, const std::string& what) {
    const QRect visible = w.centralWidget()->geometry();
    for (QWidget* child : w.clientArea()->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&w) || child->width() <= 1 || child->height() <= 1) continue;
        if (qobject_cast<QWidget*>(child->parent()) != w.clientArea() && !child->inherits("QFrame")) continue;
        const QRect r(child->mapTo(&w, QPoint(0, 0)), child->size());
        EXPECT_TRUE(visible.contains(r)) << what << ": " << child->metaObject()->className() << " "
                                         << child->objectName().toStdString() << " at " << r.x() << "," << r.y()
                                         << " " << r.width() << "x" << r.height();
    }
}

TEST_F(Fit, TheMainWindowLoggedInShowsEveryPageWholeOnA1280x800Screen) {
    platform::Form& f = add(resources::window("Form1"));
    f.setWindowState(platform::WindowState::Maximised);
    FormWindow& w = show(f);
    const QRect screen = w.screen()->availableGeometry();
    EXPECT_EQ(screen.size(), QSize(1280, 800));
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    auto& strip = f.get<platform::TabStrip>("SSTab1");
    for (std::size_t page = 0; page < kPages.size(); ++page) {
        strip.setTab(kPages[page].tab);
        f.get<platform::TabStrip>("SSTab2").setTab(kPages[page].cardTab);
        for (const char* frame : kAllFrames) f.control(frame).setVisible(false);
        for (const char* frame : kPages[page].frames) f.control(frame).setVisible(true);
        settle();
        const std::string what = "page " + std::to_string(page);
        expectNothingCutOff(w, what);
        expectCaptionsWhole(w, f);
        expectLabelsClear(w, f);
        expectHeadingsWhole(w, f);
        savedShot(w, "Form1-Seite" + std::to_string(page));
    }
}

TEST_F(Fit, TheMainWindowDoesNotShrinkBelowItsContent) {
    platform::Form& f = add(resources::window("Form1"));
    f.setWindowState(platform::WindowState::Maximised);
    FormWindow& w = show(f);
    // Asked to be as small as an 800 x 560 screen: it keeps the size its content needs.
    f.setWindowState(platform::WindowState::Normal);
    settle();
    w.resize(800, 560);
    settle();
    EXPECT_GE(w.clientArea()->width(), 15240 / 15);
    expectNothingCutOff(w, "normal");
    for (int t = 0; t < 8; ++t) {
        QWidget* icon = w.widgetOf(f.control("Picture2", t));
        const QRect r(icon->mapTo(&w, QPoint(0, 0)), icon->size());
        EXPECT_TRUE(w.centralWidget()->geometry().contains(r)) << "terminal " << t + 1;
    }
}

// The login maximises the short logged-out window. Once it is maximised, the window asks for
// no other size on the way (a window manager takes a size asked for then as the end of the
// maximise, and the window stays small).
TEST_F(Fit, TheLoggedOutWindowMaximisesWithNoOtherSizeOnTheWay) {
    struct Sizes : QObject {
        bool maximised = false;
        std::vector<QSize> sizes; // the sizes given to the window while maximised
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::WindowStateChange) maximised = static_cast<QWidget*>(o)->isMaximized();
            if (e->type() == QEvent::Resize && maximised) sizes.push_back(static_cast<QResizeEvent*>(e)->size());
            return false;
        }
    } seen;
    platform::Form& f = add(resources::window("Form1"));
    f.setWindowState(platform::WindowState::Normal);
    f.move(f.left(), f.top(), f.width(), 3200);
    FormWindow& w = show(f);
    w.installEventFilter(&seen);
    f.setWindowState(platform::WindowState::Maximised);
    settle();
    ASSERT_TRUE(w.isMaximized());
    EXPECT_EQ(w.frameGeometry().size(), w.screen()->availableGeometry().size());
    EXPECT_EQ(seen.sizes, std::vector<QSize>{w.size()});
}

TEST(MinimumSizes, DesignedClientAreaHeldUnlessTheScreenIsSmaller) {
    struct Case {
        const char* what;
        bool maximised;
        int programHeight;
        QSize available;
        QSize client, window;
    };
    const QSize design(1016, 721);
    const Case cases[] = {
        {"maximised on a large screen", true, 166, {1280, 770}, {1016, 721}, {1016, 741}},
        {"maximised on a small screen: the window scrolls", true, 166, {800, 530}, {1016, 721}, {800, 530}},
        {"normal, the program's short look", false, 166, {1280, 770}, {1016, 166}, {1016, 186}},
        {"normal, taller than designed", false, 900, {1280, 770}, {1016, 721}, {1016, 741}},
    };
    for (const Case& c : cases) {
        const MinimumSizes m = minimumSizes(design, c.programHeight, c.maximised, 20, c.available);
        EXPECT_EQ(m.client, c.client) << c.what;
        EXPECT_EQ(m.window, c.window) << c.what;
    }
}

} // namespace
} // namespace korvant::gui::testing
