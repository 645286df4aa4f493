/*
 * A single-thread loop on the steady clock that counts milliseconds from its construction. Timers
 * sit in a map keyed by due time and then id, so calls due in the same millisecond run in the
 * order they were scheduled. dueOf_ leads from an id back to its key so that cancel can find it.
 * runUntil alternates between running due timers and a poll() on the watched descriptors that
 * waits no longer than the next timer.
 */
#include "sim/realtime_loop.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace korvant::sim {
namespace {

long long steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

RealtimeLoop::RealtimeLoop() : startNs_(steadyNs()) {}

platform::Millis RealtimeLoop::now() const { return (steadyNs() - startNs_) / 1'000'000; }

platform::CallId RealtimeLoop::callLater(platform::Millis delay, std::function<void()> fn)
{
    const platform::CallId id = nextId_++;
    // A negative delay counts as zero.
    const platform::Millis due = now() + (delay > 0 ? delay : 0);
    calls_.emplace(Key{due, id}, std::move(fn));
    dueOf_[id] = due;
    return id;
}

void RealtimeLoop::cancel(platform::CallId id)
{
    const auto it = dueOf_.find(id);
    // An unknown id, or one already run or cancelled, is ignored.
    if (it == dueOf_.end()) return;
    calls_.erase(Key{it->second, id});
    dueOf_.erase(it);
}

platform::CallId RealtimeLoop::watchReadable(int fd, std::function<void()> fn)
{
    const platform::CallId id = nextId_++;
    watches_[id] = Watch{fd, std::move(fn)};
    return id;
}

void RealtimeLoop::unwatch(platform::CallId id) { watches_.erase(id); }

int RealtimeLoop::runDueCalls()
{
    while (!calls_.empty()) {
        const auto first = calls_.begin();
        const platform::Millis wait = first->first.first - now();
        if (wait > 0) return static_cast<int>(wait);
        // The call is moved out and erased before it runs, so the callback may schedule or cancel
        // calls, even under its own id, without touching its own entry.
        std::function<void()> fn = std::move(first->second);
        dueOf_.erase(first->first.second);
        calls_.erase(first);
        fn();
    }
    return -1;
}

bool RealtimeLoop::runUntil(const std::function<bool()>& done)
{
    while (!done()) {
        const int wait = runDueCalls();
        if (done()) return true;
        // Nothing is due later and nothing is watched, so waiting could never end.
        if (wait < 0 && watches_.empty()) return false;
        std::vector<pollfd> fds;
        std::vector<platform::CallId> ids;
        for (const auto& [id, watch] : watches_) {
            fds.push_back({watch.fd, POLLIN, 0});
            ids.push_back(id);
        }
        // A wait of -1 makes poll block until a descriptor is readable.
        const int ready = ::poll(fds.data(), fds.size(), wait);
        if (ready < 0 && errno != EINTR) return false;
        for (std::size_t i = 0; ready > 0 && i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            const auto it = watches_.find(ids[i]); // a callback may have removed it
            if (it != watches_.end()) {
                // Copied first, because the callback may unwatch itself and so destroy the stored
                // function.
                const std::function<void()> fn = it->second.fn;
                fn();
            }
        }
    }
    return true;
}

} // namespace korvant::sim
