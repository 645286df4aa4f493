#pragma once
// SIGTERM and SIGINT as an event on the program's loop: the handler only writes a byte to
// a pipe; the loop reads it and calls onStop, where the normal shut-down runs.
#include "platform/loop/event_loop.h"

#include <functional>

namespace korvant::app {

class StopSignals {
public:
    StopSignals(platform::EventLoop& loop, std::function<void()> onStop);
    ~StopSignals(); // the signals' earlier handling comes back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool installed() const { return installed_; }

private:
    platform::EventLoop& loop_;
    std::function<void()> onStop_;
    platform::CallId watch_ = 0;
    bool installed_ = false;
};

} // namespace korvant::app
