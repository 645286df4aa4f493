/*
 * Checks geometric rules on all window descriptions: controls lie inside their containers, visible
 * siblings do not overlap, and particular windows keep the positions and heights that the tests
 * pin. Rectangles are built from left, top, width and height relative to the container. absolute()
 * turns them into client-area coordinates by adding the offset of each container. Client sizes
 * come from the ClientWidth and ClientHeight window properties.
 */
#include "resources/tests/window_lookup.h"
#include "resources/window_description.h"

#include <gtest/gtest.h>

#include <string>

namespace korvant::resources {
namespace {

using test::containersOf;
using test::visible;

// Menus, timers, serial ports and common dialogs have no place on the window and are skipped. Any
// other control counts only with positive width and height, so zero-sized controls are ignored
// too.
bool hasArea(const ControlDescription& c) {
    switch (c.kind) {
    case Kind::Menu:
    case Kind::Timer:
    case Kind::SerialPort:
    case Kind::CommonDialog: return false;
    default: return c.width > 0 && c.height > 0;
    }
}

// Appends the array index when it is 0 or more, e.g. "Form1.Picture2(3)"; a negative index gets no
// suffix.
std::string label(const WindowDescription& w, const ControlDescription& c) {
    return w.name + "." + c.name + (c.index >= 0 ? "(" + std::to_string(c.index) + ")" : "");
}

struct Rect {
    int left, top, right, bottom;
};
// Right and bottom are exclusive edges, so overlap() compares strictly. Rectangles that only
// touch, with one's right equal to the other's left, do not overlap.
Rect rectOf(const ControlDescription& c) { return {c.left, c.top, c.left + c.width, c.top + c.height}; }
bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// Edges may coincide, so a control that exactly fills its container counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Position on the window's client area.
Rect absolute(const WindowDescription& w, const ControlDescription& c) {
    // Each container from containersOf shifts the rectangle by its own left and top. A control at
    // left 100 in a frame at left 2000 ends at absolute left 2100.
    Rect r = rectOf(c);
    for (const ControlDescription* p : containersOf(w, c)) {
        r.left += p->left;
        r.right += p->left;
        r.top += p->top;
        r.bottom += p->top;
    }
    return r;
}

// props.at throws std::out_of_range when the window lacks the property, and std::stoi throws on
// non-numeric text; either one fails the test.
int clientHeight(const WindowDescription& w) { return std::stoi(w.props.at("ClientHeight")); }
int clientWidth(const WindowDescription& w) { return std::stoi(w.props.at("ClientWidth")); }

// Coordinates are relative to the container, so a child is checked against {0, 0, parent width,
// parent height}. Controls on the window, and controls whose container name is not found, are
// checked against the client area.
TEST(Layout, EveryControlLiesInsideItsContainer) {
    for (const auto& w : allWindows()) {
        const Rect client{0, 0, clientWidth(w), clientHeight(w)};
        for (const auto& c : w.controls) {
            if (!hasArea(c)) continue;
            const ControlDescription* parent = c.container.empty() ? nullptr : w.find(c.container);
            const Rect outer = parent ? Rect{0, 0, parent->width, parent->height} : client;
            EXPECT_TRUE(inside(rectOf(c), outer)) << label(w, c);
        }
    }
}

// Controls shown at the same time never cover each other. The page frames of the main
// window lie over the page area of the tab strip by design.
TEST(Layout, VisibleNeighboursDoNotOverlap) {
    // Each pair is checked once (j > i), and only among visible controls that have an area and
    // share a container. A pair is exempt when one of them is a tab strip that wholly contains the
    // other.
    for (const auto& w : allWindows()) {
        for (std::size_t i = 0; i < w.controls.size(); ++i) {
            const auto& a = w.controls[i];
            if (!hasArea(a) || !visible(a)) continue;
            for (std::size_t j = i + 1; j < w.controls.size(); ++j) {
                const auto& b = w.controls[j];
                if (!hasArea(b) || !visible(b) || b.container != a.container) continue;
                const bool overTabStrip = (a.kind == Kind::TabStrip && inside(rectOf(b), rectOf(a))) ||
                                          (b.kind == Kind::TabStrip && inside(rectOf(a), rectOf(b)));
                if (overTabStrip) continue;
                EXPECT_FALSE(overlap(rectOf(a), rectOf(b))) << label(w, a) << " and " << label(w, b);
            }
        }
    }
}

TEST(Layout, PageFramesFillThePageAreaBelowTheTabRow) {
    const WindowDescription& w = window("Form1");
    // FrBuchungen supplies the reference page rectangle. Every listed frame must lie inside
    // SSTab1, share that top and bottom, and be anchored "LTRB".
    const Rect strip = rectOf(*w.find("SSTab1"));
    const Rect page = rectOf(*w.find("FrBuchungen"));
    EXPECT_GT(page.top, strip.top + 300); // the tab row stays uncovered
    for (const char* f : {"FrBuchungen", "FrMinGrundE", "FrZeiten", "FrSperrliste", "FrLogbuch", "FrTexte"}) {
        const Rect r = rectOf(*w.find(f));
        EXPECT_TRUE(inside(r, strip)) << f;
        EXPECT_EQ(r.top, page.top) << f;
        EXPECT_EQ(r.bottom, page.bottom) << f;
        EXPECT_EQ(w.find(f)->prop("Anchor"), "LTRB") << f;
    }
    // The binary-card frame lies over the card list but leaves its sub-page strip free.
    const Rect binary = rectOf(*w.find("FrBerecht"));
    // FrBerecht sits on the window, so its own rectangle is already in client coordinates and can
    // be compared with the absolute bottom of SSTab2.
    EXPECT_GE(binary.top, absolute(w, *w.find("SSTab2")).bottom);
    EXPECT_EQ(binary.bottom, page.bottom);
}

TEST(Layout, LoggedOutWindowShowsTheWholePlantView) {
    const WindowDescription& w = window("Form1");
    // 3200 is the outer height when logged out. Subtracting the chrome (outer height minus client
    // height) gives the client height then: a chrome of 500 leaves 2700. Window-level controls
    // other than frames, tab strips and the status bar must end within it.
    const int loggedOutClientHeight = 3200 - (w.height - clientHeight(w));
    for (const auto& c : w.controls) {
        if (!c.container.empty() || !hasArea(c)) continue;
        if (c.kind == Kind::Frame || c.kind == Kind::TabStrip || c.kind == Kind::StatusBar) continue;
        EXPECT_LE(c.top + c.height, loggedOutClientHeight) << label(w, c);
    }
}

// For each terminal t, Label11 must share both edges with the name Label6, and Label7 must share
// its left edge. Picture2 must have the same centre, checked as an equal sum of left and right.
// Zones 3t to 3t+2 of Picture5 must lie within the name's span, so terminal 2 owns zones 6, 7 and
// 8. Names must run strictly left to right.
TEST(Layout, EachTerminalsControlsStandInItsColumn) {
    const WindowDescription& w = window("Form1");
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        const Rect name = absolute(w, *w.find("Label6", t));
        const Rect cell = absolute(w, *w.find("Label11", t));
        EXPECT_EQ(cell.left, name.left); // the value cell stands under the terminal's name
        EXPECT_EQ(cell.right, name.right);
        EXPECT_EQ(absolute(w, *w.find("Label7", t)).left, name.left);
        const Rect icon = absolute(w, *w.find("Picture2", t));
        EXPECT_EQ(icon.left + icon.right, name.left + name.right); // icon centred over its name
        for (int z = 0; z < 3; ++z) {
            const Rect zone = absolute(w, *w.find("Picture5", 3 * t + z));
            EXPECT_GE(zone.left, name.left) << z;
            EXPECT_LE(zone.right, name.right) << z;
        }
        if (t > 0) {
            EXPECT_LT(absolute(w, *w.find("Label6", t - 1)).right, name.left);
        }
    }
}

TEST(Layout, LoginDialogHidesTheNewPasswordPartAt2000Twips) {
    const WindowDescription& w = window("Dialog5");
    // The chrome is the part of the height outside the client area. The same chrome is taken off
    // 2000 and 2500 to give the client heights of the two dialog sizes.
    const int chrome = w.height - clientHeight(w);
    const int loginHeight = 2000 - chrome;
    const int newPasswordHeight = 2500 - chrome;
    for (const char* name : {"Label1", "Text1", "Label2", "Text2", "OKButton", "CancelButton", "Command1"})
        EXPECT_LE(absolute(w, *w.find(name)).bottom, loginHeight) << name;
    // Command2 must begin at or below the login client height, so a 2000-high dialog cuts it off.
    EXPECT_GE(w.find("Command2")->top, loginHeight); // "Speichern" is not available at login
    for (const char* name : {"Label3", "Text3", "Label4", "Text4", "Command2"})
        EXPECT_LE(absolute(w, *w.find(name)).bottom, newPasswordHeight) << name;
    EXPECT_EQ(w.height, 2500);
}

TEST(Layout, PinPromptFitsTheHeightItIsGiven) {
    const WindowDescription& w = window("Geheimzahl");
    EXPECT_EQ(w.height, 2500);
}

TEST(Layout, DiagnosticsListIsTheWindowHeightLess1500) {
    const WindowDescription& w = window("Diagnose");
    EXPECT_EQ(w.find("List1")->height, w.height - 1500);
}

TEST(Layout, ChartWindowOpensWithItsClientAreaAndTheResizeLayout) {
    const WindowDescription& w = window("Diagramm");
    EXPECT_EQ(clientWidth(w), 9600);
    EXPECT_EQ(clientHeight(w), 6945);
    // Positions are reckoned from the outer width and height; for example, OKButton's left must be
    // W - 1550. Text1 must be as wide as Command1 and Command2 together.
    const int W = w.width, H = w.height;
    const struct {
        const char* name;
        int left, top;
    } places[] = {{"Text1", 150, H - 1000},
                  {"Command2", 150, H - 700},
                  {"Command1", 550, H - 700},
                  {"Command3", W - 3050, H - 1000},
                  {"OKButton", W - 1550, H - 1000}};
    for (const auto& p : places) {
        EXPECT_EQ(w.find(p.name)->left, p.left) << p.name;
        EXPECT_EQ(w.find(p.name)->top, p.top) << p.name;
    }
    EXPECT_EQ(w.find("Text1")->width, w.find("Command1")->width + w.find("Command2")->width);
    EXPECT_EQ(w.find("Command1")->height, w.find("Command2")->height);
    EXPECT_EQ(w.find("OKButton")->height, w.find("Command3")->height);
}

// The status bar must end on the client bottom edge and span the client width, and the four grids
// must be anchored "LTRB".
TEST(Layout, MainWindowIsDesignedForAMaximisedScreenOf1024By768) {
    const WindowDescription& w = window("Form1");
    EXPECT_EQ(w.width, 15360);
    EXPECT_EQ(w.height, 11520);
    const ControlDescription* bar = w.find("StatusBar1");
    EXPECT_EQ(bar->top + bar->height, clientHeight(w)); // on the bottom edge
    EXPECT_EQ(bar->width, clientWidth(w));
    for (const char* grid : {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3", "MSFlexGrid4"})
        EXPECT_EQ(w.find(grid)->prop("Anchor"), "LTRB") << grid;
}

} // namespace
} // namespace korvant::resources
