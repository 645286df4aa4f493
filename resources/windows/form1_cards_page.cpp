/*
 * Describes the card-list page. The hidden page frame holds a two-tab strip, a ten-column card
 * grid under it, three hidden in-cell editors and a right column of a label, two text boxes and
 * two buttons. A second hidden frame follows. It has no parent, so its box is in window
 * coordinates, and it covers the page from just above the card grid down to the page bottom. It
 * holds its own grid, two hidden text boxes and six stacked buttons.
 */
#include "resources/windows/build.h"
#include "resources/windows/form1_layout.h"
#include "resources/windows/form1_parts.h"

namespace korvant::resources::windows {

using namespace build;
using namespace form1_layout;

// Page "Berechtigungen / Sperrliste": the card list with its sub-page strip ("Dezimale
// Karten", "Binäre Karten"), and the authorisation frame that the binary sub-page lays
// over the card list below the sub-page strip.
Controls form1CardsPage() {
    const std::string page = "FrSperrliste";
    const Props hidden{{"Visible", "False"}};
    const Props rightAnchor{{"Anchor", "TR"}};
    const int stripHeight = 420;
    // This is 240 + 420 + 120 = 780, so the list starts one margin below the sub-page strip.
    const int listTop = kCaptionTop + stripHeight + kFrameMargin;
    // This is 11880 - 240 = 11640, the same width the bookings grid gets, which leaves a 120 gap
    // before the right column.
    const int gridWidth = kRightColumnLeft - 2 * kFrameMargin;
    auto right = [&](int top, int height) { return Box{kRightColumnLeft, top, kRightColumnWidth, height}; };

    Controls c;
    c.push_back(control(Kind::Frame, page, "", kPageFrame, "", {{"Anchor", "LTRB"}, {"Visible", "False"}}));
    c.push_back(control(Kind::TabStrip, "SSTab2", "",
                        {kFrameMargin, kCaptionTop, kPageFrame.width - 2 * kFrameMargin, stripHeight}, page,
                        with(tabProps({"Dezimale Karten", "Binäre Karten"}), {{"Anchor", "LTR"}})));
    // The grid's height is 7980 - 780 - 120 = 7080, so it ends one margin above the page frame's
    // bottom.
    const Box grid{kFrameMargin, listTop, gridWidth, kPageFrame.height - listTop - kFrameMargin};
    c.push_back(control(Kind::FlexGrid, "MSFlexGrid2", "", grid, page,
                        with(gridProps(2, 1,
                                       {{"Nr", 500},
                                        {"KORVANT", 900},
                                        {"Name", 2200},
                                        {"Karte", 2800},
                                        {"Spur", 500},
                                        {"Zugang", 700},
                                        {"Z 1", 350},
                                        {"Z 2", 350},
                                        {"Z 3", 350},
                                        {"Text", 2000}}),
                             {{"Anchor", "LTRB"}})));
    // In-cell editors of the Name, Text and Karte columns, laid over a cell when needed.
    for (const char* editor : {"Text11", "Text12", "Text13"})
        c.push_back(control(Kind::TextBox, editor, "", {grid.left, grid.top, 2200, 285}, page,
                            with(hidden, {{"Tag", "0"}})));
    // The right-column tops are offsets from listTop. With listTop at 780, the label spans 780 to
    // 1275, the text boxes start at 1395 and 1800, and the buttons start at 2280 and 2895, 615
    // apart.
    c.push_back(control(Kind::Label, "Label3", "", right(listTop, 495), page, rightAnchor));
    c.push_back(control(Kind::TextBox, "Text6", "", right(listTop + 615, 285), page, rightAnchor));
    c.push_back(control(Kind::TextBox, "Text7", "", right(listTop + 1020, 285), page, rightAnchor));
    c.push_back(control(Kind::CommandButton, "Command3", "Übertragen", right(listTop + 1500, kButtonHeight),
                        page, rightAnchor));
    c.push_back(control(Kind::CommandButton, "Command2", "Löschen", right(listTop + 2115, kButtonHeight),
                        page, rightAnchor));

    const std::string binary = "FrBerecht";
    // The frame's parent is the window, so kPageFrame.top converts the page-relative list top:
    // 2280 + 780 - 120 = 2940. That is one margin above where the card grid begins on screen
    // (3060).
    const int binaryTop = kPageFrame.top + listTop - kFrameMargin;
    c.push_back(control(Kind::Frame, binary, "",
                        {kPageFrame.left, binaryTop, kPageFrame.width,
                         kPageFrame.top + kPageFrame.height - binaryTop},
                        "", {{"Anchor", "LTRB"}, {"Visible", "False"}}));
    // This is the same height the frame was just given: 2280 + 7980 - 2940 = 7320. The frame's
    // bottom therefore matches the page frame's bottom at 10260.
    const int binaryHeight = kPageFrame.top + kPageFrame.height - binaryTop;
    // The grid's height is 7320 - 240 - 120 = 6960, so it ends one margin above the frame's
    // bottom.
    const Box grid4{kFrameMargin, kCaptionTop, gridWidth, binaryHeight - kCaptionTop - kFrameMargin};
    c.push_back(control(Kind::FlexGrid, "MSFlexGrid4", "", grid4, binary,
                        with(gridProps(3, 1, {{"Eintrag", 0}, {"Namen", 0}}), {{"Anchor", "LTRB"}})));
    // Both hidden text boxes start at the grid's top-left corner, like the editors on the card
    // list.
    c.push_back(control(Kind::TextBox, "Text8", "", {grid4.left, grid4.top, 2200, 285}, binary, hidden));
    c.push_back(control(Kind::TextBox, "Text9", "", {grid4.left, grid4.top, 2200, 285}, binary, hidden));
    // Command24 runs the conversion; 26 to 30 are the test buttons of this frame.
    const char* tests[6][2] = {{"Command24", "Command24"}, {"Command26", "Korvant4"},
                               {"Command27", "Korvant3"},  {"Command30", "Command30"},
                               {"Command28", "Löschen"},   {"Command29", "Command29"}};
    // The tops are 240 + 465k, from 240 to 2565. Each button is 375 high, which leaves a 90 gap
    // between buttons. The second string of each pair is the caption, so Command26, Command27 and
    // Command28 show different text than their names.
    for (int k = 0; k < 6; ++k)
        c.push_back(control(Kind::CommandButton, tests[k][0], tests[k][1], right(kCaptionTop + 465 * k, 375),
                            binary, rightAnchor));
    return c;
}

} // namespace korvant::resources::windows
