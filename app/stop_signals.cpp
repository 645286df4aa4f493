/*
 * Turns SIGTERM and SIGINT into a call of onStop on the loop through a self-pipe. The handler
 * raises the stop request and writes one byte, keeping errno. The loop's callback drains the pipe
 * and calls onStop once for each wake-up that read a byte. The pipe and the previous handlers live
 * at file level, so one StopSignals holds them at a time.
 */
#include "app/stop_signals.h"

#include "platform/loop/stop_request.h"

#include <fcntl.h>
#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace korvant::app {
namespace {

int stopPipe[2] = {-1, -1};
struct sigaction previousTerm {}, previousInt {};

extern "C" void onStopSignal(int) {
    const int saved = errno;
    platform::requestStop(); // long work that keeps the loop waiting ends early
    const char c = 's';
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], &c, 1);
    errno = saved;
}

} // namespace

StopSignals::StopSignals(platform::EventLoop& loop, std::function<void()> onStop)
    : loop_(loop), onStop_(std::move(onStop)) {
    // A pipe that is already open, or a failed pipe2, leaves this instance without a watch or
    // handlers.
    if (stopPipe[0] >= 0 || ::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    watch_ = loop_.watchReadable(stopPipe[0], [this] {
        char buf[16];
        bool stop = false;
        while (::read(stopPipe[0], buf, sizeof buf) > 0) stop = true;
        if (stop && onStop_) onStop_();
    });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    ::sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    installed_ = ::sigaction(SIGTERM, &action, &previousTerm) == 0 && ::sigaction(SIGINT, &action, &previousInt) == 0;
}

StopSignals::~StopSignals() {
    if (stopPipe[0] < 0) return;
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGINT, &previousInt, nullptr);
    loop_.unwatch(watch_);
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
    stopPipe[0] = stopPipe[1] = -1;
}

} // namespace korvant::app
