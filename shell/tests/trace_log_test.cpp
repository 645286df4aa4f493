// The flow trace and the activity log as the shell writes them: the event list, the
// activity log and the trace file, and a disk that refuses to write.
#include "shell/tests/shell_fixture.h"

#include "platform/text/codec.h"

using namespace korvant;
using namespace korvant::shell::testing;

TEST_F(ShellFixture, TheTraceLineReachesAllThreePlaces) {
    // Going by these tests, Check4 is the master box: without it nothing is traced at all. Here
    // all five boxes are ticked.
    ankreuzen({"Check4", "Check9", "Check8", "Check7", "Check6"});
    sh.Ablaufprotokoll("Picture2_Click", "Index", "3", "");

    ASSERT_EQ(list1().listCount(), 1);
    EXPECT_EQ(list1().list(0), "12-12-2026 10:00:00 F = Picture2_Click V = Index V: 3 ");
    // The activity log stamps date and time in front of the trace line, which itself starts with
    // the time, hence "10:00:0010:00:00".
    EXPECT_EQ(inhalt("LogDatei.dat"), "12-12-2026 10:00:0010:00:00 F = Picture2_Click V = Index V: 3 \r\n");
    // The trace file gets the bare trace line, ending in CR LF.
    EXPECT_EQ(inhalt("KorAccess.log"), "10:00:00 F = Picture2_Click V = Index V: 3 \r\n");
}

// A value or error text of a megabyte (read from a damaged file) reaches the three places
// cut to 200 characters and "…".
TEST_F(ShellFixture, AHugeValueIsTracedCut) {
    ankreuzen({"Check4", "Check9", "Check8", "Check7", "Check6"});
    sh.Ablaufprotokoll("Laden", "Zeile", std::string(1'000'000, 'W'), std::string(1'000'000, 'E'));
    // Each megabyte is cut to 200 characters plus "…". The double blank before Err is the one that
    // closes the variable part plus the one that opens the error part.
    const std::string zeile = "10:00:00 F = Laden V = Zeile V: " + std::string(200, 'W') + "…  Err " +
                              std::string(200, 'E') + "…";
    EXPECT_EQ(list1().list(0), "12-12-2026 " + zeile);
    // The trace file gets the line re-encoded to CP1252, while the event list keeps the UTF-8
    // text.
    EXPECT_EQ(inhalt("KorAccess.log"), platform::utf8ToCp1252(zeile) + "\r\n");
}

TEST_F(ShellFixture, TheNewestTraceLineIsOnTopAndTheFileIsOnlyWrittenWhenAsked) {
    ankreuzen({"Check4", "Check9"});
    sh.Ablaufprotokoll("Erste");
    clock.set(platform::DateTime{2026, 12, 13, 7, 5, 9});
    sh.Ablaufprotokoll("Zweite");
    // The newest line is on top, and each line carries the clock's date and time at its call.
    EXPECT_EQ(list1().list(0), "13-12-2026 07:05:09 F = Zweite");
    EXPECT_EQ(list1().list(1), "12-12-2026 10:00:00 F = Erste");
    EXPECT_FALSE(data.exists("KorAccess.log"));
}

TEST_F(ShellFixture, WithoutTheMasterBoxTheTraceDoesNothingAtAll) {
    ankreuzen({"Check9", "Check8", "Check7", "Check6"});
    // 30001 lines is above the clearing threshold, yet the count stays: with the master box off,
    // the call returns before anything is checked.
    for (int i = 0; i < 30001; ++i) list1().addItem("x");
    sh.Ablaufprotokoll("Form_Load");
    EXPECT_EQ(list1().listCount(), 30001); // not even the length is checked
    EXPECT_FALSE(data.exists("LogDatei.dat"));
    EXPECT_FALSE(data.exists("KorAccess.log"));
}

TEST_F(ShellFixture, WithNoPartTickedOnlyAnEmptyLineGoesToTheTraceFile) {
    ankreuzen({"Check4", "Check6"});
    sh.Ablaufprotokoll("Form_Load");
    sh.Ablaufprotokoll("Form_Load");
    // Two calls give two empty lines: an empty trace line still reaches the file, while the event
    // list stays empty.
    EXPECT_EQ(inhalt("KorAccess.log"), "\r\n\r\n");
    EXPECT_EQ(list1().listCount(), 0);
    EXPECT_FALSE(data.exists("LogDatei.dat"));
}

TEST_F(ShellFixture, TheEventListIsEmptiedWhenTheTracePassesThirtyThousandLines) {
    ankreuzen({"Check4", "Check9"});
    // 29999 lines plus Eins make 30000, which are still kept; the next call finds 30000 and
    // empties the list, its own line included.
    for (int i = 0; i < 29999; ++i) list1().addItem("x");
    sh.Ablaufprotokoll("Eins");
    EXPECT_EQ(list1().listCount(), 30000);
    sh.Ablaufprotokoll("Zwei");
    EXPECT_EQ(list1().listCount(), 0);
}

TEST_F(ShellFixture, TheActivityLogStampsEveryLine) {
    sh.LogDateiSchreiben(" Programm Start");
    clock.set(platform::DateTime{2027, 1, 2, 3, 4, 5});
    sh.LogDateiSchreiben(" LOGOUT");
    EXPECT_EQ(inhalt("LogDatei.dat"), "12-12-2026 10:00:00 Programm Start\r\n02-01-2027 03:04:05 LOGOUT\r\n");
}

TEST_F(ShellFixture, AWriteErrorIsReportedOnceInTheStatusBarAndNeverFailsTheCaller) {
    auto& status = Form1().get<platform::StatusBar>("StatusBar1");
    ankreuzen({"Check4", "Check9", "Check6"});
    {
        // Every write inside this scope fails.
        platform::ScopedWriteFailure voll(0);
        sh.LogDateiSchreiben(" Eins");
        const std::string fehler = status.panel(1).text;
        EXPECT_NE(fehler.find("LogDatei.dat"), std::string::npos) << fehler;
        // Panel 1 is overwritten so that a second report would show. It does not, and the failed
        // lines are never written later, as the single Vier line shows.
        status.setPanelText(1, "Karten Sätze");
        sh.LogDateiSchreiben(" Zwei");
        sh.Ablaufprotokoll("Drei");
        EXPECT_EQ(status.panel(1).text, "Karten Sätze");
        EXPECT_EQ(list1().list(0), "12-12-2026 10:00:00 F = Drei"); // the event list still gets it
    }
    sh.LogDateiSchreiben(" Vier");
    EXPECT_EQ(logZeilen(), (std::vector<std::string>{"12-12-2026 10:00:00 Vier"}));
    {
        platform::ScopedWriteFailure voll(0);
        sh.LogDateiSchreiben(" Fuenf"); // after a good write a new failure is news again
        EXPECT_NE(status.panel(1).text, "Karten Sätze");
    }
}
