#pragma once
// Waiting for a child process in the tests, every wait bounded: a child that has not ended
// by then is killed and reaped, so no test waits for ever and none leaves a process behind.
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace korvant::testing {

// The child's wait status, or -1 when it did not end within the bound (it is killed then).
// The wait wakes as the child ends (through its pidfd, where the kernel has them).
inline int waitForExit(pid_t pid, std::chrono::milliseconds bound) {
    using Clock = std::chrono::steady_clock;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    const auto deadline = Clock::now() + bound;
    int status = 0;
    for (;;) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (pidfd >= 0) ::close(pidfd);
            return status;
        }
        if (Clock::now() >= deadline) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (pidfd >= 0) {
            pollfd p{pidfd, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 1, 10)));
        } else {
            ::poll(nullptr, 0, 10);
        }
    }
    if (pidfd >= 0) ::close(pidfd);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

} // namespace korvant::testing
