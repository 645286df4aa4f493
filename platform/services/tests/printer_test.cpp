/*
 * Exercises RecordingPrinter, a Printer that logs each drawing call as a text line and keeps the
 * current position and font the way a device would. Text is placed at the current position and
 * then moves it. print goes to the start of the next line, printNoNewline moves right by the text
 * width, and shapes leave the position at their second point. The font size sets the metric: a
 * line is 24 units per point high and a character 12 units per point wide, and the expected
 * coordinates below derive from that. A fault set with failNext stops output until clear, and an
 * endDoc after the fault is logged as killDoc.
 */
#include "platform/services/recording_printer.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvant::platform {
namespace {

using Log = std::vector<std::string>;

TEST(Printer, PrintDrawsAtThePositionThenGoesToTheNextLineStart) {
    RecordingPrinter p;
    p.setFontSize(8); // line height 192
    p.setCurrentX(1100);
    p.setCurrentY(750);
    p.print("KORVANT Buchungen");
    EXPECT_EQ(p.currentX(), 0);
    // 750 plus one line of 192.
    EXPECT_EQ(p.currentY(), 942);
    p.print("zweite");
    EXPECT_EQ(p.log(), (Log{"text 1100,750 \"KORVANT Buchungen\" Arial 8",
                            "text 0,942 \"zweite\" Arial 8"}));
    // 942 plus 192; X returns to 0 even though the first text started at 1100.
    EXPECT_EQ(p.currentY(), 1134);
}

TEST(Printer, PrintNoNewlineStaysOnTheLine) {
    RecordingPrinter p;
    p.setFontSize(10); // a character is 120 wide
    p.setCurrentX(1000);
    p.setCurrentY(500);
    p.printNoNewline("Seite");
    // 5 characters of 120 added to 1000, while Y stays.
    EXPECT_EQ(p.currentX(), 1600);
    EXPECT_EQ(p.currentY(), 500);
    p.print(" 2");
    EXPECT_EQ(p.log(), (Log{"text 1000,500 \"Seite\" Arial 10", "text 1600,500 \" 2\" Arial 10"}));
    EXPECT_EQ(p.currentX(), 0);
    // 500 plus one line of 240 at size 10.
    EXPECT_EQ(p.currentY(), 740);
}

TEST(Printer, LineBreaksInsideATextStartNewLines) {
    RecordingPrinter p;
    p.setCurrentX(300);
    // \r\n counts as one break, and \r or \n alone as one each; only the first piece starts at X
    // 300.
    p.print("Die Daten wurden verändert!\r\nSollen\rsie\n");
    EXPECT_EQ(p.log(), (Log{"text 300,0 \"Die Daten wurden verändert!\" Arial 10",
                            "text 0,240 \"Sollen\" Arial 10", "text 0,480 \"sie\" Arial 10"}));
    EXPECT_EQ(p.currentY(), 960); // the text's last break and print's own
}

TEST(Printer, EmptyPrintIsABlankLine) {
    RecordingPrinter p;
    p.print("");
    // No text op is logged for an empty string, yet the line still advances by 240.
    EXPECT_TRUE(p.log().empty());
    EXPECT_EQ(p.currentY(), 240);
}

// One shape call, the log line it must produce, and a name for failure output.
struct ShapeCase {
    const char* name;
    std::function<void(Printer&)> draw;
    const char* logged;
};

TEST(Printer, ShapesLeaveThePositionAtTheirSecondPoint) {
    // Colours are logged as &H plus six hex digits of rgb(). The fill corners are given
    // bottom-right first and are logged in that order, not sorted. Its fractional Y is logged
    // shortened to 1745.83.
    const std::vector<ShapeCase> table = {
        {"line", [](Printer& p) { p.line(1100, 1030, 9000, 13750); },
         "line 1100,1030 to 9000,13750 &H000000"},
        {"box", [](Printer& p) { p.box(1500, 1500, 10200, 7700, rgb(0, 0, 255)); },
         "box 1500,1500 to 10200,7700 &HFF0000"},
        {"fill swapped", [](Printer& p) { p.fillBox(10200, 7700, 1500, 1745.8333, rgb(255, 255, 0)); },
         "fill 10200,7700 to 1500,1745.83 &H00FFFF"},
    };
    for (const auto& c : table) {
        RecordingPrinter p;
        p.setCurrentX(77);
        p.setCurrentY(88);
        c.draw(p);
        EXPECT_EQ(p.log(), (Log{c.logged})) << c.name;
        // The position is compared with the op's own second point rather than with the logged
        // text.
        const PrintOp& op = p.ops().at(0);
        EXPECT_EQ(p.currentX(), op.x2) << c.name;
        EXPECT_EQ(p.currentY(), op.y2) << c.name;
    }
}

TEST(Printer, TextAfterALineStartsAtTheLinesEnd) {
    RecordingPrinter p;
    // The line leaves X at 10200; only Y is moved before printing.
    p.line(1500, 2000, 10200, 2000);
    p.setCurrentY(1985);
    p.print("7");
    EXPECT_EQ(p.ops().back().str(), "text 10200,1985 \"7\" Arial 10");
}

TEST(Printer, TextCarriesTheFontOfItsMoment) {
    RecordingPrinter p;
    p.setFontName("Courier New");
    p.setFontSize(6);
    p.setFontBold(true);
    p.printNoNewline("Version");
    // Each op keeps the font of its moment. Version at size 6 has 7 characters of 72, which puts
    // the ? at 504, and the later size and weight do not change the earlier line.
    p.setFontSize(8.5);
    p.setFontBold(false);
    p.printNoNewline("?");
    EXPECT_EQ(p.log(), (Log{"text 0,0 \"Version\" Courier New 6 bold",
                            "text 504,0 \"?\" Courier New 8.5"}));
}

TEST(Printer, MetricOfTheRecordingPrinter) {
    RecordingPrinter p;
    p.setFontSize(8);
    // 15 characters of 96 at size 8; the umlauts count once even though they take more bytes.
    EXPECT_EQ(p.textWidth("Türöffnungszeit"), 15 * 96); // characters, not bytes
    // The width comes from the longer second line, which has 7 characters.
    EXPECT_EQ(p.textWidth("kurz\r\nlängere"), 7 * 96);  // the widest line
    // Even an empty text is one line high.
    EXPECT_EQ(p.textHeight(""), 192);
    EXPECT_EQ(p.textHeight("a\r\nb"), 384);
    p.setFontBold(true);
    // Bold does not widen: two characters still give 2 x 96.
    EXPECT_EQ(p.textWidth("ab"), 192);
}

TEST(Printer, TextPastThePageBottomGoesToANewPage) {
    RecordingPrinter p(11906, 1000); // four lines of 240 fit
    for (const char* t : {"1", "2", "3", "4", "5"}) p.print(t);
    // The fifth line would start at 960 and end at 1200, past 1000, so a new page comes first and
    // the line is drawn at the top.
    EXPECT_EQ(p.log(), (Log{"text 0,0 \"1\" Arial 10", "text 0,240 \"2\" Arial 10",
                            "text 0,480 \"3\" Arial 10", "text 0,720 \"4\" Arial 10", "newPage",
                            "text 0,0 \"5\" Arial 10"}));
    EXPECT_EQ(p.currentY(), 240);
}

TEST(Printer, NewPageAndEndDocReturnToTheCornerAndKeepTheFont) {
    RecordingPrinter p;
    p.setFontSize(8);
    p.setCurrentX(2500);
    p.setCurrentY(14250);
    p.print("Seite 1");
    p.newPage();
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_EQ(p.currentY(), 0);
    p.line(1, 2, 3, 4);
    p.endDoc();
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_EQ(p.currentY(), 0);
    // The font survives newPage and endDoc; only the position is reset.
    EXPECT_EQ(p.fontSize(), 8);
    EXPECT_EQ(p.log(), (Log{"text 2500,14250 \"Seite 1\" Arial 8", "newPage",
                            "line 1,2 to 3,4 &H000000", "endDoc"}));
}

TEST(Printer, DeviceFaultStopsTheDocumentAndIsReportedAfterEndDoc) {
    RecordingPrinter p;
    p.print("vorher");
    // failNext makes the next device call fail; here that is the print of Zeile 1, which never
    // appears in the log.
    p.failNext("Drucker nicht bereit");
    p.print("Zeile 1");
    EXPECT_FALSE(p.ok());
    p.print("Zeile 2");
    p.line(0, 0, 10, 10);
    p.endDoc();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.error(), "Drucker nicht bereit");
    // Nothing after the fault reaches the device, and the document is abandoned, not sent.
    EXPECT_EQ(p.log(), (Log{"text 0,0 \"vorher\" Arial 10", "killDoc"}));

    // The next document starts sound.
    p.clear();
    // After clear the fault and the error are gone, so output reaches the log again.
    p.print("neu");
    EXPECT_TRUE(p.ok());
    p.endDoc();
    EXPECT_EQ(p.log(), (Log{"text 0,0 \"neu\" Arial 10", "endDoc"}));
}

TEST(Printer, AnEmptyDocumentAfterARefusedOneIsSound) {
    RecordingPrinter p;
    p.print("Liste");
    // The fault lands on endDoc itself, when the document is sent.
    p.failNext("Papier fehlt");
    p.endDoc();
    EXPECT_FALSE(p.ok());
    p.clear();
    p.endDoc(); // nothing printed
    EXPECT_TRUE(p.ok());
    // Only the new endDoc is logged; clear dropped the refused document's lines.
    EXPECT_EQ(p.log(), (Log{"endDoc"}));
}

TEST(Printer, FaultWhileSendingTheDocumentIsReported) {
    RecordingPrinter p;
    p.print("Liste");
    p.failNext("Papier fehlt");
    p.endDoc();
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.error(), "Papier fehlt");
}

TEST(Printer, KillDocAbandonsTheDocument) {
    RecordingPrinter p;
    p.print("halb");
    p.setCurrentX(400);
    // killDoc logs the abandonment and resets X, and counts as no fault, so ok stays true.
    p.killDoc();
    EXPECT_EQ(p.log(), (Log{"text 0,0 \"halb\" Arial 10", "killDoc"}));
    EXPECT_EQ(p.currentX(), 0);
    EXPECT_TRUE(p.ok());
}

TEST(Printer, ColoursAreInTheProgramsLayout) {
    // Colour values keep red in the low byte and blue in the high byte, so pure blue is 0xFF0000.
    EXPECT_EQ(rgb(0, 0, 255), 0xFF0000u);
    EXPECT_EQ(rgb(0, 240, 255), 0xFFF000u);
    EXPECT_EQ(rgb(255, 255, 0), 0x00FFFFu);
    EXPECT_EQ(rgb(255, 0, 0), 0x0000FFu);
}

} // namespace
} // namespace korvant::platform
