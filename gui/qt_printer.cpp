/*
 * Draws printed pages with QPainter, either on the default printer or into a PDF file.
 * beginDocument chooses the device: the default printer when the target allows it and one exists,
 * otherwise a QPdfWriter writing to a temporary name beside a fresh final name. Drawing converts
 * twips to device dots through dotsPerTwip_, while texts are measured on ruler_, whose 1440 dots
 * per inch make measurements come out in twips. finishDocument ends the painter, closes the device
 * and renames the finished PDF. abandonDocument and the destructor discard a document. Failures go
 * through fail, and once the painter is inactive every drawing call does nothing.
 */
#include "gui/qt_printer.h"

#include "gui/convert.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <system_error>

namespace korvant::gui {
namespace {

constexpr double kTwipsPerInch = 1440;
// 1440 dots per inch divided by 0.0254 metres per inch is about 56692.9, rounded to 56693.
constexpr int kDotsPerMetreAt1440 = 56693; // 1440 dots per inch

// For example, the 210 mm width of A4 gives 210 / 25.4 * 1440, about 11906 twips.
double millimetresToTwips(double mm) { return mm / 25.4 * kTwipsPerInch; }

} // namespace

QtPrinter::QtPrinter(std::filesystem::path pdfFolder, Target target)
    : folder_(std::move(pdfFolder)), target_(target), ruler_(1, 1, QImage::Format_RGB32) {
    ruler_.setDotsPerMeterX(kDotsPerMetreAt1440);
    ruler_.setDotsPerMeterY(kDotsPerMetreAt1440);
}

QtPrinter::~QtPrinter() {
    if (painter_.isActive()) abandonDocument(); // nothing half is left behind
}

bool QtPrinter::usePrinter() const {
    // PdfOnly never prints; the other target prints only if a default printer exists.
    return target_ == Target::DefaultPrinterOrPdf && !QPrinterInfo::defaultPrinter().isNull();
}

double QtPrinter::pageWidth() const {
    // With a document open, this is the printer's full page; before that, the default printer's
    // default page size, or A4 when no printer is used.
    if (printer_) return millimetresToTwips(printer_->pageLayout().fullRect(QPageLayout::Millimeter).width());
    if (usePrinter()) return millimetresToTwips(QPrinterInfo::defaultPrinter().defaultPageSize().size(QPageSize::Millimeter).width());
    return millimetresToTwips(QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width());
}

double QtPrinter::pageHeight() const {
    if (printer_) return millimetresToTwips(printer_->pageLayout().fullRect(QPageLayout::Millimeter).height());
    if (usePrinter()) return millimetresToTwips(QPrinterInfo::defaultPrinter().defaultPageSize().size(QPageSize::Millimeter).height());
    return millimetresToTwips(QPageSize(QPageSize::A4).size(QPageSize::Millimeter).height());
}

std::filesystem::path QtPrinter::nextPdfPath() const {
    const std::string stem = "Ausdruck-" + ss(QDateTime::currentDateTime().toString("yyyy-MM-dd-HHmmss"));
    std::filesystem::path p = folder_ / (stem + ".pdf");
    std::error_code ec;
    // If the plain name is taken, the loop tries -2, -3 and so on. A name whose .tmp file exists
    // is also skipped, so a document still being written is not overwritten.
    for (int n = 2; std::filesystem::exists(p, ec) || std::filesystem::exists(p.string() + ".tmp", ec); ++n)
        p = folder_ / (stem + "-" + std::to_string(n) + ".pdf");
    return p;
}

void QtPrinter::beginDocument() {
    if (usePrinter()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer_->setFullPage(true); // positions count from the paper's edge
        printer_->setDocName("KORVANT VAVEDE");
        device_ = printer_.get();
        // For example, a 1200 dpi printer gives 1200 / 1440, about 0.833 dots per twip.
        dotsPerTwip_ = printer_->resolution() / kTwipsPerInch;
        // On failure closeDevice drops the printer, and the painter stays inactive, so later
        // drawing does nothing.
        if (!painter_.begin(printer_.get())) {
            fail("Der Drucker " + ss(info.printerName()) + " ist nicht bereit");
            closeDevice();
        }
        return;
    }
    // Both names are fixed now; drawing goes to the temporary one until finishDocument renames it.
    finalPath_ = nextPdfPath();
    tempPath_ = finalPath_.string() + ".tmp";
    pdf_ = std::make_unique<QPdfWriter>(qs(tempPath_.string()));
    pdf_->setPageSize(QPageSize(QPageSize::A4));
    // Zero margins make twip positions count from the paper's edge, as the printer's full-page
    // mode does.
    pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf_->setCreator("KORVANT VAVEDE");
    device_ = pdf_.get();
    dotsPerTwip_ = pdf_->resolution() / kTwipsPerInch;
    if (!painter_.begin(pdf_.get())) {
        fail("Die Datei " + finalPath_.string() + " kann nicht geschrieben werden");
        closeDevice();
    }
}

QFont QtPrinter::currentFont() const {
    platform::Font f;
    f.name = fontName();
    f.size = fontSize();
    f.bold = fontBold();
    return toQFont(f);
}

double QtPrinter::measureLine(const std::string& line) const {
    // Because ruler_ has 1440 dots per inch, the advance in its dots is the width in twips.
    return QFontMetricsF(currentFont(), &ruler_).horizontalAdvance(qs(line));
}

double QtPrinter::lineHeight() const { return QFontMetricsF(currentFont(), &ruler_).lineSpacing(); }

QPointF QtPrinter::dots(double x, double y) const { return {x * dotsPerTwip_, y * dotsPerTwip_}; }

QPen QtPrinter::pen(platform::Colour colour) const {
    // One line is a 300th of an inch wide, the dot of a plain office printer.
    QPen p(colour == platform::kDefaultColour ? QColor(Qt::black) : toQColor(colour));
    // 1440 / 300 is 4.8 twips; at 0.833 dots per twip this is a 4-dot line, and never less than 1
    // dot.
    p.setWidthF(std::max(1.0, kTwipsPerInch / 300 * dotsPerTwip_));
    return p;
}

void QtPrinter::drawText(double x, double y, const std::string& line) {
    if (!painter_.isActive()) return;
    // The font is resolved for the device's resolution, while its metrics still come from ruler_
    // in twips.
    painter_.setFont(QFont(currentFont(), device_));
    painter_.setPen(Qt::black);
    // The position is the top of the line; Qt draws on the base line.
    const double ascent = QFontMetricsF(currentFont(), &ruler_).ascent();
    painter_.drawText(dots(x, y + ascent), qs(line));
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2, platform::Colour colour) {
    if (!painter_.isActive()) return;
    painter_.setPen(pen(colour));
    painter_.drawLine(dots(x1, y1), dots(x2, y2));
}

void QtPrinter::drawBox(double x1, double y1, double x2, double y2, platform::Colour colour) {
    if (!painter_.isActive()) return;
    painter_.setPen(pen(colour));
    painter_.setBrush(Qt::NoBrush);
    // normalized lets the two corners come in any order.
    painter_.drawRect(QRectF(dots(x1, y1), dots(x2, y2)).normalized());
}

void QtPrinter::drawFilledBox(double x1, double y1, double x2, double y2, platform::Colour colour) {
    if (!painter_.isActive()) return;
    const QColor c = colour == platform::kDefaultColour ? QColor(Qt::black) : toQColor(colour);
    painter_.fillRect(QRectF(dots(x1, y1), dots(x2, y2)).normalized(), c);
}

void QtPrinter::startPage() {
    if (!painter_.isActive() || !device_) return;
    // A failed new page is reported, but the document stays open.
    if (!device_->newPage()) fail("Der Drucker hat keine neue Seite begonnen");
}

void QtPrinter::finishDocument() {
    if (!painter_.isActive()) { // nothing was printed: nothing goes out
        closeDevice();
        return;
    }
    // The result of end is kept before closeDevice destroys the device.
    const bool ended = painter_.end();
    const bool toPdf = pdf_ != nullptr;
    closeDevice(); // the PDF writer closes its file here
    if (!ended) {
        fail("Der Ausdruck konnte nicht abgeschlossen werden");
    } else if (toPdf) {
        std::error_code ec;
        // An empty file, or one whose size cannot be read, counts as not written; file_size sets
        // ec on error.
        if (std::filesystem::file_size(tempPath_, ec) == 0 || ec) {
            fail("Die Datei " + finalPath_.string() + " konnte nicht geschrieben werden");
        } else {
            std::filesystem::rename(tempPath_, finalPath_, ec);
            if (ec) {
                fail("Die Datei " + finalPath_.string() + " konnte nicht gespeichert werden: " + ec.message());
            } else {
                lastPdf_ = finalPath_.string();
                // lastPdf_ changes only when a PDF was completely written and renamed.
                if (onPdfWritten) onPdfWritten(lastPdf_);
            }
        }
    }
    std::error_code ec;
    // The temporary file is removed whatever the outcome; after a successful rename there is
    // nothing left at that name.
    if (!tempPath_.empty()) std::filesystem::remove(tempPath_, ec);
    tempPath_.clear();
}

void QtPrinter::abandonDocument() {
    // The print job is aborted before the painter ends, so the printer does not get the partial
    // document.
    if (printer_) printer_->abort();
    if (painter_.isActive()) painter_.end();
    closeDevice();
    std::error_code ec;
    if (!tempPath_.empty()) std::filesystem::remove(tempPath_, ec);
    tempPath_.clear();
}

void QtPrinter::closeDevice() {
    // The painter must end before the device it paints on is destroyed.
    if (painter_.isActive()) painter_.end();
    device_ = nullptr;
    pdf_.reset();
    printer_.reset();
}

} // namespace korvant::gui
