// The korvant-sim program, run as its own process: it names its pseudo-terminal on the first
// line, answers a status request there, and ends cleanly on SIGTERM.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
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
std::string readFor(int fd, std::size_t want, char stopAt = '\0')
{
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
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

// Waits, bounded, for the child to end; its exit status, or -1 when it had to be killed.
int waitForExit(pid_t pid)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

TEST(KorvantSimProcess, AnswersAStatusRequestOnItsPseudoTerminalAndEndsOnSigterm)
{
    Child child = start({"--terminals", "11130000"});
    ASSERT_GT(child.pid, 0);
    std::string path = readFor(child.out, 200, '\n');
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(path.back(), '\n') << path;
    path.pop_back();

    const int tty = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(tty, 0) << path;
    termios t{};
    ASSERT_EQ(::tcgetattr(tty, &t), 0);
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B19200);
    ::cfsetospeed(&t, B19200);
    ASSERT_EQ(::tcsetattr(tty, TCSANOW, &t), 0);

    const std::string request = "\x02" "3~01:0~03:0\x03";
    ASSERT_EQ(::write(tty, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    const std::string expected = std::string("\x02" "3\x06\x03") + "\x02" "3~01:0~02:000~03:1~04:1~35:0~36:0\x03";
    EXPECT_EQ(readFor(tty, expected.size()), expected);

    ::close(tty);
    ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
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
