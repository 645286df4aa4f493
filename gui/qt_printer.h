#pragma once
// The printer of a real run: the page surface drawn with QPainter, twips converted to the
// device's dots. With a default printer (CUPS) the document goes there; without one it is
// written as a PDF file into a folder (the data folder), first under a temporary name and
// renamed when complete, so a document is either whole or not there. Faults end the
// document with a message in error(); nothing is thrown.
#include "platform/services/printer.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QPdfWriter;
class QPagedPaintDevice;

namespace korvant::gui {

class QtPrinter : public platform::Printer {
public:
    enum class Target { DefaultPrinterOrPdf, PdfOnly };

    explicit QtPrinter(std::filesystem::path pdfFolder, Target target = Target::DefaultPrinterOrPdf);
    ~QtPrinter() override;

    double pageWidth() const override;
    double pageHeight() const override;

    // Called with the full path of every PDF file written.
    std::function<void(const std::string& path)> onPdfWritten;
    const std::string& lastPdf() const { return lastPdf_; }

    // The name a PDF written now gets in the folder (one not taken yet).
    std::filesystem::path nextPdfPath() const;

protected:
    void beginDocument() override;
    double measureLine(const std::string& line) const override;
    double lineHeight() const override;
    void drawText(double x, double y, const std::string& line) override;
    void drawLine(double x1, double y1, double x2, double y2, platform::Colour colour) override;
    void drawBox(double x1, double y1, double x2, double y2, platform::Colour colour) override;
    void drawFilledBox(double x1, double y1, double x2, double y2, platform::Colour colour) override;
    void startPage() override;
    void finishDocument() override;
    void abandonDocument() override;

private:
    QFont currentFont() const;
    QPointF dots(double x, double y) const;
    QPen pen(platform::Colour colour) const;
    bool usePrinter() const;
    void closeDevice();

    std::filesystem::path folder_;
    Target target_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice* device_ = nullptr;
    QPainter painter_;
    double dotsPerTwip_ = 1;
    std::filesystem::path tempPath_, finalPath_;
    std::string lastPdf_;
    // Measures texts in twips: an image of 1440 dots per inch.
    QImage ruler_;
};

} // namespace korvant::gui
