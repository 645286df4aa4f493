// The time-zone cells of the binary card page and the test buttons beside them.
#include "platform/text/vbstring.h"
#include "shell/view/plant_icons.h"
#include "shell/view/plant_view.h"

namespace korvant::shell {

namespace {

using namespace plantview;

constexpr int kFirstCardRow = 3; // rows 0 to 2 of the authorisation grid are headings
constexpr int kZoneBitmap = 512; // time zone 1's bitmap in a binary terminal's image

platform::PictureBox& cell(const platform::Form& f, int i) { return f.get<platform::PictureBox>("Picture5", i); }

} // namespace

void PlantView::Picture5_Click(int i) {
    auto& f = form1();
    auto& grid = f.get<platform::FlexGrid>("MSFlexGrid4");
    const int row = grid.row();
    // Without a card row there is no card whose zones the cell could set.
    if (row < kFirstCardRow || row >= grid.rows()) return;

    auto& clicked = cell(f, i);
    clicked.setTag(clicked.tag() == "1" ? "0" : "1");
    Picture5_Paint(i);

    const int t = i / 3;
    std::string zones, gridText;
    int mode = 0;
    for (int z = 0; z < 3; ++z) {
        if (platform::val(cell(f, 3 * t + z).tag()) == 1) {
            zones += "1";
            gridText += "B ";
            mode = 1;
        } else {
            zones += "-";
            gridText += "- ";
        }
    }

    auto& plant = *ctx_.sub.plant;
    auto notBinary = [&](int j) {
        for (int z = 0; z < 3; ++z) cell(f, 3 * j + z).setTag("2");
    };
    if (page() == 0) {
        for (int j = 0; j < kTerminals; ++j)
            if (plant.betriebsart(j) != '4') notBinary(j);
    } else if (page() == 3 && binaryCardsShown()) {
        ctx_.sub.cardimage->KartenBerechtigungSetzen(t + 1, mode, plant.optionen.GROUPCODE,
                                                     std::to_string(row - kFirstCardRow), zones);
        int before = 0; // terminals before t that have no column in the grid
        for (int j = 0; j < kTerminals; ++j) {
            // The grid has a column per binary terminal after the two name columns.
            if (j == t) grid.setTextMatrix(row, t - before + 2, gridText);
            if (plant.betriebsart(j) != '4') {
                notBinary(j);
                ++before;
            }
        }
    }
    ctx_.sub.shell->Testaktuel();

    auto& list = f.get<platform::ListBox>("List5");
    list.clear();
    const auto& image = plant.Speicherabbild[0];
    for (int n = 0; n <= 200; ++n) list.addItem(platform::str(kZoneBitmap + n) + platform::str(image.byte(kZoneBitmap + n)));
}

void PlantView::Picture5_Paint(int i) {
    if (!binaryCardsShown()) return;
    auto& f = form1();
    auto& c = cell(f, i);
    const std::string& tag = c.tag();
    if (tag == "1" || tag == "0") {
        outline(f, zoneFrame(c), tag == "1" ? kGreen : kRed);
        c.setEnabled(true);
    } else if (tag == "2") {
        outline(f, zoneFrame(c), std::nullopt);
        c.setEnabled(false);
    }
}

void PlantView::dump(int slot, int from, int to) {
    auto& list = form1().get<platform::ListBox>("List5");
    const auto& image = ctx_.sub.plant->Speicherabbild[static_cast<std::size_t>(slot)];
    for (int b = from; b <= to; ++b) list.addItem("pos:" + platform::str(b) + " Wert=" + platform::str(image.byte(b)));
}

void PlantView::Command26_Click() { dump(3, 270, 300); }
void PlantView::Command27_Click() { dump(2, 760, 790); }
void PlantView::Command30_Click() { dump(0, 512, 790); }
void PlantView::Command28_Click() { form1().get<platform::ListBox>("List5").clear(); }
void PlantView::Command29_Click() { form1().control("FrBerecht").setVisible(true); }

} // namespace korvant::shell
