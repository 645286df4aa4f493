#pragma once
// The one event loop of the program. Everything that happens is a call on this loop: a
// control event, a timer tick, bytes arriving on the serial port. Two implementations: the
// virtual-time loop for tests (virtual_loop.h) and the Qt loop of the window layer.
#include <cstdint>
#include <functional>

namespace korvant::platform {

using Millis = std::int64_t;
using CallId = std::uint64_t;

class EventLoop {
public:
    virtual ~EventLoop() = default;

    // Milliseconds since the loop started; never goes backwards.
    virtual Millis now() const = 0;

    // Runs fn once, delay ms from now (0: after the handler that is running now).
    // Calls due at the same moment run in the order they were scheduled.
    virtual CallId callLater(Millis delay, std::function<void()> fn) = 0;
    // Forgets a call that has not run yet; unknown or finished ids are ignored.
    virtual void cancel(CallId id) = 0;

    // Calls fn whenever fd has bytes to read (the serial port). Returns a watch id.
    virtual CallId watchReadable(int fd, std::function<void()> fn) = 0;
    virtual void unwatch(CallId id) = 0;

    // Runs the loop nested until done() is true: how a modal dialog waits while timers
    // and the serial port go on. Returns false when it had to give up (the virtual loop
    // when nothing is left that could ever make done() true).
    virtual bool runUntil(const std::function<bool()>& done) = 0;
};

} // namespace korvant::platform
