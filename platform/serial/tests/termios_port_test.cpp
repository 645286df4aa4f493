#include "platform/serial/termios_port.h"

#include "platform/loop/virtual_loop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace korvant::platform {
namespace {

// A pseudo-terminal pair: the port opens the terminal side, the test holds the master side
// and plays the module.
class TermiosPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        terminalPath = ::ptsname(master);
        port.setDevicePath(terminalPath);
        port.onComm = [this](int code) {
            codes.push_back(code);
            if (code == kCommEvReceive) received += port.input();
        };
    }
    void TearDown() override {
        port.close();
        closeMaster();
    }
    void closeMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }

    void sendFromModule(const std::string& bytes) {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads what the port sent until `count` bytes are there or a second passes without any.
    std::string readAtModule(std::size_t count) {
        std::string got;
        while (got.size() < count) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) break;
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    // Lets the loop look at the port until `count` receive events came or a second passes.
    void pumpUntilReceived(std::size_t count) {
        for (int i = 0; i < 100 && received.size() < count; ++i) loop.pollFds(10);
    }
    // The speed the terminal side is set to, seen through a second descriptor.
    speed_t terminalSpeed() {
        const int fd = ::open(terminalPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        const int rc = fd >= 0 ? ::tcgetattr(fd, &t) : -1;
        if (fd >= 0) ::close(fd);
        return rc == 0 ? ::cfgetospeed(&t) : B0;
    }

    VirtualLoop loop;
    TermiosPort port{loop};
    int master = -1;
    std::string terminalPath;
    std::vector<int> codes;
    std::string received;
};

TEST(TermiosPortPaths, ComNIsTtySNMinusOneUnlessADeviceIsSet) {
    VirtualLoop loop;
    TermiosPort port(loop);
    EXPECT_EQ(port.devicePath(), "/dev/ttyS0");
    ASSERT_TRUE(port.setCommPort(4));
    EXPECT_EQ(port.devicePath(), "/dev/ttyS3");
    port.setDevicePath("/dev/ttyUSB0");
    EXPECT_EQ(port.devicePath(), "/dev/ttyUSB0");
}

TEST(TermiosPortPaths, AMissingDeviceOrAFileThatIsNoTerminalCantBeOpened) {
    VirtualLoop loop;
    TermiosPort port(loop);
    port.setDevicePath("/nonexistent/ttyX");
    EXPECT_FALSE(port.open());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.lastError(), "COM1 (/nonexistent/ttyX) can't be opened: No such file or directory");

    // A device path of any length from the settings file is named by its first 200 characters.
    port.setDevicePath("/tmp/" + std::string(900'000, 'd'));
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.lastError(), "COM1 (/tmp/" + std::string(195, 'd') + "…) can't be opened: File name too long");

    port.setDevicePath("/dev/null");
    EXPECT_FALSE(port.open());
    EXPECT_EQ(port.lastError(), "COM1 (/dev/null) is no serial device");
    EXPECT_EQ(loop.watchCount(), 0u);
}

TEST_F(TermiosPortTest, BytesGoOutExactly) {
    ASSERT_TRUE(port.open()) << port.lastError();
    const std::string frame("\x02" "1~01:0~03:0\x03", 13);
    ASSERT_TRUE(port.output(frame));
    ASSERT_TRUE(port.output(std::string("\x0D\x0A\xFF\x00", 4)));
    EXPECT_EQ(readAtModule(17), frame + std::string("\x0D\x0A\xFF\x00", 4));
}

// The program sends "U19###" and closes the port at once to reopen it at another speed.
TEST_F(TermiosPortTest, OutputSentJustBeforeClosingStillGoesOut) {
    ASSERT_TRUE(port.open()) << port.lastError();
    ASSERT_TRUE(port.output("U19###"));
    port.close();
    EXPECT_EQ(readAtModule(6), "U19###");
}

// A speed change closes the port and opens it again at once. The far end of a pseudo-terminal
// may not have read what was written before the close; the opening must not throw it away.
// The module reads nothing until the end, and a first block fills what the pseudo-terminal
// hands on to its reader (4 KB): every later byte still waits inside it at each reopening,
// so an opening that flushed output would lose some of it every time, not only by chance.
TEST_F(TermiosPortTest, ReopeningKeepsWhatWasWrittenBeforeTheClose) {
    const char* speeds[] = {"2400,n,8,1", "19200,n,8,1"};
    ASSERT_TRUE(port.open()) << port.lastError();
    std::string written(6000, 'x');
    ASSERT_TRUE(port.output(written)) << port.lastError();
    port.close();
    for (int round = 0; round < 300; ++round) {
        ASSERT_TRUE(port.open()) << port.lastError();
        const std::string token = round % 2 ? "U19###" : "U24###";
        ASSERT_TRUE(port.output(token));
        written += token;
        port.close();
        ASSERT_TRUE(port.setSettings(speeds[round % 2]));
    }
    ASSERT_TRUE(port.open());
    const std::string got = readAtModule(written.size());
    EXPECT_EQ(got.size(), written.size());
    EXPECT_TRUE(got == written);
}

// What came in while the port was closed is no answer to anything sent after the opening.
TEST_F(TermiosPortTest, OpeningDropsInputThatCameBefore) {
    ASSERT_TRUE(port.open()) << port.lastError();
    port.close();
    sendFromModule("stale");
    ::poll(nullptr, 0, 20); // the pseudo-terminal hands the bytes over in the background
    ASSERT_TRUE(port.open());
    sendFromModule("ATO");
    pumpUntilReceived(3);
    EXPECT_EQ(received, "ATO");
}

TEST_F(TermiosPortTest, EveryByteValueComesInWithOneEventEach) {
    ASSERT_TRUE(port.open()) << port.lastError();
    std::string all;
    for (int v = 0; v < 256; ++v) all.push_back(static_cast<char>(v));
    sendFromModule(all);
    pumpUntilReceived(256);
    EXPECT_EQ(received, all); // 0xFF, CR, LF, XON and XOFF included
    EXPECT_EQ(codes, std::vector<int>(256, kCommEvReceive));
}

TEST_F(TermiosPortTest, ASpeedChangeReachesTheDeviceAndTheLineGoesOn) {
    ASSERT_TRUE(port.setSettings("19200,n,8,1"));
    ASSERT_TRUE(port.open()) << port.lastError();
    EXPECT_EQ(terminalSpeed(), B19200);
    ASSERT_TRUE(port.output("AT\rU24###"));
    ASSERT_TRUE(port.setSettings("2400,n,8,1"));
    EXPECT_EQ(terminalSpeed(), B2400);
    EXPECT_EQ(port.settings(), "2400,n,8,1");
    EXPECT_EQ(port.baud(), 2400);
    ASSERT_TRUE(port.output("U19###"));
    EXPECT_EQ(readAtModule(15), "AT\rU24###U19###");
    sendFromModule("ATO");
    pumpUntilReceived(3);
    EXPECT_EQ(received, "ATO");

    // Set while closed, the speed applies at the next opening.
    port.close();
    ASSERT_TRUE(port.setSettings("19200,n,8,1"));
    ASSERT_TRUE(port.open());
    EXPECT_EQ(terminalSpeed(), B19200);
}

TEST_F(TermiosPortTest, UnusableSettingsAreRefusedAndTheOldOnesKept) {
    ASSERT_TRUE(port.open()) << port.lastError();
    EXPECT_FALSE(port.setSettings("19200,e,7,1"));
    EXPECT_EQ(port.lastError(), "invalid port settings \"19200,e,7,1\"");
    EXPECT_EQ(port.settings(), kDefaultSettings);
    EXPECT_EQ(terminalSpeed(), B9600);
}

TEST_F(TermiosPortTest, AClosedPortRefusesOutputAndDropsUnreadInput) {
    EXPECT_FALSE(port.output("7Pi8"));
    EXPECT_EQ(port.lastError(), "output refused: the port is not open");

    ASSERT_TRUE(port.open()) << port.lastError();
    port.onComm = nullptr;
    sendFromModule("abc");
    for (int i = 0; i < 100 && port.inBufferCount() < 3; ++i) loop.pollFds(10);
    EXPECT_EQ(port.inBufferCount(), 3);
    port.close();
    EXPECT_EQ(port.inBufferCount(), 0);
    EXPECT_EQ(loop.watchCount(), 0u);
    EXPECT_FALSE(port.output("7Pi8"));
    EXPECT_EQ(readAtModule(1), "");
}

TEST_F(TermiosPortTest, AVanishedDeviceClosesThePortAndReportsABreak) {
    ASSERT_TRUE(port.open()) << port.lastError();
    sendFromModule("last");
    pumpUntilReceived(4);
    closeMaster();
    loop.pollFds(1000);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(loop.watchCount(), 0u);
    EXPECT_EQ(received, "last");
    EXPECT_NE(port.lastError().find(" lost: "), std::string::npos) << port.lastError();
    loop.runPending();
    EXPECT_EQ(codes.back(), kCommEventBreak);
    EXPECT_FALSE(port.output("x"));
}

// The program answers a line error by closing and opening the port again.
TEST_F(TermiosPortTest, ReopeningAfterTheLossFailsQuietly) {
    ASSERT_TRUE(port.open()) << port.lastError();
    bool reopened = true;
    port.onComm = [&](int code) {
        if (code != kCommEventBreak) return;
        port.close();
        reopened = port.open();
    };
    closeMaster();
    loop.pollFds(1000);
    loop.runPending();
    EXPECT_FALSE(reopened);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(TermiosPortTest, OutputToAVanishedDeviceFailsAndReportsTheLossAsAnEvent) {
    ASSERT_TRUE(port.open()) << port.lastError();
    closeMaster();
    EXPECT_FALSE(port.output("7Pi8"));
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(codes.empty()); // not inside the output call
    loop.runPending();
    EXPECT_EQ(codes, (std::vector<int>{kCommEventBreak}));
}

TEST_F(TermiosPortTest, AHandlerThatClosesThePortMidChunkStopsTheRest) {
    ASSERT_TRUE(port.open()) << port.lastError();
    port.onComm = [&](int code) {
        codes.push_back(code);
        port.close();
    };
    sendFromModule("abcdef");
    loop.pollFds(1000);
    EXPECT_EQ(codes, (std::vector<int>{kCommEvReceive}));
    EXPECT_EQ(loop.watchCount(), 0u);
}

// A handler that waits in a nested loop (a message box) lets more bytes in meanwhile.
TEST_F(TermiosPortTest, BytesStayInOrderWhenAHandlerWaitsInANestedLoop) {
    ASSERT_TRUE(port.open()) << port.lastError();
    bool first = true;
    port.onComm = [&](int code) {
        codes.push_back(code);
        received += port.input();
        if (!first) return;
        first = false;
        sendFromModule("cd");
        loop.pollFds(1000);
    };
    sendFromModule("ab");
    pumpUntilReceived(4);
    EXPECT_EQ(received, "abcd");
    EXPECT_EQ(codes, std::vector<int>(4, kCommEvReceive));
}

TEST_F(TermiosPortTest, OutputLargerThanTheDriverBufferWaitsForRoom) {
    ASSERT_TRUE(port.setSettings("115200,n,8,1"));
    ASSERT_TRUE(port.open()) << port.lastError();
    std::string big(256 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('A' + i % 26);
    std::string atModule;
    std::thread module([&] { atModule = readAtModule(big.size()); });
    const bool sent = port.output(big);
    module.join();
    EXPECT_TRUE(sent) << port.lastError();
    EXPECT_EQ(atModule.size(), big.size());
    EXPECT_TRUE(atModule == big);
}

TEST_F(TermiosPortTest, DestroyingThePortWithALossPendingIsSafe) {
    {
        TermiosPort other(loop);
        other.setDevicePath(terminalPath);
        ASSERT_TRUE(other.open());
        other.onComm = [](int) { FAIL() << "event of a destroyed port"; };
        closeMaster();
        loop.pollFds(1000);
    }
    EXPECT_EQ(loop.pendingCount(), 0u);
    loop.runPending();
}

} // namespace
} // namespace korvant::platform
