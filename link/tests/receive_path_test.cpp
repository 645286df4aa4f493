// The receive path on the main window: handshakes, terminal frames, the byte monitor, line
// errors, and the rule that no message box waits inside it.
#include "link/tests/link_fixture.h"

#include <gtest/gtest.h>

namespace korvant::link::testing {
namespace {

struct ReceivePath : ::testing::Test, LinkFixture {
    ReceivePath() { openPort(); }
};

TEST_F(ReceivePath, ModuleAckIsRecordedAndLetsPollingGoOn) {
    link.Modulbereit = true;
    link.Befehl = Link::kStepClock;
    link.gesend = 7;
    link.versuch = 2;
    tick("Check4");
    timer("weitertimer1").setEnabled(false);
    fromModule(ack('1'));
    EXPECT_EQ(link.Antwortcode, 6);
    EXPECT_EQ(link.gesend, 0);
    EXPECT_EQ(link.versuch, 0);
    EXPECT_TRUE(on("weitertimer1"));
    EXPECT_TRUE(listed("12-12-2026 10:00:00VAVEDE ACK "));
}

TEST_F(ReceivePath, FrameLineShowsTheMessageAsTheHandlerLeftIt) {
    // The handler empties a message it has answered; one it leaves alone is shown whole.
    monitor(true);
    link.Abfrageterminal = 1;
    fromModule(stx("1~01:0~02:000~03:1~04:1"));
    ASSERT_EQ(sent(), ack('1'));
    EXPECT_EQ(shell.list1.back(), "12-12-2026 10:00:00 1.empf$ 0  ");
    fromModule(stx("Dx"));
    EXPECT_EQ(shell.list1.back(), "12-12-2026 10:00:00 1.empf$ 2  Dx");
}

TEST_F(ReceivePath, AnAckWithoutATransferOnTheLineLetsPollingGoOnWhateverTheSwitchingTimesDo) {
    // The switching-time transfer takes its handshakes through the line it holds, never
    // by its mode alone.
    schedule.ZrwModus = 2;
    link.Modulbereit = true;
    timer("weitertimer1").setEnabled(false);
    fromModule(ack('3'));
    EXPECT_TRUE(on("weitertimer1"));
    EXPECT_TRUE(schedule.calls.empty());
}

struct RecordingTransfer : LineTransfer {
    int acks = 0, naks = 0;
    void modulAck() override { ++acks; }
    void modulNak() override { ++naks; }
    std::string belegtText() const override { return "Übertragung läuft"; }
};

TEST_F(ReceivePath, AHandshakeWithoutADigitIsNoAnswerToATransfersFrame) {
    RecordingTransfer transfer;
    link.Modulbereit = true;
    ASSERT_TRUE(link.leitungBelegen(transfer));
    fromModule(std::string{STX, ACK, ETX});
    EXPECT_EQ(transfer.acks, 0);
    fromModule(ack('2'));
    EXPECT_EQ(transfer.acks, 1);
    link.leitungFreigeben(transfer);
}

TEST_F(ReceivePath, AHandshakeGoesToTheTransferThatHoldsTheLineAndNothingElse) {
    RecordingTransfer transfer, other;
    link.Modulbereit = true;
    link.Abfrageterminal = 6;
    ASSERT_TRUE(link.leitungBelegen(transfer));
    EXPECT_FALSE(link.leitungBelegen(other));
    EXPECT_EQ(link.leitungsinhaber(), &transfer);
    timer("weitertimer1").setEnabled(false);
    fromModule(ack('1'));
    EXPECT_EQ(transfer.acks, 1);
    EXPECT_FALSE(on("weitertimer1")); // polling stays off between the transfer's frames
    timer("Timer1").setEnabled(true);
    const int before = icon(6).picture();
    fromModule(nak('1'));
    EXPECT_EQ(transfer.naks, 1);
    EXPECT_FALSE(on("Timer1"));
    EXPECT_EQ(icon(6).picture(), before); // no terminal is marked as asked
    EXPECT_EQ(other.acks + other.naks, 0);
    link.leitungFreigeben(other); // only the holder gives the line back
    EXPECT_EQ(link.leitungsinhaber(), &transfer);
    link.leitungFreigeben(transfer);
    fromModule(ack('1'));
    EXPECT_EQ(transfer.acks, 1);
    EXPECT_TRUE(on("weitertimer1"));
}

TEST_F(ReceivePath, AnAnswerOwedToAFrameSentBeforeATransferTookTheLineIsNotTheTransfers) {
    // ACK and NAK name no frame: the module answers in order, so the first answer after the
    // transfer took the line is the door command's, sent before.
    struct Case {
        const char* what;
        std::string before; // heard first, answering nothing
        std::string answer;
    };
    const Case cases[] = {
        {"ACK", "", ack('2')},
        {"NAK", "", nak('2')},
        {"an ACK after a handshake without a digit", std::string{STX, ACK, ETX}, ack('2')},
    };
    link.Modulbereit = true;
    for (const Case& c : cases) {
        RecordingTransfer transfer;
        ASSERT_TRUE(link.TelegrammSenden("2~01:8~03:1~04:3")) << c.what;
        ASSERT_TRUE(link.leitungBelegen(transfer)) << c.what;
        ASSERT_TRUE(link.TelegrammSenden("2~01:2~02:001~03:2")) << c.what;
        if (!c.before.empty()) fromModule(c.before);
        fromModule(c.answer);
        EXPECT_EQ(transfer.acks + transfer.naks, 0) << c.what;
        fromModule(c.answer);
        EXPECT_EQ(transfer.acks + transfer.naks, 1) << c.what;
        link.leitungFreigeben(transfer);
    }
}

// The switching-time read-out: its answers name terminal and index, so it shares the line.
struct SharingTransfer : RecordingTransfer {
    bool teiltLeitung() const override { return true; }
};

TEST_F(ReceivePath, ATransferThatSharesTheLineGetsNoHandshakeAndPollingGoesOn) {
    SharingTransfer readOut;
    link.Modulbereit = true;
    link.Abfrageterminal = 6;
    ASSERT_TRUE(link.leitungBelegen(readOut));
    EXPECT_EQ(link.leitungsinhaber(), &readOut);
    EXPECT_EQ(link.leitungAllein(), nullptr);
    // An ACK is polling's, as with nobody on the line.
    timer("weitertimer1").setEnabled(false);
    fromModule(ack('1'));
    EXPECT_TRUE(on("weitertimer1"));
    // A NAK is the one outside any job: the asked terminal is marked, and polling, which
    // ran, goes on after weitertimer1.
    timer("Timer1").setEnabled(false);
    fromModule(nak('1'));
    EXPECT_EQ(link.Antwortcode, 21);
    EXPECT_EQ(link.Abfragefreigabe, 0);
    EXPECT_EQ(icon(6).picture(), 109);
    EXPECT_EQ(readOut.acks + readOut.naks, 0);
    // The terminal jobs still wait for it, with its text.
    for (const char* button : {"Command10", "Command14", "Command16"}) {
        Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, "");
        Form1().get<platform::CommandButton>(button).Click();
        EXPECT_EQ(link.Terminalmodus, 0) << button;
        EXPECT_EQ(panel(1), "Übertragung läuft") << button;
    }
    // And no other transfer takes the line from it.
    RecordingTransfer other;
    EXPECT_FALSE(link.leitungBelegen(other));
    link.leitungFreigeben(readOut);
}

TEST_F(ReceivePath, TheLineIsNotTakenDuringATerminalJobAndTerminalJobsWaitForATransfer) {
    RecordingTransfer transfer;
    link.Terminalmodus = 1;
    EXPECT_FALSE(link.leitungBelegen(transfer));
    link.Terminalmodus = 0;
    ASSERT_TRUE(link.leitungBelegen(transfer));
    for (const char* button : {"Command10", "Command14", "Command16"}) {
        Form1().get<platform::CommandButton>(button).Click();
        EXPECT_EQ(link.Terminalmodus, 0) << button;
        EXPECT_EQ(panel(1), "Übertragung läuft") << button;
    }
    link.leitungFreigeben(transfer);
}

TEST_F(ReceivePath, ModuleNakStopsPollingAndMarksTheTerminal) {
    link.Abfrageterminal = 6;
    timer("Timer1").setEnabled(true);
    tick("Check4");
    fromModule(nak('6'));
    EXPECT_EQ(link.Antwortcode, 21);
    EXPECT_EQ(link.Abfragefreigabe, 0);
    EXPECT_FALSE(on("Timer1"));
    EXPECT_FALSE(on("weitertimer1"));
    EXPECT_EQ(icon(6).picture(), 109);
    EXPECT_TRUE(listed("12-12-2026 10:00:00VAVEDE NACK "));
}

// After module and port went back to 19200 baud, the first status request's handshake shows
// the module hears the PC, whether it takes the request or refuses it, and also when the rest
// of its frame is lost on the line.
TEST_F(ReceivePath, AHandshakeToTheFirstRequestAfterTheReturnTo19200IsAnAnswer) {
    for (const char handshake : {ACK, NAK}) {
        link.Modulbereit = true;
        link.rueckkehrPruefen();
        link.statusAnfrageGesendet();
        fromModule(std::string{STX, '1', handshake});
        line.farEnd().lineError(1004);
        loop.advance(5'000);
        EXPECT_FALSE(logged(" Keine Antwort vom Modul nach Rückkehr auf 19200 Baud: Modulstart"))
            << (handshake == ACK ? "ACK" : "NAK");
        EXPECT_FALSE(on("Timer2")) << (handshake == ACK ? "ACK" : "NAK");
    }
}

TEST_F(ReceivePath, HandshakeBytesOutsideAFrameChangeNothing) {
    fromModule(std::string{ACK, NAK});
    EXPECT_EQ(link.Antwortcode, 0);
    EXPECT_EQ(link.Abfragefreigabe, 1);
}

struct RecordingJobs : TerminalJobs {
    std::vector<std::string> frames;
    void auslesen(std::string& b) override { frames.push_back(b); }
    void Command10_Click() override {}
    void Command12_Click() override {}
    void Command14_Click() override {}
    void Command16_Click() override {}
};

TEST_F(ReceivePath, TerminalFramesGoToTheTerminalDialogueWithTheirCheckByteShown) {
    RecordingJobs jobs;
    link.plugTerminalJobs(&jobs);
    link.Terminalmodus = 1;
    timer("Timer1").setEnabled(true);
    timer("Timer2").setEnabled(true);
    fromModule(std::string{STX, '0', 'J', ETX, 0x79});
    EXPECT_EQ(jobs.frames, std::vector<std::string>{"0J"});
    EXPECT_FALSE(on("Timer1"));
    EXPECT_FALSE(on("Timer2"));
    EXPECT_EQ(link.empfang.Empfangspuffer, "0Jy");
    EXPECT_TRUE(listed("12-12-2026 10:00:00 2.empf$ 3 0Jy"));
    EXPECT_TRUE(listed("Prüfsumme : 121"));
    EXPECT_TRUE(logged(" Prüfsumme"));
    link.plugTerminalJobs(nullptr);
}

TEST_F(ReceivePath, TerminalAckEndsADownloadAndAtoStartsTheImage) {
    link.Terminalmodus = 1;
    link.empfang.AbbildUebertragung = true;
    auto& bar = Form1().get<platform::ProgressBar>("ProgressBar1");
    bar.setVisible(true);
    fromModule(std::string{STX, ACK});
    EXPECT_EQ(link.Antwortcode, 6);
    EXPECT_TRUE(on("Timer7"));
    EXPECT_FALSE(bar.visible());

    link.empfang.AbbildUebertragung = false;
    fromModule("OKATO");
    EXPECT_TRUE(on("Timer6"));
}

TEST_F(ReceivePath, ByteMonitorShowsEveryByteAndIsClearedPastItsLimit) {
    auto& monitor = Form1().get<platform::ListBox>("List4");
    fromModule(std::string{STX, 'A'});
    ASSERT_EQ(monitor.listCount(), 2);
    EXPECT_EQ(monitor.list(0), "10:00:00  65 A");
    EXPECT_EQ(monitor.list(1), "10:00:00  2 \x02");

    for (int i = monitor.listCount(); i < Link::kListLimit; ++i) monitor.addItem("x");
    fromModule("B");
    EXPECT_EQ(monitor.listCount(), 0);

    fromModule("C");
    Form1().get<platform::TextBox>("Text14").setText("1");
    EXPECT_EQ(monitor.listCount(), 0);
}

TEST_F(ReceivePath, LineErrorReopensThePortAndTheFrameGoesOn) {
    link.Abfrageterminal = 2;
    line.farEnd().send(std::string{STX} + "2~01:0~02:0", 19200);
    line.farEnd().lineError(platform::kCommEventFrame);
    line.farEnd().send("00~03:1~04:1" + std::string{ETX}, 19200);
    loop.advance(100);
    EXPECT_TRUE(line.port().isOpen());
    EXPECT_FALSE(link.Schnittstellenfehler);
    EXPECT_EQ(icon(2).picture(), 110);
    EXPECT_EQ(sent(), ack('2'));
}

// The operator takes his time over a box; meanwhile the line goes on. The box must be
// shown from the loop, not from inside the handler of a received byte.
struct SlowOperator : platform::MessageBox {
    program::testing::ProgramFixture& fx;
    bool* handling = nullptr;
    std::vector<bool> shownWhileHandling;
    explicit SlowOperator(program::testing::ProgramFixture& f) : fx(f) {}
    platform::Answer show(const std::string&, platform::Buttons, platform::Icon, const std::string&) override {
        shownWhileHandling.push_back(handling && *handling);
        fx.line.farEnd().send(stx("1~01:0~02:000~03:1~04:2"), 19200);
        const auto& icon = fx.Form1().get<platform::PictureBox>("Picture2", 0);
        fx.loop.runUntil([&] { return icon.picture() == 116; });
        return platform::Answer::OK;
    }
};

TEST(ReceivePathBoxes, FramesGoOnWhileTheOperatorAnswersABox) {
    program::testing::ProgramFixture fx;
    SlowOperator box(fx);
    platform::Services services{box, fx.doubles.files, fx.doubles.printer, fx.doubles.settings,
                                fx.doubles.starter, fx.doubles.user, fx.doubles.random};
    program::Context ctx{fx.loop, fx.clock, services, fx.data, fx.line.port(), fx.windows, fx.ctx.sub};
    Link link(ctx);
    ctx.sub.link = &link;
    link.EistelLaden();
    struct Writer : BookingWriter {
        Link& link;
        bool inside = false;
        explicit Writer(Link& l) : link(l) {}
        void Buchungsmeldung(int, std::string&) override {
            inside = true;
            link.meldenDanach("falsch", platform::Buttons::OK, platform::Icon::None);
            inside = false;
        }
    } writer(link);
    box.handling = &writer.inside;
    link.plugBookingWriter(&writer);
    link.Abfrageterminal = 1;
    fx.line.farEnd().send(stx("1~01:1~02:001~07:#"), 19200);
    fx.loop.advance(200);
    EXPECT_EQ(box.shownWhileHandling, std::vector<bool>{false});
    EXPECT_EQ(fx.Form1().get<platform::PictureBox>("Picture2", 0).picture(), 116);
    EXPECT_EQ(fx.line.sentBy(platform::LineSide::Port), ack('1'));
}

} // namespace
} // namespace korvant::link::testing
