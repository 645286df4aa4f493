/*
 * Checks reportPrintFailure, which looks at the printer after endDoc. For a failed document it
 * shows one OK box with an exclamation icon and the program title. That box holds the printer's
 * error under a fixed heading, and the call returns false. A successful or empty document gives
 * true and no box.
 */
#include "platform/services/print_failure.h"
#include "platform/services/recording_printer.h"
#include "platform/services/scripted_message_box.h"

#include <gtest/gtest.h>

namespace korvant::platform {
namespace {

TEST(PrintFailure, RefusedPrintoutIsToldWithTheReasonAfterEndDoc) {
    RecordingPrinter printer;
    ScriptedMessageBox box;
    // The heading and the printer's error are joined with \r\n.
    box.expect("Drucken nicht möglich\r\nPapier fehlt", Answer::OK);
    printer.print("Liste");
    printer.failNext("Papier fehlt");
    printer.endDoc();
    EXPECT_FALSE(reportPrintFailure(box, printer));
    ASSERT_TRUE(box.allExpectationsMet()) << box.report();
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].buttons, Buttons::OK);
    EXPECT_EQ(box.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(box.shown()[0].title, "KORVANT VAVEDE");
}

TEST(PrintFailure, PrintoutThatWentOutShowsNoBox) {
    RecordingPrinter printer;
    ScriptedMessageBox box; // any box would be unexpected
    printer.print("Liste");
    printer.endDoc();
    EXPECT_TRUE(reportPrintFailure(box, printer));
    printer.endDoc(); // an empty document is no failure either
    EXPECT_TRUE(reportPrintFailure(box, printer));
    EXPECT_TRUE(box.shown().empty());
}

} // namespace
} // namespace korvant::platform
