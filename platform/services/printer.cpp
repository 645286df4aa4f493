/*
 * Holds the device-independent part of the printer: position tracking, line splitting, page breaks
 * and fault bookkeeping, with drawing left to the subclass hooks. The first output call opens the
 * document through beginOutput. Once fail has recorded an error, later output is skipped. endDoc
 * either finishes or abandons the document and resets the state for the next one.
 */
#include "platform/services/printer.h"

#include <algorithm>
#include <vector>

namespace korvant::platform {
namespace {

// CR LF, LF and a lone CR each end a line.
std::vector<std::string> splitLines(const std::string& text) {
    // Starting with one empty line makes "" one line and "a\n" two, so print("a\n") moves down two
    // lines.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

} // namespace

void Printer::fail(const std::string& message) {
    // The first fault is kept, and an empty message still makes ok() false.
    if (error_.empty()) error_ = message.empty() ? std::string("printer fault") : message;
}

bool Printer::beginOutput() {
    if (!documentOpen_) {
        documentOpen_ = true;
        // Cleared before beginDocument, so a fault raised there survives.
        error_.clear(); // a new document: the last one's fault is no longer news
        beginDocument();
    }
    return ok();
}

void Printer::emit(const std::string& text, bool newline) {
    if (!beginOutput()) return;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size() && ok(); ++i) {
        const double height = lineHeight();
        if (y_ > 0 && y_ + height > pageHeight()) {
            startPage();
            x_ = 0;
            y_ = 0;
            // startPage itself may have failed.
            if (!ok()) return;
        }
        if (!lines[i].empty()) drawText(x_, y_, lines[i]);
        if (i + 1 < lines.size() || newline) {
            x_ = 0;
            y_ += height;
        } else {
            // Without a newline the position stays on the line, past the text.
            x_ += measureLine(lines[i]);
        }
    }
}

void Printer::print(const std::string& text) { emit(text, true); }
void Printer::printNoNewline(const std::string& text) { emit(text, false); }

double Printer::textWidth(const std::string& text) const {
    double widest = 0;
    for (const auto& l : splitLines(text)) widest = std::max(widest, measureLine(l));
    return widest;
}

double Printer::textHeight(const std::string& text) const {
    return static_cast<double>(splitLines(text).size()) * lineHeight();
}

void Printer::line(double x1, double y1, double x2, double y2, Colour colour) {
    if (beginOutput()) drawLine(x1, y1, x2, y2, colour);
    // The position moves even after a fault, so callers track positions as if the output went out.
    x_ = x2;
    y_ = y2;
}

void Printer::box(double x1, double y1, double x2, double y2, Colour colour) {
    if (beginOutput()) drawBox(x1, y1, x2, y2, colour);
    x_ = x2;
    y_ = y2;
}

void Printer::fillBox(double x1, double y1, double x2, double y2, Colour colour) {
    if (beginOutput()) drawFilledBox(x1, y1, x2, y2, colour);
    x_ = x2;
    y_ = y2;
}

void Printer::newPage() {
    if (beginOutput()) startPage();
    x_ = 0;
    y_ = 0;
}

void Printer::endDoc() {
    // A document without any output never started: the fault of the one before is not its.
    if (!documentOpen_) error_.clear();
    if (ok()) finishDocument();
    else abandonDocument(); // what the printer refused must not come out half
    documentOpen_ = false;
    x_ = 0;
    y_ = 0;
}

void Printer::killDoc() {
    // error_ is kept, so error() still gives the reason after abandoning.
    abandonDocument();
    documentOpen_ = false;
    x_ = 0;
    y_ = 0;
}

} // namespace korvant::platform
