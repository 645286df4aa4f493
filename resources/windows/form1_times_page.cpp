/*
 * Builds the control list of Form1's "Zeiten" page: a page frame that starts hidden, the
 * switching-time grid filling its left part, and a right-hand column holding the "Bearbeiten"
 * entry frame, an empty message label and two buttons. Each control names its parent by name: page
 * children name "FrZeiten" and entry children name "Frame4". Each frame is pushed before the
 * controls that name it. The page frame and the grid are anchored LTRB, while every control of the
 * right column is anchored TR.
 */
#include "resources/windows/build.h"
#include "resources/windows/form1_layout.h"
#include "resources/windows/form1_parts.h"

namespace korvant::resources::windows {

using namespace build;
using namespace form1_layout;

// Page "Zeiten": the switching-time grid and, to its right, the entry frame "Bearbeiten",
// the message line and the transfer and chart buttons.
Controls form1TimesPage() {
    const std::string page = "FrZeiten";
    // This value is the shared edge. The grid runs from kFrameMargin to rightLeft - kFrameMargin,
    // which leaves one margin of gap before the right column starts here.
    const int rightLeft = 8880;
    // This is the width of the right column. The two lower buttons are 2880 wide each and the
    // second starts 3000 in, so together they end exactly at 5880.
    const int rightWidth = 5880;
    const Props rightAnchor{{"Anchor", "TR"}};
    Controls c;
    c.push_back(control(Kind::Frame, page, "Schaltzeiten", kPageFrame, "",
                        {{"Anchor", "LTRB"}, {"Visible", "False"}}));
    c.push_back(control(Kind::FlexGrid, "MSFlexGrid3", "",
                        {kFrameMargin, kCaptionTop, rightLeft - 2 * kFrameMargin,
                         kPageFrame.height - kCaptionTop - kFrameMargin},
                        page,
                        with(gridProps(2, 1,
                                       {{"Nr.", 500},
                                        {"KORVANT", 1000},
                                        {"Uhrzeit", 1000},
                                        {"Tag/Datum", 1000},
                                        {"Funktion", 1500},
                                        {"Zz 1", 400},
                                        {"Zz 2", 400},
                                        {"Zz 3", 400}}),
                             {{"Anchor", "LTRB"}})));

    const std::string entry = "Frame4";
    c.push_back(control(Kind::Frame, entry, "Bearbeiten", {rightLeft, kCaptionTop, rightWidth, 2640}, page,
                        rightAnchor));
    c.push_back(control(Kind::TextBox, "Text4", "00:00", {120, 360, 900, 285}, entry));
    c.push_back(control(Kind::ComboBox, "Combo1", "", {1140, 360, 1800, 315}, entry));
    c.push_back(control(Kind::TextBox, "Text5", "01-01-02", {3060, 360, 1200, 285}, entry,
                        {{"Enabled", "False"}}));
    const char* functions[3] = {"Geschlossen", "Geöffnet", "Kontrolliert"};
    // Option k+1 and Check k+1 share a row at 900 + 330k, so the rows sit at 900, 1230 and 1560.
    // Only Option1 starts selected, and every zone check box starts disabled.
    for (int k = 0; k < 3; ++k) {
        c.push_back(control(Kind::OptionButton, "Option" + std::to_string(k + 1), functions[k],
                            {120, 900 + 330 * k, 1800, 255}, entry, k == 0 ? Props{{"Value", "True"}} : Props{}));
        c.push_back(control(Kind::CheckBox, "Check" + std::to_string(k + 1), "Zeitzone " + std::to_string(k + 1),
                            {2160, 900 + 330 * k, 1800, 255}, entry, {{"Enabled", "False"}}));
    }
    c.push_back(control(Kind::CommandButton, "Command5", "Eintragen", {120, 2040, 2700, 435}, entry));
    c.push_back(control(Kind::CommandButton, "Command6", "Eintrag löschen", {2940, 2040, 2700, 435}, entry));

    c.push_back(control(Kind::Label, "Label5", "", {rightLeft, 3000, rightWidth, 495}, page, rightAnchor));
    c.push_back(control(Kind::CommandButton, "Command4", "Übertragen und Speichern",
                        {rightLeft, 3600, 2880, kButtonHeight}, page, rightAnchor));
    c.push_back(control(Kind::CommandButton, "Buttondiagramm", "Diagramm",
                        {rightLeft + 3000, 3600, 2880, kButtonHeight}, page, rightAnchor));
    return c;
}

} // namespace korvant::resources::windows
