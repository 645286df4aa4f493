#pragma once
// The printer of the tests: records every output as an operation, with a simple font
// metric that tests can reckon with:
//   a character (a UTF-8 code point) is fontSize * 12 twips wide, bold or not;
//   a line is fontSize * 24 twips high (fontSize * 20 twips per point * 1.2).
// So at 10 points "Seite" is 600 twips wide and a line 240 twips high.
// The page is A4 portrait (11906 x 16838 twips) unless the constructor says otherwise.
#include "platform/services/printer.h"

#include <string>
#include <vector>

namespace korvant::platform {

struct PrintOp {
    enum class Kind { Text, Line, Box, FilledBox, NewPage, EndDoc, KillDoc };
    Kind kind = Kind::Text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Text: at (x1, y1)
    Colour colour = 0;
    std::string text;
    std::string fontName; // the font of a Text
    double fontSize = 0;
    bool fontBold = false;

    // One readable line, e.g.
    //   text 1130,1030 "NR" Arial 6
    //   line 1100,1030 to 1100,13750 &H000000
    //   fill 1500,1500 to 1600,1600 &HFF0000      (colour in the program's 0x00BBGGRR)
    //   newPage / endDoc / killDoc
    std::string str() const;
};

class RecordingPrinter : public Printer {
public:
    explicit RecordingPrinter(double pageWidth = 11906, double pageHeight = 16838)
        : width_(pageWidth), height_(pageHeight) {}

    double pageWidth() const override { return width_; }
    double pageHeight() const override { return height_; }

    const std::vector<PrintOp>& ops() const { return ops_; }
    std::vector<std::string> log() const; // str() of every operation
    std::vector<std::string> texts() const; // the texts printed, in order
    void clear() { ops_.clear(); }

    // The next device operation fails with this message, as a printer that is switched
    // off or out of paper would.
    void failNext(std::string message) { failNext_ = std::move(message); }

protected:
    void beginDocument() override {}
    double measureLine(const std::string& line) const override;
    double lineHeight() const override;
    void drawText(double x, double y, const std::string& line) override;
    void drawLine(double x1, double y1, double x2, double y2, Colour c) override;
    void drawBox(double x1, double y1, double x2, double y2, Colour c) override;
    void drawFilledBox(double x1, double y1, double x2, double y2, Colour c) override;
    void startPage() override;
    void finishDocument() override;
    void abandonDocument() override;

private:
    void record(PrintOp op);

    double width_, height_;
    std::vector<PrintOp> ops_;
    std::string failNext_;
};

} // namespace korvant::platform
