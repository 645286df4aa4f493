#pragma once
// The ruled page of every printout (Rahmen): the column table of the table kind, the
// headings over the columns, the two borders, the column rules and the 52 row rules. All in
// twips on the page, from the page layout values Zeilenabstand, RandLinks and RandOben.
// Pure: the frame is worked out as data, then drawn.
#include "platform/services/printer.h"

#include <array>
#include <string>
#include <vector>

namespace korvant::bookings {

struct PageLayout {
    int Zeilenabstand = 250; // a table row, and the step between printed lines
    int RandLinks = 1000;    // every X of a printout is RandLinks plus an offset
    int RandOben = 1000;     // the top rule of the table
};

// The table kinds of Rahmen (welche).
enum FrameKind { kBookingsTable = 1, kCardListTable = 2, kSwitchingTimesTable = 3, kSettingsTable = 4 };

// The settings table's columns: the setting names, then one column per present terminal.
inline constexpr int kSettingsLabelWidth = 1500, kTerminalColumnWidth = 900;
inline constexpr double kGap = 30; // between a text and the rule after it

// Spaltentabelle: entry k (1 to 10) is the left edge of column k from RandLinks; entry 0 is
// not used. Each frame starts from an empty table, so no entry is left over from another
// printout.
using ColumnTable = std::array<int, 11>;

// A text at its place, and the room it has to the right before the next rule (0: no
// limit). A text wider than its room is printed smaller, so that it never runs into the
// next column.
struct PrintText {
    double x = 0, y = 0;
    std::string text;
    double room = 0;
    friend bool operator==(const PrintText&, const PrintText&) = default;
};

struct Frame {
    ColumnTable columns{};
    int rules = 0;          // N: column rules are drawn at entries 1 to N-1 (those not 0)
    double fontSize = 0;    // the headings' size; 0 leaves the printer's size as it is
    std::vector<PrintText> headings;
};

// The frame of a kind. For the settings table the present terminals (a Betriebsart
// character whose number is not 0) get consecutive columns of 900 twips after the 1500 wide
// label column, headed by their names (names[t] for terminal t + 1, blanks trimmed). A kind
// outside 1 to 4 has no headings and no column rules.
Frame frameOf(int welche, const PageLayout& layout, const std::string& betriebsart,
              const std::array<std::string, 8>& names);

// The room of a text that starts at offset (from RandLinks) up to the next rule the frame
// draws, or the right border, less a small gap.
double roomFrom(const Frame& frame, double offset);

// Draws the frame on the open page: headings, left and right border, column rules, row
// rules. Starts no document and no page.
void drawFrame(platform::Printer& printer, const Frame& frame, const PageLayout& layout);

// Prints a text with its top left corner at (x, y), in the printer's font; one wider than its
// room in a smaller size (half a point at a time, 4 points at the least). The printer's font
// size stays as it was.
void printAt(platform::Printer& printer, const PrintText& t);

} // namespace korvant::bookings
