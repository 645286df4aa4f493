#pragma once
// The printer as the program sees it: a page surface in twips (1440 per inch, x from the
// left edge, y from the top edge) with a current position and a current font.
//
// The position rules live here, once, so the recording printer of the tests and the real
// printer of the window layer move alike:
// - print(text) draws at the current position, then moves to the start of the next line:
//   x = 0, y += the line height of the font. Line breaks inside the text start new lines.
// - printNoNewline(text) (the classic "Print x;") draws and moves x past the text.
// - line, box and fillBox leave the position at their second point.
// - A text line that would run past the bottom of the page goes to the top of a new page.
// - newPage, endDoc and killDoc put the position back at (0, 0); the font stays.
// The first output of a document starts it. A device fault ends the document's output:
// ok() is false and error() says why until the next document starts, so a caller can
// report the failed print after endDoc.
#include <cstdint>
#include <string>

namespace korvant::platform {

// Colours as 0x00BBGGRR (red in the low byte), the way the program writes them.
using Colour = std::uint32_t;
constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

class Printer {
public:
    virtual ~Printer() = default;

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    const std::string& fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; } // points
    bool fontBold() const { return fontBold_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    void setFontSize(double points) { fontSize_ = points; }
    void setFontBold(bool bold) { fontBold_ = bold; }

    void print(const std::string& text);
    void printNoNewline(const std::string& text);
    // Twips in the current font: the widest line, and the number of lines times the line
    // height ("" is one line high).
    double textWidth(const std::string& text) const;
    double textHeight(const std::string& text) const;

    void line(double x1, double y1, double x2, double y2, Colour colour = 0);
    void box(double x1, double y1, double x2, double y2, Colour colour = 0);     // outline
    void fillBox(double x1, double y1, double x2, double y2, Colour colour = 0); // corners in either order
    void newPage();
    void endDoc();  // sends the document to the printer
    void killDoc(); // abandons the document

    virtual double pageWidth() const = 0; // twips
    virtual double pageHeight() const = 0;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

protected:
    // The device. Each hook reports a fault through fail(); after a fault no more hooks
    // run for the document except abandonDocument.
    virtual void beginDocument() = 0;
    virtual double measureLine(const std::string& line) const = 0; // no line breaks inside
    virtual double lineHeight() const = 0;
    virtual void drawText(double x, double y, const std::string& line) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, Colour colour) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2, Colour colour) = 0;
    virtual void drawFilledBox(double x1, double y1, double x2, double y2, Colour colour) = 0;
    virtual void startPage() = 0;
    // Called on every endDoc of a sound document, also of one without output (print nothing
    // then).
    virtual void finishDocument() = 0;
    virtual void abandonDocument() = 0;

    void fail(const std::string& message);

private:
    bool beginOutput(); // opens the document on its first output; false after a fault
    void emit(const std::string& text, bool newline);

    double x_ = 0, y_ = 0;
    std::string fontName_ = "Arial";
    double fontSize_ = 10;
    bool fontBold_ = false;
    bool documentOpen_ = false;
    std::string error_;
};

} // namespace korvant::platform
