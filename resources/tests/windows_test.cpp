/*
 * Tests that check the window descriptions returned by window() and allWindows() against tables
 * written here. The tables cover window captions, control arrays and their index ranges, which
 * frame a control sits in, and how option buttons split into groups. Rules that hold for every
 * window are checked by looping over allWindows(): unique name and index pairs, valid containers,
 * and no container cycles. The helpers from window_lookup.h walk the container chains.
 */
#include "resources/tests/window_lookup.h"
#include "resources/window_description.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace korvant::resources {
namespace {

using test::containersOf;

// The table lists each window name with the caption it must have. An empty caption is a real
// expected value, not a skipped entry.
TEST(Windows, EveryWindowOfTheProgramIsDescribedWithItsCaption) {
    const std::pair<const char*, const char*> expected[] = {
        {"Form1", "KORVANT VAVEDE"},
        {"Diagnose", "Diagnose"},
        {"Diagramm", "Zeiten übersicht"},
        {"Dialog", "Einstellungen"},
        {"Dialog1", "Exportieren"},
        {"Dialog3", "Geheimzahl"},
        {"Dialog4", ""},
        {"Dialog5", "Passwort"},
        {"DruckenA", "Drucken"},
        {"frmAbout", "Info"},
        {"Geheimzahl", "Geheimzahl eingeben "},
        {"frmMenue", ""},
        {"frmMenueBearb", ""},
        {"Gruppenbdlg", "Gruppen Berechtigung (Binäre Karten)"},
        {"KartenOption", "Karten Optionen"},
    };
    // SCOPED_TRACE adds the window name to any failure inside the loop. A name that window() does
    // not know throws std::out_of_range, and gtest reports that as a failure of this test.
    for (const auto& [name, caption] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(window(name).caption, caption);
    }
    // The per-name checks cannot notice a window that is described but not listed here. Comparing
    // the counts catches that case.
    EXPECT_EQ(allWindows().size(), std::size(expected));
}

// window() compares names exactly, so the case difference in "form1" is enough to make the lookup
// fail.
TEST(Windows, UnknownWindowNameThrows) {
    EXPECT_THROW(window("Form2"), std::out_of_range);
    EXPECT_THROW(window("form1"), std::out_of_range); // names compare exactly
}

// The set is rebuilt for each window, so the same name and index may appear in two different
// windows. insert(...).second is false when the pair is already present, which flags a duplicate
// inside one window.
TEST(Windows, NoTwoControlsShareNameAndIndex) {
    for (const auto& w : allWindows()) {
        std::set<std::pair<std::string, int>> seen;
        for (const auto& c : w.controls)
            EXPECT_TRUE(seen.insert({c.name, c.index}).second)
                << w.name << "." << c.name << "(" << c.index << ") twice";
    }
}

// A name used with index -1 must not also be used with an index of 0 or more in the same window.
// If it were, find(name) and find(name, i) would reach different kinds of entry under one name.
TEST(Windows, ANameIsEitherAControlArrayOrASingleControl) {
    for (const auto& w : allWindows()) {
        std::set<std::string> single, array;
        // Negative indices go to single and all others to array. For example, Dialog's Combo1
        // elements 0 to 7 all land in array.
        for (const auto& c : w.controls) (c.index < 0 ? single : array).insert(c.name);
        for (const auto& n : single) EXPECT_EQ(array.count(n), 0u) << w.name << "." << n;
    }
}

// Every non-empty container must name a control of the same window. Menus must hang on menus, and
// every other control on a Frame or a PictureBox. A tab-page container such as "SSTab1:2" would
// fail this check.
TEST(Windows, EveryContainerIsAFrameOrPictureOfTheSameWindowAndMenusHangOnMenus) {
    for (const auto& w : allWindows()) {
        for (const auto& c : w.controls) {
            // An empty container means the control sits directly on the window, so there is no
            // parent to check.
            if (c.container.empty()) continue;
            SCOPED_TRACE(w.name + "." + c.name);
            const ControlDescription* parent = w.find(c.container);
            // ASSERT ends only this iteration's checks. The parent is dereferenced below, so the
            // loop must not go on when it is null.
            ASSERT_NE(parent, nullptr) << "container " << c.container << " missing";
            if (c.kind == Kind::Menu)
                EXPECT_EQ(parent->kind, Kind::Menu);
            else
                EXPECT_TRUE(parent->kind == Kind::Frame || parent->kind == Kind::PictureBox);
            // containersOf stops after 20 entries. A cycle therefore yields exactly 20 entries,
            // while a chain that ends yields fewer.
            EXPECT_LT(containersOf(w, c).size(), 20u); // no container cycle
        }
    }
}

// One row per control array: the window, the shared name, the kind every element must have, and
// the element count.
struct ControlArray {
    const char* window;
    const char* name;
    Kind kind;
    int count;
};

// count means the indices must be exactly 0 to count-1. For example, Picture5 in Form1 needs
// elements 0 to 23.
const ControlArray kArrays[] = {
    {"Form1", "Picture2", Kind::PictureBox, 8}, {"Form1", "Label6", Kind::Label, 8},
    {"Form1", "Label7", Kind::Label, 8},        {"Form1", "Label11", Kind::Label, 8},
    {"Form1", "Picture4", Kind::PictureBox, 9}, {"Form1", "Picture5", Kind::PictureBox, 24},
    {"Form1", "Label8", Kind::Label, 5},        {"Form1", "Text10", Kind::TextBox, 2},
    {"Dialog", "Combo1", Kind::ComboBox, 8},    {"Dialog", "Label7", Kind::Label, 8},
    {"Dialog", "Check5", Kind::CheckBox, 8},    {"Dialog", "Check6", Kind::CheckBox, 8},
};

TEST(Windows, ControlArraysHaveEveryElementAndNoOther) {
    for (const auto& a : kArrays) {
        SCOPED_TRACE(std::string(a.window) + "." + a.name);
        const WindowDescription& w = window(a.window);
        std::set<int> indices;
        for (const auto& c : w.controls)
            if (c.name == a.name) {
                indices.insert(c.index);
                // The kinds are compared as names so that a mismatch prints readable text instead
                // of an enum value.
                EXPECT_EQ(kindName(c.kind), kindName(a.kind));
            }
        std::set<int> expected;
        // For Text10 with count 2, expected is {0, 1}. A single control with the same name would
        // add -1 to indices and fail the comparison.
        for (int i = 0; i < a.count; ++i) expected.insert(i);
        EXPECT_EQ(indices, expected);
    }
}

// The captions are checked against what dialog() builds. Element t of Label7 reads "KORVANT"
// followed by t+1, so element 0 shows 1 and element 7 shows 8.
TEST(Windows, SettingsDialogArraysCarryTheirCaptions) {
    const WindowDescription& w = window("Dialog");
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(w.find("Label7", t)->caption, "KORVANT " + std::to_string(t + 1));
        EXPECT_EQ(w.find("Check5", t)->caption, "Berechtigt");
        EXPECT_EQ(w.find("Check6", t)->caption, "Abgelehnt");
    }
}

// index -1 selects a single control. A value of 0 or more selects one element of a control array.
struct Inside {
    const char* window;
    const char* name;
    int index;
    const char* container; // a frame somewhere up the chain, by name or by caption
};

// Controls whose frame matters: the program shows and hides frames with everything in them.
const Inside kInside[] = {
    {"Form1", "MSFlexGrid1", -1, "FrBuchungen"},
    {"Form1", "ButBerechtigen", -1, "FrBuchungen"},
    {"Form1", "Label12", -1, "Info"},
    {"Form1", "Label12", -1, "FrBuchungen"},
    {"Form1", "List2", -1, "FrMinGrundE"},
    {"Form1", "Label11", 7, "FrMinGrundE"},
    {"Form1", "Combo2", -1, "FrMinGrundE"},
    {"Form1", "Eingabe2", -1, "FrMinGrundE"},
    {"Form1", "Label9", -1, "Info"},
    {"Form1", "Label9", -1, "FrMinGrundE"},
    {"Form1", "List3", -1, "Frame5"},
    {"Form1", "Text10", 1, "Frame5"},
    {"Form1", "ButStandardTexte", -1, "Frame5"},
    {"Form1", "Frame5", -1, "FrMinGrundE"},
    {"Form1", "Command21", -1, "Eigenschaften"},
    {"Form1", "MSFlexGrid3", -1, "FrZeiten"},
    {"Form1", "Command5", -1, "Bearbeiten"},
    {"Form1", "Text4", -1, "Bearbeiten"},
    {"Form1", "Buttondiagramm", -1, "FrZeiten"},
    {"Form1", "MSFlexGrid2", -1, "FrSperrliste"},
    {"Form1", "SSTab2", -1, "FrSperrliste"},
    {"Form1", "Text11", -1, "FrSperrliste"},
    {"Form1", "Command3", -1, "FrSperrliste"},
    {"Form1", "MSFlexGrid4", -1, "FrBerecht"},
    {"Form1", "Text8", -1, "FrBerecht"},
    {"Form1", "Command24", -1, "FrBerecht"},
    {"Form1", "Command30", -1, "FrBerecht"},
    {"Form1", "SSTab3", -1, "FrLogbuch"},
    {"Form1", "List1", -1, "FrLogbuch"},
    {"Form1", "List5", -1, "FrLogbuch"},
    {"Form1", "MSFlexGrid5", -1, "FrLogbuch"},
    {"Form1", "Check4", -1, "Ablaufdokumentation"},
    {"Form1", "Check10", -1, "Ablaufdokumentation"},
    {"Form1", "Command8", -1, "Ablaufdokumentation"},
    {"Dialog", "Option6", -1, "Verbindungsart"},
    {"Dialog", "Text3", -1, "Verbindungsart"},
    {"Dialog", "Combo1", 7, "Betriebsart"},
    {"Dialog", "Check6", 0, "Aufzeichnung der Daten"},
    {"Dialog", "Text4", -1, "Aufzeichnung aktualisieren"},
    {"Dialog", "Check1", -1, "Zeitzonen"},
    {"Dialog", "Text6", -1, "Binäre KORVANT"},
    {"Dialog", "Text7", -1, "Anlagennummern"},
    {"Dialog1", "Text2", -1, "Frame2"},
    {"Dialog1", "Option5", -1, "Frame1"},
    {"Dialog3", "altPass", -1, "Aktuell"},
    {"Dialog3", "neuPass2", -1, "Neue"},
    {"DruckenA", "Option5", -1, "Auswahl"},
    {"Gruppenbdlg", "Label1", -1, "Frame6"},
    {"Gruppenbdlg", "Text1", -1, "Frame7"},
    {"Gruppenbdlg", "Frame7", -1, "Frame1"},
    {"Gruppenbdlg", "Combo2", -1, "Frame3"},
    {"Gruppenbdlg", "Frame3", -1, "Frame1"},
    {"Gruppenbdlg", "Option2", -1, "Frame5"},
    {"Gruppenbdlg", "Combo3", -1, "Frame4"},
    {"Gruppenbdlg", "Check4", -1, "Frame2"},
    {"KartenOption", "Label3", -1, "Aktuelle Karte"},
    {"KartenOption", "Check3", -1, "Berechtigte Zeitzonen"},
};

// A control passes if any container on its chain matches, so nesting through inner frames is
// allowed. This is why a control can be listed under two frames, as Label12 of Form1 is.
TEST(Windows, ControlsLieInTheirFrames) {
    for (const auto& in : kInside) {
        SCOPED_TRACE(std::string(in.window) + "." + in.name + " in " + in.container);
        const WindowDescription& w = window(in.window);
        const ControlDescription* c = w.find(in.name, in.index);
        ASSERT_NE(c, nullptr);
        bool found = false;
        for (const ControlDescription* f : containersOf(w, *c))
            found = found || f->name == in.container || f->caption == in.container;
        EXPECT_TRUE(found);
    }
}

// Option buttons form a group with the others of their container; a wrong container would
// let choosing one clear a choice of an unrelated group.
TEST(Windows, OptionButtonGroupsAreSeparate) {
    // Each inner list is one group of option buttons. A window lists every option button it has,
    // grouped by the container they must share.
    const std::vector<std::pair<const char*, std::vector<std::vector<const char*>>>> groups = {
        {"Form1", {{"Option1", "Option2", "Option3"}}},
        {"Dialog",
         {{"Option4", "Option5", "Option6", "Option7"},
          {"Option8", "Option9", "Option10"},
          {"Option11", "Option12"},
          {"Option1", "Option2"}}},
        {"Dialog1", {{"Option1", "Option2", "Option3"}, {"Option4", "Option5"}}},
        {"DruckenA", {{"Option1", "Option2", "Option3", "Option4", "Option5"}}},
        {"Geheimzahl", {{"Option1", "Option2"}}},
        {"Gruppenbdlg", {{"Option1", "Option2"}, {"Option3", "Option4"}}},
    };
    for (const auto& [name, sets] : groups) {
        SCOPED_TRACE(name);
        const WindowDescription& w = window(name);
        std::set<std::string> groupContainers;
        std::size_t options = 0;
        for (const auto& set : sets) {
            // The group's container is taken from the group's first button, and every other member
            // must match it.
            const std::string container = w.find(set.front())->container;
            for (const char* o : set) EXPECT_EQ(w.find(o)->container, container) << o;
            // Two groups in the same container would merge into one group, so each group's
            // container must be new within the window.
            EXPECT_TRUE(groupContainers.insert(container).second) << "two groups share " << container;
            options += set.size();
        }
        std::size_t described = 0;
        // The bool adds 1 for each option button. For Dialog, 4+3+2+2 gives 11, which matches the
        // eleven option buttons dialog() creates. An unlisted option button would make the counts
        // differ.
        for (const auto& c : w.controls) described += c.kind == Kind::OptionButton;
        EXPECT_EQ(described, options);
    }
}

} // namespace
} // namespace korvant::resources
