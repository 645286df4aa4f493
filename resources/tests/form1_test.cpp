/*
 * Checks the description of the main window "Form1" and of the two popup-menu windows against
 * fixed expectations: menu trees in order, where separators stand, timer intervals, tab captions,
 * grid columns, status-bar panels, serial-port settings, the plant-view pictures and which page
 * frames show at load. Each test fetches a window with window(), looks controls up by name (and by
 * index for control arrays) with find(), and compares stored property text read through prop().
 * When prop() is given a second argument, it returns that argument if the property is absent. The
 * menu tests flatten the control list into MenuEntry rows and compare them row by row.
 */
#include "resources/tests/window_lookup.h"
#include "resources/window_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvant::resources {
namespace {

using test::childrenOf;

// One menu row as expectMenus compares it; parent is the name of the enclosing menu and is empty
// for entries on the menu bar. The pointers come from c_str() of the window's strings, so they
// stay valid only while that WindowDescription is alive and unchanged.
struct MenuEntry {
    const char* name;
    const char* caption;
    const char* parent;
};

// The menus of a window in menu order, separators left out.
std::vector<MenuEntry> menusWithoutSeparators(const WindowDescription& w) {
    // Only the caption marks a separator, so any menu at any level whose caption is exactly "-" is
    // dropped. For example, the children Löschen, Eintragen, -, Drucken give three rows.
    std::vector<MenuEntry> out;
    for (const auto& c : w.controls)
        if (c.kind == Kind::Menu && c.caption != "-")
            out.push_back({c.name.c_str(), c.caption.c_str(), c.container.c_str()});
    return out;
}

void expectMenus(const WindowDescription& w, const std::vector<MenuEntry>& expected) {
    std::vector<MenuEntry> actual = menusWithoutSeparators(w);
    // ASSERT_EQ returns from this helper only. A size mismatch therefore skips the per-row checks,
    // which would otherwise index past the shorter vector, while the calling test goes on with any
    // checks after the call.
    ASSERT_EQ(actual.size(), expected.size()) << w.name;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        // The trace names the window and the row, e.g. "Form1 menu entry 2", so a failing
        // comparison points at the row.
        SCOPED_TRACE(w.name + " menu entry " + std::to_string(k));
        // EXPECT_STREQ compares the C strings by content, not by pointer.
        EXPECT_STREQ(actual[k].name, expected[k].name);
        EXPECT_STREQ(actual[k].caption, expected[k].caption);
        EXPECT_STREQ(actual[k].parent, expected[k].parent);
    }
}

// Top-level menus carry an empty parent and their items follow them directly, so the list is a
// depth-first walk of the menu bar with five top menus; "&BEARBEITEN" has no items. Captions keep
// their "&" characters as stored.
TEST(Form1Menus, MenuBarInMenuOrderWithItsCaptions) {
    expectMenus(window("Form1"), {
                                     {"mnPasswortein", "&BEARBEITEN", ""},
                                     {"Option", "Ein&stellungen", ""},
                                     {"Bearbeiten", "Bearbeite&n", "Option"},
                                     {"mnopen", "&Öffnen", "Option"},
                                     {"mnSave", "&Speichern", "Option"},
                                     {"mnNeuBenutzer", "Neuer Benutzer", "Option"},
                                     {"mnNewpass", "&Benutzer löschen", "Option"},
                                     {"Drucken", "&Drucken", "Option"},
                                     {"mnLauf", "Be&arbeiten beenden", "Option"},
                                     {"Beenden", "&Beenden", "Option"},
                                     {"Daten", "&Einträge", ""},
                                     {"mnNeu", "&Einfügen", "Daten"},
                                     {"mnLöschen", "&Löschen", "Daten"},
                                     {"mnGruppenBerechtigung", "Gruppenberechtigung", "Daten"},
                                     {"Export", "Exportieren", "Daten"},
                                     {"mnKorvant", "&KORVANT", ""},
                                     {"mnAuslesen", "&Auslesen", "mnKorvant"},
                                     {"mnDownload", "&Download", "mnKorvant"},
                                     {"Monitor", "Monitor", "mnKorvant"},
                                     {"mnFrage", "?", ""},
                                     {"mnOnlineHilfe", "Hilfe", "mnFrage"},
                                     {"mnHilfeIndex", "Hilfe Index", "mnFrage"},
                                     {"mnHilfeInstall", "Hilfe zu Installation", "mnFrage"},
                                     {"Info", "Info", "mnFrage"},
                                 });
}

// For each of the three windows that have menus, every menu control must come before any other
// control. pastMenus turns true at the first non-menu control, and any menu found after that
// fails. A separator must be nested in a menu and needs a neighbour on both sides, hence the
// ASSERTs before indexing k-1 and k+1. The entry before it must share its container and not be
// another separator. The entry after it must be a menu in the same container. So a separator is
// never first, last or doubled. An ASSERT failure ends the whole test, leaving later windows
// unchecked.
TEST(Form1Menus, MenusComeFirstAndSeparatorsOnlyPartEntriesOfOneMenu) {
    for (const char* name : {"Form1", "frmMenue", "frmMenueBearb"}) {
        const WindowDescription& w = window(name);
        bool pastMenus = false;
        for (std::size_t k = 0; k < w.controls.size(); ++k) {
            const auto& c = w.controls[k];
            if (c.kind != Kind::Menu) {
                pastMenus = true;
                continue;
            }
            EXPECT_FALSE(pastMenus) << name << "." << c.name << " after other controls";
            if (c.caption != "-") continue;
            SCOPED_TRACE(std::string(name) + "." + c.name);
            ASSERT_FALSE(c.container.empty()); // no separator on the menu bar
            ASSERT_GT(k, 0u);
            ASSERT_LT(k + 1, w.controls.size());
            const auto& before = w.controls[k - 1];
            const auto& after = w.controls[k + 1];
            EXPECT_EQ(before.container, c.container);
            EXPECT_NE(before.caption, "-");
            EXPECT_EQ(after.kind, Kind::Menu);
            EXPECT_EQ(after.container, c.container);
        }
    }
}

// Three-level tree: the popup "KORVANTbef" holds three submenus, each with its own items. Those
// items name their submenu as parent, not the popup.
TEST(Form1Menus, DoorControlPopupOfTheManualControlWindow) {
    expectMenus(window("frmMenue"), {
                                        {"mn2index1", "KORVANTbef", ""},
                                        {"mn2gr1", "Sofort", "mn2index1"},
                                        {"mnNormal", "Steuerung Rücksetzen", "mn2gr1"},
                                        {"mn2Validate", "Für x Sekunden Öffnen", "mn2gr1"},
                                        {"mn2KORVANT1", "Dauer Steuerung", "mn2index1"},
                                        {"mn2Closed", "Geschlossen", "mn2KORVANT1"},
                                        {"mn2Kontrolled", "Kontrolliert", "mn2KORVANT1"},
                                        {"mn2Opned", "Offen", "mn2KORVANT1"},
                                        {"mn2temp", "bis zum nächsten Schaltbefehl", "mn2index1"},
                                        {"mn2tClosed", "Geschlossen", "mn2temp"},
                                        {"mn2tKontrolliert", "Kontrolliert", "mn2temp"},
                                        {"mn2tOffen", "Offen", "mn2temp"},
                                    });
}

// Both popups are top-level menus (empty parent) of frmMenueBearb, in this order. expectMenus
// hides separators, so the childrenOf pass re-reads the direct children with separators included
// to pin where the "-" entries stand.
TEST(Form1Menus, GridPopupsAreTheFirstAndSecondMenuOfTheirWindow) {
    const WindowDescription& w = window("frmMenueBearb");
    expectMenus(w, {
                       {"mnM2Bearbeiten", "Bearbeiten", ""},
                       {"mnM2Löschen", "Löschen", "mnM2Bearbeiten"},
                       {"mnM2Eintragen", "Eintragen", "mnM2Bearbeiten"},
                       {"mnM2Drucken", "Drucken", "mnM2Bearbeiten"},
                       {"mnM2Berechtigungen", "Berechtigungen", ""},
                       {"mnM2Berechtigen", "Berechtigen", "mnM2Berechtigungen"},
                       {"mnM2Sperren", "Sperren", "mnM2Berechtigungen"},
                       {"mnM2ListeDrucken", "Liste Drucken", "mnM2Berechtigungen"},
                   });
    // A separator stands between "Eintragen" and "Drucken" and before "Liste Drucken".
    std::vector<std::string> bearbeiten, berechtigungen;
    // childrenOf yields the direct children of the named menu in stored order, separators
    // included.
    for (const auto* c : childrenOf(w, "mnM2Bearbeiten")) bearbeiten.push_back(c->caption);
    for (const auto* c : childrenOf(w, "mnM2Berechtigungen")) berechtigungen.push_back(c->caption);
    EXPECT_EQ(bearbeiten, (std::vector<std::string>{"Löschen", "Eintragen", "-", "Drucken"}));
    EXPECT_EQ(berechtigungen, (std::vector<std::string>{"Berechtigen", "Sperren", "-", "Liste Drucken"}));
}

// One timer expectation: interval is compared as its decimal text, and enabled as "True" or
// "False".
struct TimerCase {
    const char* window;
    const char* name;
    int interval;
    bool enabled;
};

// The list names sixteen distinct Form1 timers, and the closing count of Kind::Timer controls in
// Form1 must also be 16, so no Form1 timer can be left out of the list. Geheimzahl's "Timer1" is a
// different control, found through its own window.
TEST(Timers, IntervalsAndStartStateAsTheWindowsLoad) {
    const TimerCase cases[] = {
        {"Form1", "Timer1", 120, false},       {"Form1", "weitertimer1", 1500, true},
        {"Form1", "Timer2", 100, false},       {"Form1", "Zeitanzeigen", 990, true},
        {"Form1", "Timer3", 1000, false},      {"Form1", "Timer4", 300, false},
        {"Form1", "TimerMles", 2000, false},   {"Form1", "Timer10", 2000, false},
        {"Form1", "Timer8", 10000, false},     {"Form1", "Timer9", 300, false},
        {"Form1", "Timer5", 100, false},       {"Form1", "Timer6", 400, false},
        {"Form1", "Timer7", 1000, false},      {"Form1", "anlagentimer", 1500, true},
        {"Form1", "PWsperre", 10000, false},   {"Form1", "ZrwTimer", 100, false},
        {"Geheimzahl", "Timer1", 300, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(std::string(t.window) + "." + t.name);
        const ControlDescription* c = window(t.window).find(t.name);
        // On the first missing timer this ends the test, so a null result of find() is never
        // dereferenced.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, Kind::Timer);
        EXPECT_EQ(c->prop("Interval"), std::to_string(t.interval));
        EXPECT_EQ(c->prop("Enabled"), t.enabled ? "True" : "False");
    }
    int timers = 0;
    // The comparison adds as 0 or 1 per control.
    for (const auto& c : window("Form1").controls) timers += c.kind == Kind::Timer;
    EXPECT_EQ(timers, 16);
}

TEST(TabStrips, CaptionsOfTheMainAndInnerTabStrips) {
    const WindowDescription& w = window("Form1");
    const std::pair<const char*, std::vector<std::string>> strips[] = {
        {"SSTab1",
         {"Karten einträge", "KORVANT Einstellungen", "Zeiten", "Berechtigungen / Sperrliste", "Logbuch"}},
        {"SSTab2", {"Dezimale Karten", "Binäre Karten"}},
        {"SSTab3", {"Ablauf", "Datenumwandlung", "Benützer Einstellungen"}},
    };
    // For each strip, Tabs must equal the number of captions, and TabCaption0 upward must match in
    // order. The key one past the end must be absent: asked for with the fallback "none", it
    // returns "none" only when it is not stored. For SSTab2, TabCaption0 and TabCaption1 must
    // match and TabCaption2 must be missing.
    for (const auto& [name, captions] : strips) {
        SCOPED_TRACE(name);
        const ControlDescription* c = w.find(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->prop("Tabs"), std::to_string(captions.size()));
        for (std::size_t t = 0; t < captions.size(); ++t)
            EXPECT_EQ(c->prop("TabCaption" + std::to_string(t)), captions[t]);
        EXPECT_EQ(c->prop("TabCaption" + std::to_string(captions.size()), "none"), "none");
    }
}

struct GridCase {
    const char* name;
    // A width of 0 stands for a column whose ColWidth property is not stored.
    std::vector<std::pair<std::string, int>> columns; // heading, width (0: not given)
};

// Every grid must be a Kind::FlexGrid with one fixed header row, and Cols must match the column
// count. Headers are read with the fallback "none", so an absent header fails even where the
// expected heading is empty. For example, MSFlexGrid5 must store an empty Header0. Widths use the
// same fallback: a 0 in the table expects "none", so MSFlexGrid4 must store neither ColWidth0 nor
// ColWidth1.
TEST(Grids, ColumnsHeadingsAndWidths) {
    const GridCase grids[] = {
        {"MSFlexGrid1",
         {{"Buchung", 800}, {"Korvant", 600}, {"Karte", 2600}, {"Status", 900}, {"Datum", 900},
          {"Uhrzeit", 1000}}},
        {"MSFlexGrid2",
         {{"Nr", 500}, {"KORVANT", 900}, {"Name", 2200}, {"Karte", 2800}, {"Spur", 500}, {"Zugang", 700},
          {"Z 1", 350}, {"Z 2", 350}, {"Z 3", 350}, {"Text", 2000}}},
        {"MSFlexGrid3",
         {{"Nr.", 500}, {"KORVANT", 1000}, {"Uhrzeit", 1000}, {"Tag/Datum", 1000}, {"Funktion", 1500},
          {"Zz 1", 400}, {"Zz 2", 400}, {"Zz 3", 400}}},
        {"MSFlexGrid4", {{"Eintrag", 0}, {"Namen", 0}}},
        {"MSFlexGrid5",
         {{"", 500}, {"Benutzername", 2000}, {"Drucken", 800}, {"Berechtigen", 1000}, {"Sperren", 1000},
          {"Exportieren", 0}}},
    };
    const WindowDescription& w = window("Form1");
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        const ControlDescription* c = w.find(g.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, Kind::FlexGrid);
        EXPECT_EQ(c->prop("Cols"), std::to_string(g.columns.size()));
        EXPECT_EQ(c->prop("FixedRows"), "1");
        for (std::size_t k = 0; k < g.columns.size(); ++k) {
            const std::string key = std::to_string(k);
            EXPECT_EQ(c->prop("Header" + key, "none"), g.columns[k].first) << k;
            const std::string width = g.columns[k].second ? std::to_string(g.columns[k].second) : "none";
            EXPECT_EQ(c->prop("ColWidth" + key, "none"), width) << k;
        }
    }
}

// Panels count from 1. Panel 4 alone carries the text "Status", and the other four must read
// empty. A missing width counts as "0" in the sum, which must equal the bar's own width. std::stoi
// throws on non-numeric text, which fails the test.
TEST(StatusBar, FivePanelsTheFourthShowingStatus) {
    const ControlDescription* bar = window("Form1").find("StatusBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->prop("Panels"), "5");
    EXPECT_EQ(bar->prop("PanelText4"), "Status");
    for (int p : {1, 2, 3, 5}) EXPECT_EQ(bar->prop("PanelText" + std::to_string(p)), "") << p;
    int total = 0;
    for (int p = 1; p <= 5; ++p) total += std::stoi(bar->prop("PanelWidth" + std::to_string(p), "0"));
    EXPECT_EQ(total, bar->width); // the panels fill the bar
}

// The port settings are compared as stored text: port 1, "19200,n,8,1", and a receive threshold
// and input length of 1.
TEST(SerialPort, OneCharacterPerReceiveEventAtTheModuleSpeed) {
    const ControlDescription* port = window("Form1").find("MSComm1");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->prop("CommPort"), "1");
    EXPECT_EQ(port->prop("Settings"), "19200,n,8,1");
    EXPECT_EQ(port->prop("RThreshold"), "1");
    EXPECT_EQ(port->prop("InputLen"), "1");
}

// Control arrays are looked up by name and index: Picture2 and Picture4 with indices 0..7, and 24
// Picture5 cells. Each icon starts with Tag "0", BorderStyle "0" and picture id "111". Picture4
// index 8 may lack a Visible property; the fallback "True" lets an absent property count as
// visible.
TEST(PlantView, IconsStartUnmarkedWithoutAFrameAndShowNoTerminal) {
    const WindowDescription& w = window("Form1");
    for (int t = 0; t < 8; ++t) {
        const ControlDescription* icon = w.find("Picture2", t);
        EXPECT_EQ(icon->prop("Tag"), "0") << t;
        EXPECT_EQ(icon->prop("BorderStyle"), "0") << t; // the mark sets it to 1
        EXPECT_EQ(icon->prop("Picture"), "111") << t;
        EXPECT_EQ(w.find("Picture4", t)->prop("Visible"), "False") << t;
    }
    EXPECT_EQ(w.find("Picture4", 8)->prop("Visible", "True"), "True"); // switching-time marker
    for (int i = 0; i < 24; ++i) EXPECT_EQ(w.find("Picture5", i)->prop("Tag"), "2") << i;
}

// Each page frame must sit directly on the window (empty container) rather than inside the tab
// strip. Only FrBuchungen starts visible, as test::visible reads it.
TEST(Pages, OnlyTheBookingsPageFrameShowsWhenTheWindowLoads) {
    const WindowDescription& w = window("Form1");
    const std::pair<const char*, bool> frames[] = {
        {"FrBuchungen", true},  {"FrMinGrundE", false}, {"FrZeiten", false}, {"FrSperrliste", false},
        {"FrBerecht", false},   {"FrLogbuch", false},   {"FrTexte", false},  {"Frame8", false},
    };
    for (const auto& [name, shown] : frames) {
        const ControlDescription* f = w.find(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->container, "") << name; // the program shows and hides them on the window
        EXPECT_EQ(test::visible(*f), shown) << name;
    }
}

} // namespace
} // namespace korvant::resources
