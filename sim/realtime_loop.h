#pragma once
// A small event loop on real time for the korvant-sim program: timers and readable file
// descriptors, served by poll(). Single thread.
#include <map>
#include <utility>

#include "platform/loop/event_loop.h"

namespace korvant::sim {

class RealtimeLoop : public platform::EventLoop {
public:
    RealtimeLoop();

    platform::Millis now() const override;
    platform::CallId callLater(platform::Millis delay, std::function<void()> fn) override;
    void cancel(platform::CallId id) override;
    platform::CallId watchReadable(int fd, std::function<void()> fn) override;
    void unwatch(platform::CallId id) override;
    // Runs timers and watches until done(); false when nothing is left to wait for.
    bool runUntil(const std::function<bool()>& done) override;

private:
    using Key = std::pair<platform::Millis, platform::CallId>;
    struct Watch {
        int fd;
        std::function<void()> fn;
    };

    // Runs every call that is due; returns the wait until the next one (-1: none).
    int runDueCalls();

    long long startNs_;
    platform::CallId nextId_ = 1;
    std::map<Key, std::function<void()>> calls_;
    std::map<platform::CallId, platform::Millis> dueOf_;
    std::map<platform::CallId, Watch> watches_;
};

} // namespace korvant::sim
