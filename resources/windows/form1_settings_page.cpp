#include "resources/windows/build.h"
#include "resources/windows/form1_layout.h"
#include "resources/windows/form1_parts.h"

namespace korvant::resources::windows {

using namespace build;
using namespace form1_layout;

// Page "KORVANT Einstellungen": the settings list, one value cell per terminal under the
// terminal's column of the plant view, the editors that open over a cell, help and
// capacity texts, the display-text editor, the terminal job buttons and the byte monitor.
Controls form1SettingsPage() {
    const std::string page = "FrMinGrundE";
    const Props hidden{{"Visible", "False"}};
    Controls c;
    c.push_back(control(Kind::Frame, page, "", kPageFrame, "", {{"Anchor", "LTRB"}, {"Visible", "False"}}));
    c.push_back(control(Kind::ListBox, "List2", "", {kFrameMargin, kCaptionTop, 2220, 4560}, page));
    for (int t = 0; t < 8; ++t)
        c.push_back(element(Kind::Label, "Label11", t, "", {valueCellLeft(t), kCaptionTop, kLabelWidth, 285},
                            page, {{"Alignment", "2"}, {"BorderStyle", "1"}}));
    // Choice box and number box: hidden until a value cell is clicked, then laid over it.
    c.push_back(control(Kind::ComboBox, "Combo2", "", {valueCellLeft(0), kCaptionTop, kLabelWidth, 315},
                        page, hidden));
    c.push_back(control(Kind::TextBox, "Eingabe2", "", {valueCellLeft(0), kCaptionTop, kLabelWidth, 285},
                        page, hidden));
    c.push_back(control(Kind::CommandButton, "Command9", "Auf alle KORVANT anwenden",
                        {valueCellLeft(0), 645, 2880, 375}, page, {{"Enabled", "False"}}));

    c.push_back(control(Kind::Frame, "Frame2", "Info", {valueCellLeft(0), 1140, 6120, 1380}, page));
    c.push_back(control(Kind::Label, "Label9", "", {120, 240, 5880, 780}, "Frame2"));
    c.push_back(control(Kind::Label, "Label10", "", {120, 1050, 5880, 255}, "Frame2"));

    c.push_back(control(Kind::Frame, "Frame5", "Texte bei", {valueCellLeft(0), 2640, 6120, 2160}, page,
                        hidden));
    c.push_back(control(Kind::ListBox, "List3", "", {120, 240, 2400, 1800}, "Frame5"));
    c.push_back(element(Kind::TextBox, "Text10", 0, "1234567890123456", {2640, 240, 3360, 315}, "Frame5",
                        {{"FontName", "Courier New"}}));
    c.push_back(element(Kind::TextBox, "Text10", 1, "", {2640, 660, 3360, 315}, "Frame5",
                        {{"FontName", "Courier New"}}));
    c.push_back(control(Kind::CommandButton, "ButStandardTexte", "Standard Text eintragen",
                        {2640, 1200, 3360, kButtonHeight}, "Frame5"));

    // Capacities of the card lists: four texts, then the terminal's name and mode.
    for (int k = 0; k < 4; ++k)
        c.push_back(element(Kind::Label, "Label8", k, "", {8700, 1140 + 285 * k, 6060, 255}, page));
    c.push_back(element(Kind::Label, "Label8", 4, "", {8700, 2280, 6060, 510}, page));

    c.push_back(control(Kind::Frame, "Frame3", "Eigenschaften", {8700, 2880, 6060, 1980}, page));
    const int col[2] = {120, 3120};
    const int row[4] = {240, 660, 1080, 1500};
    auto button = [&](const char* name, const char* caption, int r, int k, Props p = {}) {
        c.push_back(control(Kind::CommandButton, name, caption, {col[k], row[r], 2820, 375}, "Frame3",
                            std::move(p)));
    };
    button("Command10", "Version aktualisieren", 0, 0);
    button("Command14", "Auslesen", 0, 1);
    button("Command16", "Download", 1, 0);
    button("Command12", "passwort Senden", 1, 1);
    button("Command11", "Abfrage fortsetzen", 2, 0);
    button("Command17", "19200 Baud", 2, 1);
    button("Command21", "Abbrechen", 3, 0);
    button("Command13", "Command13", 3, 1, hidden); // read-out request, run from code only

    // Byte monitor: the received bytes, the last frame sent and the last message received,
    // and the line of one image byte after each store.
    c.push_back(control(Kind::ListBox, "List4", "", {kFrameMargin, 4980, 8460, 2880}, page,
                        {{"Anchor", "LTB"}}));
    c.push_back(control(Kind::TextBox, "Text1", "", {8700, 4980, 6060, 285}, page, hidden));
    c.push_back(control(Kind::TextBox, "Text2", "", {8700, 5325, 6060, 285}, page, hidden));
    c.push_back(control(Kind::CheckBox, "Check5", "Byte-Monitor", {8700, 5700, 2820, 285}, page));
    c.push_back(control(Kind::TextBox, "Text14", "", {11640, 5700, 1200, 285}, page));
    c.push_back(control(Kind::CommandButton, "Command25", "Command25", {8700, 6105, 2820, 375}, page));
    c.push_back(control(Kind::CommandButton, "Command15", "Command15", {11640, 6105, 2820, 375}, page,
                        hidden));
    c.push_back(control(Kind::TextBox, "Text3", "", {8700, 6585, 6060, 285}, page, hidden));
    return c;
}

} // namespace korvant::resources::windows
