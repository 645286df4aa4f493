// The printer of a real run, writing PDF files (no printer is configured in the tests).
#include "gui/qt_printer.h"
#include "gui/tests/qt_app.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace korvant::gui {
namespace {

namespace fs = std::filesystem;

struct PrinterTest : ::testing::Test {
    // Each test gets its own folder under the temp directory, named with a random number so that
    // concurrent runs do not share files; the destructor removes the folder again.
    bool appReady = (testing::qtApp(), true);
    // This member is declared before the folder so that qtApp() runs first: members are built in
    // declaration order and the comma operator discards the call's result. The bool exists only to
    // make that call.
    fs::path folder = fs::temp_directory_path() / ("korvant-print-" + std::to_string(std::random_device{}()));
    PrinterTest() { fs::create_directories(folder); }
    ~PrinterTest() override {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        // Owner rights come back first because one test takes write permission away, and
        // remove_all could not delete entries in that folder without them. The error_code
        // overloads keep the destructor from throwing.
        fs::remove_all(folder, ec);
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
        return out;
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static int pages(const std::string& pdf) {
        // Counts page objects as each "/Type /Page" match that is not "/Type /Pages", the page
        // tree node. Searching on from at + 1 moves past each match. For example, one "/Type
        // /Pages" and two "/Type /Page" give 2.
        int n = 0;
        for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
            if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
        return n;
    }
};

TEST_F(PrinterTest, ADocumentBecomesOneCompletePdfFileInTheFolder) {
    QtPrinter printer(folder, QtPrinter::Target::PdfOnly);
    std::string reported;
    printer.onPdfWritten = [&](const std::string& p) { reported = p; };
    EXPECT_NEAR(printer.pageWidth(), 11906, 2);
    // The page size is A4 in twips: 210 mm / 25.4 * 1440 ≈ 11906 and 297 mm / 25.4 * 1440 ≈ 16838.
    // The tolerance of 2 allows for rounding.
    EXPECT_NEAR(printer.pageHeight(), 16838, 2);
    printer.setFontSize(12);
    printer.setFontBold(true);
    printer.print("Buchungen");
    printer.setFontBold(false);
    printer.setFontSize(8);
    printer.print("1; 0815; Ja; 24-03-05; 10:15:00");
    printer.line(1000, 2000, 10000, 2000);
    printer.box(1000, 2200, 5000, 3000, 0x0000FF);
    printer.fillBox(5200, 2200, 6000, 3000, 0x00FF00);
    printer.newPage();
    printer.print("Seite 2");
    printer.endDoc();
    ASSERT_TRUE(printer.ok()) << printer.error();
    const auto written = files();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].extension(), ".pdf");
    EXPECT_EQ(written[0].filename().string().rfind("Ausdruck-", 0), 0u);
    // rfind with position 0 matches only at the start, so this checks the name's prefix.
    EXPECT_EQ(reported, written[0].string());
    EXPECT_EQ(printer.lastPdf(), reported);
    const std::string pdf = read(written[0]);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos);
    // "%%EOF" within the last 16 bytes shows that the file was written to its end.
    EXPECT_EQ(pages(pdf), 2);
}

TEST_F(PrinterTest, TextsRunningPastThePageBottomStartANewPage) {
    QtPrinter printer(folder, QtPrinter::Target::PdfOnly);
    const int lines = static_cast<int>(printer.pageHeight() / printer.textHeight("x")) + 5;
    // One line height divides the page height into the lines that fit, for example 16838 / 230 ≈
    // 73. The extra 5 lines overflow onto exactly one more page.
    for (int i = 0; i < lines; ++i) printer.print("Zeile " + std::to_string(i));
    printer.endDoc();
    ASSERT_TRUE(printer.ok());
    ASSERT_EQ(files().size(), 1u);
    EXPECT_EQ(pages(read(files()[0])), 2);
}

TEST_F(PrinterTest, TextIsMeasuredInTwips) {
    QtPrinter printer(folder, QtPrinter::Target::PdfOnly);
    printer.setFontName("Arial");
    printer.setFontSize(10);
    const double height = printer.textHeight("Seite");
    EXPECT_GT(height, 200); // 10 points are 200 twips, plus the leading
    EXPECT_LT(height, 320);
    EXPECT_DOUBLE_EQ(printer.textHeight("a\r\nb"), 2 * height);
    // "\r\n" separates lines, so two lines measure twice one line.
    EXPECT_EQ(printer.textWidth(""), 0);
    EXPECT_GT(printer.textWidth("Seite 10"), printer.textWidth("Seite"));
    printer.setFontSize(20);
    EXPECT_GT(printer.textHeight("x"), 1.8 * height);
    printer.printNoNewline("ab");
    EXPECT_NEAR(printer.currentX(), printer.textWidth("ab"), 0.01);
    // Text printed without a newline moves the current x by its width, starting from 0.
    printer.killDoc();
}

TEST_F(PrinterTest, AnAbandonedOrEmptyDocumentLeavesNoFile) {
    QtPrinter printer(folder, QtPrinter::Target::PdfOnly);
    bool reported = false;
    printer.onPdfWritten = [&](const std::string&) { reported = true; };
    printer.print("halb");
    printer.killDoc();
    printer.endDoc(); // a document without output prints nothing
    // Nothing was printed since killDoc, so this endDoc finds no document and writes no file.
    EXPECT_TRUE(printer.ok());
    EXPECT_TRUE(files().empty());
    EXPECT_FALSE(reported);
    {
        // This printer is destroyed without endDoc, and it too must leave the folder empty.
        QtPrinter dropped(folder, QtPrinter::Target::PdfOnly);
        dropped.print("nie beendet");
    }
    EXPECT_TRUE(files().empty());
}

TEST_F(PrinterTest, AFolderThatCannotBeWrittenEndsInAClearMessage) {
    if (::geteuid() == 0) {
        // Root writes anywhere: a folder that is not there stands in for one without rights.
        QtPrinter printer(folder / "fehlt" / "auch", QtPrinter::Target::PdfOnly);
        printer.print("Zeile");
        printer.line(0, 0, 100, 100);
        printer.endDoc();
        EXPECT_FALSE(printer.ok());
        EXPECT_NE(printer.error().find((folder / "fehlt" / "auch").string()), std::string::npos) << printer.error();
        printer.print("neues Dokument");
        printer.endDoc();
        EXPECT_FALSE(printer.ok()); // still no place to write, still said clearly
        return;
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Read and search rights are kept, but write is taken away, so the PDF cannot be created in
    // the folder.
    QtPrinter printer(folder, QtPrinter::Target::PdfOnly);
    printer.print("Zeile");
    printer.endDoc();
    EXPECT_FALSE(printer.ok());
    EXPECT_NE(printer.error().find(folder.string()), std::string::npos) << printer.error();
}

} // namespace
} // namespace korvant::gui
