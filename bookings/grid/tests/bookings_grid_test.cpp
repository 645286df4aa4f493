// The bookings grid loaded from "daten.dat": rows newest first with their numbers, cells and
// colours, the progress window, the heading sort, the card buttons of a booking and the
// card popup.
#include "bookings/grid/bookings_grid.h"
#include "bookings/lines/tests/booking_lines.h"
#include "platform/loop/stop_request.h"
#include "program/testing/program_fixture.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

using testing::bookingLine;
using testing::fileOf;

struct Grid : ::testing::Test, program::testing::ProgramFixture {
    BookingsGrid bookingsGrid{ctx};

    Grid() {
        plant.optionen.GROUPCODE = "1234";
        plant.Namensliste[12] = "Müller";
    }
    platform::FlexGrid& grid() { return Form1().get<platform::FlexGrid>("MSFlexGrid1"); }
    void file(const std::string& bytes) { ASSERT_TRUE(data.rewriteBytes("daten.dat", bytes).ok); }
    std::string row(int r) {
        std::string s;
        for (int c = 0; c < 6; ++c) s += grid().textMatrix(r, c) + "|";
        return s;
    }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    bool buttonsEnabled() {
        const bool a = Form1().control("ButBerechtigen").enabled();
        EXPECT_EQ(Form1().control("ButSperren").enabled(), a);
        EXPECT_EQ(Form1().control("ButBerechtigungAufheben").enabled(), a);
        return a;
    }
    void clickCell(int r, int c) { grid().operatorClickCell(r, c); }
};

TEST_F(Grid, LoadShowsTheNewestBookingOnTopWithItsNumberCellsAndColour) {
    file(fileOf({bookingLine('1', "0815", "1234567890123456", '0', "26-12-10", "08:00:01"),
                bookingLine('2', "1234", "0012", '5', "26-12-11", "09:30:00"),
                bookingLine('3', "1234", "4095", '4', "26-12-12", "10:15:30")}));
    bookingsGrid.ListeLaden();
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(row(0), "Buchung|Korvant|Karte|Status|Datum|Uhrzeit|");
    EXPECT_EQ(row(1), " 00003| 3| 1234        4095            ; | BIN 3| 26-12-12| 10:15:30|");
    EXPECT_EQ(row(2), " 00002| 2| 1234 Müller| BIN 2 NO| 26-12-11| 09:30:00|");
    EXPECT_EQ(row(3), " 00001| 1| 0815        1234567890123456| DEZ 3| 26-12-10| 08:00:01|");
    EXPECT_EQ(grid().cellBackColour(1, 0), 0x01FF01u);
    EXPECT_EQ(grid().cellBackColour(2, 0), 0x0100FFu);
    EXPECT_EQ(grid().cellBackColour(3, 0), 0x01FF01u);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid().cellBackColour(r, 1), platform::kDefaultColour);
    const int widths[] = {800, 600, 2600, 900, 900, 1000};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(grid().colWidth(c), widths[c]);
    EXPECT_EQ(bookings.Buchungszaehler, 4);
    EXPECT_EQ(shell.trace, std::vector<std::string>{"ListeLaden"});
}

TEST_F(Grid, EveryLineIsOneBookingAndGapsTakeNoNumber) {
    // A comma is part of the line; an empty line neither ends the load nor takes a number;
    // LF alone ends a line as well.
    file(bookingLine('1', "08,15", "42", '0', "26-12-10", "08:00:01") + "\r\n\r\n" +
         bookingLine('2', "0815", "43", '1', "26-12-10", "08:00:02") + "\n\r\n" +
         bookingLine('3', "0815", "44", '9', "26-12-10", "08:00:03"));
    bookingsGrid.ListeLaden();
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(row(1), " 00003| 3| 0815        44              | DUMMY| 26-12-10| 08:00:03|");
    EXPECT_EQ(row(2), " 00002| 2| 0815        43              | DEZ 3 NO| 26-12-10| 08:00:02|");
    EXPECT_EQ(row(3), " 00001| 1| 08,15       42              | DEZ 3| 26-12-10| 08:00:01|");
    EXPECT_EQ(grid().cellBackColour(1, 0), 0x01FFFFu);
    EXPECT_EQ(bookings.Buchungszaehler, 4);
}

TEST_F(Grid, AMissingFileIsCreatedAndLeavesTheHeadingsAlone) {
    grid().setRows(5);
    grid().setTextMatrix(3, 2, "alt");
    bookingsGrid.ListeLaden();
    EXPECT_TRUE(data.exists("daten.dat"));
    EXPECT_EQ(*data.readBytes("daten.dat"), "");
    EXPECT_EQ(grid().rows(), 1);
    EXPECT_EQ(row(0), "Buchung|Korvant|Karte|Status|Datum|Uhrzeit|");
    EXPECT_EQ(bookings.Buchungszaehler, 1);
}

TEST_F(Grid, AReloadReplacesEveryRowAndColour) {
    file(fileOf({bookingLine('1', "0815", "42", '1', "26-12-10", "08:00:01"),
                bookingLine('1', "0815", "43", '1', "26-12-10", "08:00:02")}));
    bookingsGrid.ListeLaden();
    file(fileOf({bookingLine('2', "0815", "44", '0', "26-12-11", "08:00:03")}));
    bookingsGrid.ListeLaden();
    ASSERT_EQ(grid().rows(), 2);
    EXPECT_EQ(row(1), " 00001| 2| 0815        44              | DEZ 3| 26-12-11| 08:00:03|");
    EXPECT_EQ(grid().cellBackColour(1, 0), 0x01FF01u);
    EXPECT_EQ(bookings.Buchungszaehler, 2);
}

TEST_F(Grid, NumbersPastFiveDigitsKeepEveryDigit) {
    std::string bytes;
    const std::string line = bookingLine('1', "0815", "42", '0', "26-12-10", "08:00:01") + "\r\n";
    for (int i = 0; i < 100001; ++i) bytes += line;
    file(bytes);
    bookingsGrid.ListeLaden();
    EXPECT_EQ(grid().textMatrix(1, 0), " 100001");
    EXPECT_EQ(grid().textMatrix(2, 0), " 100000");
    EXPECT_EQ(grid().textMatrix(3, 0), " 99999");
    EXPECT_EQ(grid().textMatrix(100001, 0), " 00001");
    EXPECT_EQ(bookings.Buchungszaehler, 100002);
}

// A file of more lines than the grid takes: the newest are shown with their numbers in the
// file, the count goes on from the whole file, and the operator is told.
TEST_F(Grid, AFileOfMoreBookingsThanTheGridTakesShowsTheNewest) {
    BookingsGrid small(ctx, 3);
    std::vector<std::string> lines;
    for (int i = 1; i <= 5; ++i) lines.push_back(bookingLine('1', "0815", std::to_string(40 + i), '0', "26-12-10", "08:00:01"));
    file(fileOf(lines) + "\r\n"); // a gap at the end takes no number
    small.ListeLaden();
    ASSERT_EQ(grid().rows(), 4);
    EXPECT_EQ(row(1), " 00005| 1| 0815        45              | DEZ 3| 26-12-10| 08:00:01|");
    EXPECT_EQ(row(3), " 00003| 1| 0815        43              | DEZ 3| 26-12-10| 08:00:01|");
    EXPECT_EQ(bookings.Buchungszaehler, 6);
    const std::string text = " daten.dat: 5 Buchungen, die neuesten 3 werden gezeigt";
    EXPECT_EQ(shell.log, std::vector<std::string>{text});
    EXPECT_EQ(shell.list1, std::vector<std::string>{"12-12-2026 10:00:00" + text});
}

TEST_F(Grid, TheProgressWindowShowsTheCountTheTrimmingLeftAndClosesAtTheEnd) {
    file(fileOf({bookingLine('1', "0815", "42", '0', "26-12-10", "08:00:01"),
                bookingLine('1', "0815", "43", '0', "26-12-10", "08:00:02")}));
    platform::Form& progress = windows["Dialog4"];
    auto& bar = progress.get<platform::ProgressBar>("ProgressBar1");
    bar.setMax(7);
    std::vector<std::string> seen;
    bar.observers.add([&](platform::Prop p) {
        if (p == platform::Prop::Value) seen.push_back(progress.caption() + " " + std::to_string(static_cast<int>(bar.value())));
    });
    bool hourglass = false;
    Form1().observers.add([&](platform::Prop p) {
        if (p == platform::Prop::Pointer && Form1().mousePointer() == platform::MousePointer::Hourglass) hourglass = true;
    });
    bookingsGrid.ListeLaden();
    EXPECT_EQ(seen, (std::vector<std::string>{"Einträge Laden (ges: 7) 0", "Einträge Laden (ges: 7) 1"}));
    EXPECT_EQ(progress.control("Label1").caption(), " ");
    EXPECT_FALSE(progress.loaded());
    EXPECT_FALSE(progress.visible());
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(Form1().mousePointer(), platform::MousePointer::Default);
}

// A "daten.dat" that is there but cannot be read: named with its reason in the event list
// and the log; the grid shows no booking, and nothing is written in its place.
TEST_F(Grid, AFileThatCannotBeReadIsNamedWithItsReason) {
    grid().setRows(3);
    std::filesystem::create_directory(folder.path / "daten.dat");
    bookingsGrid.ListeLaden();
    const std::string text = " Datei " + (folder.path / "daten.dat").string() + " konnte nicht gelesen werden: Is a directory";
    EXPECT_EQ(shell.log, std::vector<std::string>{text});
    EXPECT_EQ(shell.list1, std::vector<std::string>{"12-12-2026 10:00:00" + text});
    EXPECT_EQ(grid().rows(), 1);
    EXPECT_EQ(bookings.Buchungszaehler, 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path / "daten.dat"));
    EXPECT_FALSE(windows["Dialog4"].loaded());
    EXPECT_EQ(Form1().mousePointer(), platform::MousePointer::Default);
}

// A stop signal ends the load between two lines (the program's shut-down follows): no line
// after it is read, and the window is left as after a load.
TEST_F(Grid, AStopSignalEndsTheLoadBetweenTwoLines) {
    BookingsGrid small(ctx, 3);
    std::vector<std::string> lines;
    for (int i = 1; i <= 5; ++i) lines.push_back(bookingLine('1', "0815", std::to_string(40 + i), '0', "26-12-10", "08:00:01"));
    file(fileOf(lines));
    auto& bar = windows["Dialog4"].get<platform::ProgressBar>("ProgressBar1");
    std::vector<int> values;
    bar.observers.add([&](platform::Prop p) {
        if (p != platform::Prop::Value) return;
        values.push_back(static_cast<int>(bar.value()));
        if (values.size() == 3) platform::requestStop();
    });
    small.ListeLaden();
    platform::clearStopRequest();
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(row(3), " 00003| 1| 0815        43              | DEZ 3| 26-12-10| 08:00:01|");
    EXPECT_EQ(grid().textMatrix(2, 0), "");
    EXPECT_TRUE(shell.log.empty()); // not told that only the newest are shown: none are
    EXPECT_FALSE(windows["Dialog4"].loaded());
    EXPECT_EQ(Form1().mousePointer(), platform::MousePointer::Default);
}

struct Sorted : Grid {
    Sorted() {
        file(fileOf({bookingLine('2', "0815", "300", '0', "26-12-10", "08:00:01"),
                    bookingLine('1', "0815", "2000", '1', "26-12-11", "07:00:00"),
                    bookingLine('3', "0815", "100", '9', "26-12-09", "09:00:00")}));
        bookingsGrid.ListeLaden();
    }
    std::string column(int c) {
        std::string s;
        for (int r = 1; r < grid().rows(); ++r) s += grid().textMatrix(r, c) + "|";
        return s;
    }
};

TEST_F(Sorted, AHeadingClickSortsByItsColumnAndRowsKeepTheirNumbersAndColours) {
    struct Case {
        int col;
        const char* numbers;
    };
    const Case cases[] = {
        {1, " 00002| 00001| 00003|"}, // terminal ascending
        {0, " 00003| 00002| 00001|"}, // number, newest first
        {3, " 00001| 00002| 00003|"}, // status as text: "DEZ 3", "DEZ 3 NO", "DUMMY"
        {4, " 00003| 00001| 00002|"}, // date
        {2, " 00003| 00002| 00001|"}, // card text as text: "0815        100", "...2000", "...300"
        {5, " 00002| 00001| 00003|"}, // time
    };
    for (const Case& c : cases) {
        clickCell(0, c.col);
        EXPECT_EQ(column(0), c.numbers) << c.col;
        EXPECT_EQ(grid().row(), 1) << c.col;
        EXPECT_EQ(grid().rowSel(), 1) << c.col;
        EXPECT_EQ(grid().col(), c.col) << c.col;
        for (int r = 1; r <= 3; ++r) {
            const std::string status = grid().textMatrix(r, 3);
            const platform::Colour want = status == " DUMMY" ? 0x01FFFFu : status == " DEZ 3 NO" ? 0x0100FFu : 0x01FF01u;
            EXPECT_EQ(grid().cellBackColour(r, 0), want) << c.col << " row " << r;
        }
    }
    EXPECT_EQ(bookings.Buchungszaehler, 4);
}

TEST_F(Sorted, NumbersSortAsNumbersWhereBothCellsHoldOne) {
    for (int r = 1; r <= 3; ++r) grid().setTextMatrix(r, 2, std::vector<std::string>{" 300", " 2000", " 100"}[static_cast<std::size_t>(r - 1)]);
    clickCell(0, 2);
    EXPECT_EQ(column(2), " 100| 300| 2000|");
}

// Each row keeps the binary card its line names (RowData, 0 for none), also when the rows are
// sorted: the card buttons take the card from there, never from the cell.
TEST_F(Grid, EachRowKeepsTheBinaryCardOfItsLine) {
    file(fileOf({bookingLine('3', "1234", "0012", '3', "26-12-10", "08:00:01"),
                bookingLine('1', "0815", "0042", '0', "26-12-10", "08:00:02"),
                bookingLine('3', "1234", "4095", '5', "26-12-10", "08:00:03"),
                bookingLine('2', "1234", "0077", '6', "26-12-10", "08:00:04"),
                bookingLine('3', "1234", "0x1F", '3', "26-12-10", "08:00:05")}));
    bookingsGrid.ListeLaden();
    const auto cards = [&] {
        std::vector<std::pair<std::string, long long>> out;
        for (int r = 1; r < grid().rows(); ++r) out.emplace_back(grid().textMatrix(r, 2), grid().rowData(r));
        return out;
    };
    using Cards = std::vector<std::pair<std::string, long long>>;
    const std::pair<std::string, long long> hex{" 12340x1F", 0}, track3{" 1234        0077            ", 77},
        last{" 12344095", 4095}, decimal{" 0815        0042            ", 0}, named{" 1234 Müller", 12};
    EXPECT_EQ(cards(), (Cards{hex, track3, last, decimal, named}));
    clickCell(0, 1); // by terminal
    EXPECT_EQ(cards(), (Cards{decimal, track3, hex, last, named}));
    // A load of another file leaves no number of the rows before.
    file(fileOf({bookingLine('1', "0815", "0042", '0', "26-12-10", "08:00:02")}));
    bookingsGrid.ListeLaden();
    EXPECT_EQ(cards(), (Cards{decimal}));
}

// A binary booking's card is known by the number of its line, whatever its cell shows: with
// a holder's name or the "; " of a track-3 card in the cell, the buttons are on for a card
// that can be entered.
TEST_F(Grid, ABookingClickEnablesTheCardButtonsOnlyForACardThatCanBeEntered) {
    file(fileOf({bookingLine('1', "0815", "1234-56=78", '0', "26-12-10", "08:00:01"),
                bookingLine('2', "1234", "0012", '3', "26-12-10", "08:00:02"),
                bookingLine('3', "1234", "4095", '4', "26-12-10", "08:00:03"),
                bookingLine('1', "0815", "12AB", '0', "26-12-10", "08:00:04"),
                bookingLine('3', "1234", "0x1F", '3', "26-12-10", "08:00:05")}));
    bookingsGrid.ListeLaden();
    struct Case {
        int row;
        bool enabled;
        const char* status;
    };
    const Case cases[] = {
        {5, true, "Bereit"},
        {4, true, "Bereit"}, // "1234 Müller": card 12
        {2, false, "Diese Karte kann nicht eingetragen werden !!!"}, // "081512AB"
        {3, true, "Bereit"}, // ends in "; ": card 4095
        {1, false, "Diese Karte kann nicht eingetragen werden !!!"}, // "12340x1F": no card
        {5, true, "Bereit"},
    };
    for (const Case& c : cases) {
        clickCell(c.row, 3);
        EXPECT_EQ(buttonsEnabled(), c.enabled) << c.row;
        EXPECT_EQ(panel(1), c.status) << c.row;
    }
    EXPECT_EQ(shell.trace.back(), "MSFlexGrid1_Click");
}

TEST_F(Grid, TheRightButtonOpensTheCardPopupOfTheBookings) {
    file(fileOf({bookingLine('1', "0815", "42", '0', "26-12-10", "08:00:01")}));
    bookingsGrid.ListeLaden();
    grid().operatorMouse(0, platform::mousebutton::Left, 0, 300, 400);
    EXPECT_TRUE(modal.popups.empty());
    bool itemsThere = false;
    modal.popupResponder = [&](platform::Form&, platform::Menu& m) {
        itemsThere = m.children.size() == 4 && m.children[0]->caption() == "Berechtigen" &&
                     m.children[1]->caption() == "Sperren" && m.children[3]->caption() == "Liste Drucken";
    };
    grid().operatorMouse(0, platform::mousebutton::Right, 0, 300, 400);
    EXPECT_EQ(modal.popups, std::vector<std::string>{"mnM2Berechtigungen"});
    EXPECT_TRUE(itemsThere);
    EXPECT_TRUE(windows["frmMenueBearb"].loaded());
}

} // namespace
} // namespace korvant::bookings
