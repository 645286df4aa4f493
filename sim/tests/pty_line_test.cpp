// The simulator's end of a pseudo-terminal: at which speed it takes the bytes the program
// wrote. The program's side is played here with plain descriptors on the slave side.
#include "sim/pty_line.h"
#include "sim/realtime_loop.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace korvant::sim {
namespace {

// Opens the slave side at this speed, as the program's port does.
int openAt(const std::string& path, speed_t speed) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    if (fd < 0 || ::tcgetattr(fd, &t) != 0) return fd;
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

void put(int fd, const std::string& bytes) {
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

struct Taken {
    std::string bytes;
    std::vector<int> bauds;
};

struct PtyLineTest : ::testing::Test {
    RealtimeLoop loop;
    int moduleBaud = 2400;
    PtyLine line{loop, [this] { return moduleBaud; }};
    Taken taken;

    PtyLineTest() {
        line.onByte = [this](std::uint8_t b, int baud) {
            taken.bytes.push_back(static_cast<char>(b));
            taken.bauds.push_back(baud);
        };
    }
    // Runs the loop until n bytes came, for a second at most.
    void takeBytes(std::size_t n) {
        bool late = false;
        const auto bound = loop.callLater(1'000, [&] { late = true; });
        loop.runUntil([&] { return late || taken.bytes.size() >= n; });
        loop.cancel(bound);
    }
    // Longer than the while after a change in which bytes count at the module's speed.
    void settle() {
        bool done = false;
        loop.callLater(250, [&] { done = true; });
        loop.runUntil([&] { return done; });
    }
};

// The program at 19200 all along: a while after its opening, its bytes count at its own
// speed, whatever the module's.
TEST_F(PtyLineTest, BytesOfAProgramThatKeepsItsSpeedCountAtThatSpeed) {
    ASSERT_TRUE(line.open()) << line.error();
    const int fd = openAt(line.slavePath(), B19200);
    ASSERT_GE(fd, 0);
    put(fd, "x");
    takeBytes(1);
    settle();
    put(fd, "7Pi7");
    takeBytes(5);
    EXPECT_EQ(taken.bytes, "x7Pi7");
    EXPECT_EQ(taken.bauds, (std::vector<int>{2400, 19200, 19200, 19200, 19200}));
    ::close(fd);
}

// To 2400 baud, "U19###", back to 19200, all between two looks at the slave side's speed:
// the bytes were written at 2400, which the module (left at 2400) takes.
TEST_F(PtyLineTest, ASwitchThereAndBackBetweenTwoWatchesIsSeen) {
    ASSERT_TRUE(line.open()) << line.error();
    int fd = openAt(line.slavePath(), B19200);
    ASSERT_GE(fd, 0);
    settle();
    ::close(fd);
    fd = openAt(line.slavePath(), B2400);
    put(fd, "U19###");
    ::close(fd);
    fd = openAt(line.slavePath(), B19200);
    takeBytes(6);
    EXPECT_EQ(taken.bytes, "U19###");
    EXPECT_EQ(taken.bauds, std::vector<int>(6, 2400));
    ::close(fd);
}

} // namespace
} // namespace korvant::sim
