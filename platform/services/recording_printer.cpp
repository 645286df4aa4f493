/*
 * Turns each device call of the Printer into a PrintOp and keeps the ops in order, so a test can
 * read back what would have been printed. Text ops copy the printer's current font at the moment
 * of drawing. Shapes and page markers also go through record(), where a message set by failNext()
 * is handed to fail() once instead of being logged. abandonDocument skips record(), so a kill is
 * logged even while a failure is pending, and that pending failure is dropped.
 */
#include "platform/services/recording_printer.h"

#include <cmath>
#include <cstdio>

namespace korvant::platform {
namespace {

// Whole numbers as they are, fractions to two places: "1500", "1745.83".
std::string number(double v) {
    char buf[48];
    // Example: 1500 prints "1500". 1745.5 goes to %.2f as "1745.50" and the loop trims it to
    // "1745.5". 2.001 gives "2.00", which is trimmed to "2." and then to "2".
    if (std::nearbyint(v) == v && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else {
        std::snprintf(buf, sizeof buf, "%.2f", v);
        std::string s = buf;
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }
    return buf;
}

std::string colourText(Colour c) {
    char buf[16];
    // Only the low 24 bits are shown, as six hex digits after &H, so 0xFF gives &H0000FF.
    std::snprintf(buf, sizeof buf, "&H%06X", static_cast<unsigned>(c & 0xFFFFFFu));
    return buf;
}

PrintOp shape(PrintOp::Kind kind, double x1, double y1, double x2, double y2, Colour c) {
    PrintOp op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = c;
    return op;
}

PrintOp marker(PrintOp::Kind kind) {
    PrintOp op;
    op.kind = kind;
    return op;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "Müll" is 4 code points
// although it is 5 bytes.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

std::string PrintOp::str() const {
    const auto span = [this](const char* what) {
        return std::string(what) + " " + number(x1) + "," + number(y1) + " to " + number(x2) +
               "," + number(y2) + " " + colourText(colour);
    };
    switch (kind) {
    case Kind::Text:
        return "text " + number(x1) + "," + number(y1) + " \"" + text + "\" " + fontName + " " +
               number(fontSize) + (fontBold ? " bold" : "");
    case Kind::Line: return span("line");
    case Kind::Box: return span("box");
    case Kind::FilledBox: return span("fill");
    case Kind::NewPage: return "newPage";
    case Kind::EndDoc: return "endDoc";
    case Kind::KillDoc: return "killDoc";
    }
    return "?";
}

std::vector<std::string> RecordingPrinter::log() const {
    std::vector<std::string> out;
    for (const auto& op : ops_) out.push_back(op.str());
    return out;
}

std::vector<std::string> RecordingPrinter::texts() const {
    std::vector<std::string> out;
    for (const auto& op : ops_)
        if (op.kind == PrintOp::Kind::Text) out.push_back(op.text);
    return out;
}

double RecordingPrinter::measureLine(const std::string& line) const {
    // Example: "Müll" at 6 points is 4 * 6 * 12 = 288 twips, bold or not.
    return static_cast<double>(codePoints(line)) * fontSize() * 12;
}

double RecordingPrinter::lineHeight() const { return fontSize() * 24; }

// A pending failure is spent on the first operation that comes here, and that operation is not
// logged. The call after it records normally again.
void RecordingPrinter::record(PrintOp op) {
    if (!failNext_.empty()) {
        fail(failNext_);
        failNext_.clear();
        return;
    }
    ops_.push_back(std::move(op));
}

// The font is read from the printer's state at this call, so a later font change leaves ops
// already recorded as they were.
void RecordingPrinter::drawText(double x, double y, const std::string& line) {
    PrintOp op;
    op.kind = PrintOp::Kind::Text;
    op.x1 = x;
    op.y1 = y;
    op.text = line;
    op.fontName = fontName();
    op.fontSize = fontSize();
    op.fontBold = fontBold();
    record(std::move(op));
}

void RecordingPrinter::drawLine(double x1, double y1, double x2, double y2, Colour c) {
    record(shape(PrintOp::Kind::Line, x1, y1, x2, y2, c));
}

void RecordingPrinter::drawBox(double x1, double y1, double x2, double y2, Colour c) {
    record(shape(PrintOp::Kind::Box, x1, y1, x2, y2, c));
}

void RecordingPrinter::drawFilledBox(double x1, double y1, double x2, double y2, Colour c) {
    record(shape(PrintOp::Kind::FilledBox, x1, y1, x2, y2, c));
}

void RecordingPrinter::startPage() { record(marker(PrintOp::Kind::NewPage)); }
void RecordingPrinter::finishDocument() { record(marker(PrintOp::Kind::EndDoc)); }

// Pushes the marker directly rather than through record(), so a pending failNext() cannot swallow
// it.
void RecordingPrinter::abandonDocument() {
    failNext_.clear();
    ops_.push_back(marker(PrintOp::Kind::KillDoc));
}

} // namespace korvant::platform
