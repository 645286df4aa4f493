/*
 * Builds and draws the ruled table frames of the printouts. `frameOf` turns a table kind and the
 * page layout into a Frame holding column edges, a count of vertical rules and headings, each
 * placed 30 units right of an edge with a room limit. The settings table instead gets one column
 * for each terminal whose operating-mode digit is present. `roomFrom` gives the width up to the
 * next edge, and `printAt` shrinks the font until a text fits that room. `drawFrame` prints the
 * headings, then the border, the column rules and 52 horizontal rules.
 */
#include "bookings/printing/page_frame.h"

#include "platform/text/vbstring.h"
#include "resources/strings.h"

namespace korvant::bookings {
namespace {

constexpr int kBorderLeft = 100, kBorderRight = 8000;
constexpr int kRowRules = 52; // r = 0 to 51: the heading row and 50 data rows
constexpr double kSmallestSize = 4; // points

std::string german(int id) { return resources::loadString(id, resources::Language::German); }

// A mode character whose value is 0, such as '0', counts as absent and gets no column.
bool present(char mode) { return platform::val(std::string(1, mode)) != 0; }

struct Kind {
    int rules;
    std::vector<int> widths; // entry 1, then the increments
    double nrOffset;
    std::vector<std::string> headings; // at entries 1, 2, ...
};

// The widths are increments. For the bookings table, the edges come out as 500, 1250, 2550, 4150,
// 5150, 5950 and 6750. Any other kind gets 0 rules and no columns.
Kind kindOf(int welche) {
    switch (welche) {
    case kBookingsTable:
        return {10, {500, 750, 1300, 1600, 1000, 800, 800}, 130,
                {german(104), "BLZ", "Konto", "Berechtigt", german(185), german(190)}};
    case kCardListTable:
        return {8, {500, 750, 1300, 2300, 400, 500, 700, 400}, 120,
                {"KORVANT", "Name(n)", "Karte", "Spur", "Status", "ZZ", "Kommentar"}};
    case kSwitchingTimesTable:
        return {8, {500, 1300, 1000, 1000, 1300, 400, 400}, 120,
                {"KORVANT", german(190), german(191) + "/" + german(185), "Zustand", "Zz 1", "Zz 2", "Zz 3"}};
    default:
        return {0, {}, 0, {}};
    }
}

} // namespace

Frame frameOf(int welche, const PageLayout& l, const std::string& betriebsart, const std::array<std::string, 8>& names) {
    Frame f;
    const double headingY = l.RandOben + 30;
    if (welche == kSettingsTable) {
        f.fontSize = 6;
        f.rules = 1;
        f.columns[1] = kSettingsLabelWidth;
        f.headings.push_back({static_cast<double>(l.RandLinks + 120), headingY, " ", kSettingsLabelWidth - 120 - kGap});
        int column = 1;
        for (int t = 0; t < 8; ++t) {
            // Terminals past the end of the mode string, or with mode 0, are skipped, so the
            // columns that remain stay packed side by side.
            if (t >= static_cast<int>(betriebsart.size()) || !present(betriebsart[static_cast<std::size_t>(t)])) continue;
            f.columns[static_cast<std::size_t>(column + 1)] = f.columns[static_cast<std::size_t>(column)] + kTerminalColumnWidth;
            f.headings.push_back({static_cast<double>(l.RandLinks + f.columns[static_cast<std::size_t>(column)] + 30),
                                  headingY, platform::trim(names[static_cast<std::size_t>(t)]),
                                  kTerminalColumnWidth - 30 - kGap});
            ++column;
            ++f.rules;
        }
        return f;
    }
    const Kind k = kindOf(welche);
    f.rules = k.rules;
    int edge = 0;
    // `edge` accumulates, so `columns[i + 1]` holds the sum of the first i + 1 widths.
    for (std::size_t i = 0; i < k.widths.size(); ++i) f.columns[i + 1] = edge += k.widths[i];
    // A kind with no rules gets no headings.
    if (k.rules == 0) return f;
    // "NR" sits at the kind's own offset, left of the first column edge.
    f.headings.push_back({l.RandLinks + k.nrOffset, headingY, "NR", roomFrom(f, k.nrOffset)});
    for (std::size_t i = 0; i < k.headings.size(); ++i) {
        const double offset = f.columns[i + 1] + 30;
        f.headings.push_back({l.RandLinks + offset, headingY, k.headings[i], roomFrom(f, offset)});
    }
    return f;
}

double roomFrom(const Frame& f, double offset) {
    // Takes the nearest column edge right of `offset` among entries 1 to `rules` - 1, or the right
    // border 8000 if none, and subtracts `kGap`. For a bookings heading at offset 530, the nearest
    // edge is 1250, so the room is 720 - `kGap`.
    double edge = kBorderRight;
    for (int r = 1; r < f.rules && r < static_cast<int>(f.columns.size()); ++r) {
        const int entry = f.columns[static_cast<std::size_t>(r)];
        if (entry > offset && entry < edge) edge = entry;
    }
    return edge - offset - kGap;
}

void printAt(platform::Printer& printer, const PrintText& t) {
    const double size = printer.fontSize();
    if (t.room > 0) {
        // What shows of the text: its trailing blanks take no room.
        const std::string shown = platform::rtrim(t.text);
        double fitted = size;
        // The font shrinks in steps of 0.5 points but never below 4 points; a text still too wide
        // at 4 points is printed anyway.
        while (fitted > kSmallestSize && printer.textWidth(shown) > t.room) {
            fitted -= 0.5;
            printer.setFontSize(fitted);
        }
    }
    printer.setCurrentX(t.x);
    printer.setCurrentY(t.y);
    printer.print(t.text);
    // The size is restored, so the next text starts at the printer's own size.
    printer.setFontSize(size);
}

void drawFrame(platform::Printer& printer, const Frame& f, const PageLayout& l) {
    if (f.fontSize > 0) printer.setFontSize(f.fontSize);
    for (const PrintText& h : f.headings) printAt(printer, h);
    const double left = l.RandLinks + kBorderLeft, right = l.RandLinks + kBorderRight;
    // The bottom lies 51 line spacings below the top margin, matching the last of the 52 row
    // rules.
    const double top = l.RandOben + 30, bottom = l.RandOben + 51.0 * l.Zeilenabstand;
    printer.line(left, top, left, bottom);
    printer.line(right, top, right, bottom);
    for (int r = 1; r < f.rules && r < static_cast<int>(f.columns.size()); ++r) {
        const int entry = f.columns[static_cast<std::size_t>(r)];
        // A zero entry draws no rule.
        if (entry != 0) printer.line(l.RandLinks + entry, top, l.RandLinks + entry, bottom);
    }
    for (int r = 0; r < kRowRules; ++r) {
        const double y = l.RandOben + static_cast<double>(r) * l.Zeilenabstand;
        printer.line(left, y, right, y);
    }
}

} // namespace korvant::bookings
