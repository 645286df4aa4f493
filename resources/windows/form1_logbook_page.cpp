/*
 * Describes the logbook page. The hidden page frame holds a three-tab strip and one shared view
 * box, on which a list, a second list and a users grid are stacked; only List1 is not hidden when
 * the window loads. To the right sits a trace frame whose six check boxes and four buttons are
 * placed by a running top. Two more hidden, empty frames follow, and they cover the page area at
 * window level.
 */
#include "resources/windows/build.h"
#include "resources/windows/form1_layout.h"
#include "resources/windows/form1_parts.h"

namespace korvant::resources::windows {

using namespace build;
using namespace form1_layout;

// Page "Logbuch": the view strip ("Ablauf", "Datenumwandlung", "Benützer Einstellungen")
// over one view area that shows the event list, the conversion messages or the users grid,
// and beside it the trace switches and the logbook buttons. Also the two frames that no
// page shows.
Controls form1LogbookPage() {
    const std::string page = "FrLogbuch";
    const Props hidden{{"Visible", "False"}};
    const int stripHeight = 420;
    // This is 240 + 420 + 120 = 780, so the view starts one margin below the strip.
    const int viewTop = kCaptionTop + stripHeight + kFrameMargin;
    const int sideWidth = 4080;
    // This is 14880 - 120 - 4080 = 10680, which puts the trace frame one margin inside the page
    // frame's right edge.
    const int sideLeft = kPageFrame.width - kFrameMargin - sideWidth;
    // The view is 10680 - 240 = 10440 wide. Starting at 120, it ends at 10560, one margin left of
    // the trace frame. Its height is 7980 - 780 - 120 = 7080.
    const Box view{kFrameMargin, viewTop, sideLeft - 2 * kFrameMargin,
                   kPageFrame.height - viewTop - kFrameMargin};
    const Props stretch{{"Anchor", "LTRB"}};

    Controls c;
    c.push_back(control(Kind::Frame, page, "", kPageFrame, "", {{"Anchor", "LTRB"}, {"Visible", "False"}}));
    c.push_back(control(Kind::TabStrip, "SSTab3", "",
                        {kFrameMargin, kCaptionTop, kPageFrame.width - 2 * kFrameMargin, stripHeight}, page,
                        with(tabProps({"Ablauf", "Datenumwandlung", "Benützer Einstellungen"}),
                             {{"Anchor", "LTR"}})));
    // List1, List5 and MSFlexGrid5 share this one box. Of the three, only List1 has no hidden
    // property.
    c.push_back(control(Kind::ListBox, "List1", "", view, page, stretch));
    c.push_back(control(Kind::ListBox, "List5", "", view, page, with(stretch, hidden)));
    c.push_back(control(Kind::FlexGrid, "MSFlexGrid5", "", view, page,
                        with(gridProps(2, 1,
                                       {{"", 500},
                                        {"Benutzername", 2000},
                                        {"Drucken", 800},
                                        {"Berechtigen", 1000},
                                        {"Sperren", 1000},
                                        {"Exportieren", 0}}),
                             with(stretch, hidden))));

    const std::string trace = "Ablaufdokumentation";
    c.push_back(control(Kind::Frame, trace, "Ablaufdokumentation", {sideLeft, viewTop, sideWidth, 4800}, page,
                        {{"Anchor", "TR"}}));
    // The indent moves a row right and shrinks its width by the same amount, so every row's right
    // edge stays at 3960.
    struct Row {
        Kind kind;
        const char* name;
        const char* caption;
        int indent;
    };
    const Row rows[] = {
        {Kind::CheckBox, "Check4", "detailierte Ereignisse", 0},
        {Kind::CheckBox, "Check9", "Funktionen", 240},
        {Kind::CheckBox, "Check8", "Variablen", 240},
        {Kind::CheckBox, "Check7", "Fehler", 240},
        {Kind::CheckBox, "Check6", "in Datei Speichern", 0},
        {Kind::CheckBox, "Check10", "Monitor", 0},
    };
    // The six rows get tops 300, 645, 990, 1335, 1680 and 2025. After the loop, top is 2370.
    int top = 300;
    for (const auto& r : rows) {
        c.push_back(control(r.kind, r.name, r.caption, {120 + r.indent, top, 3840 - r.indent, 285}, trace));
        top += 345;
    }
    // The extra 90 separates the buttons from the check boxes. The buttons then get tops 2460,
    // 2925, 3390 and 3855, and the last one ends at 4230, inside the 4800-high frame.
    top += 90;
    const char* buttons[4][2] = {{"Command23", "Logbuch löschen"},
                                 {"Command22", "Logbuch Drucken"},
                                 {"Command7", "Funkuhrzeit abfragen"},
                                 {"Command8", "Testeintrag"}};
    for (const auto& b : buttons) {
        c.push_back(control(Kind::CommandButton, b[0], b[1], {120, top, 3840, 375}, trace));
        top += 465;
    }

    // Both frames have the window as parent and get no children in this list.
    c.push_back(control(Kind::Frame, "FrTexte", "", kPageFrame, "", with(hidden, {{"Anchor", "LTRB"}})));
    c.push_back(control(Kind::Frame, "Frame8", "", kPageFrame, "", with(hidden, {{"Anchor", "LTRB"}})));
    return c;
}

} // namespace korvant::resources::windows
