// Module stop and resume, the indicator, and the single commands of the log page.
#include "link/tests/link_fixture.h"

#include <gtest/gtest.h>

namespace korvant::link::testing {
namespace {

using Frames = std::vector<std::string>;

// Every test starts with the port opened by the fixture; the tests that need no port close it
// themselves through line.port().
struct Commands : ::testing::Test, LinkFixture {
    Commands() { openPort(); }
};

// A second Zervostop is not skipped: it sends and lists the stop again and leaves the same state
// as the first call (terminal mode 1, receive frame closed, buffer emptied, the three timers off).
TEST_F(Commands, ZervostopTwiceStopsTwiceAndLeavesTheSameState) {
    for (const char* t : {"Timer1", "weitertimer1", "Timer2"}) timer(t).setEnabled(true);
    // A half-received frame is planted so that the checks can see the stop drop it.
    link.empfang.Empfangspuffer = "1~01:0";
    link.empfang.RahmenOffen = true;
    link.Zervostop();
    link.Zervostop();
    EXPECT_EQ(framesOf(sent()), (Frames{"19Sc1", "19Sc1"}));
    EXPECT_EQ(countListed("12-12-2026 10:00:00 Modul anhalten in Modul Stop"), 2);
    EXPECT_EQ(link.Terminalmodus, 1);
    EXPECT_FALSE(link.empfang.RahmenOffen);
    EXPECT_EQ(link.empfang.Empfangspuffer, "");
    for (const char* t : {"Timer1", "weitertimer1", "Timer2"}) EXPECT_FALSE(on(t)) << t;
}

// Resume always sends its frame twice and clears both modes. It re-enables the tabs and Timer1 and
// places the progress bar only when Modulbereit is set.
TEST_F(Commands, ResumeSendsTwiceAndStartsPollingOnlyForAnIdentifiedModule) {
    link.Terminalmodus = 1;
    link.Abfragemodus = 1;
    timer("Timer3").setEnabled(true);
    auto& tabs = Form1().get<platform::TabStrip>("SSTab1");
    tabs.setEnabled(false);
    link.AbfrageFortsetzen();
    EXPECT_EQ(framesOf(sent()), (Frames{"6Vc0", "6Vc0"}));
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_EQ(link.Abfragemodus, 0);
    EXPECT_FALSE(tabs.enabled());
    EXPECT_FALSE(on("Timer1"));
    // Timer3 goes off even while the module is not ready.
    EXPECT_FALSE(on("Timer3"));

    link.Modulbereit = true;
    auto& bar = Form1().get<platform::ProgressBar>("ProgressBar1");
    // The bar is moved far away first, so the position 120, 840 can only come from the second
    // resume.
    bar.move(5000, 300);
    link.AbfrageFortsetzen();
    EXPECT_TRUE(tabs.enabled());
    EXPECT_TRUE(on("Timer1"));
    EXPECT_EQ(bar.left(), 120);
    EXPECT_EQ(bar.top(), 840);
}

// With Schnittstellenfehler set, the frame goes out once instead of twice and an exclamation
// message is shown.
TEST_F(Commands, ResumeWithAFaultyPortSendsOnceAndSaysSo) {
    link.Schnittstellenfehler = true;
    doubles.messages.expect("Schnittstelle wird verwendet! ", platform::Answer::OK);
    link.AbfrageFortsetzen();
    // Pending loop work is run so that a message the call queued has been shown before it is
    // checked.
    loop.runPending();
    EXPECT_EQ(framesOf(sent()), Frames{"6Vc0"});
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(doubles.messages.shown()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(link.Terminalmodus, 0);
}

// A closed port is not treated as a port fault: nothing is sent and Schnittstellenfehler stays
// false.
TEST_F(Commands, StopAndResumeWithTheCablePulledSendNothingAndDoNotFail) {
    line.port().close();
    link.Zervostop();
    link.AbfrageFortsetzen();
    EXPECT_EQ(sent(), "");
    EXPECT_FALSE(link.Schnittstellenfehler);
    EXPECT_EQ(link.Terminalmodus, 0);
}

TEST_F(Commands, IndicatorStepsThroughItsFramesOnlyWhileTheLinkWorks) {
    auto& indicator = Form1().get<platform::PictureBox>("Picture1");
    link.Modulbereit = true;
    link.Bewegen();
    EXPECT_EQ(indicator.picture(), 102);
    EXPECT_EQ(panel(5), "VAVEDE19200,n,8,1");
    // Counting the first call, nine calls bring the picture back to 102, so the frames run in a
    // round of eight.
    for (int i = 0; i < 8; ++i) link.Bewegen();
    EXPECT_EQ(indicator.picture(), 102); // eight more calls: one round
    EXPECT_EQ(link.Bildzaehler, 1);

    // A port fault shows picture 123 and the fault text and does not advance Bildzaehler.
    link.Schnittstellenfehler = true;
    link.Bewegen();
    EXPECT_EQ(indicator.picture(), 123);
    EXPECT_EQ(panel(1), "keine Kommunikation mit Acces Modul! Schnittstellenverbindung überprüfen!");
    EXPECT_EQ(link.Bildzaehler, 1);

    // Neither fault nor ready: panel 1 asks for the ID number, and panel 5 keeps the port's
    // settings text.
    link.Schnittstellenfehler = false;
    link.Modulbereit = false;
    link.Bewegen();
    EXPECT_EQ(panel(1), "VADIDODORIROR ID-NUMMER eingeben !!!");
    EXPECT_EQ(panel(5), "VAVEDE19200,n,8,1");

    link.Modulbereit = true;
    link.Terminalmodus = 1;
    // In terminal mode the settings in panel 5 are read from the port at each call, as the change
    // to 2400 shows.
    line.port().setSettings("2400,n,8,1");
    link.Bewegen();
    EXPECT_EQ(panel(5), "Korvant2400,n,8,1");
}

// Each button sends one frame and lists its line. The last block shows that a fault or a closed
// port still lists the lines but puts nothing on the line.
TEST_F(Commands, RadioQueryTestEntryAndStopButton) {
    monitor(true);
    Form1().get<platform::CommandButton>("Command7").press();
    EXPECT_EQ(framesOf(sent()), Frames{"1~01:7~03:0"});
    EXPECT_TRUE(listed("12-12-2026 10:00:00 \x02" "1~01:7~03:0\x03"));
    EXPECT_TRUE(logged(" Funkuhr Status?"));

    // Emptied before each button so that each check sees only that button's bytes.
    clearSent();
    Form1().get<platform::CommandButton>("Command8").press();
    EXPECT_EQ(framesOf(sent()), Frames{"1~01:5~ffffff"});
    EXPECT_EQ(shell.list1.back(), "DUMMY Eintrag");

    clearSent();
    Form1().get<platform::CommandButton>("Command15").press();
    EXPECT_EQ(framesOf(sent()), Frames{"07Pi7"});
    EXPECT_TRUE(logged(" Modul anhalten"));

    // Without a usable port: the lines, but nothing on the line.
    clearSent();
    link.Schnittstellenfehler = true;
    Form1().get<platform::CommandButton>("Command8").press();
    line.port().close();
    Form1().get<platform::CommandButton>("Command7").press();
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(countListed("DUMMY Eintrag"), 2);
    EXPECT_EQ(countListed("Funkuhr Status?"), 2);
}

// Each Monitor_Click flips the menu's check and shows or hides the monitor controls and the
// Diagnose window with it.
TEST_F(Commands, MonitorSwitchShowsTheByteMonitorAndTheDiagnostics) {
    auto& menu = Form1().get<platform::Menu>("Monitor");
    menu.setVisible(true);
    menu.setEnabled(true);
    link.Monitor_Click();
    EXPECT_TRUE(menu.checked());
    EXPECT_TRUE(Form1().get<platform::TextBox>("Text1").visible());
    EXPECT_TRUE(Form1().get<platform::ListBox>("List4").visible());
    EXPECT_TRUE(windows["Diagnose"].visible());
    link.Monitor_Click();
    EXPECT_FALSE(menu.checked());
    EXPECT_FALSE(Form1().get<platform::TextBox>("Text2").visible());
    EXPECT_FALSE(Form1().get<platform::ListBox>("List4").visible());
    EXPECT_FALSE(windows["Diagnose"].visible());
}

TEST_F(Commands, HandshakesAndTerminalFramesWithTheirLines) {
    monitor(true);
    link.Abfrageterminal = 3;
    // With Abfrageterminal 3, the handshakes carry the terminal's digit, as the ack('3') and
    // nak('3') helpers build them.
    link.Antwort(true);
    link.Antwort(false);
    EXPECT_EQ(sent(), ack('3') + nak('3'));
    EXPECT_TRUE(listed("12-12-2026 10:00:00Sende 3 Ack"));
    EXPECT_TRUE(listed("12-12-2026 10:00:00Sende 3 Nack"));

    clearSent();
    link.Terminalmodus = 1;
    // In terminal mode the NAK goes out as the bare byte, without a terminal digit.
    link.Antwort(false);
    EXPECT_EQ(sent(), std::string(1, NAK));
    EXPECT_TRUE(listed("12-12-2026 10:00:00Sende Nack"));

    clearSent();
    std::string b = "V";
    // Address 48 is the character '0'. The buffer is wrapped in place in STX, address and ETX, and
    // byte 101 follows it on the line and in the list line.
    link.TelegrammSenden(48, b);
    EXPECT_EQ(b, (std::string{STX, '0', 'V', ETX}));
    EXPECT_EQ(sent(), (std::string{STX, '0', 'V', ETX, 101}));
    EXPECT_EQ(shell.list1.back(), "12-12-2026 10:00:00 \x02" "0V\x03 101");
    // The trace holds the call order: the three Antwort calls, then the two parts and the end of
    // the send.
    EXPECT_EQ(shell.trace, (std::vector<std::string>{"Antwort", "Antwort", "Antwort", "Sende teil1", "Sende teil2",
                                                     "Senden "}));
}

} // namespace
} // namespace korvant::link::testing
