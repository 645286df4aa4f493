/*
 * These tests drive an InMemoryLine on a VirtualLoop whose clock moves only when a test advances
 * it. The fixture wires the port's onComm handler to log each event code with its loop time and
 * the byte read at each receive event. It wires the far end's onByte to log each byte with its
 * baud and arrival time. Each test opens the port with a settings string, sends from one side or
 * both, advances the clock and compares the logs. A byte arrives in the whole millisecond in which
 * its byte time ends, counted from when its direction of the line falls idle.
 */
#include "platform/serial/in_memory_line.h"

#include "platform/loop/virtual_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvant::platform {
namespace {

// What the program's side saw: every event code, and the byte read at each receive event.
struct PortEvents {
    std::vector<int> codes;
    std::string bytes;
    // Parallel to codes: the loop time of each onComm call, at the same index.
    std::vector<Millis> times;
};

// One byte as the far end got it: its value, the baud it was sent at and the loop time it arrived;
// the defaulted == lets whole vectors be compared.
struct FarByte {
    std::uint8_t byte;
    int baud;
    Millis at;
    friend bool operator==(const FarByte&, const FarByte&) = default;
};

class InMemoryLineTest : public ::testing::Test {
protected:
    InMemoryLineTest() {
        // Reading input() inside each receive event takes that event's byte, so bytes grows by
        // exactly one per receive event.
        port.onComm = [this](int code) {
            events.codes.push_back(code);
            events.times.push_back(loop.now());
            if (code == kCommEvReceive) events.bytes += port.input();
        };
        line.farEnd().onByte = [this](std::uint8_t b, int baud) { farBytes.push_back({b, baud, loop.now()}); };
    }
    void openAt(const char* settings) {
        ASSERT_TRUE(port.setSettings(settings));
        ASSERT_TRUE(port.open()) << port.lastError();
    }

    // Members initialise in declaration order, so loop exists before line uses it, and port binds
    // to the line's own port after line is built.
    VirtualLoop loop;
    InMemoryLine line{loop};
    InMemoryPort& port = line.port();
    PortEvents events;
    std::vector<FarByte> farBytes;
};

TEST_F(InMemoryLineTest, EachByteTakesItsByteTimeAndArrivesInTheMillisecondItCompletes) {
    openAt("19200,n,8,1");
    ASSERT_TRUE(port.output("ABC"));
    loop.advance(1);
    // At 19200 baud ten bits take 0.5208 ms, so A ends at 0.52 ms and lands in millisecond 1.
    EXPECT_EQ(farBytes, (std::vector<FarByte>{{'A', 19200, 1}})); // 0.52 ms
    loop.advance(10);
    // B ends at 1.04 ms and C at 1.56 ms; both round up to 2.
    EXPECT_EQ(farBytes, (std::vector<FarByte>{{'A', 19200, 1}, {'B', 19200, 2}, {'C', 19200, 2}}));

    // At 2400 baud a byte takes 4.17 ms: 4.17, 8.33 and 12.5 ms after sending.
    farBytes.clear();
    ASSERT_TRUE(port.setSettings("2400,n,8,1"));
    ASSERT_TRUE(port.output("xyz"));
    // Sent at loop time 11, the bytes end at 15.17, 19.33 and 23.5 ms, which round up to 16, 20
    // and 24.
    loop.advance(20);
    EXPECT_EQ(farBytes, (std::vector<FarByte>{{'x', 2400, 16}, {'y', 2400, 20}, {'z', 2400, 24}}));
}

TEST_F(InMemoryLineTest, SubMillisecondByteTimesAddUpWithoutDrift) {
    openAt("19200,n,8,1");
    // The byte times are summed before rounding: if each byte were rounded up to a whole
    // millisecond, the last of 2048 would arrive at 2048 rather than 1067.
    ASSERT_TRUE(port.output(std::string(2048, 'i')));
    loop.advance(5000);
    ASSERT_EQ(farBytes.size(), 2048u);
    EXPECT_EQ(farBytes.back().at, 1067); // 2048 x 0.5208 ms = 1066.7 ms

    // The port is already open, so openAt only changes the speed to 2400.
    openAt("2400,n,8,1");
    line.farEnd().send(std::string(2048, 'i'), 2400);
    loop.advance(10000);
    ASSERT_EQ(events.times.size(), 2048u);
    // The far end started sending at loop time 5000, hence the subtraction.
    EXPECT_EQ(events.times.back() - 5000, 8534); // 2048 x 4.1667 ms = 8533.3 ms
}

TEST_F(InMemoryLineTest, BytesQueueBehindEachOtherInEachDirectionOnly) {
    openAt("2400,n,8,1");
    ASSERT_TRUE(port.output("A"));
    loop.advance(2);
    ASSERT_TRUE(port.output("B")); // the line is still busy with A until 4.17 ms
    line.farEnd().send("z", 2400); // the other direction is free
    loop.advance(20);
    // A ends at 4.17 ms, giving 5; B starts only when A is done and ends at 8.33 ms, giving 9.
    EXPECT_EQ(farBytes, (std::vector<FarByte>{{'A', 2400, 5}, {'B', 2400, 9}}));
    EXPECT_EQ(events.bytes, "z");
    // z was sent at 2 and took 4.17 ms without waiting for the port's bytes: 6.17 ms rounds up to
    // 7.
    EXPECT_EQ(events.times, (std::vector<Millis>{7}));

    // An idle line starts afresh.
    ASSERT_TRUE(port.output("C"));
    loop.advance(10);
    // C is sent at 22 on an idle line: 22 + 4.17 = 26.17, so it arrives at 27.
    EXPECT_EQ(farBytes.back(), (FarByte{'C', 2400, 27}));
}

TEST_F(InMemoryLineTest, OneReceiveEventPerByteAndInputGivesOneByteAtATime) {
    openAt("19200,n,8,1");
    // This handler never reads, so all six bytes stay in the input buffer.
    port.onComm = [this](int code) { events.codes.push_back(code); };
    // The literal is split after \x02 so that "1" is not read as part of the escape, and the
    // length 6 keeps the trailing zero byte.
    line.farEnd().send(std::string("\x02" "1\x06\x03\xFF\x00", 6), 19200);
    loop.advance(10);
    EXPECT_EQ(events.codes, std::vector<int>(6, kCommEvReceive));
    EXPECT_EQ(port.inBufferCount(), 6);
    std::string read;
    // The loop stops at the first empty result, so the zero byte still comes back as a one-byte
    // string.
    for (std::string c = port.input(); !c.empty(); c = port.input()) {
        ASSERT_EQ(c.size(), 1u);
        read += c;
    }
    EXPECT_EQ(read, std::string("\x02" "1\x06\x03\xFF\x00", 6));
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_EQ(port.input(), "");
}

TEST_F(InMemoryLineTest, ASpeedChangeLetsTheBytesAlreadySentGoOutAtTheOldSpeed) {
    openAt("19200,n,8,1");
    // Nine bytes at 19200 take 9 x 0.5208 = 4.69 ms, so the ninth byte, the last '#', lands at 5.
    ASSERT_TRUE(port.output("AT\rU24###"));
    ASSERT_TRUE(port.setSettings("2400,n,8,1"));
    ASSERT_TRUE(port.output("X"));
    loop.advance(100);
    ASSERT_EQ(farBytes.size(), 10u);
    EXPECT_EQ(farBytes[8], (FarByte{'#', 19200, 5}));
    // X starts when the line is free at 4.69 ms and takes 4.17 ms.
    EXPECT_EQ(farBytes[9], (FarByte{'X', 2400, 9}));
}

// The program sends "U19###" and closes the port at once to reopen it at another speed.
TEST_F(InMemoryLineTest, OutputSentJustBeforeClosingStillGoesOut) {
    // Six bytes at 2400 take 6 x 4.1667 = 25 ms; the port is reopened at 19200, yet the last byte
    // still arrives at 25 at the old speed.
    openAt("2400,n,8,1");
    ASSERT_TRUE(port.output("U19###"));
    port.close();
    ASSERT_TRUE(port.setSettings("19200,n,8,1"));
    ASSERT_TRUE(port.open());
    loop.advance(100);
    ASSERT_EQ(farBytes.size(), 6u);
    EXPECT_EQ(farBytes.back(), (FarByte{'#', 2400, 25}));
}

TEST_F(InMemoryLineTest, BytesSentAtAnotherSpeedArriveGarbled) {
    openAt("19200,n,8,1");
    line.farEnd().send("AB", 2400);
    loop.advance(20);
    // A slow 'A' read fast comes in as 0x80 with no framing error; 'B' has a framing error, so it
    // raises a frame event and adds no byte.
    EXPECT_EQ(events.codes, (std::vector<int>{kCommEvReceive, kCommEventFrame}));
    EXPECT_EQ(events.bytes, "\x80");

    events = {};
    ASSERT_TRUE(port.setSettings("2400,n,8,1"));
    // Here a fast sender meets a slow receiver, which samples the idle line after each byte and
    // reads 0xFF.
    line.farEnd().send("ATO", 19200);
    loop.advance(20);
    EXPECT_EQ(events.codes, std::vector<int>(3, kCommEvReceive));
    EXPECT_EQ(events.bytes, "\xFF\xFF\xFF");
}

TEST_F(InMemoryLineTest, LineErrorsOfTheFarEndArriveAfterTheBytesBeforeThem) {
    for (int code : {kCommEventBreak, kCommEventFrame, kCommEventOverrun, kCommEventRxParity}) {
        events = {};
        openAt("2400,n,8,1");
        line.farEnd().send("ab", 2400);
        line.farEnd().lineError(code);
        loop.advance(20);
        EXPECT_EQ(events.codes, (std::vector<int>{kCommEvReceive, kCommEvReceive, code}));
        // Each line error is reported at the same loop time as the last byte sent before it.
        EXPECT_EQ(events.times, (std::vector<Millis>{events.times[0], events.times[1], events.times[1]}));
    }
    // Once the port is closed, a line error from the far end raises no event.
    port.close();
    events = {};
    line.farEnd().lineError(kCommEventBreak);
    loop.advance(20);
    EXPECT_TRUE(events.codes.empty());
}

TEST_F(InMemoryLineTest, OpenCanBeMadeToFailAndOnlyTheLinesPortNumberOpens) {
    // failOpen makes the next open fail with exactly the given message as lastError.
    line.failOpen("COM1: access denied");
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.lastError(), "COM1: access denied");
    line.failOpen("");

    // While the port is closed its number can change, but the line answers only on port 1.
    ASSERT_TRUE(port.setCommPort(2));
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.lastError(), "COM2: no such port");

    ASSERT_TRUE(port.setCommPort(1));
    ASSERT_TRUE(port.open());
    EXPECT_EQ(port.lastError(), "");
    EXPECT_TRUE(port.open()); // already open
    // An open port refuses a new number and keeps 1.
    EXPECT_FALSE(port.setCommPort(3));
    EXPECT_EQ(port.commPort(), 1);
}

TEST_F(InMemoryLineTest, AClosedPortRefusesOutputAndHearsNothing) {
    // Output on a closed port fails, sets lastError, and puts nothing on the line.
    EXPECT_FALSE(port.output("7Pi7"));
    EXPECT_EQ(port.lastError(), "output refused: the port is not open");
    // Bytes sent while the port is closed are lost; they do not show up when it opens later.
    line.farEnd().send("lost", 19200);
    loop.advance(10);
    openAt("19200,n,8,1");
    loop.advance(10);
    EXPECT_TRUE(events.codes.empty());
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_TRUE(farBytes.empty());
    EXPECT_EQ(line.sentBy(LineSide::Port), "");
}

TEST_F(InMemoryLineTest, ClosingDropsUnreadInput) {
    openAt("19200,n,8,1");
    // With no handler nothing reads the bytes, so the count shows what is buffered.
    port.onComm = nullptr;
    line.farEnd().send("abc", 19200);
    loop.advance(10);
    EXPECT_EQ(port.inBufferCount(), 3);
    port.close();
    EXPECT_EQ(port.inBufferCount(), 0);
    ASSERT_TRUE(port.open());
    EXPECT_EQ(port.input(), "");
}

TEST_F(InMemoryLineTest, AHandlerThatClosesThePortStopsTheBytesBehind) {
    openAt("19200,n,8,1");
    // The handler closes the port at the first receive event, so b, c and d raise no events.
    port.onComm = [this](int code) {
        events.codes.push_back(code);
        port.close();
    };
    line.farEnd().send("abcd", 19200);
    loop.advance(10);
    EXPECT_EQ(events.codes, (std::vector<int>{kCommEvReceive}));
}

TEST_F(InMemoryLineTest, UnpluggingClosesThePortReportsABreakAndLosesBytesOnTheWay) {
    openAt("19200,n,8,1");
    line.farEnd().send("abc", 19200);
    // After 1 ms only a (0.52 ms) has arrived; b (1.04) and c (1.56) are still on the line.
    loop.advance(1);
    // Unplugging closes the port at once; the log then holds the one byte that arrived and a
    // break, and b and c never come.
    line.unplug();
    EXPECT_FALSE(port.isOpen());
    loop.advance(10);
    EXPECT_EQ(events.codes, (std::vector<int>{kCommEvReceive, kCommEventBreak}));
    EXPECT_EQ(events.bytes, "a");
    EXPECT_EQ(port.lastError(), "COM1 lost: the device was unplugged");
    // While unplugged, open fails with a message different from the one given at the loss.
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.lastError(), "COM1: no device present");

    // Plugging the line back in lets the same port open and receive again.
    line.plugIn();
    EXPECT_TRUE(port.open());
    line.farEnd().send("d", 19200);
    loop.advance(10);
    EXPECT_EQ(events.bytes, "ad");
}

// The program answers a line error by closing and opening the port again.
TEST_F(InMemoryLineTest, ReopeningInsideTheBreakEventOfAnUnpluggedLineFailsQuietly) {
    openAt("19200,n,8,1");
    bool reopened = true;
    // The handler acts only on the break: it closes and reopens, and the reopen fails because the
    // device is still gone.
    port.onComm = [&](int code) {
        if (code != kCommEventBreak) return;
        port.close();
        reopened = port.open();
    };
    line.unplug();
    loop.advance(10);
    EXPECT_FALSE(reopened);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(InMemoryLineTest, TheCaptureHoldsEveryByteBothWaysWithItsTimes) {
    openAt("19200,n,8,1");
    // Six bytes from the port at time 0, each 0.52 ms long.
    ASSERT_TRUE(port.output(std::string("\x02" "7Pi7\x03", 6)));
    loop.advance(3);
    // At loop time 3 the far end sends four bytes and then a frame error.
    line.farEnd().send(std::string("\x02" "1\x06\x03", 4), 19200);
    line.farEnd().lineError(kCommEventFrame);
    loop.advance(10);

    EXPECT_EQ(line.sentBy(LineSide::Port), std::string("\x02" "7Pi7\x03", 6));
    EXPECT_EQ(line.sentBy(LineSide::FarEnd), std::string("\x02" "1\x06\x03", 4));
    const auto& c = line.capture();
    // Eleven records: six port bytes, four far-end bytes and one line-error record, stored in the
    // order they were sent.
    ASSERT_EQ(c.size(), 11u);
    const LineRecord first = c[0];
    EXPECT_EQ(first.from, LineSide::Port);
    EXPECT_EQ(first.byte, 0x02);
    EXPECT_EQ(first.baud, 19200);
    EXPECT_EQ(first.sentAt, 0);
    EXPECT_EQ(first.arrivesAt, 1);
    EXPECT_EQ(c[5].arrivesAt, 4); // 6 x 0.52 ms = 3.1 ms
    EXPECT_EQ(c[6].from, LineSide::FarEnd);
    EXPECT_EQ(c[6].sentAt, 3);
    EXPECT_EQ(c[9].arrivesAt, 6); // 3 ms + 4 x 0.52 ms = 5.1 ms
    EXPECT_EQ(c[10].lineError, kCommEventFrame);
    // The error record arrives with the last far-end byte before it, at 6.
    EXPECT_EQ(c[10].arrivesAt, 6);

    line.clearCapture();
    EXPECT_TRUE(line.capture().empty());
}

// The line is destroyed with bytes travelling both ways and an unplug behind it; nothing may stay
// pending, and advancing afterwards would hit the FAIL handlers if any of it ran.
TEST(InMemoryLine, DestroyingTheLineTakesItsBytesOffTheLoop) {
    VirtualLoop loop;
    {
        InMemoryLine line(loop);
        ASSERT_TRUE(line.port().open());
        line.port().onComm = [](int) { FAIL() << "event of a destroyed line"; };
        line.farEnd().onByte = [](std::uint8_t, int) { FAIL() << "byte of a destroyed line"; };
        ASSERT_TRUE(line.port().output("abc"));
        line.farEnd().send("xyz", 9600);
        line.unplug();
    }
    EXPECT_EQ(loop.pendingCount(), 0u);
    loop.advance(100);
}

} // namespace
} // namespace korvant::platform
