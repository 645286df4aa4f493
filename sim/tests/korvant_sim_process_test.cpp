// The korvant-sim program, run as its own process: it names its pseudo-terminal on the first
// line, answers a status request there, and ends cleanly on SIGTERM.
#include "platform/testing/child_wait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kWaitMs = 10000;

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child start(std::vector<std::string> args)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        args.insert(args.begin(), KORVANT_SIM_BINARY);
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(KORVANT_SIM_BINARY, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

// Reads from fd until `want` bytes have come or the time is up.
std::string readFor(int fd, std::size_t want, char stopAt = '\0', int waitMs = kWaitMs)
{
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (got.size() < want && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, stopAt ? 1 : sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
        if (stopAt && got.back() == stopAt) break;
    }
    return got;
}

// Waits, bounded, for the child to end; its exit code, or -1 when it had to be killed.
int waitForExit(pid_t pid)
{
    const int status = korvant::testing::waitForExit(pid, std::chrono::milliseconds(kWaitMs));
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool setSpeed(int fd, speed_t speed)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    return ::tcsetattr(fd, TCSADRAIN, &t) == 0;
}

bool writeAll(int fd, const std::string& bytes)
{
    return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// korvant-sim started, its pseudo-terminal opened raw at 19200 baud.
class RunningSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        child = start({"--terminals", "11130000"});
        ASSERT_GT(child.pid, 0);
        std::string path = readFor(child.out, 200, '\n');
        ASSERT_FALSE(path.empty());
        ASSERT_EQ(path.back(), '\n') << path;
        path.pop_back();
        tty = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(tty, 0) << path;
        ASSERT_TRUE(setSpeed(tty, B19200));
    }

    void TearDown() override
    {
        if (tty >= 0) ::close(tty);
        if (child.pid > 0) {
            ::kill(child.pid, SIGTERM);
            waitForExit(child.pid);
        }
        if (child.out >= 0) ::close(child.out);
    }

    Child child;
    int tty = -1;
    const std::string statusRequest = "\x02" "3~01:0~03:0\x03";
    const std::string statusAnswer = std::string("\x02" "3\x06\x03") + "\x02" "3~01:0~02:000~03:1~04:1~35:0~36:0\x03";
};

TEST_F(RunningSim, AnswersAStatusRequestOnItsPseudoTerminalAndEndsOnSigterm)
{
    ASSERT_TRUE(writeAll(tty, statusRequest));
    EXPECT_EQ(readFor(tty, statusAnswer.size()), statusAnswer);

    ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
    EXPECT_EQ(waitForExit(child.pid), 0);
    child.pid = -1;
}

TEST_F(RunningSim, FollowsTheSpeedSwitchEvenWhenThePortChangesSpeedAtOnce)
{
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(writeAll(tty, "AT\rU24###"));
        ASSERT_TRUE(setSpeed(tty, B2400)); // straight after writing, as the download does
        EXPECT_EQ(readFor(tty, 4), "ATO\r") << round;
        ASSERT_TRUE(writeAll(tty, statusRequest));
        EXPECT_EQ(readFor(tty, statusAnswer.size()), statusAnswer) << round;
        ASSERT_TRUE(writeAll(tty, "U19###"));
        ASSERT_TRUE(setSpeed(tty, B19200));
        ASSERT_TRUE(writeAll(tty, statusRequest));
        EXPECT_EQ(readFor(tty, statusAnswer.size()), statusAnswer) << round;
    }
    // The module at 2400 and the port left at 19200: the request is garbage to the module.
    // (Bytes read just after a speed change of the port count at the module's speed.)
    ::poll(nullptr, 0, 300);
    ASSERT_TRUE(writeAll(tty, "AT\rU24###"));
    EXPECT_NE(readFor(tty, 4), "ATO\r");
    ASSERT_TRUE(writeAll(tty, statusRequest));
    EXPECT_EQ(readFor(tty, 1, '\0', 300), "");
}

// A booking load from the command line: each booking stored and each one the PC takes is one
// line of output after the device path.
TEST(KorvantSimProcess, ABookingLoadIsToldLineByLine)
{
    Child child = start({"--terminals", "10000000", "--load", "50", "--load-count", "2"});
    ASSERT_GT(child.pid, 0);
    std::string path = readFor(child.out, 200, '\n');
    ASSERT_FALSE(path.empty());
    path.pop_back();
    std::string lines;
    for (int i = 0; i < 2; ++i) lines += readFor(child.out, 200, '\n');
    const std::string generated = "generated terminal 1 record 001 card 4711 000000000000001 code 7 at ";
    ASSERT_EQ(lines.substr(0, generated.size()), generated) << lines;
    EXPECT_NE(lines.find("generated terminal 1 record 002 card 4711 000000000000002 code 7 at "), std::string::npos);

    // The PC asks for the oldest and acknowledges it.
    const int tty = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(tty, 0);
    ASSERT_TRUE(setSpeed(tty, B19200));
    ASSERT_TRUE(writeAll(tty, "\x02" "1~01:1~03:3\x03"));
    std::string booking = readFor(tty, 200, '\x03'); // the handshake to the request
    booking += readFor(tty, 200, '\x03');
    EXPECT_NE(booking.find("~02:001~03:3~04:"), std::string::npos) << booking;
    ASSERT_TRUE(writeAll(tty, "\x02" "1\x06\x03"));
    const std::string acknowledged = readFor(child.out, 200, '\n');
    EXPECT_EQ(acknowledged.substr(0, 71), "acknowledged terminal 1 record 001 card 4711 000000000000001 code 7 at ") << acknowledged;
    ::close(tty);
    ::kill(child.pid, SIGTERM);
    EXPECT_EQ(waitForExit(child.pid), 0);
    ::close(child.out);
}

TEST(KorvantSimProcess, RefusesABadOptionWithExitCodeTwo)
{
    Child child = start({"--terminals", "x"});
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(readFor(child.out, 1), "");
    EXPECT_EQ(waitForExit(child.pid), 2);
    ::close(child.out);
}

} // namespace
