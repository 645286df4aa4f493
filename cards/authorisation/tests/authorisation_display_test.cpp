// BerechtAnz with exact cells in both views, the zone cells of an entered row, and the name
// editor Text8.
#include "cards/authorisation/tests/authorisation_fixture.h"

namespace korvant::cards::testing {
namespace {

// Names and zone bits are arranged so that each kind of cell appears: cards 0 and 4095 in every
// zone of terminal 3, card 7 on both terminals, card 8 only on terminal 3, and names of different
// lengths.
struct BinaryView : AuthorisationFixture {
    // Binary terminals 3 and 6 with the coding bit, terminal 8 of binary type without it,
    // decimal terminals 1 and 2.
    BinaryView() {
        terminals("11400404");
        // Clearing byte 2 removes the coding bit that terminals() gave slot 7, so terminal 8 stays
        // out of the grid.
        plant.Speicherabbild[7].set(2, 0x00);
        cards.BinaerAnsicht = true;
        Form1().get<platform::Label>("Label6", 5).setCaption("Hintereingang Lager");
        for (int z = 1; z <= 3; ++z) {
            setCard(2, 0, z);
            setCard(2, 4095, z);
        }
        setCard(2, 7, 2);
        setCard(2, 8, 3);
        setCard(5, 7, 1);
        setCard(5, 7, 3);
        // Group code of terminal 3: 0x12 and 0x03 give 2 x 256 + 0x10 + 3 = 531. Terminal 6's 0x00
        // and 0x07 give 7.
        plant.Speicherabbild[2].set(272, 0x12);
        plant.Speicherabbild[2].set(273, 0x03);
        plant.Speicherabbild[5].set(272, 0x00);
        plant.Speicherabbild[5].set(273, 0x07);
        plant.Namensliste[0] = "Pförtner";
        plant.Namensliste[7] = "Meier";
        plant.Namensliste[4095] = "Letzte Karte mit langem Namen";
    }
};

TEST_F(BinaryView, ShowsEveryCardWithItsNameAndItsMarksPerBinaryTerminal) {
    display.BerechtAnz();
    auto& g = grid4();
    // Three head rows, 4096 card rows and fifteen empty rows, 4099 to 4113: 3 + 4096 + 15 = 4114.
    ASSERT_EQ(g.rows(), 4114);
    ASSERT_EQ(g.cols(), 4) << "terminals 3 and 6; terminal 8 lacks the coding bit";
    const std::vector<std::vector<std::string>> head = {
        {"Eintrag", "Namen", "Tor 3", "Hintereingang Lager"},
        {"Kodierung", "", "BINÄR", "BINÄR"},
        {"Gruppe", "", " 531", " 7"},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(g.textMatrix(r, c), head[r][c]) << r << "," << c;
    struct Row {
        int card;
        const char* number;
        const char* name;
        const char* t3;
        const char* t6;
    };
    const Row rows[] = {
        {0, "0000", "Pförtner", "B B B ", "- - - "},
        {7, "0007", "Meier", "- B - ", "B - B "},
        {8, "0008", "----------", "- - B ", "- - - "},
        {4094, "4094", "----------", "- - - ", "- - - "},
        {4095, "4095", "Letzte Karte mit langem Namen", "B B B ", "- - - "},
    };
    for (const Row& r : rows) {
        // Card n sits in row n + 3, below the three head rows.
        EXPECT_EQ(g.textMatrix(r.card + 3, 0), r.number) << r.card;
        EXPECT_EQ(g.textMatrix(r.card + 3, 1), r.name) << r.card;
        EXPECT_EQ(g.textMatrix(r.card + 3, 2), r.t3) << r.card;
        EXPECT_EQ(g.textMatrix(r.card + 3, 3), r.t6) << r.card;
    }
    for (int r = 4099; r < 4114; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(g.textMatrix(r, c), "") << r;
    // Widths are 100 twips per character. "Letzte Karte mit langem Namen" has 29 characters and
    // "Hintereingang Lager" 19. The ö and Ä count once each.
    EXPECT_EQ(g.colWidth(1), 29 * 100) << "the longest name, characters not bytes";
    // "Tor 3" and its cells are shorter than ten characters, yet the column is 1000 twips wide.
    EXPECT_EQ(g.colWidth(2), 1000);
    EXPECT_EQ(g.colWidth(3), 19 * 100);
    EXPECT_EQ(shell.trace, std::vector<std::string>{"BerechtAnz"});
    EXPECT_EQ(Form1().mousePointer(), platform::MousePointer::Arrow);
}

TEST_F(BinaryView, TheNameColumnNeverGetsNarrowerAndRebuildingDropsOldTerminalColumns) {
    // A name column already wider than 2900 twips keeps its 5000.
    grid4().setCols(2);
    grid4().setColWidth(1, 5000);
    display.BerechtAnz();
    EXPECT_EQ(grid4().colWidth(1), 5000);
    // terminals() clears every image, so slot 2 no longer counts and slot 7 gets the coding bit
    // again. The columns are rebuilt as terminals 6 and 8.
    terminals("11000404"); // terminal 3 gone, terminal 8 with the coding bit
    display.BerechtAnz();
    ASSERT_EQ(grid4().cols(), 4);
    EXPECT_EQ(grid4().textMatrix(0, 2), "Hintereingang Lager");
    EXPECT_EQ(grid4().textMatrix(0, 3), "Tor 8");
}

// Names of millions of characters (a damaged name file, a damaged plant file) stay whole in
// their cells; their columns get the width of a thousand characters, which no cell exceeds.
TEST_F(BinaryView, ColumnsOfNamesOfMillionsOfCharactersAreAsWideAsAThousand) {
    // 22,000,000 x 100 twips is 2.2e9, above the int maximum of 2,147,483,647. The width is capped
    // at 1000 characters, 100,000 twips, while the text stays whole.
    const std::string huge(22'000'000, 'N'); // 100 twips each: past the largest int
    plant.Namensliste[5] = huge;
    Form1().get<platform::Label>("Label6", 5).setCaption(huge);
    display.BerechtAnz();
    auto& g = grid4();
    EXPECT_EQ(g.colWidth(1), 1000 * 100);
    EXPECT_EQ(g.colWidth(3), 1000 * 100);
    EXPECT_TRUE(g.textMatrix(5 + 3, 1) == huge);
    EXPECT_TRUE(g.textMatrix(0, 3) == huge);
}

TEST_F(AuthorisationFixture, WithoutBinaryTerminalsTheBinaryViewHasTheNumbersAndNamesOnly) {
    // No '4' in the types, so the grid has no terminal columns.
    terminals("12300000");
    cards.BinaerAnsicht = true;
    display.BerechtAnz();
    EXPECT_EQ(grid4().cols(), 2);
    EXPECT_EQ(grid4().rows(), 4114);
    EXPECT_EQ(grid4().textMatrix(0, 0), "Eintrag");
    EXPECT_EQ(grid4().textMatrix(0, 1), "Namen");
    EXPECT_EQ(grid4().textMatrix(4098, 0), "4095");
}

TEST_F(AuthorisationFixture, DecimalViewShowsTheTrack2RecordsOfEveryDecimalTerminal) {
    // Slot 0 is decimal, slot 1 is binary and is left out of this view, and slot 2 has an empty
    // image and gets no column.
    terminals("14300000");
    plant.Speicherabbild[2].clear(); // terminal 3 never loaded
    plant::Image& image = plant.Speicherabbild[0];
    // A record length of 3 bytes gives six hex digits per row. An E shows as "#" and a B as ";",
    // so 12 34 5E gives "12345#" and B1 00 07 gives ";10007".
    image.set(3, 3);
    const int bytes[] = {0x12, 0x34, 0x5E, 0xB1, 0x00, 0x07};
    for (int i = 0; i < 6; ++i) image.set(272 + i, bytes[i]);
    grid4().setCols(2);
    grid4().setRows(10);
    grid4().setTextMatrix(5, 1, "from the binary view");
    cards.BinaerAnsicht = false;
    display.BerechtAnz();

    auto& g = grid4();
    ASSERT_EQ(g.cols(), 3);
    EXPECT_EQ(g.rows(), 500);
    EXPECT_EQ(g.textMatrix(0, 2), "Tor 1");
    EXPECT_EQ(g.textMatrix(1, 2), "Dezimal");
    EXPECT_EQ(g.textMatrix(2, 2), "Ber. 2");
    EXPECT_EQ(g.textMatrix(3, 2), "12345#");
    EXPECT_EQ(g.textMatrix(4, 2), ";10007");
    EXPECT_EQ(g.textMatrix(5, 2), "000000");
    // Bytes 272 to 759 are 488 bytes: 162 records of three bytes in rows 3 to 164, then the two
    // leftover bytes as "0000" in row 165.
    EXPECT_EQ(g.textMatrix(3 + 161, 2), "000000"); // 488 bytes: 162 records of three, one of two
    EXPECT_EQ(g.textMatrix(3 + 162, 2), "0000");
    EXPECT_EQ(g.textMatrix(3 + 163, 2), "");
    // The track column is 200 twips per digit.
    EXPECT_EQ(g.colWidth(2), 6 * 200);
    // The decimal view leaves the name column's old text in place.
    EXPECT_EQ(g.textMatrix(5, 1), "from the binary view");
}

TEST_F(AuthorisationFixture, DecimalViewOfARecordLengthOfZeroShowsNoRecords) {
    // terminals() zeroes byte 3, so the record length is zero. The head is written, but no record
    // rows.
    terminals("10000000");
    cards.BinaerAnsicht = false;
    display.BerechtAnz();
    ASSERT_EQ(grid4().cols(), 3);
    EXPECT_EQ(grid4().textMatrix(2, 2), "Ber. 2");
    EXPECT_EQ(grid4().textMatrix(3, 2), "");
}

TEST_F(AuthorisationFixture, EnteringARowSetsTheZoneCellsOfEachBinaryTerminalFromItsColumn) {
    // The Picture5 cells go three per terminal slot, slot s at 3s to 3s+2. Only the slots of
    // binary terminals, 2 and 5, are set.
    terminals("11400400"); // binary terminals in slots 2 and 5
    setCard(2, 20, 2);
    setCard(5, 20, 1);
    setCard(5, 20, 3);
    cards.BinaerAnsicht = true;
    display.BerechtAnz();
    // Tags of "x" show which cells entering a row leaves untouched.
    for (int i = 0; i < 24; ++i) zoneCell(i).setTag("x");
    int painted = 0;
    for (int i = 0; i < 24; ++i) zoneCell(i).Paint = [&] { ++painted; };

    grid4().setRow(20 + 3); // raises EnterCell
    const std::string tags = [&] {
        std::string s;
        for (int i = 0; i < 24; ++i) s += zoneCell(i).tag();
        return s;
    }();
    // Card 20 is in zone 2 on slot 2, giving "010" at cells 6 to 8, and in zones 1 and 3 on slot
    // 5, giving "101" at cells 15 to 17. All 24 cells are repainted.
    EXPECT_EQ(tags, "xxxxxx010xxxxxx101xxxxxx");
    EXPECT_EQ(painted, 24);
}

struct NameEditor : AuthorisationFixture {
    NameEditor() {
        // A single binary terminal in slot 0. Row 10 holds card 7, "Meier".
        terminals("40000000");
        cards.BinaerAnsicht = true;
        plant.Namensliste[7] = "Meier";
        display.BerechtAnz();
    }
    platform::TextBox& text8() { return Form1().get<platform::TextBox>("Text8"); }
    void openAt(int row, int col) {
        grid4().setRow(row);
        grid4().setCol(col);
        // A double click opens Text8 on the cell at the current row and column.
        grid4().operatorDblClick();
    }
    void typeName(const std::string& name) {
        text8().setText("");
        type(text8(), name);
    }
};

TEST_F(NameEditor, EnterStoresTheNameOfTheRowsCardAndRefillsTheNameList) {
    openAt(10, 1);
    ASSERT_TRUE(text8().visible());
    EXPECT_EQ(text8().text(), "Meier");
    const auto& g = grid4();
    // The editor lies exactly over the name column: right of column 0 and as wide as column 1.
    EXPECT_EQ(text8().left(), g.left() + g.colWidth(0));
    EXPECT_EQ(text8().width(), g.colWidth(1));
    typeName("Schulz");
    text8().operatorKey(13, 0, 13);
    EXPECT_EQ(plant.Namensliste[7], "Schulz");
    EXPECT_EQ(grid4().textMatrix(10, 1), "Schulz");
    EXPECT_TRUE(plant.NamenGeaendert);
    auto& list5 = Form1().get<platform::ListBox>("List5");
    ASSERT_EQ(list5.listCount(), 4096);
    // List5 is refilled with all 4096 names as a space, the card number without padding, and the
    // name.
    EXPECT_EQ(list5.list(0), " 0----------");
    EXPECT_EQ(list5.list(7), " 7Schulz");
    EXPECT_EQ(list5.list(4095), " 4095----------");
}

TEST_F(NameEditor, EscapeOrLeavingTheBoxChangesNothing) {
    openAt(10, 1);
    typeName("Schulz");
    text8().operatorKey(27, 0, 27);
    // Escape, and then the box losing focus, hide the editor. Neither writes the typed name.
    text8().LostFocus();
    EXPECT_FALSE(text8().visible());
    EXPECT_EQ(plant.Namensliste[7], "Meier");
    EXPECT_EQ(grid4().textMatrix(10, 1), "Meier");
    EXPECT_FALSE(plant.NamenGeaendert);
}

TEST_F(NameEditor, ScrollingTheGridHidesTheEditorAndStoresNothing) {
    openAt(10, 1);
    typeName("Schulz");
    // Setting the same top row does not scroll, so the editor stays open. Only a real scroll of
    // five rows hides it.
    grid4().setTopRow(grid4().topRow()); // no move, no scroll
    EXPECT_TRUE(text8().visible());
    grid4().setTopRow(grid4().topRow() + 5);
    EXPECT_FALSE(text8().visible());
    EXPECT_EQ(plant.Namensliste[7], "Meier");
    EXPECT_EQ(grid4().textMatrix(10, 1), "Meier");
}

TEST_F(NameEditor, OnlyTheNameColumnOpensTheEditorAndOnlyCardRowsStoreAName) {
    openAt(10, 2);
    EXPECT_FALSE(text8().visible());
    // Row 2 is a head row. The editor opens there, but Enter stores no name and changes no cell.
    openAt(2, 1);
    ASSERT_TRUE(text8().visible());
    typeName("Gruppe");
    text8().operatorKey(13, 0, 13);
    EXPECT_FALSE(plant.NamenGeaendert);
    EXPECT_EQ(grid4().textMatrix(2, 1), "");
    EXPECT_EQ(Form1().get<platform::ListBox>("List5").listCount(), 4096);

    // Row 4098 is the last card row; row 4099 lies among the empty rows below it.
    openAt(4098, 1); // card 4095
    typeName("Letzte");
    text8().operatorKey(13, 0, 13);
    EXPECT_EQ(plant.Namensliste[4095], "Letzte");
    openAt(4099, 1); // beyond the cards
    typeName("Nichts");
    text8().operatorKey(13, 0, 13);
    EXPECT_EQ(grid4().textMatrix(4099, 1), "");
}

} // namespace
} // namespace korvant::cards::testing
