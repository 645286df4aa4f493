#include "resources/windows/build.h"
#include "resources/windows/form1_layout.h"
#include "resources/windows/form1_parts.h"

#include <string>

namespace korvant::resources::windows {

using namespace build;
using namespace form1_layout;

// The plant view along the top of the main window: the link indicators on the left, then
// one column per terminal with its icon, changed-marker, name, state and three time-zone
// cells. The program draws mark boxes and state bars around the icons on the window itself,
// so icons and cells sit directly on the window.
Controls form1PlantView() {
    Controls c;
    c.push_back(control(Kind::PictureBox, "Picture1", "", {120, 120, 1500, 450}, "",
                        {{"Picture", "101"}, {"BorderStyle", "0"}}));
    c.push_back(control(Kind::PictureBox, "Picture3", "", {1740, 120, 495, 450}, "",
                        {{"Picture", "114"}, {"BorderStyle", "0"}}));
    // Rest position of the progress bar; transfers move it under the terminal's icon.
    c.push_back(control(Kind::ProgressBar, "ProgressBar1", "", {120, 840, 1500, 255}, "",
                        {{"Visible", "False"}}));
    // Element 8 of the changed-markers is the marker of unsent switching times.
    c.push_back(element(Kind::PictureBox, "Picture4", 8, "", {1740, 840, 240, 240}, "",
                        {{"Picture", "118"}, {"BorderStyle", "0"}}));

    for (int t = 0; t < 8; ++t) {
        const int x = columnLeft(t);
        c.push_back(element(Kind::PictureBox, "Picture2", t, "",
                            {x + kIconInset, kIconTop, kIconSize, kIconSize}, "",
                            {{"Picture", "111"}, {"BorderStyle", "0"}, {"Tag", "0"}}));
        c.push_back(element(Kind::PictureBox, "Picture4", t, "", {x + 1200, kIconTop, 240, 240}, "",
                            {{"Picture", "118"}, {"BorderStyle", "0"}, {"Visible", "False"}}));
        c.push_back(element(Kind::Label, "Label6", t, "",
                            {x + kLabelInset, kNameTop, kLabelWidth, 255}, "", {{"Alignment", "2"}}));
        c.push_back(element(Kind::Label, "Label7", t, "",
                            {x + kLabelInset, kStateTop, kLabelWidth, 255}, "", {{"Alignment", "2"}}));
        for (int z = 0; z < 3; ++z)
            c.push_back(element(Kind::PictureBox, "Picture5", 3 * t + z, "",
                                {x + 300 + 360 * z, kZoneTop, kZoneSize, kZoneSize}, "",
                                {{"Picture", "122"}, {"BorderStyle", "0"}, {"Tag", "2"}}));
    }
    // The name box opens over a terminal's name when it is double-clicked.
    c.push_back(control(Kind::TextBox, "Eingabe", "",
                        {columnLeft(0) + kLabelInset, kNameTop, kLabelWidth, 285}, "",
                        {{"Visible", "False"}}));
    return c;
}

} // namespace korvant::resources::windows
