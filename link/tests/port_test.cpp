// Opening the port, the one guarded output, and trying an unavailable port again.
#include "link/tests/link_fixture.h"

#include <gtest/gtest.h>

namespace korvant::link::testing {
namespace {

struct Port : ::testing::Test, LinkFixture {};

// The start-up values are preset to nonzero so that the test shows EistelLaden resetting them.
// With no stored port, COM1 opens at 19200,n,8,1. Timer1 gets 200 ms but stays off, and the
// monitor tick and Label8(4) are cleared.
TEST_F(Port, NoStoredPortOpensComOne) {
    link.Befehl = 3;
    link.gesend = 9;
    link.Abfragemodus = 1;
    monitor(true);
    Form1().get<platform::Label>("Label8", 4).setCaption("alt");
    link.EistelLaden();
    EXPECT_TRUE(line.port().isOpen());
    EXPECT_EQ(line.port().commPort(), 1);
    EXPECT_EQ(line.port().settings(), "19200,n,8,1");
    EXPECT_TRUE(link.SchnittstelleEingestellt);
    EXPECT_FALSE(link.Schnittstellenfehler);
    EXPECT_EQ(link.Befehl, 0);
    EXPECT_EQ(link.gesend, 0);
    EXPECT_EQ(link.Abfragemodus, 0);
    EXPECT_FALSE(Form1().get<platform::Menu>("Monitor").checked());
    EXPECT_EQ(Form1().get<platform::Label>("Label8", 4).caption(), "");
    EXPECT_EQ(timer("Timer1").interval(), 200);
    EXPECT_FALSE(on("Timer1"));
    EXPECT_TRUE(listed("12-12-2026 10:00:00 Schnittstelle 1 ist verfügbar!"));
    EXPECT_TRUE(logged(" Schnittstelle 1 ist verfügbar!"));
}

TEST_F(Port, SecondCallClosesReopensAndResetsTheStartUp) {
    // Each call reopens the port, resets the start-up and lists the available line again, so two
    // calls give two lines.
    link.EistelLaden();
    link.Befehl = 4;
    link.gesend = 12;
    link.EistelLaden();
    EXPECT_TRUE(line.port().isOpen());
    EXPECT_EQ(link.Befehl, 0);
    EXPECT_EQ(link.gesend, 0);
    EXPECT_EQ(countListed("Schnittstelle 1 ist verfügbar!"), 2);
}

TEST_F(Port, AStoredPortOfAnyLengthIsNamedByItsFirstCharacters) {
    // The stored port is "1" followed by 900000 spaces, and port 1 still opens. The message shows
    // only the first 200 characters of the value, "1" plus 199 spaces, followed by an ellipsis.
    doubles.settings.set("KORVANT VAVEDE", "COM", "Port", "1" + std::string(900'000, ' '));
    link.EistelLaden();
    ASSERT_TRUE(line.port().isOpen());
    const std::string shown = " Schnittstelle 1" + std::string(199, ' ') + "… ist verfügbar!";
    EXPECT_TRUE(logged(shown));
    EXPECT_TRUE(listed("12-12-2026 10:00:00" + shown));
}

TEST_F(Port, AStoredPortThatIsNotThereIsTriedAgainEveryTenSeconds) {
    // Port 3 does not exist, so Timer1 switches to 10000 ms for retries and Picture1 shows 123.
    // Retries over the next 30 s add no further list line.
    doubles.settings.set("KORVANT VAVEDE", "COM", "Port", "3");
    link.EistelLaden();
    EXPECT_FALSE(line.port().isOpen());
    EXPECT_TRUE(link.Schnittstellenfehler);
    EXPECT_EQ(timer("Timer1").interval(), 10000);
    EXPECT_EQ(Form1().get<platform::PictureBox>("Picture1").picture(), 123);
    EXPECT_TRUE(listed("12-12-2026 10:00:00 Schnittstelle ist nicht verfügbar"));
    EXPECT_TRUE(logged(" Schnittstelle ist nicht verfügbar"));

    // Still not there: tried again, quietly.
    loop.advance(30'000);
    EXPECT_EQ(countListed("nicht verfügbar"), 1);
    EXPECT_FALSE(line.port().isOpen());
}

TEST_F(Port, APortThatWasBusyOpensAtTheNextTryAndTheModuleStartsOver) {
    // Clearing the failure at 9 s does not open the port yet, because the retry runs 10 s after
    // the failure. At 10 s the port opens, Timer1 goes back to 200 ms, and Timer2's start-up sends
    // "7Pi7" within 100 ms.
    line.failOpen("device busy");
    link.EistelLaden();
    EXPECT_TRUE(link.Schnittstellenfehler);
    loop.advance(9'000);
    line.failOpen("");
    EXPECT_FALSE(line.port().isOpen());
    loop.advance(1'000);
    EXPECT_TRUE(line.port().isOpen());
    EXPECT_FALSE(link.Schnittstellenfehler);
    EXPECT_EQ(timer("Timer1").interval(), 200);
    EXPECT_TRUE(listed("10:00:10 Schnittstelle 1 ist verfügbar!"));
    EXPECT_TRUE(on("Timer2"));
    loop.advance(100);
    EXPECT_EQ(framesOf(sent()), std::vector<std::string>{"7Pi7"});
}

TEST_F(Port, OutputToAClosedPortIsDroppedLoggedOnceAndThePortTriedAgain) {
    // Two telegrams, the answer and the PIN send all fail on the closed port, yet only one "nicht
    // gesendet" line is listed. The 10 s retry reopens the port and clears the error, after which
    // a new closure is reported again.
    openPort();
    line.port().close();
    EXPECT_FALSE(link.TelegrammSenden("1~01:7~03:0"));
    EXPECT_FALSE(link.TelegrammSenden("1~01:7~03:0"));
    link.Antwort(true);
    std::string pin = "P0";
    link.TelegrammSenden(48, pin);
    EXPECT_TRUE(link.Schnittstellenfehler);
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(countListed("Schnittstelle nicht offen, nicht gesendet"), 1);
    loop.advance(10'000);
    EXPECT_TRUE(line.port().isOpen());
    EXPECT_FALSE(link.Schnittstellenfehler);
    // A new failure is reported again.
    line.port().close();
    link.TelegrammSenden("1~01:7~03:0");
    EXPECT_EQ(countListed("Schnittstelle nicht offen, nicht gesendet"), 2);
}

TEST_F(Port, ShutDownFramesCarryEnqAndTheClosedPortIsNotTriedAgain) {
    // The second argument true adds ENQ after the ETX. portSchliessen closes the port for good, so
    // no retry reopens it within 60 s.
    openPort();
    EXPECT_TRUE(link.TelegrammSenden("7Pi8", true));
    EXPECT_EQ(sent(), (std::string{STX, '7', 'P', 'i', '8', ETX, ENQ}));
    link.portSchliessen();
    EXPECT_FALSE(link.portOffen());
    loop.advance(60'000);
    EXPECT_FALSE(line.port().isOpen());
}

TEST_F(Port, AVanishedDeviceIsTriedAgainUntilItIsBack) {
    // The vanished device is noticed within 10 ms and reported once. Retries fail quietly until it
    // is plugged in again, and the next 10 s retry then opens it.
    openPort();
    line.unplug();
    loop.advance(10);
    EXPECT_FALSE(line.port().isOpen());
    EXPECT_TRUE(link.Schnittstellenfehler);
    EXPECT_EQ(countListed("Schnittstelle ist nicht verfügbar"), 1);
    loop.advance(25'000);
    EXPECT_FALSE(line.port().isOpen());
    line.plugIn();
    loop.advance(10'000);
    EXPECT_TRUE(line.port().isOpen());
    EXPECT_FALSE(link.Schnittstellenfehler);
}

TEST_F(Port, StartUpBringsAPortAt2400BackTo19200First) {
    // At 2400 baud, the start-up first sends "UM19200" unframed at that speed. It then sets the
    // port to 19200 and sends "7Pi7" at the new speed.
    openPort();
    line.port().setSettings("2400,n,8,1");
    link.Timer2_Timer();
    loop.advance(100);
    const auto& cap = line.capture();
    ASSERT_GE(cap.size(), 7u);
    std::string first;
    for (std::size_t i = 0; i < 7; ++i) {
        first.push_back(static_cast<char>(cap[i].byte));
        EXPECT_EQ(cap[i].baud, 2400);
    }
    EXPECT_EQ(first, "UM19200");
    EXPECT_EQ(line.port().settings(), "19200,n,8,1");
    EXPECT_TRUE(line.port().isOpen());
    EXPECT_EQ(cap[7].baud, 19200);
    EXPECT_EQ(framesOf(sent().substr(7)), std::vector<std::string>{"7Pi7"});
}

} // namespace
} // namespace korvant::link::testing
