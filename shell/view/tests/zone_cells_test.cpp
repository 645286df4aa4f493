// The time-zone cells of the binary card page and the test buttons beside them.
#include "shell/view/tests/view_fixture.h"

using namespace korvant;
using namespace korvant::shell::testing;
using namespace korvant::shell::plantview;

namespace {

// Plant "33240143" puts binary cards on terminals 4 and 7 with group code 123, in a grid of three
// header rows and 4096 card rows, where row 3 + n holds card n. Cell 3t + z is zone z + 1 of
// terminal t + 1, and tags joins a terminal's three zone tags into one string such as "101".
struct Zones : ViewFixture {
    // 3 3 2 4 0 1 0 3 with a second binary terminal: terminals 4 and 7 keep binary cards.
    Zones() : ViewFixture() {
        setPlant("33240143");
        plant.optionen.GROUPCODE = "123";
        grid().setRows(3 + 4096);
        grid().setCols(4);
    }
    platform::FlexGrid& grid() { return Form1().get<platform::FlexGrid>("MSFlexGrid4"); }
    platform::PictureBox& cell(int i) { return Form1().get<platform::PictureBox>("Picture5", i); }
    std::string tags(int t) { return cell(3 * t).tag() + cell(3 * t + 1).tag() + cell(3 * t + 2).tag(); }
    void onBinaryPage() {
        strip("SSTab1").setTab(3);
        strip("SSTab2").setTab(1);
    }
};

} // namespace

TEST_F(Zones, ACellSetsTheCardsZonesOnItsTerminal) {
    onBinaryPage();
    grid().setRow(3 + 17); // card 17
    // Terminal 7's cells (18 to 20) start as zones 1 and 2 off, zone 3 on.
    for (int z = 0; z < 3; ++z) cell(3 * 6 + z).setTag("0");
    cell(3 * 6 + 2).setTag("1");
    cardimage.calls.clear();

    // Zone 1 goes on, so the tags read "101" and the call carries terminal 7, mode 1, group 123,
    // card 17 and the zones as "1-1".
    cell(3 * 6).operatorClick(); // terminal 7, zone 1
    EXPECT_EQ(tags(6), "101");
    EXPECT_EQ(cardimage.calls, std::vector<std::string>{"KartenBerechtigungSetzen 7 1 123 17 1-1"});
    // Terminal 7 is the second binary terminal: its column is the third after the names.
    EXPECT_EQ(grid().textMatrix(20, 3), "B - B ");
    EXPECT_EQ(grid().textMatrix(20, 2), "");
    EXPECT_EQ(grid().textMatrix(20, 1), "");
    // Terminals without binary cards get the mark of "no zones here".
    for (int t : {0, 1, 2, 4, 5, 7}) EXPECT_EQ(tags(t), "222") << t;
    EXPECT_TRUE(shell.called("Testaktuel"));

    // Clearing the last zone takes the card off: mode 0.
    cell(3 * 6).operatorClick();
    cell(3 * 6 + 2).operatorClick();
    EXPECT_EQ(cardimage.calls.back(), "KartenBerechtigungSetzen 7 0 123 17 ---");
    EXPECT_EQ(grid().textMatrix(20, 3), "- - - ");
}

TEST_F(Zones, WithoutACardRowACellChangesNothing) {
    onBinaryPage();
    // Row 2 is a header row, holding no card.
    grid().setRow(2);
    cell(9).setTag("0");
    cell(9).operatorClick();
    EXPECT_EQ(cell(9).tag(), "0");
    EXPECT_TRUE(cardimage.calls.empty());
    EXPECT_FALSE(shell.called("Testaktuel"));
}

// Bytes 512 and 712 are the first and last of the 201 listed, so the list must run from 512 to 712
// inclusive.
TEST_F(Zones, TheConversionListShowsTheFirstBytesOfTerminalOnesZoneOneBitmap) {
    plant.Speicherabbild[0].set(512, 7);
    plant.Speicherabbild[0].set(712, 255);
    auto& list = Form1().get<platform::ListBox>("List5");
    // The old entry must be gone: the list holds exactly the dump.
    list.addItem("alt");
    grid().setRow(3);
    cell(9).operatorClick(); // on page 0: no card change, only the cells and the list
    EXPECT_TRUE(cardimage.calls.empty());
    EXPECT_EQ(tags(0), "222");
    ASSERT_EQ(list.listCount(), 201);
    EXPECT_EQ(list.list(0), " 512 7");
    EXPECT_EQ(list.list(1), " 513 0");
    EXPECT_EQ(list.list(200), " 712 255");
}

TEST_F(Zones, CellsAreFramedByTheirStateOnTheBinaryPageOnly) {
    cell(0).setTag("1");
    cell(1).setTag("0");
    cell(2).setTag("2");
    cell(2).setEnabled(true);
    // Off the binary page painting draws no frame and leaves a "2" cell enabled.
    for (int i = 0; i < 3; ++i) view.Picture5_Paint(i);
    EXPECT_FALSE(outlineAt(Form1(), zoneFrame(cell(0))).has_value());
    EXPECT_TRUE(cell(2).enabled());

    onBinaryPage();
    for (int i = 0; i < 3; ++i) view.Picture5_Paint(i);
    EXPECT_EQ(outlineAt(Form1(), zoneFrame(cell(0))), kGreen);
    EXPECT_EQ(outlineAt(Form1(), zoneFrame(cell(1))), kRed);
    // Tag "1" is framed green, "0" red, and "2" gets no frame and is disabled until its tag
    // changes.
    EXPECT_FALSE(outlineAt(Form1(), zoneFrame(cell(2))).has_value());
    EXPECT_FALSE(cell(2).enabled());
    cell(2).setTag("1");
    view.Picture5_Paint(2);
    EXPECT_TRUE(cell(2).enabled());
    const auto& c = cell(1);
    // The frame starts 20 units left of and above the cell and ends at its right and bottom edges.
    EXPECT_EQ(zoneFrame(c), (Rect{c.left() - 20.0, c.top() - 20.0, c.left() + c.width() + 0.0,
                                 c.top() + c.height() + 0.0}));
}

TEST_F(Zones, TestButtonsDumpBytesIntoTheConversionList) {
    auto& list = Form1().get<platform::ListBox>("List5");
    plant.Speicherabbild[3].set(270, 16);
    // Command26 lists bytes 270 to 300 of image 3, 31 lines.
    Form1().get<platform::CommandButton>("Command26").press();
    ASSERT_EQ(list.listCount(), 31);
    EXPECT_EQ(list.list(0), "pos: 270 Wert= 16");
    EXPECT_EQ(list.list(30), "pos: 300 Wert= 0");
    // Command27 appends bytes 760 to 790 behind them, making 62 lines.
    Form1().get<platform::CommandButton>("Command27").press();
    EXPECT_EQ(list.listCount(), 62);
    EXPECT_EQ(list.list(31), "pos: 760 Wert= 0");
    Form1().get<platform::CommandButton>("Command28").press();
    EXPECT_EQ(list.listCount(), 0);
    // After Command28 empties the list, Command30 lists bytes 512 to 790, 279 lines.
    Form1().get<platform::CommandButton>("Command30").press();
    EXPECT_EQ(list.listCount(), 279);
    EXPECT_EQ(list.list(278), "pos: 790 Wert= 0");
    Form1().get<platform::CommandButton>("Command29").press();
    EXPECT_TRUE(shown("FrBerecht"));
}
